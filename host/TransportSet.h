// TTransportSet: copies a set value of at most 32 bytes from or to the host's set-transport
// interface. It either works on a caller's set (not owned) or owns a zeroed 32-byte buffer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/ServerViewObjects.h"

class TTransportSet {
 public:
  static constexpr std::size_t kMaxSize = 32;

  // Works on the `size` bytes at `set`, which the caller keeps.
  TTransportSet(void* set, std::size_t size);
  // Owns a zeroed buffer of kMaxSize bytes, of which `size` make the set.
  explicit TTransportSet(std::size_t size);

  std::uint8_t* Set() const { return FSet; }
  std::size_t Size() const { return FSize; }
  bool Owner() const { return FOwner != nullptr; }

  // Copies the host's set into this one (the bytes beyond Size are not taken).
  void LoadFrom(ISetTransport& transport);
  // Hands this set to the host, zero beyond Size.
  void StoreTo(ISetTransport& transport) const;
  // The same through a host object that carries the set-transport interface.
  void LoadFrom(IUnknown* object);
  void StoreTo(IUnknown* object) const;

 private:
  std::unique_ptr<std::array<std::uint8_t, kMaxSize>> FOwner;
  std::uint8_t* FSet = nullptr;
  std::size_t FSize = 0;
};
