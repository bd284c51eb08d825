/*
 * Writes a scan pin's sampled value onto the design documents a net appears on. PerformUpdate
 * checks that one of the net's items lies on the document, finds the data model of the document's
 * project, and inside one begin/end update either writes live text onto schematic objects or sets
 * a live highlight on the board net. A wire link writes the value in decimal; a bus link with a
 * bit index edits only its own bit of the object's hexadecimal live text, so several bit links of
 * one bus build a single value. Every write reads FScanPinLink->SampledValue.
 */
#include "viewer/NetLink.h"

#include <cstdio>

#include "host/contract/Design.h"
#include "host/contract/Project.h"
#include "host/contract/Workspace.h"
#include "platform/Text.h"
#include "viewer/DocumentLink.h"
#include "viewer/ScanPinLink.h"


namespace {

// Returns 0 to 15 for a hexadecimal digit of either case, for example 'b' gives 11, and -1 for any
// other character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Each digit shifts the value left by four bits: "0x1F" loses its prefix, then 1 and then 1<<4|15
// give 31, while "1G" gives 0 because 'G' is not a digit.
std::uint32_t ReadHexLiveText(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text.remove_prefix(2);
  std::uint32_t value = 0;
  for (const char c : text) {
    const int digit = HexDigit(c);
    if (digit < 0) return 0;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

// "%04X" pads to at least four digits, so 31 becomes "001F" and 0x12345 stays "12345"; sixteen
// bytes hold the eight digits of any 32-bit value plus the terminator.
std::string HexLiveText(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04X", value);
  return buffer;
}

// Takes two hops, from the document to its project and from that project to its design data model,
// each asked through CallIfAssigned.
THostObject DesignDataModelOfDocument(const THostObject& document) {
  const THostObject project(document.CallIfAssigned<TComPtr<IDispatch>>(DocumentId::Project));
  return THostObject(project.CallIfAssigned<TComPtr<IDispatch>>(ProjectId::DesignDataModel));
}

THostObject FindDesignObject(const THostObject& model, const std::string& id) {
  return THostObject(model.CallIfAssigned<TComPtr<IDispatch>>(DesignDataModelId::FindObject, id));
}

// Walks the net's items and compares each item's document with the given dispatch pointer by
// identity; a null document or an unassigned net gives false.
bool TNetLink::ExistsOnDocument(IDispatch* document) const {
  if (document == nullptr || !FTargetNet.Assigned()) return false;
  const std::int32_t count = FTargetNet.Call<std::int32_t>(NetId::ItemCount);
  for (std::int32_t i = 0; i < count; ++i) {
    const THostObject item(FTargetNet.Call<TComPtr<IDispatch>>(NetId::ItemByIndex, i));
    if (item.Assigned() && item.Call<TComPtr<IDispatch>>(NetItemId::Document).Get() == document) return true;
  }
  return false;
}

// The existence check comes first, so documents holding none of the net's items are never opened
// for update. The kind is compared ignoring case, and any kind other than SCH or PCB still runs an
// empty begin/end update.
void TNetLink::PerformUpdate(const TDocumentLink& document) const {
  if (!ExistsOnDocument(document.Document().Dispatch())) return;
  const THostObject model = DesignDataModelOfDocument(document.Document());
  if (!model.Assigned()) return;
  const std::string kind = document.Kind();
  WithinDesignUpdate(model, [&] {
    if (text::EqualsNoCase(kind, "SCH")) UpdateSchematic(model);
    else if (text::EqualsNoCase(kind, "PCB")) UpdateBoard(model);
  });
}

// Each net item and each wire is mapped through its DesignModelId to the data model's object, and
// objects the model does not find are skipped. The wires of the net's bus net are written as well.
void TNetLink::UpdateSchematic(const THostObject& model) const {
  auto writeOn = [&](const THostObject& object, NetItemId idMember) {
    if (!object.Assigned()) return;
    const THostObject found = FindDesignObject(model, object.Call<std::string>(idMember));
    if (found.Assigned()) WriteValue(found);
  };
  auto writeOnWires = [&](const THostObject& net) {
    const std::int32_t wires = net.CallIfAssigned<std::int32_t>(NetId::WireCount);
    for (std::int32_t i = 0; i < wires; ++i)
      writeOn(THostObject(net.Call<TComPtr<IDispatch>>(NetId::WireByIndex, i)), NetItemId::DesignModelId);
  };
  const std::int32_t items = FTargetNet.Call<std::int32_t>(NetId::ItemCount);
  for (std::int32_t i = 0; i < items; ++i)
    writeOn(THostObject(FTargetNet.Call<TComPtr<IDispatch>>(NetId::ItemByIndex, i)), NetItemId::DesignModelId);
  writeOnWires(FTargetNet);
  // The bus net may be unassigned; the wire count inside writeOnWires is asked through
  // CallIfAssigned.
  writeOnWires(THostObject(FTargetNet.Call<TComPtr<IDispatch>>(NetId::BusNet)));
}

void TNetLink::UpdateBoard(const THostObject& model) const {
  const THostObject net = FindDesignObject(model, FTargetNet.Call<std::string>(NetId::DesignModelId));
  // Passes 2 when the sampled value is exactly 1 and passes 1 for any other value.
  if (net.Assigned()) net.Call(PCBNetId::SetLiveHighlight, FScanPinLink->SampledValue == 1 ? 2 : 1);
}

void TNetLink::WriteValue(const THostObject& schObject) const {
  // A bus link edits a single bit only when its bit index is 0 or more; a wire link, or a bus link
  // with a negative index, writes the value as decimal text.
  if (FNetLinkKind == eNetLink_Bus && FBitIndex >= 0) UpdateBusDisplayValue(schObject);
  else schObject.Call(SchObjectId::SetLiveText, std::to_string(FScanPinLink->SampledValue));
}

// Reads, modifies and writes the text: with "0005" and bit index 1, a nonzero value gives 5|2 = 7
// and "0007"; with bit index 0, a zero value gives 5&~1 = 4 and "0004".
void TNetLink::UpdateBusDisplayValue(const THostObject& schObject) const {
  std::uint32_t value = ReadHexLiveText(schObject.Call<std::string>(SchObjectId::LiveText));
  // A bit index of 32 or more gives an empty mask, so the value is rewritten unchanged in
  // hexadecimal form.
  const std::uint32_t bit = FBitIndex < 32 ? 1u << FBitIndex : 0u;
  if (FScanPinLink->SampledValue != 0) value |= bit;
  else value &= ~bit;
  schObject.Call(SchObjectId::SetLiveText, HexLiveText(value));
}
