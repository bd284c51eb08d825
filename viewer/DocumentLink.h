// TDocumentLink: a design document that some pin's net reaches, filed by its full path.
#pragma once

#include <string>

#include "host/HostObject.h"

class TDocumentLink {
 public:
  explicit TDocumentLink(THostObject document) : FDocument(std::move(document)) {}
  const THostObject& Document() const { return FDocument; }
  std::string FullPath() const;
  std::string Kind() const;
  // The host's open document for the path (none when it is not open).
  THostObject GetHighlightedDocument() const;

 private:
  THostObject FDocument;
};
