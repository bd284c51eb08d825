// A vendor stage's EditProperties: the options come from the project, the dialog opens for the
// stage, and only OK stores the options back in the stage's section. The person's actions are
// queued before the call and arrive through the host's message pump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/VendorStageFixture.h"

namespace {

using vendor_stage_test::TTestXilinxStage;

constexpr const char* kSection = "TranslateNGDBuild";

class EditPropertiesTest : public vendor_stage_test::TVendorStageTest {
 protected:
  EditPropertiesTest() : Stage(MakeStage("/bin/true")), Project(AddProject(*Stage, Folder.Path())) {
    Stage->Options.AddEnumOption("Translate", "Effort", "ol", "std", "std,high");
    Stage->Options.AddBooleanOption("Translate", "Detail", "detail", "False", "");
  }
  // Queues a person's action on the options dialog.
  void Queue(const std::string& command) {
    Host.QueueAction([this, command] {
      if (const TSimWindow* window = Host.TopWindow("Options for ")) Captions.push_back(window->Caption);
      Host.ActOnTopWindow(command, "Options for ");
    });
  }
  void EditProperties() { THostObject(Stage->AsDispatch()).Call(ProcessFlowId::EditProperties); }
  const std::string* Stored(const std::string& key) const { return Project->Storage().Find(kSection, key); }

  TComPtr<TTestXilinxStage> Stage;
  TComPtr<TSimProject> Project;
  std::vector<std::string> Captions;
};

TEST_F(EditPropertiesTest, OkStoresTheEditedOptionsInTheStagesSection) {
  Queue("Inspector set Effort=high");
  Queue("Button_OK click");
  EditProperties();
  EXPECT_EQ(Captions, (std::vector<std::string>{"Options for Translate", "Options for Translate"}));
  ASSERT_NE(Stored("Effort"), nullptr);
  EXPECT_EQ(*Stored("Effort"), "high");
  EXPECT_EQ(Stored("Detail"), nullptr);  // still unspecified
  ASSERT_NE(Stored("AdvancedOptionsEnabled"), nullptr);
  EXPECT_TRUE(Host.Windows().empty());
}

TEST_F(EditPropertiesTest, CancelStoresNothing) {
  Queue("Inspector set Effort=high");
  Queue("Button_Cancel click");
  EditProperties();
  EXPECT_EQ(Stored("Effort"), nullptr);
  EXPECT_EQ(Stored("AdvancedOptionsEnabled"), nullptr);
}

TEST_F(EditPropertiesTest, TheDialogShowsWhatTheProjectHolds) {
  Project->Storage().Write(kSection, "Detail", "True");
  std::string state;
  Host.QueueAction([&] { state = Host.ActOnTopWindow("state", "Options for "); });
  Queue("Button_Cancel click");
  EditProperties();
  EXPECT_NE(state.find("row \"Detail\"=\"True\" bold"), std::string::npos) << state;
  EXPECT_NE(state.find("row \"Effort\"=\"Unspecified\""), std::string::npos) << state;
}

}  // namespace
