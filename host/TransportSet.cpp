/*
 * Moves set bytes between a byte buffer and the host's eight-word TSetWords: byte i sits in word i
 * / 4 at bit 8 * (i % 4), lowest byte first. Host objects are reached through QueryInterface for
 * ISetTransport, and a size above 32, a missing interface or a failed host call each throws.
 */
#include "host/TransportSet.h"

#include <cstring>
#include <stdexcept>

#include "host/ComPtr.h"
#include "host/QuillError.h"

const IID IID_ISetTransport = {0x0130C08B, 0x40A4, 0x4EF1, {0x8B, 0xF3, 0xC6, 0x05, 0xD2, 0x84, 0xAE, 0x16}};
const IID IID_IOfferedWindowMessage = {0x10D251A3, 0xB216, 0x4B83, {0xAB, 0x5D, 0x95, 0x59, 0xFF, 0x92, 0xFA, 0x65}};

namespace {

std::size_t CheckedSize(std::size_t size) {
  // Sizes 0 through 32 pass; 33 throws before any buffer is used.
  if (size > TTransportSet::kMaxSize) throw std::invalid_argument("a set has at most 32 bytes");
  return size;
}

// The set-transport interface of a host object, or an error when it has none.
TComPtr<ISetTransport> TransportOf(IUnknown* object) {
  void* found = nullptr;
  // A null object and a failed QueryInterface end in the same error; Adopt takes over the
  // reference QueryInterface added, so it is released once.
  if (object == nullptr || FAILED(object->QueryInterface(IID_ISetTransport, &found)) || found == nullptr)
    throw EQuillError("the host object carries no set transport");
  return TComPtr<ISetTransport>::Adopt(static_cast<ISetTransport*>(found));
}

}  // namespace

TTransportSet::TTransportSet(void* set, std::size_t size)
    : FSet(static_cast<std::uint8_t*>(set)), FSize(CheckedSize(size)) {}

TTransportSet::TTransportSet(std::size_t size)
    : FOwner(std::make_unique<std::array<std::uint8_t, kMaxSize>>()), FSize(CheckedSize(size)) {
  // The bytes beyond size start at zero and stay so, since loading writes only the first size
  // bytes.
  FOwner->fill(0);
  FSet = FOwner->data();
}

void TTransportSet::LoadFrom(ISetTransport& transport) {
  TSetWords words;
  if (FAILED(transport.GetSet(&words))) throw EQuillError("the host did not hand out the set");
  // Byte 5, for example, is word 1 shifted right by 8, cut to its low byte by the cast.
  for (std::size_t i = 0; i < FSize; ++i) FSet[i] = static_cast<std::uint8_t>(words.Words[i / 4] >> (8 * (i % 4)));
}

void TTransportSet::StoreTo(ISetTransport& transport) const {
  TSetWords words;
  // The words start at zero, so OR builds each one and every byte beyond FSize goes out as zero;
  // byte 5 holding 0x01 sets bit 8 of word 1.
  for (std::size_t i = 0; i < FSize; ++i) words.Words[i / 4] |= std::uint32_t{FSet[i]} << (8 * (i % 4));
  if (FAILED(transport.PutSet(&words))) throw EQuillError("the host did not take the set");
}

void TTransportSet::LoadFrom(IUnknown* object) { LoadFrom(*TransportOf(object)); }
void TTransportSet::StoreTo(IUnknown* object) const { StoreTo(*TransportOf(object)); }
