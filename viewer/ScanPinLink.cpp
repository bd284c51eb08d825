/*
 * Keeps one scan pin's full and numeric numbers and reads its live value through the host object.
 * The free functions decide how pin numbers are keyed for a whole entity.
 */
#include "viewer/ScanPinLink.h"

#include <algorithm>

#include "host/contract/BSDL.h"
#include "platform/Text.h"
#include "viewer/NetLink.h"

std::string WithoutNumericPPrefix(std::string_view pinNumber) {
  // A number shorter than two characters, or one not starting with P or p, is returned unchanged.
  // "P12" becomes "12", while "PA" and "P1A" stay as they are.
  if (pinNumber.size() < 2 || text::ToUpperAscii(pinNumber.front()) != 'P') return std::string(pinNumber);
  const std::string_view rest = pinNumber.substr(1);
  const bool decimal = std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
  return std::string(decimal ? rest : pinNumber);
}

bool UseFullPinNumbersOnly(const std::vector<std::string>& pinNumbers) {
  // An empty number also counts, so one empty or non-P number makes the whole entity key by full
  // numbers.
  return std::any_of(pinNumbers.begin(), pinNumbers.end(),
                     [](const std::string& n) { return n.empty() || text::ToUpperAscii(n.front()) != 'P'; });
}

TScanPinLink::TScanPinLink(THostObject scanPin, THostObject devicePin, bool useFullPinNumberOnly)
    : FScanPin(std::move(scanPin)), FDevicePin(std::move(devicePin)), FUseFullPinNumberOnly(useFullPinNumberOnly) {
  // Both numbers are fixed here. With full-numbers-only, the numeric form equals the full one.
  FPinNumberFull = FScanPin.Call<std::string>(ScanPinId::GetPinNumber);
  FPinNumberNumeric = FUseFullPinNumberOnly ? FPinNumberFull : WithoutNumericPPrefix(FPinNumberFull);
}

std::int32_t TScanPinLink::ReadCurrentValue() const { return FScanPin.Call<std::int32_t>(ScanPinId::GetCurrentValue); }

TScanPinLink::~TScanPinLink() = default;

void TScanPinLink::ClearNetLinks() { NetLinks.clear(); }
