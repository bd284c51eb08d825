// What a stage tells the host while it works: lines in the flow log, messages in the messages
// panel (as the parameter string the host receives) and the status-bar text.
#include <gtest/gtest.h>

#include "flow/FlowTestTree.h"

namespace {

using flow_test::TTestStage;
using Lines = std::vector<std::string>;

class TMessagesTest : public flow_test::TFlowTest {
 protected:
  // Only the parametric form of AddMessage is collected; each event's Args hold the parameter
  // string and then the details.
  std::vector<THostEvent> Posted() const {
    return Host.Log().Calls("MessagesManager", MessagesManagerId::AddMessageParametric);
  }
  std::vector<THostEvent> StatusBar() const { return Host.Log().Calls("GUIManager", GUIManagerId::StatusBar); }

  // One stage named "Map"; its input description is therefore "Map.in", which appears as the
  // Document of every message.
  TComPtr<TTestStage> Map = Stage("Map");
};

using TPost = void (TQuillAbstractProcessFlow::*)(const std::string&, std::int32_t, const std::string&,
                                                  const std::string&);

// One message kind: its poster, the class and image index it posts with, and whether its text also
// goes to the status bar.
struct TKindCase {
  const char* Name;
  TPost Post;
  const char* Class;
  const char* ImageIndex;
  bool StatusBar;
};

class TMessageKindTest : public TMessagesTest, public ::testing::WithParamInterface<TKindCase> {};

TEST_P(TMessageKindTest, LogsPostsAndShows) {
  const TKindCase& c = GetParam();

  ((*Map).*c.Post)("Timing|met", 0, "details text", "FPGAFlow:Open");

  EXPECT_EQ(Host.Workspace().LogLines(), Lines{"Timing|met"});
  ASSERT_EQ(Posted().size(), 1u);
  // The text is passed on unchanged even though it holds the '|' that separates the parameters;
  // the details travel as a second argument.
  EXPECT_EQ(Posted()[0].Args, (Lines{std::string("Class=") + c.Class +
                                         "|Text=Timing|met|Source=Map|Document=Map.in|CallBackProcess=FPGAFlow:Open"
                                         "|ImageIndex=" +
                                         c.ImageIndex,
                                     "details text"}));
  if (c.StatusBar) {
    ASSERT_EQ(StatusBar().size(), 1u);
    // Status-bar calls carry "2" and then the text.
    EXPECT_EQ(StatusBar()[0].Args, (Lines{"2", "Timing|met"}));
  } else {
    EXPECT_TRUE(StatusBar().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TMessageKindTest,
    ::testing::Values(TKindCase{"Error", &TQuillAbstractProcessFlow::AddError, "ProcessFlowError", "73", false},
                      TKindCase{"Warning", &TQuillAbstractProcessFlow::AddWarning, "ProcessFlowWarning", "72", false},
                      TKindCase{"Info", &TQuillAbstractProcessFlow::AddInfo, "ProcessFlowInfo", "71", true},
                      TKindCase{"Progress", &TQuillAbstractProcessFlow::AddProgress, "ProcessFlowProgress", "71",
                                true}),
    [](const ::testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.Name); });

// Mode is the replace mode passed to PostMessage; Suffix is the key it must append.
struct TReplaceCase {
  std::int32_t Mode;
  const char* Suffix;
};

class TReplaceModeTest : public TMessagesTest, public ::testing::WithParamInterface<TReplaceCase> {};

TEST_P(TReplaceModeTest, ModeAddsItsKey) {
  Map->PostMessage("ProcessFlowProgress", "50%", 71, GetParam().Mode, "", "");

  ASSERT_EQ(Posted().size(), 1u);
  EXPECT_EQ(
      Posted()[0].Args.at(0),
      std::string("Class=ProcessFlowProgress|Text=50%|Source=Map|Document=Map.in|CallBackProcess=|ImageIndex=71") +
          GetParam().Suffix);
}

// Only modes 1 and 2 add a key; 0, 3 and -1 add nothing.
INSTANTIATE_TEST_SUITE_P(Modes, TReplaceModeTest,
                         ::testing::Values(TReplaceCase{0, ""}, TReplaceCase{1, "|ReplaceLastMessageIfSameClass=True"},
                                           TReplaceCase{2, "|ReplaceLastMessageOfSameClass=True"}, TReplaceCase{3, ""},
                                           TReplaceCase{-1, ""}));

// An empty error and an empty log line each show as "---" in the log, a separator as a longer row
// of dashes, and none of them reaches the panel.
TEST_F(TMessagesTest, AnEmptyTextIsLoggedAsDashesAndNotPosted) {
  Map->AddError("");
  Map->LogLine("");
  Map->LogSeparator();

  EXPECT_EQ(Host.Workspace().LogLines(), (Lines{"---", "---", "---------------------"}));
  EXPECT_TRUE(Posted().empty());
  EXPECT_TRUE(Host.Messages().Messages().empty());
}

TEST_F(TMessagesTest, TheMessagesPanelReceivesTheStageAsSource) {
  Map->AddWarning("Clock skew");

  ASSERT_EQ(Host.Messages().Messages().size(), 1u);
  const TMessage& message = Host.Messages().Messages()[0];
  EXPECT_EQ(message.Class, "ProcessFlowWarning");
  EXPECT_EQ(message.Text, "Clock skew");
  EXPECT_EQ(message.Source, "Map");
  EXPECT_EQ(message.Document, "Map.in");
  EXPECT_EQ(message.ImageIndex, 72);
}

TEST_F(TMessagesTest, MessagesDuringARunFollowTheStageStart) {
  Map->Work = [this] {
    Map->AddInfo("Mapping");
    return TFlowRunResult::eFlowRun_Success;
  };

  RunWith(*Map, ProcessFlowId::Run);

  Lines order;
  for (const THostEvent& event : Host.Log().Events())
    if (event.Object == "ProcessFlowRunner" || event.Object == "MessagesManager" || event.Object == "GUIManager")
      order.push_back(event.Object);
  // RunBegins and StageStarts come before the stage's message and status-bar text, and RunEnds
  // comes after them.
  EXPECT_EQ(order,
            (Lines{"ProcessFlowRunner", "ProcessFlowRunner", "MessagesManager", "GUIManager", "ProcessFlowRunner"}));
}

// No host fixture here: posting from a stage must not throw when no host is present.
TEST(ProcessFlowMessagesWithoutHostTest, NothingIsPostedOutsideAHost) {
  TComPtr<TTestStage> stage = MakeObject<TTestStage>("Map");
  EXPECT_NO_THROW(stage->AddInfo("Mapping"));
  EXPECT_NO_THROW(stage->AddError("failed"));
}

}  // namespace
