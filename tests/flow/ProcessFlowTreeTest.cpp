// How the host assembles a flow tree: the child order the dependencies give, the links it may
// not make (loops), what travels down the tree, and the services a flow object answers.
#include <gtest/gtest.h>

#include <map>

#include "flow/FlowTestTree.h"
#include "host/contract/Workspace.h"

namespace {

using flow_test::TFlowTest;
using flow_test::TTestStage;
using Names = std::vector<std::string>;

// Expected is the child order of Build after every stage has been added in the listed order.
struct TOrderCase {
  const char* Name;
  std::vector<std::pair<std::string, Names>> Stages;  // name and dependencies, in the order added
  Names Expected;
};

class TChildOrderTest : public flow_test::TFlowTest, public ::testing::WithParamInterface<TOrderCase> {};

TEST_P(TChildOrderTest, ChildrenTakeThePlaceTheBisectionFinds) {
  std::map<std::string, TComPtr<TTestStage>> stages;
  // Every dependency is linked before any stage joins Build, so each AddChild sees the full set of
  // dependencies.
  for (const auto& [name, dependencies] : GetParam().Stages) stages[name] = Stage(name);
  for (const auto& [name, dependencies] : GetParam().Stages)
    for (const std::string& dependency : dependencies) AddDependency(*stages[name], *stages[dependency]);
  TComPtr<TProcessFlowCategory> build = Category("Build");

  for (const auto& [name, dependencies] : GetParam().Stages) AddChild(*build, *stages[name]);

  EXPECT_EQ(ChildNames(*build), GetParam().Expected);
}

// PROM is listed before Bit, though PROM depends on Bit.
const std::vector<std::pair<std::string, Names>> kImplementationChain = {
    {"Translate", {}}, {"Map", {"Translate"}},     {"PlaceAndRoute", {"Map"}},
    {"PROM", {"Bit"}}, {"Bit", {"PlaceAndRoute"}}, {"Timing", {"PlaceAndRoute"}}};

// Both chain cases expect the same order whichever way the stages are added. Timing comes after
// PlaceAndRoute and before Bit, and PROM comes after Bit.
INSTANTIATE_TEST_SUITE_P(Orders, TChildOrderTest,
                         ::testing::Values(TOrderCase{"ImplementationChain",
                                                      kImplementationChain,
                                                      {"Translate", "Map", "PlaceAndRoute", "Timing", "Bit", "PROM"}},
                                           TOrderCase{"ImplementationChainAddedBackwards",
                                                      {{"PROM", {"Bit"}},
                                                       {"Bit", {"PlaceAndRoute"}},
                                                       {"Timing", {"PlaceAndRoute"}},
                                                       {"PlaceAndRoute", {"Map"}},
                                                       {"Map", {"Translate"}},
                                                       {"Translate", {}}},
                                                      {"Translate", "Map", "PlaceAndRoute", "Timing", "Bit", "PROM"}},
                                           // An unrelated stage in the middle hides the dependency from the search: the
                                           // dependent stage lands before the stage it depends on.
                                           TOrderCase{"NotATotalOrder",
                                                      {{"A", {}}, {"Unrelated", {}}, {"B", {"A"}}},
                                                      {"B", "Unrelated", "A"}}),
                         [](const ::testing::TestParamInfo<TOrderCase>& info) { return std::string(info.param.Name); });

// Build holds A and B (B depends on A); Other is a category outside it.
class TLoopTest : public flow_test::TFlowTest {
 protected:
  TLoopTest() {
    AddDependency(*B, *A);
    AddChild(*Build, *A);
    AddChild(*Build, *B);
  }
  // These helpers return the raw count or status, so a refused link can be checked as
  // E_UNEXPECTED.
  std::int32_t DependencyCount(TQuillAbstractProcessFlow& flow) {
    return CallInt(flow, ProcessFlowId::GetDependenciesCount);
  }
  HRESULT TryAddDependency(TQuillAbstractProcessFlow& flow, TQuillAbstractProcessFlow& dependency) {
    return Call(flow, ProcessFlowId::AddDependency, {TVariant(flow_test::Disp(dependency))}).Status;
  }
  HRESULT TryAddChild(TQuillAbstractProcessFlow& parent, TQuillAbstractProcessFlow& child) {
    return Call(parent, ProcessFlowId::AddChildStage, {TVariant(flow_test::Disp(child))}).Status;
  }
  // The tree still answers the calls that walk it.
  void ExpectTheTreeStillRuns() {
    // Each stage is worked once and Build ends UpToDate, showing that a refused link left nothing
    // behind.
    EXPECT_EQ(RunWith(*Build, ProcessFlowId::RunAll), TFlowRunResult::eFlowRun_Success);
    EXPECT_EQ(UpdatedState(*Build), TProcessFlowState::eFlowState_UpToDate);
    EXPECT_EQ(A->Runs, 1);
    EXPECT_EQ(B->Runs, 1);
  }

  TComPtr<TProcessFlowCategory> Build = Category("Build");
  TComPtr<TTestStage> A = Stage("A", 1000.0);
  TComPtr<TTestStage> B = Stage("B", 1001.0);
};

TEST_F(TLoopTest, ADependencyClosingALoopIsRefusedAndChangesNothing) {
  // B already depends on A, so A depending on B closes a loop; A depending on itself is refused
  // too. Neither call adds a dependency.
  EXPECT_EQ(TryAddDependency(*A, *B), E_UNEXPECTED);
  EXPECT_EQ(TryAddDependency(*A, *A), E_UNEXPECTED);
  EXPECT_EQ(DependencyCount(*A), 0);
  EXPECT_EQ(DependencyCount(*B), 1);
  ExpectTheTreeStillRuns();
}

TEST_F(TLoopTest, ADependencyOnTheNodeAboveOrBelowIsRefused) {
  // A stage without dependencies of its own runs those of its category first.
  EXPECT_EQ(TryAddDependency(*A, *Build), E_UNEXPECTED);
  // Build depending on its own child A is refused as well.
  EXPECT_EQ(TryAddDependency(*Build, *A), E_UNEXPECTED);
  EXPECT_EQ(DependencyCount(*A), 0);
  EXPECT_EQ(DependencyCount(*Build), 0);
  ExpectTheTreeStillRuns();
}

TEST_F(TLoopTest, ALoopBetweenNeighbouringTreesIsRefused) {
  TComPtr<TProcessFlowCategory> other = Category("Other");
  TComPtr<TTestStage> c = Stage("C");
  AddChild(*other, *c);
  // Other holds C and depends on B, which is inside Build. Build depending on C would make Build
  // wait for Other, and Other wait for Build's B.
  AddDependency(*other, *B);

  EXPECT_EQ(TryAddDependency(*Build, *c), E_UNEXPECTED);
  EXPECT_EQ(DependencyCount(*Build), 0);
  ExpectTheTreeStillRuns();
}

TEST_F(TLoopTest, ACategoryCannotHoldItselfOrANodeAboveIt) {
  TComPtr<TProcessFlowCategory> inner = Category("Inner");
  AddChild(*Build, *inner);

  // Neither Build holding itself nor Inner holding Build is accepted. Build keeps A, B and Inner,
  // three children, and still has no parent.
  EXPECT_EQ(TryAddChild(*Build, *Build), E_UNEXPECTED);
  EXPECT_EQ(TryAddChild(*inner, *Build), E_UNEXPECTED);
  EXPECT_EQ(CallInt(*inner, ProcessFlowId::GetChildStageCount), 0);
  EXPECT_EQ(CallInt(*Build, ProcessFlowId::GetChildStageCount), 3);
  EXPECT_EQ(Call(*Build, ProcessFlowId::GetParentStage).Value.Raw().pdispVal, nullptr);
}

TEST_F(TLoopTest, AParentLinkThatMakesALoopIsRefused) {
  TComPtr<TProcessFlowCategory> feeder = Category("Feeder");
  TComPtr<TTestStage> loose = Stage("Loose");
  AddDependency(*feeder, *loose);

  // Build cannot take its own child A as parent.
  EXPECT_EQ(Call(*Build, ProcessFlowId::SetParentStage, {TVariant(flow_test::Disp(*A))}).Status, E_UNEXPECTED);
  // Loose has no dependencies of its own: below Feeder it would run Feeder's, itself.
  EXPECT_EQ(Call(*loose, ProcessFlowId::SetParentStage, {TVariant(flow_test::Disp(*feeder))}).Status, E_UNEXPECTED);
  // Loose stays without a parent, and Feeder still runs with Loose as its dependency.
  EXPECT_EQ(Call(*loose, ProcessFlowId::GetParentStage).Value.Raw().pdispVal, nullptr);
  EXPECT_EQ(RunWith(*feeder, ProcessFlowId::RunAll), TFlowRunResult::eFlowRun_Success);
  ExpectTheTreeStillRuns();
}

TEST_F(TLoopTest, ARefusedChildKeepsItsFormerParent) {
  TComPtr<TProcessFlowCategory> old = Category("Old");
  TComPtr<TProcessFlowCategory> other = Category("Other");
  TComPtr<TTestStage> c = Stage("C");
  AddChild(*old, *other);
  AddChild(*other, *c);
  // Other sits under Old and depends on Build. Putting Other inside Build would make it depend on
  // the category holding it.
  AddDependency(*other, *Build);

  EXPECT_EQ(TryAddChild(*Build, *other), E_UNEXPECTED);

  // The refusal leaves Build with A and B only, and Other still under Old.
  EXPECT_EQ(CallInt(*Build, ProcessFlowId::GetChildStageCount), 2);
  EXPECT_EQ(Call(*other, ProcessFlowId::GetParentStage).Value.Raw().pdispVal, old->AsDispatch());
  ExpectTheTreeStillRuns();
}

// A stage that keeps its dependencies to itself when asked for the list, so that the checks
// of AddDependency cannot see the loop it is given.
class THiddenDependenciesStage : public TTestStage {
 public:
  using TTestStage::TTestStage;
  // Reports no dependencies, even when some have been added.
  std::int32_t GetDependenciesCount() override { return 0; }
};

TEST_F(TFlowTest, ALoopTheChecksCannotSeeEndsAsAFailedCall) {
  TComPtr<THiddenDependenciesStage> a = MakeObject<THiddenDependenciesStage>("A");
  TComPtr<THiddenDependenciesStage> b = MakeObject<THiddenDependenciesStage>("B");
  // Each stage depends on the other, and neither shows it, so both links are accepted.
  AddDependency(*a, *b);
  AddDependency(*b, *a);

  // The run fails as a call with E_UNEXPECTED. The runner hears only the begin and the end, no
  // stage works, and IsRunning is back to 0.
  EXPECT_EQ(Call(*a, ProcessFlowId::RunAll, {TVariant(Runner->AsDispatch())}).Status, E_UNEXPECTED);

  EXPECT_EQ(RunnerTrace(), (std::vector<std::string>{"RunBegins", "RunEnds"}));
  EXPECT_EQ(a->Runs + b->Runs, 0);
  EXPECT_EQ(CallInt(*a, ProcessFlowId::IsRunning), 0);
  CallOk(*a, ProcessFlowId::ClearDependencies);  // lets both go
}

TEST_F(TFlowTest, ClearChildrenReleasesTheParentLinks) {
  TComPtr<TProcessFlowCategory> build = Category("Build");
  TComPtr<TTestStage> a = Stage("A");
  AddChild(*build, *a);
  EXPECT_EQ(Call(*a, ProcessFlowId::GetParentStage).Value.Raw().pdispVal, build->AsDispatch());

  // Clearing the children also clears A's link back to Build.
  CallOk(*build, ProcessFlowId::ClearChildren);

  EXPECT_EQ(CallInt(*build, ProcessFlowId::GetChildStageCount), 0);
  EXPECT_EQ(Call(*a, ProcessFlowId::GetParentStage).Value.Raw().pdispVal, nullptr);
}

TEST_F(TFlowTest, BasePathAndProjectTravelDownTheTree) {
  TComPtr<TProcessFlowCategory> build = Category("Build");
  TComPtr<TProcessFlowCategory> inner = Category("Inner");
  TComPtr<TTestStage> a = Stage("A");
  AddChild(*build, *inner);
  AddChild(*inner, *a);

  // Both values are given to Build only. Inner and A, one and two levels below, report the same
  // base path.
  CallOk(*build, ProcessFlowId::SetBasePath, {TVariant("/designs/top")});
  CallOk(*build, ProcessFlowId::ProjectChanged, {TVariant("/designs/top.prj")});

  EXPECT_EQ(VariantToString(Call(*a, ProcessFlowId::GetBasePath).Value.Raw()), "/designs/top");
  EXPECT_EQ(VariantToString(Call(*inner, ProcessFlowId::GetBasePath).Value.Raw()), "/designs/top");
  // A looks its project up through the host workspace. The logged ProjectByPath call shows the
  // path ProjectChanged passed down.
  a->GetProject();
  EXPECT_EQ(Host.Log().Calls("Workspace", WorkspaceId::ProjectByPath).back().Args,
            (std::vector<std::string>{"/designs/top.prj"}));
}

TEST_F(TFlowTest, BeforeStartReachesTheChildrenThatAnswerCustomEvents) {
  class TCountingStage : public TTestStage {
   public:
    using TTestStage::TTestStage;
    void BeforeStart() override { ++Calls; }
    int Calls = 0;
  };
  TComPtr<TProcessFlowCategory> build = Category("Build");
  TComPtr<TCountingStage> a = MakeObject<TCountingStage>("A");
  AddChild(*build, *a);

  // The custom event is sent to the category, and its child A receives it once.
  CallOk(*build, ProcessFlowCustomEventsId::BeforeStart);

  EXPECT_EQ(a->Calls, 1);
}

struct TServiceCase {
  const char* Service;
  bool Supported;
};

class TFlowServiceTest : public flow_test::TFlowTest, public ::testing::WithParamInterface<TServiceCase> {};

TEST_P(TFlowServiceTest, AnswersTheFlowServicesWithoutRegardToCase) {
  TComPtr<TTestStage> stage = Stage("A");
  // Service names are matched ignoring case. An unrelated name and the empty string are refused.
  EXPECT_EQ(CallInt(*stage, SupportServiceId::SupportsService, {TVariant(GetParam().Service)}) != 0,
            GetParam().Supported);
}

INSTANTIATE_TEST_SUITE_P(Services, TFlowServiceTest,
                         ::testing::Values(TServiceCase{"ProcessFlow", true}, TServiceCase{"processflow", true},
                                           TServiceCase{"ProcessFlow_Internal", true},
                                           TServiceCase{"PROCESSFLOW_CUSTOMEVENTSONLY", true},
                                           TServiceCase{"DevicePin", false}, TServiceCase{"", false}),
                         [](const ::testing::TestParamInfo<TServiceCase>& info) {
                           // Test names are built from the index because the empty service name
                           // cannot be a test name.
                           return std::to_string(info.index) + (info.param.Supported ? "_Answered" : "_Refused");
                         });

TEST_F(TFlowTest, NamesAndDescriptionsReachTheHost) {
  TComPtr<TProcessFlowCategory> build = Category("Build");
  TComPtr<TTestStage> a = Stage("A");

  EXPECT_EQ(VariantToString(Call(*a, ProcessFlowId::StageName).Value.Raw()), "A");
  EXPECT_EQ(VariantToString(Call(*a, ProcessFlowId::StageCaption).Value.Raw()), "&A");
  EXPECT_EQ(VariantToString(Call(*build, ProcessFlowId::InputDescription).Value.Raw()), "Build inputs");
  EXPECT_EQ(VariantToString(Call(*build, ProcessFlowId::OutputDescription).Value.Raw()), "Build outputs");
  // True comes back as -1 and false as 0.
  EXPECT_EQ(CallInt(*build, ProcessFlowId::IsCategory), -1);
  EXPECT_EQ(CallInt(*a, ProcessFlowId::IsCategory), 0);
  EXPECT_EQ(CallInt(*a, ProcessFlowId::CanRun), -1);
  EXPECT_EQ(CallInt(*a, ProcessFlowId::ReportCount), 0);
  // A stage has no children: both asking for one and adding one fail with E_UNEXPECTED.
  EXPECT_EQ(Call(*a, ProcessFlowId::GetChildStage, {TVariant(std::int32_t{0})}).Status, E_UNEXPECTED);
  EXPECT_EQ(Call(*a, ProcessFlowId::AddChildStage, {TVariant(flow_test::Disp(*build))}).Status, E_UNEXPECTED);
}

}  // namespace
