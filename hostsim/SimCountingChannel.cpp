/*
 * Counts the traffic of a simulated JTag channel that is driven through IDispatch::Invoke. Every
 * call increments FCalls, and the two shift calls add their bit counts to FBits. Open and the two
 * scan calls write fixed results. Any other id succeeds without doing anything.
 */
#include "hostsim/SimCountingChannel.h"

#include "host/contract/JTag.h"

HRESULT STDMETHODCALLTYPE TSimCountingChannel::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params,
                                                      VARIANT* result, EXCEPINFO*, UINT*) {
  ++FCalls;
  // DISPPARAMS stores arguments last-first, so arg(0) is the final argument and arg(1) the one
  // before it. A null params or an index past cArgs yields nullptr.
  const auto arg = [params](UINT fromLast) -> const VARIANT* {
    return params != nullptr && fromLast < params->cArgs ? &params->rgvarg[fromLast] : nullptr;
  };
  switch (id) {
    case DispIdOf(JTagChannelId::ShiftBitString):  // (Bits, ExitShift)
      if (const VARIANT* bits = arg(1); bits != nullptr && bits->vt == VT_BSTR) FBits += SysStringLen(bits->bstrVal);
      return S_OK;
    case DispIdOf(JTagChannelId::ShiftBits):  // (Value, Count, ExitShift)
      // A Count that is not VT_I4, or is zero or negative, adds nothing to FBits.
      if (const VARIANT* count = arg(1); count != nullptr && count->vt == VT_I4 && count->lVal > 0)
        FBits += static_cast<std::uint64_t>(count->lVal);
      return S_OK;
    case DispIdOf(JTagChannelId::Open):
      if (result != nullptr) {
        // Clears whatever the caller left in result before overwriting it with the fixed answer.
        VariantClear(result);
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_TRUE;
      }
      return S_OK;
    case DispIdOf(JTagChannelId::ScanInstruction):  // DONE and INIT set
    case DispIdOf(JTagChannelId::ScanData):
      if (result != nullptr) {
        VariantClear(result);
        result->vt = VT_I4;
        result->lVal = id == JTagChannelId::ScanInstruction ? 0b110101 : 0;
      }
      return S_OK;
    default: return S_OK;
  }
}
