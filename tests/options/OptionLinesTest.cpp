// The lines of a set (GetLines): head, option texts and tail, option references, and the
// comment and blank-line pass.
#include <gtest/gtest.h>

#include "tests/options/OptionFixture.h"

namespace {

using options_testing::Lines;
using options_testing::TOptionFiles;
using Strings = std::vector<std::string>;

// The script side joins the head lines, the option texts in set order and the tail lines.
TEST(OptionLinesTest, HeadThenOptionsInSetOrderThenTail) {
  TOptionFiles files;
  const auto options = files.Load(R"(
<script pos="head">-intstyle ise
-w</script>
<script pos="tail">in.ngd
out.ncd</script>
<section id="S">
<option id="Effort"><kind>enum</kind><flag>ol</flag><values>std,high</values><default_value>high</default_value>
<script_default>-ol $ol.Value</script_default></option>
<option id="Hidden Value"><kind>string</kind><flag>hv</flag><valueonly/><default_value>v</default_value>
<script_default>-never</script_default></option>
<option id="Detail"><flag>detail</flag><default_value>True</default_value></option>
</section>)");
  // Head and tail split at line breaks. "$ol.Value" becomes "high", the true boolean gives
  // "-detail", and the value-only option gives no line.
  EXPECT_EQ(Lines(*options, false), (Strings{"-intstyle ise", "-w", "-ol high", "-detail", "in.ngd", "out.ncd"}));
  // The command-file side has neither head nor pieces here.
  std::vector<std::string> lines{"stale"};
  // With no lines for that side, GetLines returns false and empties the vector, removing the stale
  // entry.
  EXPECT_FALSE(options->GetLines(true, lines, "", ""));
  EXPECT_TRUE(lines.empty());
}

TEST(OptionLinesTest, ToolListDecidesWhichOptionsGiveText) {
  TOptionFiles files;
  const auto options = files.Load(R"(<section id="S">
<option id="New Switch"><flag>mt</flag><default_value>True</default_value><tool_version>14.7, !14.6</tool_version></option>
<option id="Only Old"><flag>old</flag><default_value>True</default_value><tool_version>10.1</tool_version></option>
</section>)");
  std::vector<std::string> lines;
  const struct {
    const char* Tool;
    Strings Expected;
  } cases[] = {{"14.7", {"-mt"}}, {"13.4", {"-mt"}}, {"14.6", {}}, {"10.1", {"-mt", "-old"}}};
  for (const auto& c : cases) {
    options->GetLines(false, lines, "", c.Tool);
    EXPECT_EQ(lines, c.Expected) << c.Tool;
  }
}

// References match the flag in any letter case and give the option's value or its command piece.
// An unknown name is left in the text unchanged.
TEST(OptionLinesTest, ValueReferencesTakeTheReferencedOptionsValueOrText) {
  TOptionFiles files;
  const auto options = files.Load(R"(
<command pos="head">set_property CONFIGRATE $RATE.value [current_design]</command>
<command pos="tail">write_bitstream $raw.4Value design.bit
$missing.Value stays</command>
<section id="S">
<option id="Rate"><kind>enum</kind><flag>rate</flag><valueonly/><values>3,6</values><default_value>6</default_value></option>
<option id="Raw"><flag>raw</flag><valueonly/><default_value>True</default_value>
<command_default id="True">-raw_bitfile</command_default></option>
</section>)");
  EXPECT_EQ(Lines(*options, true), (Strings{"set_property CONFIGRATE 6 [current_design]",
                                            "write_bitstream -raw_bitfile design.bit", "$missing.Value stays"}));
}

// Options r1..rN, each holding a reference to the next and the last the text "end", added
// from the last to the first: every pass resolves one more level of "$r1.Value".
std::string Chain(int depth) {
  // The head refers to r1, so the result is whatever the chain has resolved to after the passes.
  std::string body = "<command pos=\"head\">$r1.Value</command><section id=\"S\">";
  for (int i = depth; i >= 1; --i) {
    // For depth 3: R3 holds "end", R2 holds "$r3.Value" and R1 holds "$r2.Value", with R3 added
    // first.
    const std::string value = i == depth ? "end" : "$r" + std::to_string(i + 1) + ".Value";
    body += "<option id=\"R" + std::to_string(i) + "\"><kind>string</kind><flag>r" + std::to_string(i) +
            "</flag><valueonly/><default_value>" + value + "</default_value></option>";
  }
  return body + "</section>";
}

TEST(OptionLinesTest, ReferenceChainsResolveForSixteenLevelsAndStopThere) {
  TOptionFiles files;
  // Sixteen passes reach r16's "end". At 17 or 20 levels the text stops at the 17th reference, so
  // the pass limit decides, not the depth.
  EXPECT_EQ(Lines(*files.Load(Chain(16)), true), Strings{"end"});
  EXPECT_EQ(Lines(*files.Load(Chain(17)), true), Strings{"$r17.Value"});
  EXPECT_EQ(Lines(*files.Load(Chain(20)), true), Strings{"$r17.Value"});
}

TEST(OptionLinesTest, SelfReferenceEndsAfterTheLastPass) {
  TOptionFiles files;
  const auto options = files.Load(R"(<command pos="head">$grow.Value</command><section id="S">
<option id="Grow"><kind>string</kind><flag>grow</flag><valueonly/><default_value>x$grow.Value</default_value></option>
</section>)");
  // Each pass adds one "x" in front, so 16 passes leave sixteen x's before the unresolved
  // reference.
  EXPECT_EQ(Lines(*options, true), Strings{std::string(16, 'x') + "$grow.Value"});
}

TEST(OptionLinesTest, OneCharacterCommentMarkerCutsLinesAndBlankLinesGo) {
  TOptionFiles files;
  const auto options = files.Load("<comment>#</comment>\n<command pos=\"head\">-w   # overwrite\n"
                                  "# a whole comment\n\n   \n  kept as written  \n-g x:1#</command>");
  // The marker cuts the rest of the line and the spaces before it, and lines left blank or holding
  // only spaces are dropped. Lines without the marker keep their leading and trailing spaces.
  EXPECT_EQ(Lines(*options, true), (Strings{"-w", "  kept as written  ", "-g x:1"}));
}

TEST(OptionLinesTest, WithoutMarkerOnlyBlankLinesGo) {
  TOptionFiles files;
  const auto options = files.Load("<command pos=\"head\">a # b\n\n  c</command>");
  // Without a comment element "#" is plain text, only the empty line goes, and leading spaces
  // stay.
  EXPECT_EQ(Lines(*options, true), (Strings{"a # b", "  c"}));
}

}  // namespace
