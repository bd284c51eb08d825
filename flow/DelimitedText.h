// Splitting a line of delimited text into tokens, as the report parsers read table rows and
// constraint records. A token is either quoted with `quote` (a doubled quote inside stands for
// one) or runs up to the next blank, control character or `separator`; blanks between tokens
// are skipped, and a separator that ends the text adds an empty token.
#pragma once

#include <string>
#include <string_view>
#include <vector>

std::vector<std::string> SplitDelimitedText(std::string_view text, char quote, char separator);
