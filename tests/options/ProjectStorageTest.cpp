// Option values kept in the project: what the set writes and reads through the project's
// options storage, and the simulated storage that keeps them in a file.
#include <gtest/gtest.h>

#include "host/ReferencedObject.h"
#include "host/contract/Project.h"
#include "hostsim/SimProject.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"
#include "tests/options/OptionFixture.h"

namespace {

using options_testing::Lines;
using options_testing::TOptionFiles;
using Strings = std::vector<std::string>;

constexpr const char* kSection = "MapMAP";
// The set has three options. Only Effort has a script default, which fills in its value, so an
// untouched set prints just "-ol high".
constexpr const char* kOptions = R"(<section id="S">
<option id="Cost Table"><kind>integer</kind><flag>t</flag><default_value>1</default_value></option>
<option id="Detail"><flag>detail</flag><default_value>False</default_value></option>
<option id="Effort"><kind>enum</kind><flag>ol</flag><values>std,high</values><default_value>high</default_value>
<script_default>-ol $ol.Value</script_default></option>
</section>)";

class ProjectStorageTest : public testing_support::THostTest {
 protected:
  // Members initialize in declaration order, so Folder exists before Storage uses its path. The
  // project is then built on that storage.
  ProjectStorageTest()
      : Storage(MakeObject<TSimProjectOptionsStorage>(Host.DeviceManager().LogPtr(), Folder.Sub("project.ini"))),
        ProjectObject(MakeObject<TSimProject>(Host.DeviceManager().LogPtr(), Folder.Path(), Storage)),
        Project(AsDispatchPtr(ProjectObject)) {}

  // Each call loads a fresh set and reads its values from the project, which is how a later run
  // sees what an earlier one saved.
  std::unique_ptr<TFPGAOptions> LoadedFromProject() const {
    auto options = Files.Load(kOptions);
    options->LoadFromProject(Project, kSection);
    return options;
  }
  // What the options dialog does for an edited row before OK.
  static void Edit(TFPGAOptions& options, const std::string& name, const std::string& value) {
    TFPGAOption_Abstract* option = options.GetOption(name);
    option->TemporaryActive = true;
    option->SetValue(value);
  }

  testing_support::TTempFolder Folder;
  TOptionFiles Files;
  TComPtr<TSimProjectOptionsStorage> Storage;
  TComPtr<TSimProject> ProjectObject;
  THostObject Project;
};

// Keys are looked up ignoring case, so "cost table" finds "Cost Table". Only the edited options
// are stored and then reported as loaded. The reloaded lines follow option order: table, detail,
// effort.
TEST_F(ProjectStorageTest, StoredValuesComeBackAsLoadedAndGiveText) {
  auto options = LoadedFromProject();
  EXPECT_EQ(Lines(*options, false), Strings{"-ol high"});
  Edit(*options, "Cost Table", "7");
  Edit(*options, "Detail", "True");
  options->SaveToProject(Project, kSection);
  ASSERT_NE(Storage->Find(kSection, "cost table"), nullptr);
  EXPECT_EQ(*Storage->Find(kSection, "Cost Table"), "7");
  EXPECT_EQ(Storage->Find(kSection, "Effort"), nullptr);  // never edited: not stored

  const auto reloaded = LoadedFromProject();
  EXPECT_TRUE(reloaded->GetOption("Cost Table")->WasLoaded);
  EXPECT_FALSE(reloaded->GetOption("Effort")->WasLoaded);
  EXPECT_EQ(reloaded->GetOption("Cost Table")->TemporaryValue, "7");
  EXPECT_EQ(Lines(*reloaded, false), (Strings{"-t 7", "-detail", "-ol high"}));
}

// An active option marked unspecified has its key removed on save, so the reload falls back to
// defaults.
TEST_F(ProjectStorageTest, UnspecifiedOptionIsRemovedFromTheProject) {
  auto options = LoadedFromProject();
  Edit(*options, "Detail", "True");
  options->SaveToProject(Project, kSection);
  options = LoadedFromProject();
  TFPGAOption_Abstract* detail = options->GetOption("Detail");
  detail->TemporaryActive = true;
  detail->TemporaryUnspecified = true;
  options->SaveToProject(Project, kSection);
  EXPECT_EQ(Storage->Find(kSection, "Detail"), nullptr);
  EXPECT_EQ(Lines(*LoadedFromProject(), false), Strings{"-ol high"});
}

// In storage, CR and LF become #0D#0A, a tab #09 and "#" #23, so the written "#23" turns into
// "#2323". Loading reverses all of this exactly.
TEST_F(ProjectStorageTest, CustomTextWithLineBreaksAndNumberSignsSurvivesSaveAndLoad) {
  const std::string custom = "open_checkpoint a.dcp\r\n# keep #23 as written\r\n\topt_design\r\n";
  auto options = LoadedFromProject();
  options->CustomUser_Cmd = custom;
  options->CustomUser_Scr = "-mode batch";
  options->AdvancedMode = true;
  options->SaveToProject(Project, kSection);
  EXPECT_EQ(*Storage->Find(kSection, "CustomOptionsUser_Cmd"),
            "open_checkpoint a.dcp#0D#0A#23 keep #2323 as written#0D#0A#09opt_design#0D#0A");
  EXPECT_EQ(*Storage->Find(kSection, "AdvancedOptionsEnabled"), "True");

  const auto reloaded = LoadedFromProject();
  EXPECT_EQ(reloaded->CustomUser_Cmd, custom);
  EXPECT_EQ(reloaded->CustomUser_Scr, "-mode batch");
  EXPECT_TRUE(reloaded->AdvancedMode);
}

// Loading asks the project for its storage once. With nothing edited, the save removes all six
// keys and writes back only the three keys of the set itself.
TEST_F(ProjectStorageTest, SetTalksToTheStorageThroughItsDispIds) {
  auto options = LoadedFromProject();
  EXPECT_EQ(Host.Log().Count("Project", ProjectId::OptionsStorage), 1u);
  // One read per option and three for the set's own keys, each with an empty default.
  const auto reads = Host.Log().Calls("ProjectOptions", ProjectOptionsStorageId::Read);
  ASSERT_EQ(reads.size(), 6u);
  EXPECT_EQ(reads[0].Args, (Strings{kSection, "Cost Table", ""}));
  Host.Log().Clear();
  options->SaveToProject(Project, kSection);
  EXPECT_EQ(Host.Log().Count("ProjectOptions", ProjectOptionsStorageId::Remove), 6u);
  EXPECT_EQ(Host.Log().Count("ProjectOptions", ProjectOptionsStorageId::Write), 3u);
}

// An empty host object makes both load and save do nothing. The value set in code stays, and the
// storage is never called.
TEST_F(ProjectStorageTest, WithoutProjectNothingHappens) {
  auto options = Files.Load(kOptions);
  options->GetOption("Effort")->SetValue("std");
  options->LoadFromProject(THostObject(), kSection);
  options->SaveToProject(THostObject(), kSection);
  EXPECT_EQ(options->GetOption("Effort")->GetValue(), "std");
  EXPECT_EQ(Host.Log().Count("ProjectOptions"), 0u);
}

// Section and key names ignore case, and a later write to the same pair replaces the earlier one.
// Values with backslashes and line breaks survive a reopen of the file. A removed key is gone
// after reopening.
TEST_F(ProjectStorageTest, SimulatedStorageKeepsValuesInItsFile) {
  Storage->Write("Section", "Path", "C:\\dir\\n\r\n");
  Storage->Write("Section", "Key", "first");
  Storage->Write("SECTION", "key", "replaced\nvalue");
  Storage->Write("Other", "Key", "x");
  Storage->Remove("Other", "KEY");
  const TComPtr<TSimProjectOptionsStorage> reopened =
      MakeObject<TSimProjectOptionsStorage>(Host.DeviceManager().LogPtr(), Storage->File());
  ASSERT_NE(reopened->Find("section", "KEY"), nullptr);
  EXPECT_EQ(*reopened->Find("section", "KEY"), "replaced\nvalue");
  EXPECT_EQ(*reopened->Find("Section", "path"), "C:\\dir\\n\r\n");
  EXPECT_EQ(reopened->Find("Other", "Key"), nullptr);
}

}  // namespace
