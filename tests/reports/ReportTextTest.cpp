// How a report file becomes lines: the byte-order mark picks the encoding, every kind of line
// ending ends a line, and table rows are compared with their blanks collapsed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "flow/ReportText.h"
#include "support/TempFolder.h"

namespace {

using TLines = std::vector<std::string>;

// Text is the raw input to SplitReportLines, and Expected is the list of lines it must give.
struct TLineCase {
  const char* Name;
  std::string Text;
  TLines Expected;
};

// A failing case is named by its name rather than by its bytes.
void PrintTo(const TLineCase& c, std::ostream* out) { *out << c.Name; }

// CR LF is one ending, while a lone CR or a lone LF each end a line. So "a\r\r\nb" has a blank
// line between a and b, and "\n\r" counts as two endings. A final ending adds no empty last line,
// and the blanks inside a line are kept.
const TLineCase kLineCases[] = {
    {"LineFeeds", "a\nb\n", {"a", "b"}},
    {"CrLf", "a\r\nb\r\n", {"a", "b"}},
    {"LoneCr", "a\rb\r", {"a", "b"}},
    {"MixedAsRealToolsWriteThem", "a\r\nb\nc\rd\r\n", {"a", "b", "c", "d"}},
    {"BlankLinesStay", "a\n\n\r\n\rb", {"a", "", "", "", "b"}},
    {"CrBeforeCrLfIsABlankLine", "a\r\r\nb", {"a", "", "b"}},
    {"LineFeedThenCrIsTwoEndings", "a\n\rb", {"a", "", "b"}},
    {"LastLineWithoutEnding", "a\nrest", {"a", "rest"}},
    {"NothingAtAll", "", {}},
    {"BlanksAreKept", "  a  \n", {"  a  "}},
};

class ReportLineCase : public testing::TestWithParam<TLineCase> {};

TEST_P(ReportLineCase, SplitsIntoLines) { EXPECT_EQ(SplitReportLines(GetParam().Text), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Endings, ReportLineCase, testing::ValuesIn(kLineCases),
                         [](const testing::TestParamInfo<TLineCase>& info) { return info.param.Name; });

// Bytes is the file content as read, and Utf8 is what DecodeReportText must return.
struct TDecodeCase {
  const char* Name;
  std::string Bytes;
  std::string Utf8;
};

void PrintTo(const TDecodeCase& c, std::ostream* out) { *out << c.Name; }

// The length argument keeps embedded NULs in the UTF-16 bytes. A UTF-16 mark selects the byte
// order, and an odd last byte is dropped. Without a mark, bytes above 0x7F are read as
// Windows-1252. An undefined byte such as 0x81 becomes the control character with the same number.
const TDecodeCase kDecodeCases[] = {
    {"Utf8MarkIsDropped", "\xEF\xBB\xBF" "50\xC2\xB5s", "50\xC2\xB5s"},
    {"Utf16LittleEndian", std::string("\xFF\xFE" "5\0\xB5\0s\0\r\0\n\0", 12), "5\xC2\xB5s\r\n"},
    {"Utf16BigEndian", std::string("\xFE\xFF\0" "5\0\xB5\0s\x20\xAC", 10), "5\xC2\xB5s\xE2\x82\xAC"},
    {"Utf16SurrogatePair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80"},
    {"Utf16OddLastByteIsDropped", std::string("\xFF\xFE" "a\0b", 5), "a"},
    {"AsciiWithoutMarkIsUnchanged", "Peak Memory Usage: 157 MB", "Peak Memory Usage: 157 MB"},
    {"Windows1252MicroAndDegree", "5 \xB5s at 85 \xB0" "C", "5 \xC2\xB5s at 85 \xC2\xB0" "C"},
    {"Windows1252EuroAndQuotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D"},
    {"Windows1252UndefinedByteIsItsControlCharacter", "\x81", "\xC2\x81"},
    {"Windows1252LatinLetters", "\xE9\xFF", "\xC3\xA9\xC3\xBF"},
};

class ReportDecodeCase : public testing::TestWithParam<TDecodeCase> {};

TEST_P(ReportDecodeCase, GivesUtf8) { EXPECT_EQ(DecodeReportText(GetParam().Bytes), GetParam().Utf8); }

INSTANTIATE_TEST_SUITE_P(Encodings, ReportDecodeCase, testing::ValuesIn(kDecodeCases),
                         [](const testing::TestParamInfo<TDecodeCase>& info) { return info.param.Name; });

// ReadReportLines decodes the file before splitting it, so this UTF-16 file with a CR LF gives two
// UTF-8 lines.
TEST(ReportText, ReadsTheDecodedLinesOfAFile) {
  const testing_support::TTempFolder folder;
  const std::string path = folder.Write("design.twr", std::string("\xFF\xFE" "a\0\r\0\n\0\xB0\0", 10));
  EXPECT_EQ(ReadReportLines(path), TLines({"a", "\xC2\xB0"}));
}

// A missing file gives no value at all, which is different from the empty list of lines an empty
// file would give.
TEST(ReportText, MissingFileHasNoLines) {
  const testing_support::TTempFolder folder;
  EXPECT_FALSE(ReadReportLines(folder.Path() + "missing.twr").has_value());
}

// A run of blanks becomes one space, a single tab between words is kept as a tab, and both ends
// are trimmed, including a trailing CR.
TEST(ReportText, CollapseBlanksTrimsAndLeavesOneBlankPerRun) {
  EXPECT_EQ(CollapseBlanks("\t  |   Setup  to   |\tHold  \r"), "| Setup to |\tHold");
  EXPECT_EQ(CollapseBlanks("   "), "");
}

}  // namespace
