// The design files the stand-in tools pass between stages (.ngd, .ncd, .pcf): small text files
// of "Key: value" lines behind a first line naming the file kind. They carry what the later
// tools check and use: the part, the design and its identity, the stage reached, the ports
// and primitives, the placed ports, the period constraint and the options that matter later.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vendortools {

class TDesignDatabase {
 public:
  explicit TDesignDatabase(std::string kind) : FKind(std::move(kind)) {}

  // Reads `path`; EToolError eMissingFile when it is absent, eBadInput when it is not a design
  // file of `kind` ("NGD", "NCD", "PCF") - a file of another kind, or another stage's output.
  static TDesignDatabase Read(const std::string& path, std::string_view kind, std::string_view expectedExtension);

  const std::string& Kind() const { return FKind; }
  std::string Get(std::string_view key) const;
  std::vector<std::string> GetList(std::string_view key) const;  // a value of blank-separated words
  void Set(std::string_view key, std::string value);
  void SetList(std::string_view key, const std::vector<std::string>& words);
  // Copies every field of `other`.
  void CopyFields(const TDesignDatabase& other);
  std::string Text() const;

 private:
  std::string FKind;
  std::vector<std::pair<std::string, std::string>> FFields;
};

// Fails with eMissingFile when the physical constraints file is absent and with eBadInput
// when it was written for another design than `ncd`.
void CheckPhysicalConstraints(const std::string& pcfPath, const TDesignDatabase& ncd);

}  // namespace vendortools
