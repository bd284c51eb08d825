// The DISPID lists of the interfaces that cross the host boundary. Each interface has one
// `enum class <Interface>Id : DISPID` in host/contract/; a DISPID travels inside the code as
// such an enumerator and becomes a number only where a call is made or dispatched.
#pragma once

#include <type_traits>

#include "platform/OleAuto.h"

template <class E>
concept ContractId =
    std::is_enum_v<E> && !std::is_convertible_v<E, DISPID> && std::is_same_v<std::underlying_type_t<E>, DISPID>;

template <ContractId E>
constexpr DISPID DispIdOf(E id) {
  return static_cast<DISPID>(id);
}

// A DISPID taken from any contract list, for code that handles members of several interfaces
// (test helpers, the event log). A plain number needs the explicit constructor.
struct TDispId {
  template <ContractId E>
  constexpr TDispId(E id) : Value(static_cast<DISPID>(id)) {}  // NOLINT: implicit on purpose
  constexpr explicit TDispId(DISPID id) : Value(id) {}
  constexpr operator DISPID() const { return Value; }  // NOLINT: implicit on purpose
  DISPID Value;
};

// A DISPID as it arrives (a number) compared with a member of a contract list.
template <ContractId E>
constexpr bool operator==(DISPID id, E member) {
  return id == static_cast<DISPID>(member);
}
