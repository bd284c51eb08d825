/*
 * Converts between UTF-8 text and BSTRs, owns VARIANTs through TVariant, and turns incoming
 * VARIANTs into C++ values and C++ results back into VARIANTs. Each incoming conversion first
 * follows any by-reference chain with Dereference, and most then try the integer types, the reals
 * and the remaining types in that order. An unhandled type or an out-of-range value throws
 * EArgumentError naming the type of the variant as passed. PackResult clears the old content of a
 * result before writing it.
 */
#include "host/Variant.h"

#include <cmath>
#include <limits>
#include <optional>

#include "host/QuillError.h"
#include "platform/Text.h"

// The length is passed explicitly, so the BSTR keeps any embedded NUL characters of the text.
BSTR AllocBstr(std::string_view utf8) {
  const std::u16string wide = text::ToUtf16(utf8);
  return SysAllocStringLen(Utf16AsOleChars(wide.data()), static_cast<UINT>(wide.size()));
}

// A null BSTR stands for empty text; the length comes from SysStringLen, not from a terminator.
std::string BstrToUtf8(BSTR value) {
  if (value == nullptr) return {};
  return text::ToUtf8(std::u16string_view(OleCharsAsUtf16(value), SysStringLen(value)));
}

// The message shows DISPID and HRESULT in decimal, so a failure status, with its high bit set,
// appears as a negative number.
EHostCallFailed::EHostCallFailed(DISPID id, HRESULT hr)
    : EQuillError("host call " + std::to_string(id) + " failed with status " + std::to_string(hr)),
      FDispId(id),
      FStatus(hr) {}

TVariant::TVariant(std::int32_t value) : TVariant() {
  FValue.vt = VT_I4;
  FValue.lVal = value;
}
// The bits are kept: 4294967295 becomes a VT_I4 holding -1.
TVariant::TVariant(std::uint32_t value) : TVariant(static_cast<std::int32_t>(value)) {}
TVariant::TVariant(std::int64_t value) : TVariant() {
  FValue.vt = VT_I8;
  FValue.llVal = value;
}
TVariant::TVariant(bool value) : TVariant() {
  FValue.vt = VT_BOOL;
  FValue.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}
TVariant::TVariant(double value) : TVariant() {
  FValue.vt = VT_R8;
  FValue.dblVal = value;
}
TVariant::TVariant(std::string_view value) : TVariant() {
  FValue.vt = VT_BSTR;
  FValue.bstrVal = AllocBstr(value);
}
TVariant::TVariant(IDispatch* value) : TVariant() {
  FValue.vt = VT_DISPATCH;
  FValue.pdispVal = value;
  // The variant holds its own reference, which VariantClear in the destructor releases.
  if (value != nullptr) value->AddRef();
}
// VariantCopy duplicates text and adds a reference to an object, so both variants can be cleared
// independently.
TVariant::TVariant(const TVariant& other) : TVariant() { VariantCopy(&FValue, &other.FValue); }
// The source is reset to VT_EMPTY so its destructor frees nothing that moved.
TVariant::TVariant(TVariant&& other) noexcept : FValue(other.FValue) { VariantInit(&other.FValue); }
// Taking the argument by value serves both copy and move; the old value ends up in other and is
// cleared when other goes.
TVariant& TVariant::operator=(TVariant other) noexcept {
  std::swap(FValue, other.FValue);
  return *this;
}

namespace {

// The message names the VARTYPE as a decimal number, VT_BYREF bit included when callers pass the
// variant as received.
[[noreturn]] void Unconvertible(const VARIANT& v, const char* target) {
  throw EArgumentError("cannot convert a variant of type " + std::to_string(v.vt) + " to " + target);
}

// Follows a by-reference variant to a plain one of the same type (the plain one borrows any
// text or object of the referenced one).
VARIANT Dereference(const VARIANT& v) {
  if ((v.vt & VT_BYREF) == 0) return v;
  // A by-reference variant with a null pointer cannot be read and throws.
  if (v.byref == nullptr) Unconvertible(v, "a value (null reference)");
  VARIANT plain;
  VariantInit(&plain);
  plain.vt = static_cast<VARTYPE>(v.vt & ~VT_BYREF);
  switch (plain.vt) {
    case VT_I1: plain.cVal = *v.pcVal; break;
    case VT_I2: plain.iVal = *v.piVal; break;
    case VT_I4: plain.lVal = *v.plVal; break;
    case VT_I8: plain.llVal = *v.pllVal; break;
    case VT_INT: plain.intVal = *v.pintVal; break;
    case VT_UI1: plain.bVal = *v.pbVal; break;
    case VT_UI2: plain.uiVal = *v.puiVal; break;
    case VT_UI4: plain.ulVal = *v.pulVal; break;
    case VT_UI8: plain.ullVal = *v.pullVal; break;
    case VT_UINT: plain.uintVal = *v.puintVal; break;
    case VT_R4: plain.fltVal = *v.pfltVal; break;
    case VT_R8: plain.dblVal = *v.pdblVal; break;
    case VT_BOOL: plain.boolVal = *v.pboolVal; break;
    // plain is never cleared; clearing it would free text or an object the referenced variant
    // still owns.
    case VT_BSTR: plain.bstrVal = *v.pbstrVal; break;
    case VT_DISPATCH: plain.pdispVal = *v.ppdispVal; break;
    case VT_UNKNOWN: plain.punkVal = *v.ppunkVal; break;
    // A referenced VARIANT may itself be by-reference, so it is followed again.
    case VT_VARIANT: return Dereference(*v.pvarVal);
    default: Unconvertible(v, "a value");
  }
  return plain;
}

// The value of a plain integer variant of at most 63 significant bits (every integer type
// but VT_UI8), or nothing for another type.
std::optional<std::int64_t> SmallInteger(const VARIANT& v) {
  switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_I2: return v.iVal;
    case VT_I4: return v.lVal;
    case VT_I8: return v.llVal;
    case VT_INT: return v.intVal;
    case VT_UI1: return v.bVal;
    case VT_UI2: return v.uiVal;
    case VT_UI4: return v.ulVal;
    case VT_UINT: return v.uintVal;
    default: return std::nullopt;
  }
}

std::optional<double> Real(const VARIANT& v) {
  if (v.vt == VT_R4) return v.fltVal;
  if (v.vt == VT_R8) return v.dblVal;
  return std::nullopt;
}

std::int64_t RoundToInt64(double d, const VARIANT& v) {
  // The bounds are -2^63 and 2^63: -2^63 itself fits, while 2^63, NaN and infinities are rejected
  // before the cast.
  if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) Unconvertible(v, "an integer");
  return static_cast<std::int64_t>(std::nearbyint(d));  // halves to even
}

std::int64_t TextToInt64(BSTR b, const VARIANT& v) {
  const std::string s = BstrToUtf8(b);
  // Integer text is parsed exactly first, so a large value keeps digits a double would lose;
  // otherwise "2.5" yields 2 and "3.5" yields 4.
  if (auto i = text::ParseInt(s)) return *i;
  if (auto d = text::ParseDouble(s)) return RoundToInt64(*d, v);
  Unconvertible(v, "an integer");
}

}  // namespace

std::int64_t VariantToInt64(const VARIANT& in) {
  // Errors report in rather than v, so a by-reference argument is named with its VT_BYREF type.
  const VARIANT v = Dereference(in);
  if (auto i = SmallInteger(v)) return *i;
  if (auto d = Real(v)) return RoundToInt64(*d, in);
  switch (v.vt) {
    case VT_EMPTY: return 0;
    // Values up to 2^63 - 1 pass; anything larger throws instead of wrapping.
    case VT_UI8:
      if (v.ullVal > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        Unconvertible(in, "a 64-bit integer");
      return static_cast<std::int64_t>(v.ullVal);
    // True converts to -1, the value of VARIANT_TRUE, not 1.
    case VT_BOOL: return v.boolVal != 0 ? -1 : 0;
    case VT_BSTR: return TextToInt64(v.bstrVal, in);
    default: Unconvertible(in, "an integer");
  }
}

std::int32_t VariantToInt32(const VARIANT& in) {
  const VARIANT v = Dereference(in);
  switch (v.vt) {
    // A 64-bit value keeps its low 32 bits; a 32-bit unsigned one its bit pattern.
    case VT_I8: return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.llVal));
    case VT_UI8: return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.ullVal));
    // 4294967295 held as VT_UI4 returns -1.
    case VT_UI4: return static_cast<std::int32_t>(v.ulVal);
    case VT_UINT: return static_cast<std::int32_t>(v.uintVal);
    default: {
      // Reals and texts may carry any magnitude: they must fit a signed or unsigned 32-bit cell.
      const std::int64_t wide = VariantToInt64(v);
      // For example, the real 4294967295.0 returns -1 through its bit pattern, while 4294967296.0
      // or -2147483649 throws.
      if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::uint32_t>::max())
        Unconvertible(in, "a 32-bit integer");
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
    }
  }
}

bool VariantToBool(const VARIANT& in) {
  const VARIANT v = Dereference(in);
  // Any nonzero number is true, -0.5 included, and a real NaN counts as true since it compares
  // unequal to zero.
  if (auto i = SmallInteger(v)) return *i != 0;
  if (auto d = Real(v)) return *d != 0;
  switch (v.vt) {
    case VT_EMPTY: return false;
    case VT_BOOL: return v.boolVal != 0;
    case VT_UI8: return v.ullVal != 0;
    case VT_BSTR: {
      // Text is trimmed and read as true or false in any case, otherwise as a number: " 0.0 "
      // gives false, "yes" throws.
      const std::string s(text::Trim(BstrToUtf8(v.bstrVal)));
      if (text::EqualsNoCase(s, "true")) return true;
      if (text::EqualsNoCase(s, "false")) return false;
      if (auto d = text::ParseDouble(s)) return *d != 0;
      Unconvertible(in, "a Boolean");
    }
    default: Unconvertible(in, "a Boolean");
  }
}

double VariantToDouble(const VARIANT& in) {
  const VARIANT v = Dereference(in);
  if (auto i = SmallInteger(v)) return static_cast<double>(*i);
  if (auto d = Real(v)) return *d;
  switch (v.vt) {
    case VT_EMPTY: return 0;
    // Values above 2^53 may round to the nearest representable double.
    case VT_UI8: return static_cast<double>(v.ullVal);
    case VT_BOOL: return v.boolVal != 0 ? -1 : 0;
    case VT_BSTR:
      // Text that does not parse as a number falls through to the error below.
      if (auto d = text::ParseDouble(BstrToUtf8(v.bstrVal))) return *d;
      Unconvertible(in, "a number");
    default: Unconvertible(in, "a number");
  }
}

std::string VariantToString(const VARIANT& in) {
  const VARIANT v = Dereference(in);
  // VT_UI8 is left out of SmallInteger, so it is formatted separately below with std::to_string.
  if (auto i = SmallInteger(v)) return text::FormatInt(*i);
  switch (v.vt) {
    case VT_EMPTY: return {};
    case VT_BSTR: return BstrToUtf8(v.bstrVal);
    case VT_UI8: return std::to_string(v.ullVal);
    case VT_BOOL: return v.boolVal != 0 ? "True" : "False";
    case VT_R4: return text::FormatGeneral(v.fltVal, 7);
    case VT_R8: return text::FormatGeneral(v.dblVal, 15);
    default: Unconvertible(in, "a text");
  }
}

TComPtr<IDispatch> VariantToDispatch(const VARIANT& in) {
  const VARIANT v = Dereference(in);
  switch (v.vt) {
    // VT_EMPTY and a null VT_UNKNOWN both give an empty pointer.
    case VT_EMPTY: return {};
    case VT_DISPATCH: return TComPtr<IDispatch>(v.pdispVal);
    case VT_UNKNOWN: {
      if (v.punkVal == nullptr) return {};
      void* dispatch = nullptr;
      if (FAILED(v.punkVal->QueryInterface(IID_IDispatch, &dispatch)) || dispatch == nullptr)
        Unconvertible(in, "an object (no IDispatch)");
      // Adopt takes the reference QueryInterface added, so the result releases it once.
      return TComPtr<IDispatch>::Adopt(static_cast<IDispatch*>(dispatch));
    }
    default: Unconvertible(in, "an object");
  }
}

namespace {
// result must already hold an initialized VARIANT; its old text or object is freed before the new
// value is written.
VARIANT* Cleared(VARIANT* result) {
  VariantClear(result);
  return result;
}
}  // namespace

void PackResult(VARIANT* result, std::int32_t value) {
  Cleared(result)->vt = VT_I4;
  result->lVal = value;
}
void PackResult(VARIANT* result, std::uint32_t value) { PackResult(result, static_cast<std::int32_t>(value)); }
// A byte is widened to VT_I4, so 255 stays 255, whereas the uint32 4294967295 packs as -1.
void PackResult(VARIANT* result, std::uint8_t value) { PackResult(result, static_cast<std::int32_t>(value)); }
void PackResult(VARIANT* result, std::int64_t value) {
  Cleared(result)->vt = VT_I8;
  result->llVal = value;
}
void PackResult(VARIANT* result, bool value) {
  Cleared(result)->vt = VT_BOOL;
  result->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}
void PackResult(VARIANT* result, double value) {
  Cleared(result)->vt = VT_R8;
  result->dblVal = value;
}
void PackResult(VARIANT* result, const std::string& value) {
  // The text is allocated before the clear, so the old content is dropped only once the new BSTR
  // exists.
  BSTR text = AllocBstr(value);
  Cleared(result)->vt = VT_BSTR;
  result->bstrVal = text;
}
void PackResult(VARIANT* result, TComPtr<IDispatch> value) {
  Cleared(result)->vt = VT_DISPATCH;
  // Detach moves the reference into the variant; a later VariantClear by the caller releases it.
  result->pdispVal = value.Detach();
}
