// The interfaces of the host objects a server view is handed besides their dispatch members:
// the set transport that carries a Pascal-style set value of up to 32 bytes, and the window
// message the host offers a view.
#pragma once

#include <cstdint>

#include "platform/OleAuto.h"
#include "platform/WindowMessages.h"

extern const IID IID_ISetTransport;  // {0130C08B-40A4-4EF1-8BF3-C605D284AE16}

// A set value as eight 32-bit words, the lowest element in bit 0 of the first word.
struct TSetWords {
  std::uint32_t Words[8] = {};
};

struct ISetTransport : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetSet(TSetWords* words) = 0;
  virtual HRESULT STDMETHODCALLTYPE PutSet(const TSetWords* words) = 0;

 protected:
  ~ISetTransport() = default;
};

extern const IID IID_IOfferedWindowMessage;  // {10D251A3-B216-4B83-AB5D-9559FF92FA65}

// The message record of a window message the host offers a server view.
struct IOfferedWindowMessage : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetMessageRecord(platform::TWindowMessage* message) = 0;

 protected:
  ~IOfferedWindowMessage() = default;
};
