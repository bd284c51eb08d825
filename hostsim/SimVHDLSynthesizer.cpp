/*
 * Two small objects that each answer only their own ids, through a static table, with values fixed
 * at construction.
 */
#include "hostsim/SimVHDLSynthesizer.h"

#include "host/contract/ProcessFlow.h"
#include "host/contract/Workspace.h"

bool TSimVHDLSynthesizer::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimVHDLSynthesizer> table{
      {VHDLSynthesizerId::SynthesizerName, Op<&TSimVHDLSynthesizer::SynthesizerName>},
      {VHDLSynthesizerId::NetlistExtension, Op<&TSimVHDLSynthesizer::NetlistExtension>},
  };
  // Any other id returns false, with no base-class fallback.
  return table.Dispatch(*this, id, params, result, status);
}

bool TSimDeviceLink::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimDeviceLink> table{
      {DeviceLinkId::FamilyName, Op<&TSimDeviceLink::FamilyName>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
