// Reading default-option files: the document's texts, the option elements and their kinds,
// names in any letter case, and what a malformed or missing file does to the set.
#include <gtest/gtest.h>

#include "host/QuillError.h"
#include "options/DefaultOptionsReader.h"
#include "tests/options/OptionFixture.h"

namespace {

using options_testing::Document;
using options_testing::TOptionFiles;
using Strings = std::vector<std::string>;

// Each document text is read, and pos="middle" and unknown elements are dropped. Options keep
// their reading order across sections.
TEST(DefaultOptionsFileTest, ReadsTheDocumentTextsAndTheOptionsInOrder) {
  TOptionFiles files;
  const auto options = files.Load(R"(
<comment>;</comment>
<command_filename>.ReplaceBaseName.cmd</command_filename>
<command pos="head">-w</command>
<command pos="tail">end</command>
<command pos="middle">ignored</command>
<script pos="head">-intstyle ise</script>
<script pos="tail">.ReplaceInputFile</script>
<unknown_element>ignored</unknown_element>
<section id="First">
<option id="A"><kind>string</kind><flag>a</flag><default_value>x</default_value></option>
<option id="B"><kind>integer</kind><flag>b</flag><min_value>1</min_value><max_value>9</max_value><default_value>3</default_value></option>
</section>
<section id="Second">
<option id="C"><flag>c</flag><advanced/><valueonly/><tooltip>Hint</tooltip></option>
</section>)");
  EXPECT_EQ(options->Comment_Identifier, ";");
  EXPECT_EQ(options->Commands_Filename, ".ReplaceBaseName.cmd");
  EXPECT_EQ(options->Commands_Head, "-w");
  EXPECT_EQ(options->Commands_Tail, "end");
  EXPECT_EQ(options->Script_Head, "-intstyle ise");
  EXPECT_EQ(options->Script_Tail, ".ReplaceInputFile");
  // The three options of both sections land in one set.
  ASSERT_EQ(options->GetOptionCount(), 3);
  // "b" finds the option whose id is "B", so lookups ignore letter case.
  const TFPGAOption_Abstract& b = *options->GetOption("b");
  EXPECT_EQ(b.Kind, eFPGAOption_Integer);
  EXPECT_EQ(b.Section, "First");
  // B is the second option read and gets position 2.
  EXPECT_EQ(b.Position, 2);
  EXPECT_EQ(b.GetMinValue(), "1");
  EXPECT_EQ(b.GetMaxValue(), "9");
  EXPECT_EQ(b.GetValue(), "3");
  // The working value starts as the default.
  EXPECT_EQ(b.TemporaryValue, "3");
  const TFPGAOption_Abstract& c = *options->GetOption("C");
  EXPECT_EQ(c.Kind, eFPGAOption_Boolean);  // no kind element
  EXPECT_EQ(c.Section, "Second");
  EXPECT_TRUE(c.Advanced);
  EXPECT_TRUE(c.ValueOnly);
  EXPECT_EQ(c.ToolTip, "Hint");
}

// Element names, attribute names and kind texts are matched without regard to case.
TEST(DefaultOptionsFileTest, ElementAndAttributeNamesInAnyLetterCase) {
  TOptionFiles files;
  const auto options = files.Load(R"(
<COMMENT>#</COMMENT>
<Command POS="Head">-w</Command>
<SECTION ID="Effort">
<Option Id="Placer Effort"><KIND>Enum</KIND><Flag>ol</Flag><VALUES>std,high</VALUES><Default_Value>high</Default_Value>
<Script_Default>-ol $ol.Value</Script_Default><OPTION_IF>Other=x</OPTION_IF><Device_Family>!Spartan3</Device_Family>
<TOOL_VERSION>14.7</TOOL_VERSION></Option>
</SECTION>)");
  EXPECT_EQ(options->Comment_Identifier, "#");
  EXPECT_EQ(options->Commands_Head, "-w");
  // The upper-case id finds "Placer Effort", and the enum kind gives the enum class.
  const auto* option = dynamic_cast<const TFPGAOption_Enum*>(options->GetOption("PLACER EFFORT"));
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(option->Section, "Effort");
  EXPECT_EQ(option->Flag, "ol");
  EXPECT_EQ(option->DisplayValues, (Strings{"std", "high"}));
  EXPECT_EQ(option->GetValue(), "high");
  ASSERT_EQ(option->Scripts.size(), 1u);
  // A script_default element gives a piece marked as a default.
  EXPECT_TRUE(option->Scripts[0].Default);
  EXPECT_EQ(option->Conditions, Strings{"Other=x"});
  EXPECT_EQ(option->ValidFamilies, Strings{"!Spartan3"});
  EXPECT_EQ(option->ValidTools, Strings{"14.7"});
}

struct TKindCase {
  const char* KindElement;
  TFPGAOptionKind Kind;
};

class OptionKindTest : public ::testing::TestWithParam<TKindCase> {};

TEST_P(OptionKindTest, KindTextSelectsTheClass) {
  TOptionFiles files;
  // An empty KindElement leaves the option without a kind element. The values element gives an
  // enum its choices.
  const auto options = files.Load(std::string("<section id=\"S\"><option id=\"O\">") + GetParam().KindElement +
                                  "<values>No,Yes</values></option></section>");
  ASSERT_EQ(options->GetOptionCount(), 1);
  EXPECT_EQ(options->GetOptionAt(0)->Kind, GetParam().Kind);
}

// A missing kind gives a boolean, and an unknown kind text such as "colour" falls back to a
// string.
INSTANTIATE_TEST_SUITE_P(Kinds, OptionKindTest,
                         ::testing::Values(TKindCase{"", eFPGAOption_Boolean},
                                           TKindCase{"<kind>boolean</kind>", eFPGAOption_Boolean},
                                           TKindCase{"<kind>string</kind>", eFPGAOption_String},
                                           TKindCase{"<kind>integer</kind>", eFPGAOption_Integer},
                                           TKindCase{"<kind>real</kind>", eFPGAOption_Real},
                                           TKindCase{"<kind>enum</kind>", eFPGAOption_Enum},
                                           TKindCase{"<kind>colour</kind>", eFPGAOption_String}));

// OptionToken maps the child names of an option in any case. "defaults" has its own token, and
// "section", which is not an option child, is Unknown.
TEST(DefaultOptionsFileTest, TokenTableKnowsEveryChildOfAnOption) {
  EXPECT_EQ(OptionToken("kind"), TOptionToken::Kind);
  EXPECT_EQ(OptionToken("DEFAULTS"), TOptionToken::Defaults);
  EXPECT_EQ(OptionToken("device_speedgrade"), TOptionToken::DeviceSpeedGrade);
  EXPECT_EQ(OptionToken("command_default"), TOptionToken::CommandDefault);
  EXPECT_EQ(OptionToken("unknown"), TOptionToken::Unknown);
  EXPECT_EQ(OptionToken("section"), TOptionToken::Unknown);
}

// A repeated single-value child keeps the last one, so "defaults" overwrites "default_value",
// while each option_if is appended.
TEST(DefaultOptionsFileTest, LaterChildrenOverwriteEarlierOnesAndConditionsAccumulate) {
  TOptionFiles files;
  const auto options = files.Load(R"(<section id="S"><option id="O"><kind>string</kind>
<flag>first</flag><flag>second</flag><default_value>1</default_value><defaults>2</defaults>
<option_if>A=1</option_if><option_if>B!=2</option_if></option></section>)");
  const TFPGAOption_Abstract& option = *options->GetOption("O");
  EXPECT_EQ(option.Flag, "second");
  EXPECT_EQ(option.DefaultValue, "2");
  EXPECT_EQ(option.Conditions, (Strings{"A=1", "B!=2"}));
}

TEST(DefaultOptionsFileTest, CustomCommandTextWithLineBreaksIsKeptAsWritten) {
  TOptionFiles files;
  const auto options = files.Load("<command pos=\"head\">open_checkpoint a.dcp\r\n# note\r\nopt_design</command>");
  // CR LF pairs become plain line feeds, and the text is otherwise kept.
  EXPECT_EQ(options->Commands_Head, "open_checkpoint a.dcp\n# note\nopt_design");
}

// ---- a file that cannot be used ----

class UnusableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts each test from a valid set with the comment marker "#" and one option "Kept", so a
    // failed load can be checked against it.
    Options.LoadOptions(Files.Write(Document(
        "<comment>#</comment><section id=\"S\"><option id=\"Kept\"><flag>k</flag></option></section>")));
    ASSERT_EQ(Options.GetOptionCount(), 1);
  }
  // The size, the option and the comment marker show that nothing of a failed load reached the
  // set.
  void ExpectSetUnchanged() const {
    ASSERT_EQ(Options.GetOptionCount(), 1);
    EXPECT_NE(Options.GetOption("Kept"), nullptr);
    EXPECT_EQ(Options.Comment_Identifier, "#");
  }
  TOptionFiles Files;
  TFPGAOptions Options{"", ""};
};

TEST_F(UnusableFileTest, MalformedFileRaisesAnErrorNamingFileAndLineAndKeepsTheSet) {
  const std::string path = Files.Write("<?xml version=\"1.0\"?>\n<DefaultOptions>\n<section id=\"S\">\n"
                                       "<option id=\"New\"><flag>n</flag></section>\n</DefaultOptions>\n",
                                       "Broken.xml");
  try {
    Options.LoadOptions(path);
    FAIL() << "a malformed file was accepted";
  } catch (const EQuillError& error) {
    const std::string message = error.what();
    // The message carries "path:line:" so the broken spot can be found.
    EXPECT_NE(message.find(path + ":4:"), std::string::npos) << message;
    EXPECT_NE(message.find("mismatch"), std::string::npos) << message;  // pugixml's own description
  }
  ExpectSetUnchanged();
}

TEST_F(UnusableFileTest, EmptyFileIsMalformedToo) {
  // An empty file throws like a malformed one instead of giving an empty set.
  EXPECT_THROW(Options.LoadOptions(Files.Write("", "Empty.xml")), EQuillError);
  ExpectSetUnchanged();
}

TEST_F(UnusableFileTest, MissingFileChangesNothing) {
  // A path that does not exist raises nothing and leaves the set as it was.
  Options.LoadOptions(Files.Write("", "x.txt") + ".missing.xml");
  ExpectSetUnchanged();
}

TEST_F(UnusableFileTest, FileIsFoundWhateverTheLetterCaseOfItsName) {
  const std::string path = Files.Write(Document("<section id=\"S\"><option id=\"Other\"/></section>"),
                                       "DefaultOptions_Xilinx_MAP.xml");
  // Cuts "MAP.xml", 7 characters, and adds "map.XML", so only the letter case of the name differs
  // from the file written.
  Options.LoadOptions(path.substr(0, path.size() - 7) + "map.XML");
  // A successful load replaces the set: "Kept" is gone and only "Other" remains.
  ASSERT_EQ(Options.GetOptionCount(), 1);
  EXPECT_NE(Options.GetOption("Other"), nullptr);
  EXPECT_EQ(Options.GetOption("Other")->Position, 2);  // positions go on after a reload
}

}  // namespace
