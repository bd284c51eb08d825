/*
 * Stores written lines in memory and can fail writes from a set line onward.
 */
#include "hostsim/SimTextFile.h"

#include "host/QuillError.h"

const TDispatchTable<TSimTextFile>& TSimTextFile::DispatchTable() {
  static const TDispatchTable<TSimTextFile> table{
      {TextFileId::WriteLine, Op<&TSimTextFile::WriteLine>},
  };
  return table;
}

void TSimTextFile::WriteLine(const std::string& line) {
  if (FFailFromLine && FLines.size() >= *FFailFromLine) throw EQuillError("the text file cannot be written");
  FLines.push_back(line);
}

std::string TSimTextFile::Text() const {
  std::string text;
  for (const std::string& line : FLines) text += line + "\n";
  return text;
}
