#include "hostsim/vendortools/UcfConstraints.h"

#include <regex>

#include "hostsim/vendortools/ToolError.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

double Nanoseconds(double value, const std::string& unit) {
  const std::string u = text::LowerAscii(unit);
  if (u == "mhz") return value > 0 ? 1000.0 / value : 0;
  if (u == "khz") return value > 0 ? 1000000.0 / value : 0;
  if (u == "ps") return value / 1000.0;
  if (u == "us") return value * 1000.0;
  return value;
}

void ReadPeriod(const std::string& constraint, TUcfConstraints& ucf) {
  static const std::regex timespec(R"re(^\s*TIMESPEC\s+"?(\w+)"?\s*=\s*PERIOD\s+"?([^"\s]+)"?\s+([0-9.]+)\s*(ns|ps|us|MHz|kHz)\s*(HIGH\s+[0-9.]+\s*%)?)re",
                                   std::regex::icase);
  static const std::regex netPeriod(R"re(^\s*NET\s+"?([^"\s]+)"?\s+PERIOD\s*=\s*([0-9.]+)\s*(ns|ps|us|MHz|kHz)\s*(HIGH\s+[0-9.]+\s*%)?)re",
                                    std::regex::icase);
  std::smatch m;
  if (std::regex_search(constraint, m, timespec)) {
    ucf.PeriodName = m[1];
    ucf.PeriodGroup = m[2];
    ucf.PeriodValue = std::string(m[3]) + " " + std::string(m[4]);
    ucf.PeriodHigh = m[5].matched ? std::string(m[5]) : "HIGH 50%";
    ucf.PeriodNs = Nanoseconds(text::ParseDouble(std::string(m[3])).value_or(0), m[4]);
  } else if (std::regex_search(constraint, m, netPeriod)) {
    ucf.PeriodName = "TS_" + std::string(m[1]);
    ucf.PeriodGroup = m[1];
    ucf.PeriodValue = std::string(m[2]) + " " + std::string(m[3]);
    ucf.PeriodHigh = m[4].matched ? std::string(m[4]) : "HIGH 50%";
    ucf.PeriodNs = Nanoseconds(text::ParseDouble(std::string(m[2])).value_or(0), m[3]);
  }
}

}  // namespace

TUcfConstraints ReadUcf(const std::string& path) {
  const auto lines = platform::ReadTextLines(path);
  if (!lines) throw EToolError(EToolError::eMissingFile, "The constraints file \"" + path + "\" cannot be found.");
  static const std::regex loc(R"re(^\s*NET\s+"?([^"\s]+)"?\s+LOC\s*=)re", std::regex::icase);
  TUcfConstraints ucf;
  std::string pending;
  int pendingLine = 0;
  for (std::size_t i = 0; i < lines->size(); ++i) {
    std::string line = (*lines)[i];
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    if (text::Trim(line).empty()) continue;
    if (pending.empty()) pendingLine = static_cast<int>(i) + 1;
    pending += std::string(text::Trim(line)) + " ";
    std::size_t semicolon;
    while ((semicolon = pending.find(';')) != std::string::npos) {
      const std::string constraint(text::Trim(std::string_view(pending).substr(0, semicolon)));
      pending.erase(0, semicolon + 1);
      if (constraint.empty()) continue;
      ucf.All.push_back({constraint, pendingLine});
      std::smatch m;
      if (std::regex_search(constraint, m, loc)) {
        ucf.LocatedNets.push_back(m[1]);
        ucf.LocatedLines.push_back(pendingLine);
      }
      ReadPeriod(constraint, ucf);
    }
    if (text::Trim(pending).empty()) pending.clear();
  }
  return ucf;
}

}  // namespace vendortools
