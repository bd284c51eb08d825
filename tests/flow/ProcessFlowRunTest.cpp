// The four run operations as the host calls them: which stages do their work, in which order
// the runner hears of them, what the nodes report afterwards, and how failures and Stop end a
// run.
#include <gtest/gtest.h>

#include <stdexcept>

#include "flow/FlowTestTree.h"

namespace {

using flow_test::TFlowTest;
using flow_test::TTestStage;
using Trace = std::vector<std::string>;

constexpr TFlowRunResult kDidNotRun = TFlowRunResult::eFlowRun_DidNotRun;
constexpr TFlowRunResult kCancelled = TFlowRunResult::eFlowRun_Cancelled;
constexpr TFlowRunResult kFailure = TFlowRunResult::eFlowRun_Failure;
constexpr TFlowRunResult kSuccess = TFlowRunResult::eFlowRun_Success;

// The category Build holding the chain A <- B <- C (B depends on A, C on B), every output
// present and each newer than the one before.
class TChainTest : public flow_test::TFlowTest {
 protected:
  // Links the dependencies first and then adds the children in A, B, C order; the run traces below
  // expect A to start before B, and B before C.
  TChainTest() {
    AddDependency(*B, *A);
    AddDependency(*C, *B);
    AddChild(*Build, *A);
    AddChild(*Build, *B);
    AddChild(*Build, *C);
  }
  // Run counts in A, B, C order, so {0, 0, 1} means only C did its work.
  std::vector<int> Runs() const { return {A->Runs, B->Runs, C->Runs}; }

  TComPtr<TProcessFlowCategory> Build = Category("Build");
  // The dates 1000 < 1001 < 1002 make every stage up to date once the states are updated.
  TComPtr<TTestStage> A = Stage("A", 1000.0);
  TComPtr<TTestStage> B = Stage("B", 1001.0);
  TComPtr<TTestStage> C = Stage("C", 1002.0);
};

// Nothing is out of date, so no stage works and none is announced, yet C and the category Build
// both record Success.
TEST_F(TChainTest, RunIfOutOfDateOnAnUpToDateStageSucceedsWithoutWork) {
  ASSERT_EQ(UpdatedState(*Build), TProcessFlowState::eFlowState_UpToDate);

  EXPECT_EQ(RunWith(*C, ProcessFlowId::RunIfOutOfDate), kSuccess);

  EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(LastRunResult(*C), kSuccess);
  EXPECT_EQ(LastRunResult(*Build), kSuccess);
  EXPECT_EQ(RunnerTrace(), (Trace{"RunBegins", "RunEnds"}));
}

// A stays at 1000 and C at 1002. DateOfB 1001 keeps the chain up to date, while 999 makes B older
// than A. Started lists the stages the runner should hear start, in order.
struct TRunCase {
  const char* Name;
  ProcessFlowId Operation;
  TFlowDateTime DateOfB;  // older than A makes B out of date
  std::vector<int> Runs;
  Trace Started;
};

class TRunOperationTest : public TChainTest, public ::testing::WithParamInterface<TRunCase> {};

TEST_P(TRunOperationTest, RunsTheStagesTheOperationAsksFor) {
  const TRunCase& c = GetParam();
  B->Date = c.DateOfB;
  // Brings the states in line with B's new date before the run; the returned state is not checked
  // here.
  UpdatedState(*Build);

  EXPECT_EQ(RunWith(*C, c.Operation), kSuccess);

  EXPECT_EQ(Runs(), c.Runs);
  // The expected trace is the Started stages framed by RunBegins and RunEnds.
  Trace expected{"RunBegins"};
  for (const std::string& stage : c.Started) expected.push_back("StageStarts " + stage);
  expected.push_back("RunEnds");
  EXPECT_EQ(RunnerTrace(), expected);
  EXPECT_EQ(LastRunResult(*C), kSuccess);
}

// For example, with B at 999 both Run and RunIfOutOfDate work B and then C ({0, 1, 1}), though C's
// 1002 is newer than B. At 1001, Run and RunWholeStage do only C's own work, while RunAll works
// all three.
INSTANTIATE_TEST_SUITE_P(
    Operations, TRunOperationTest,
    ::testing::Values(
        TRunCase{"RunDoesItsOwnWorkWhenUpToDate", ProcessFlowId::Run, 1001.0, {0, 0, 1}, {"C"}},
        TRunCase{"RunRunsOnlyTheOutOfDateDependency", ProcessFlowId::Run, 999.0, {0, 1, 1}, {"B", "C"}},
        TRunCase{"RunAllForcesTheWholeChain", ProcessFlowId::RunAll, 1001.0, {1, 1, 1}, {"A", "B", "C"}},
        TRunCase{"RunWholeStageSkipsUpToDateDependencies", ProcessFlowId::RunWholeStage, 1001.0, {0, 0, 1}, {"C"}},
        TRunCase{
            "RunIfOutOfDateRunsFromTheOutOfDateStage", ProcessFlowId::RunIfOutOfDate, 999.0, {0, 1, 1}, {"B", "C"}}),
    [](const ::testing::TestParamInfo<TRunCase>& info) { return std::string(info.param.Name); });

TEST_F(TChainTest, RunOfACategoryRunsFeedingStagesOnlyWhenOutOfDate) {
  UpdatedState(*Build);

  EXPECT_EQ(RunWith(*Build, ProcessFlowId::Run), kSuccess);

  // A and B feed a sibling and are up to date; C is the terminal stage.
  EXPECT_EQ(Runs(), (std::vector<int>{0, 0, 1}));
  // A run started on the category announces Build as a stage before its child. Runs started on C
  // directly announce no Build.
  EXPECT_EQ(RunnerTrace(), (Trace{"RunBegins", "StageStarts Build", "StageStarts C", "RunEnds"}));
  EXPECT_EQ(LastRunResult(*Build), kSuccess);
}

// RunAll on C reaches A first. A's Failure stops the run, so B and C are never started.
TEST_F(TChainTest, AFailingDependencyEndsTheRunAndTheDependentStageKeepsDidNotRun) {
  A->Work = [] { return kFailure; };

  EXPECT_EQ(RunWith(*C, ProcessFlowId::RunAll), kFailure);

  EXPECT_EQ(Runs(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(LastRunResult(*A), kFailure);
  EXPECT_EQ(LastRunResult(*B), kDidNotRun);
  EXPECT_EQ(LastRunResult(*C), kDidNotRun);
  // The failure also shows on the category, though the run was started on C.
  EXPECT_EQ(LastRunResult(*Build), kFailure);
  EXPECT_EQ(RunnerTrace(), (Trace{"RunBegins", "StageStarts A", "RunEnds"}));
}

TEST_F(TChainTest, WorkThatFailsEndsTheRunBeforeTheCallFailsAndMarksTheStageFailed) {
  // A throw stands for work that breaks instead of returning a result.
  B->Work = []() -> TFlowRunResult { throw std::runtime_error("tool crashed"); };

  // Call is used instead of RunWith so the status can be checked: the exception comes back as
  // E_UNEXPECTED rather than as a run result.
  EXPECT_EQ(Call(*Build, ProcessFlowId::RunAll, {TVariant(Runner->AsDispatch())}).Status, E_UNEXPECTED);

  // The runner still hears RunEnds, and IsRunning reads 0 afterwards, so a failed call still ends
  // the run.
  EXPECT_EQ(RunnerTrace(), (Trace{"RunBegins", "StageStarts Build", "StageStarts A", "StageStarts B", "RunEnds"}));
  EXPECT_EQ(LastRunResult(*A), kSuccess);
  EXPECT_EQ(LastRunResult(*B), kFailure);
  EXPECT_EQ(LastRunResult(*C), kDidNotRun);
  EXPECT_EQ(LastRunResult(*Build), kFailure);
  EXPECT_EQ(CallInt(*Build, ProcessFlowId::IsRunning), 0);
}

TEST_F(TChainTest, StopWhenAStageStartsLetsItFinishAndSkipsTheRest) {
  // The runner stops Build as soon as the stage named B starts.
  Runner->StopWhenStageStarts(TComPtr<IDispatch>(Build->AsDispatch()), "B");

  // No state update precedes this run, so the stages keep their initial Missing state and Run on
  // Build reaches A and B. B finishes and C is skipped, and the whole run still reports Success.
  EXPECT_EQ(RunWith(*Build, ProcessFlowId::Run), kSuccess);

  EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(LastRunResult(*B), kSuccess);
  EXPECT_EQ(LastRunResult(*C), kDidNotRun);
  EXPECT_EQ(RunnerTrace(), (Trace{"RunBegins", "StageStarts Build", "StageStarts A", "StageStarts B", "RunEnds"}));
}

// A finishes its work, then the stop takes effect. B is reached afterwards and is marked Cancelled
// without running, C keeps DidNotRun, and the run ends Cancelled.
TEST_F(TChainTest, AStageReachedAfterStopEndsCancelled) {
  Runner->StopWhenStageStarts(TComPtr<IDispatch>(Build->AsDispatch()), "A");

  EXPECT_EQ(RunWith(*C, ProcessFlowId::RunAll), kCancelled);

  EXPECT_EQ(Runs(), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(LastRunResult(*A), kSuccess);
  EXPECT_EQ(LastRunResult(*B), kCancelled);
  EXPECT_EQ(LastRunResult(*C), kDidNotRun);
  EXPECT_EQ(RunnerTrace(), (Trace{"RunBegins", "StageStarts A", "RunEnds"}));
}

TEST_F(TChainTest, StopDuringAStageEndsAsTheStageDecides) {
  TComPtr<IDispatch> runningStage;
  std::int32_t running = 0;
  // Captures by reference so the values read inside the run can be checked after it.
  B->Work = [&] {
    // While B's work runs, Build answers IsRunning as nonzero and RunningStage as B. The Cancelled
    // that B returns becomes the run's result.
    running = CallInt(*Build, ProcessFlowId::IsRunning);
    runningStage = FromVariant<TComPtr<IDispatch>>(Call(*Build, ProcessFlowId::RunningStage).Value.Raw());
    CallOk(*Build, ProcessFlowId::Stop);
    return kCancelled;
  };

  EXPECT_EQ(RunWith(*C, ProcessFlowId::RunAll), kCancelled);

  EXPECT_NE(running, 0);
  EXPECT_EQ(runningStage.Get(), B->AsDispatch());
  EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(LastRunResult(*B), kCancelled);
  EXPECT_EQ(CallInt(*Build, ProcessFlowId::IsRunning), 0);
  // Once nothing runs, RunningStage still gives a VT_DISPATCH variant, holding a null pointer
  // rather than an empty value.
  EXPECT_EQ(Call(*Build, ProcessFlowId::RunningStage).Value.Type(), VT_DISPATCH);
  EXPECT_EQ(FromVariant<TComPtr<IDispatch>>(Call(*Build, ProcessFlowId::RunningStage).Value.Raw()).Get(), nullptr);
}

TEST_F(TChainTest, StopBeforeARunDoesNotAffectTheNextRun) {
  // A Stop with no run in progress is not remembered: the next RunAll still works all three
  // stages.
  CallOk(*Build, ProcessFlowId::Stop);

  EXPECT_EQ(RunWith(*C, ProcessFlowId::RunAll), kSuccess);

  EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 1}));
}

// The second run touches only A, yet B and C lose the Success of the first RunAll and read
// DidNotRun again.
TEST_F(TChainTest, ANewRunStartsFromClearedResultsOfTheWholeTree) {
  EXPECT_EQ(RunWith(*C, ProcessFlowId::RunAll), kSuccess);
  EXPECT_EQ(RunWith(*A, ProcessFlowId::Run), kSuccess);

  EXPECT_EQ(LastRunResult(*A), kSuccess);
  EXPECT_EQ(LastRunResult(*B), kDidNotRun);
  EXPECT_EQ(LastRunResult(*C), kDidNotRun);
}

TEST_F(TChainTest, WithoutARunnerTheRunGoesAheadSilently) {
  // An empty variant takes the runner's place. CallInt gives a plain integer, hence the cast back
  // to a run result.
  EXPECT_EQ(static_cast<TFlowRunResult>(CallInt(*C, ProcessFlowId::RunAll, {TVariant()})), kSuccess);

  EXPECT_EQ(Runs(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(RunnerTrace(), Trace{});
}

// CanRun reads 0 for a category with no children, yet running it still succeeds and the runner
// hears it start.
TEST_F(TFlowTest, AnEmptyCategoryCannotRunAndHasNothingToDo) {
  TComPtr<TProcessFlowCategory> empty = Category("Empty");

  EXPECT_EQ(CallInt(*empty, ProcessFlowId::CanRun), 0);
  EXPECT_EQ(RunWith(*empty, ProcessFlowId::Run), kSuccess);
  EXPECT_EQ(RunnerTrace(), (Trace{"RunBegins", "StageStarts Empty", "RunEnds"}));
}

}  // namespace
