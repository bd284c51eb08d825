// VARIANT values: an owning wrapper, and the conversions of the dispatch convention
// (both directions). This is the only place where text crosses between UTF-8 and OLE strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "host/ComPtr.h"
#include "platform/OleAuto.h"

BSTR AllocBstr(std::string_view utf8);
std::string BstrToUtf8(BSTR text);

class TVariant {
 public:
  TVariant() { VariantInit(&FValue); }
  TVariant(std::int32_t value);
  TVariant(std::uint32_t value);  // VT_I4 carrying the 32-bit pattern, as the host expects
  TVariant(std::int64_t value);
  TVariant(bool value);
  TVariant(double value);
  TVariant(std::string_view value);
  TVariant(const std::string& value) : TVariant(std::string_view(value)) {}
  TVariant(const char* value) : TVariant(std::string_view(value)) {}
  TVariant(IDispatch* value);  // takes a new reference
  TVariant(const TVariant& other);
  TVariant(TVariant&& other) noexcept;
  TVariant& operator=(TVariant other) noexcept;
  ~TVariant() { VariantClear(&FValue); }

  VARIANT* Ptr() { return &FValue; }
  const VARIANT& Raw() const { return FValue; }
  VARTYPE Type() const { return FValue.vt; }

 private:
  VARIANT FValue;
};

// Conversions of an incoming VARIANT, as the host's automation converts: every integer and
// real type, VT_BOOL, VT_BSTR, VT_EMPTY, VT_DISPATCH and VT_UNKNOWN (through QueryInterface),
// and VT_BYREF of each. Each throws EArgumentError for any other type and for a value out of
// the target's range. A 64-bit integer handed to a 32-bit target keeps its low 32 bits.
std::int32_t VariantToInt32(const VARIANT& v);
std::int64_t VariantToInt64(const VARIANT& v);
bool VariantToBool(const VARIANT& v);
double VariantToDouble(const VARIANT& v);
std::string VariantToString(const VARIANT& v);
TComPtr<IDispatch> VariantToDispatch(const VARIANT& v);

// The one conversion of a VARIANT to a C++ value, for arguments the host passes to the
// plug-in and for results the host answers to the plug-in's calls alike.
template <class T>
T FromVariant(const VARIANT& v) {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return VariantToInt32(v);
  else if constexpr (std::is_same_v<T, std::uint32_t>)
    return static_cast<std::uint32_t>(VariantToInt32(v));
  else if constexpr (std::is_same_v<T, std::int64_t>)
    return VariantToInt64(v);
  else if constexpr (std::is_same_v<T, bool>)
    return VariantToBool(v);
  else if constexpr (std::is_same_v<T, double>)
    return VariantToDouble(v);
  else if constexpr (std::is_same_v<T, std::string>)
    return VariantToString(v);
  else if constexpr (std::is_same_v<T, TComPtr<IDispatch>>)
    return VariantToDispatch(v);
  else if constexpr (std::is_same_v<T, TVariant>) {
    TVariant copy;
    VariantCopy(copy.Ptr(), &v);
    return copy;
  } else
    static_assert(sizeof(T) == 0, "no conversion from a VARIANT to this type");
}

// Results written into a result VARIANT (the previous content is cleared).
void PackResult(VARIANT* result, std::int32_t value);
void PackResult(VARIANT* result, std::uint32_t value);  // VT_I4 carrying the 32-bit pattern
void PackResult(VARIANT* result, std::uint8_t value);
void PackResult(VARIANT* result, std::int64_t value);
void PackResult(VARIANT* result, bool value);
void PackResult(VARIANT* result, double value);
void PackResult(VARIANT* result, const std::string& value);
void PackResult(VARIANT* result, TComPtr<IDispatch> value);  // the reference moves into the VARIANT
