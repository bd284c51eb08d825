/*
 * Supplies dispatch tables for targets, actual outputs and the template. The template answers the
 * inputs, outputs and actuals added on the simulation side by index, and records every
 * SetAttribute in call order. Each PrepareTemplate call notes how many attributes had been set by
 * then, so an attribute can be placed before or after any preparation.
 */
#include "hostsim/SimClockCoreTemplate.h"

namespace {

// An index below 0 or at or past the end answers an empty pointer; with 3 items, -1 and 3 give
// none and 2 gives the third.
template <class T>
TComPtr<IDispatch> ItemAt(const std::vector<TComPtr<T>>& items, std::int32_t index) {
  // The sign is checked before the cast so a negative index is turned away explicitly.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return {};
  return items[static_cast<std::size_t>(index)];
}

}  // namespace

// Each table is built on its first use and shared by every object of its class.
const TDispatchTable<TSimClockModifierTarget>& TSimClockModifierTarget::DispatchTable() {
  static const TDispatchTable<TSimClockModifierTarget> table{
      {ClockModifierTargetId::GetName, Op<&TSimClockModifierTarget::GetName>},
      {ClockModifierTargetId::GetFrequency, Op<&TSimClockModifierTarget::GetFrequency>},
  };
  return table;
}

const TDispatchTable<TSimClockOutputActual>& TSimClockOutputActual::DispatchTable() {
  static const TDispatchTable<TSimClockOutputActual> table{
      {ClockOutputActualId::GetName, Op<&TSimClockOutputActual::GetName>},
      {ClockOutputActualId::GetMultiply, Op<&TSimClockOutputActual::GetMultiply>},
      {ClockOutputActualId::GetDivide, Op<&TSimClockOutputActual::GetDivide>},
      {ClockOutputActualId::GetPhase, Op<&TSimClockOutputActual::GetPhase>},
      {ClockOutputActualId::GetTargetIndex, Op<&TSimClockOutputActual::GetTargetIndex>},
  };
  return table;
}

const TDispatchTable<TSimClockCoreTemplate>& TSimClockCoreTemplate::DispatchTable() {
  static const TDispatchTable<TSimClockCoreTemplate> table{
      {ClockCoreTemplateId::SetAttribute, Op<&TSimClockCoreTemplate::SetAttribute>},
      {ClockCoreTemplateId::GetInputTarget, Op<&TSimClockCoreTemplate::GetInputTarget>},
      {ClockCoreTemplateId::GetOutputTargetCount, Op<&TSimClockCoreTemplate::GetOutputTargetCount>},
      {ClockCoreTemplateId::GetOutputTarget, Op<&TSimClockCoreTemplate::GetOutputTarget>},
      {ClockCoreTemplateId::GetActualCount, Op<&TSimClockCoreTemplate::GetActualCount>},
      {ClockCoreTemplateId::GetActual, Op<&TSimClockCoreTemplate::GetActual>},
      {ClockCoreTemplateId::PrepareTemplate, Op<&TSimClockCoreTemplate::PrepareTemplate>},
  };
  return table;
}

void TSimClockCoreTemplate::AddInputTarget(const std::string& name, double frequency) {
  FInputTargets.push_back(MakeObject<TSimClockModifierTarget>(name, frequency));
}
void TSimClockCoreTemplate::AddOutputTarget(const std::string& name, double frequency) {
  FOutputTargets.push_back(MakeObject<TSimClockModifierTarget>(name, frequency));
}
void TSimClockCoreTemplate::AddActual(const TSimOutputActualData& data) {
  FActuals.push_back(MakeObject<TSimClockOutputActual>(data));
}

const TSimTemplateAttribute* TSimClockCoreTemplate::Attribute(const std::string& name) const {
  // The search runs from the newest entry, so a name set twice answers its latest value; names are
  // compared exactly, including case.
  for (auto it = FAttributes.rbegin(); it != FAttributes.rend(); ++it)
    if (it->Name == name) return &*it;
  return nullptr;
}

void TSimClockCoreTemplate::SetAttribute(const std::string& name, bool used, const std::string& value) {
  // Every call is appended, duplicates included, so Attributes keeps the full history.
  FAttributes.push_back({name, used, value});
}
TComPtr<IDispatch> TSimClockCoreTemplate::GetInputTarget(std::int32_t index) { return ItemAt(FInputTargets, index); }
// Counts are handed to the host as 32-bit integers.
std::int32_t TSimClockCoreTemplate::GetOutputTargetCount() { return static_cast<std::int32_t>(FOutputTargets.size()); }
TComPtr<IDispatch> TSimClockCoreTemplate::GetOutputTarget(std::int32_t index) { return ItemAt(FOutputTargets, index); }
std::int32_t TSimClockCoreTemplate::GetActualCount() { return static_cast<std::int32_t>(FActuals.size()); }
TComPtr<IDispatch> TSimClockCoreTemplate::GetActual(std::int32_t index) { return ItemAt(FActuals, index); }
// For example, three SetAttribute calls, then PrepareTemplate, then two more and PrepareTemplate
// again give {3, 5}.
void TSimClockCoreTemplate::PrepareTemplate() { FPreparedAfter.push_back(FAttributes.size()); }
