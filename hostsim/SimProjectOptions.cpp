/*
 * Options storage keyed by section and key, both compared without case, and backed by an optional
 * file. The constructor loads the file. Write and Remove change the in-memory sections and then
 * rewrite the whole file through Save, so the file always mirrors memory after a change. Values
 * are escaped on save and unescaped on load, so line breaks and backslashes survive the line-based
 * format. With an empty file name, Load and Save do nothing.
 */
#include "hostsim/SimProjectOptions.h"

#include "host/ReferencedObject.h"
#include "host/contract/Project.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Escapes backslash, CR and LF, so a value spans one line. For example, a\b followed by a line
// break becomes a\\b\n.
std::string EncodeValue(std::string_view value) {
  std::string encoded;
  for (const char c : value) {
    if (c == '\\') encoded += "\\\\";
    else if (c == '\r') encoded += "\\r";
    else if (c == '\n') encoded += "\\n";
    else encoded += c;
  }
  return encoded;
}

std::string DecodeValue(std::string_view encoded) {
  std::string value;
  for (std::size_t i = 0; i < encoded.size(); ++i) {
    if (encoded[i] != '\\' || i + 1 == encoded.size()) {
      value += encoded[i];
      continue;
    }
    const char next = encoded[++i];
    value += next == 'r' ? '\r' : next == 'n' ? '\n' : next;
  }
  return value;
}

}  // namespace

TSimProjectOptionsStorage::TSimProjectOptionsStorage(std::shared_ptr<THostEventLog> log, std::string file)
    : TSimObject(std::move(log), "ProjectOptions"), FFile(std::move(file)) {
  Load();
}

bool TSimProjectOptionsStorage::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimProjectOptionsStorage> table{
      {ProjectOptionsStorageId::Write, Op<&TSimProjectOptionsStorage::Write>},
      {ProjectOptionsStorageId::Read, Op<&TSimProjectOptionsStorage::Read>},
      {ProjectOptionsStorageId::Remove, Op<&TSimProjectOptionsStorage::Remove>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

// Answers the first section whose name matches without case, or nullptr.
TSimProjectOptionsStorage::TSection* TSimProjectOptionsStorage::FindSection(const std::string& section) {
  for (TSection& candidate : FSections)
    if (text::EqualsNoCase(candidate.Name, section)) return &candidate;
  return nullptr;
}

const std::string* TSimProjectOptionsStorage::Find(const std::string& section, const std::string& key) const {
  for (const TSection& candidate : FSections) {
    if (!text::EqualsNoCase(candidate.Name, section)) continue;
    for (const auto& [name, value] : candidate.Values)
      if (text::EqualsNoCase(name, key)) return &value;
  }
  return nullptr;
}

std::string TSimProjectOptionsStorage::Read(std::string section, std::string key, std::string fallback) {
  const std::string* value = Find(section, key);
  // Read returns `fallback` when the section or key is missing.
  return value != nullptr ? *value : fallback;
}

void TSimProjectOptionsStorage::Write(std::string section, std::string key, std::string value) {
  TSection* target = FindSection(section);
  // A new section keeps the caller's spelling of its name. An existing key keeps the spelling it
  // was first written with.
  if (target == nullptr) target = &FSections.emplace_back(TSection{std::move(section), {}});
  bool replaced = false;
  for (auto& [name, stored] : target->Values)
    if (!replaced && text::EqualsNoCase(name, key)) {
      stored = value;
      replaced = true;
    }
  if (!replaced) target->Values.emplace_back(std::move(key), std::move(value));
  // Each write rewrites the file immediately.
  Save();
}

void TSimProjectOptionsStorage::Remove(std::string section, std::string key) {
  TSection* target = FindSection(section);
  // An unknown section changes nothing and skips the save. A section emptied by the erase stays
  // and is still written as a header.
  if (target == nullptr) return;
  std::erase_if(target->Values, [&](const auto& entry) { return text::EqualsNoCase(entry.first, key); });
  Save();
}

void TSimProjectOptionsStorage::Load() {
  if (FFile.empty()) return;
  const auto lines = platform::ReadTextLines(FFile);
  // When the file cannot be read, the storage starts empty.
  if (!lines) return;
  TSection* current = nullptr;
  for (const std::string& line : *lines) {
    // A repeated header merges into the earlier section, as Write does.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string name = line.substr(1, line.size() - 2);
      current = FindSection(name);
      if (current == nullptr) current = &FSections.emplace_back(TSection{name, {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    // Lines before any header, and lines without '=', are ignored. The split is at the first '=',
    // and the key is not trimmed, so "Macro Search Path=lib" gives key "Macro Search Path" and
    // value "lib".
    if (current == nullptr || equals == std::string::npos) continue;
    current->Values.emplace_back(line.substr(0, equals), DecodeValue(std::string_view(line).substr(equals + 1)));
  }
}

void TSimProjectOptionsStorage::Save() const {
  if (FFile.empty()) return;
  std::string content;
  for (const TSection& section : FSections) {
    content += "[" + section.Name + "]\n";
    for (const auto& [key, value] : section.Values) content += key + "=" + EncodeValue(value) + "\n";
  }
  // The file is written anew from all sections, in their stored order.
  platform::WriteFileReplacing(FFile, content);
}
