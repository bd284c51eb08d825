/*
 * Reads and writes design files made of "Key: value" lines that follow a first line holding a
 * fixed prefix and the file kind. Fields are kept in a list, in the order each key was first set.
 * Read checks the first line and then passes every key line through Set. Get and GetList look keys
 * up without regard to case, and Set and SetList replace a value in place or append a new field.
 * Text writes the same format back, so Read can read it again. CheckPhysicalConstraints ties a
 * constraints file to a mapped design by the identity written in its first line.
 */
#include "hostsim/vendortools/DesignDatabase.h"

#include "hostsim/vendortools/ToolError.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

constexpr std::string_view kFirstLinePrefix = "XILINX-STANDIN-DESIGN ";

}  // namespace

TDesignDatabase TDesignDatabase::Read(const std::string& path, std::string_view kind, std::string_view expectedExtension) {
  const auto lines = platform::ReadTextLines(path);
  if (!lines) throw EToolError(EToolError::eMissingFile, "The file \"" + path + "\" cannot be found.");
  const std::string wanted = std::string(kFirstLinePrefix) + std::string(kind);
  // The prefix test comes first, so a file of some other format gets the "not a valid" message. A
  // design file of the wrong kind passes this test and reaches the next check, where it is named
  // by its kind: an NCD file given where NGD is expected is reported as "a NCD file".
  if (lines->empty() || !text::StartsWithNoCase(lines->front(), kFirstLinePrefix))
    throw EToolError(EToolError::eBadInput, "The file \"" + path + "\" is not a valid " + std::string(expectedExtension) +
                                                " file.");
  if (!text::EqualsNoCase(text::Trim(lines->front()), wanted))
    throw EToolError(EToolError::eBadInput,
                     "The file \"" + path + "\" is a " + std::string(text::Trim(lines->front()).substr(kFirstLinePrefix.size())) +
                         " file, not the " + std::string(expectedExtension) + " file this program reads.");
  TDesignDatabase database{std::string(kind)};
  for (std::size_t i = 1; i < lines->size(); ++i) {
    const std::string& line = (*lines)[i];
    // Only the first colon splits the line, so a value may itself contain colons. Lines with no
    // colon, and lines starting with '#', are skipped.
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || line.starts_with("#")) continue;
    // Going through Set means a key that appears twice keeps its last value, at the position where
    // it first appeared.
    database.Set(text::Trim(std::string_view(line).substr(0, colon)), std::string(text::Trim(std::string_view(line).substr(colon + 1))));
  }
  return database;
}

std::string TDesignDatabase::Get(std::string_view key) const {
  for (const auto& [name, value] : FFields)
    if (text::EqualsNoCase(name, key)) return value;
  // An absent key reads as an empty string, which is the same result as a key set to empty.
  return "";
}

std::vector<std::string> TDesignDatabase::GetList(std::string_view key) const {
  const std::string value = Get(key);
  std::vector<std::string> words;
  // Runs of blanks produce empty pieces, and these are dropped: "a  b" gives {"a", "b"}.
  for (const std::string_view word : text::Split(value, ' '))
    if (!word.empty()) words.emplace_back(word);
  return words;
}

void TDesignDatabase::Set(std::string_view key, std::string value) {
  for (auto& [name, existing] : FFields)
    if (text::EqualsNoCase(name, key)) {
      existing = std::move(value);
      return;
    }
  FFields.emplace_back(std::string(key), std::move(value));
}

void TDesignDatabase::SetList(std::string_view key, const std::vector<std::string>& words) {
  std::string value;
  for (const std::string& word : words) value += (value.empty() ? "" : " ") + word;
  Set(key, value);
}

void TDesignDatabase::CopyFields(const TDesignDatabase& other) {
  // Keys already present here are overwritten in place, and new keys are appended in the order
  // they have in `other`.
  for (const auto& [name, value] : other.FFields) Set(name, value);
}

std::string TDesignDatabase::Text() const {
  std::string all = std::string(kFirstLinePrefix) + FKind + "\n";
  for (const auto& [name, value] : FFields) all += name + ": " + value + "\n";
  return all;
}

void CheckPhysicalConstraints(const std::string& pcfPath, const TDesignDatabase& ncd) {
  const auto first = platform::ReadFirstLine(pcfPath);
  if (!first) throw EToolError(EToolError::eMissingFile, "The physical constraints file \"" + pcfPath + "\" cannot be found.");
  const std::size_t at = first->find("(identity ");
  // "(identity " is 10 characters long, so the 16 characters after it are taken as the identity,
  // which is the length of IdentityOf's result.
  const std::string identity = at == std::string::npos ? "" : first->substr(at + 10, 16);
  if (identity != ncd.Get("Identity"))
    throw EToolError(EToolError::eBadInput, "The physical constraints file \"" + pcfPath + "\" does not belong to the design \"" +
                                                ncd.Get("Design") + "\"; run map again to write it.");
}

}  // namespace vendortools
