// The text of a vendor tool's report, read whole and split into lines as the report parsers
// see it, and the blank collapsing they compare table rows with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The file's bytes as UTF-8: a byte-order mark selects UTF-8, UTF-16 LE or UTF-16 BE; without
// one the bytes are in the system's ANSI code page.
std::string DecodeReportText(std::string_view bytes);

// The lines of `text`: CR LF, LF and a lone CR each end a line, mixed as they come; the text
// after the last line break is a line when it is not empty.
std::vector<std::string> SplitReportLines(std::string_view text);

// The decoded lines of the report at `path`; none when it cannot be read.
std::optional<std::vector<std::string>> ReadReportLines(const std::string& path);

// `line` without leading and trailing control characters and blanks, with every run of blanks
// made one blank.
std::string CollapseBlanks(std::string_view line);
