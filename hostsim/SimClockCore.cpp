/*
 * Holds the dispatch tables for modifier data and the clock core, and keeps the core's modifiers
 * in a map keyed by name without case.
 */
#include "hostsim/SimClockCore.h"

// Built once, then returned by reference so every object shares it.
const TDispatchTable<TSimClockModifierData>& TSimClockModifierData::DispatchTable() {
  static const TDispatchTable<TSimClockModifierData> table{
      {ClockModifierDataId::GetMultiply, Op<&TSimClockModifierData::GetMultiply>},
      {ClockModifierDataId::GetDivide, Op<&TSimClockModifierData::GetDivide>},
      {ClockModifierDataId::GetInputFrequency, Op<&TSimClockModifierData::GetInputFrequency>},
  };
  return table;
}

const TDispatchTable<TSimClockCore>& TSimClockCore::DispatchTable() {
  static const TDispatchTable<TSimClockCore> table{
      {ClockCoreId::GetModifierData, Op<&TSimClockCore::GetModifierData>},
  };
  return table;
}

void TSimClockCore::AddModifier(const std::string& name, double multiply, double divide, double inputFrequency) {
  // A name that is already present without regard to case replaces the earlier modifier; "clkout0"
  // after "CLKOUT0" replaces the data but keeps the first spelling as the key.
  FModifiers[name] = MakeObject<TSimClockModifierData>(multiply, divide, inputFrequency);
}

TComPtr<IDispatch> TSimClockCore::GetModifierData(const std::string& name) {
  const auto it = FModifiers.find(name);
  // An unknown name answers an empty pointer, which is no object to the host.
  if (it == FModifiers.end()) return {};
  return it->second;
}
