// The record of one timing constraint as the timing summary reads it from the report, its
// fields joined by "|": constraint name, required period or frequency, timing-error count
// (empty when there are none), best period achieved.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Adds what `line` (reportLines[index]) says about the constraint being read to `record`: the
// name and requirement from a "Timing constraint:" line, the error count, the best period from
// a "Minimum period" line, or a whole record from a "| Setup " row of a constraint table (its
// constraint text maybe continued on the next row).
void BuildConstraintRecord(const std::vector<std::string>& reportLines, std::size_t index, std::string_view line,
                           std::string& record);
