// A failure that ends a stand-in tool's run: the tool prints it as its own "ERROR:" message
// (the message number depends on the tool and the kind) and writes no output.
#pragma once

#include <stdexcept>
#include <string>

namespace vendortools {

class EToolError : public std::runtime_error {
 public:
  enum TKind {
    eUsage,         // unknown switch, missing value, wrong number of files
    eMissingFile,   // an input that does not exist or cannot be read
    eBadInput,      // an input of the wrong kind or stage, or unreadable contents
    ePartMismatch,  // the part asked for differs from the design's
    eBadValue,      // a switch value the tool does not accept
    eNoOverwrite,   // the output exists and the overwrite switch was not given
  };
  EToolError(TKind kind, const std::string& text) : std::runtime_error(text), FKind(kind) {}
  TKind Kind() const { return FKind; }

 private:
  TKind FKind;
};

}  // namespace vendortools
