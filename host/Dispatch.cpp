/*
 * Reads host arguments out of DISPPARAMS for the dispatch templates, and converts by-reference
 * flags and output integers in both directions.
 */
#include "host/Dispatch.h"

namespace dispatch {

// The index counts from the end of the array. For example, with cArgs 3 and count 3, index 0 reads
// rgvarg[2] and index 2 reads rgvarg[0]. More arguments than count are accepted; fewer throw.
const VARIANT& ArgumentAt(const DISPPARAMS* params, std::size_t index, std::size_t count) {
  // The host's array holds the arguments last-first: the first declared one is the last element.
  if (params == nullptr || params->rgvarg == nullptr || params->cArgs < count)
    throw EArgumentError("argument " + std::to_string(index + 1) + " of " + std::to_string(count) + " is missing");
  return params->rgvarg[params->cArgs - 1 - index];
}

TByRefFlag Arg<TByRefFlag>::Read(const VARIANT& v) {
  if ((v.vt & VT_BYREF) == 0 || v.byref == nullptr) throw EArgumentError("a by-reference flag was expected");
  return TByRefFlag{static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(v.byref))};
}

// Any nonzero cell becomes VARIANT_TRUE.
void Arg<TByRefFlag>::WriteBack(const VARIANT& v, const TByRefFlag& flag) {
  *v.pboolVal = flag.Cell != 0 ? VARIANT_TRUE : VARIANT_FALSE;
}

// Accepts a reference to a 32-bit integer or to a VARIANT, and starts the output at zero.
TOutInt32 Arg<TOutInt32>::Read(const VARIANT& v) {
  const VARTYPE target = static_cast<VARTYPE>(v.vt & ~VT_BYREF);
  if ((v.vt & VT_BYREF) == 0 || v.byref == nullptr || (target != VT_I4 && target != VT_VARIANT))
    throw EArgumentError("an integer output argument was expected");
  return {};
}

// Writes directly into an integer reference. A VARIANT reference is cleared first, which frees
// what it held, and then holds a VT_I4.
void Arg<TOutInt32>::WriteBack(const VARIANT& v, const TOutInt32& out) {
  if ((v.vt & ~VT_BYREF) == VT_I4) {
    *v.plVal = out.Value;
    return;
  }
  VariantClear(v.pvarVal);
  v.pvarVal->vt = VT_I4;
  v.pvarVal->lVal = out.Value;
}

}  // namespace dispatch
