// The command line of a stand-in tool: a table of the switches the tool documents, and the
// arguments parsed against it (switches with their values, then the file names), with the
// switches of `-f` command files read in where they appear.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace vendortools {

struct TSwitch {
  std::string_view Name;  // without the leading "-"
  int Values = 0;         // values that always follow the switch
  bool OptionalNumber = false;  // one more value follows when the next word is a number
};

class TSwitchTable {
 public:
  TSwitchTable(std::initializer_list<TSwitch> switches) : FSwitches(switches) {}
  const TSwitch* Find(std::string_view name) const;

 private:
  std::vector<TSwitch> FSwitches;
};

struct TSwitchUse {
  std::string Name;
  std::vector<std::string> Values;
};

class TToolArguments {
 public:
  bool Has(std::string_view name) const;
  // The first value of the last use of `name`; "" when the switch was not given.
  std::string Value(std::string_view name) const;
  // The first value of every use of `name`, in order.
  std::vector<std::string> Values(std::string_view name) const;
  const std::vector<std::string>& Files() const { return FFiles; }
  const std::vector<TSwitchUse>& Switches() const { return FSwitches; }

  void AddSwitch(TSwitchUse use) { FSwitches.push_back(std::move(use)); }
  void AddFile(std::string file) { FFiles.push_back(std::move(file)); }

 private:
  std::vector<TSwitchUse> FSwitches;
  std::vector<std::string> FFiles;
};

// Parses the words of a command line against `table`. A switch the table does not hold, a
// missing value or a command file that cannot be read raises EToolError; "-f FILE" (when the
// table holds "f") is replaced by the words of that file.
TToolArguments ParseArguments(const TSwitchTable& table, const std::vector<std::string>& words);

// The words of a command file: arguments split as on a command line, one or more a line;
// a line whose first word starts with "#" is a comment.
std::vector<std::string> ReadCommandFile(const std::string& path);

}  // namespace vendortools
