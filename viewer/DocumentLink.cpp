/*
 * Reads a linked document's full path and kind from the host, and opens that path again to get the
 * host's document for highlighting.
 */
#include "viewer/DocumentLink.h"

#include "host/HostClient.h"
#include "host/contract/Workspace.h"

std::string TDocumentLink::FullPath() const {
  return FDocument.CallIfAssigned<std::string>(DocumentId::FullPath);
}

std::string TDocumentLink::Kind() const { return FDocument.CallIfAssigned<std::string>(DocumentId::Kind); }

THostObject TDocumentLink::GetHighlightedDocument() const { return THostObject(HostClient().OpenDocument(FullPath())); }
