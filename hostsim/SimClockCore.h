// The host's clock-core request as the clock wizard hands it to a clock-core generator:
// a set of named modifiers (such as "CLKOUT0"), each with multiply, divide and input frequency.
#pragma once

#include <map>
#include <string>

#include "host/SupportService.h"
#include "host/contract/ClockCore.h"
#include "platform/Text.h"

// IClockModifierData: multiply, divide and input frequency (MHz).
class TSimClockModifierData : public THostVisible<TSimClockModifierData, TAbstractSupportService> {
 public:
  TSimClockModifierData(double multiply, double divide, double inputFrequency)
      : FMultiply(multiply), FDivide(divide), FInputFrequency(inputFrequency) {}

  static constexpr std::array<std::string_view, 0> kServiceNames{};
  static const TDispatchTable<TSimClockModifierData>& DispatchTable();

  double GetMultiply() { return FMultiply; }
  double GetDivide() { return FDivide; }
  double GetInputFrequency() { return FInputFrequency; }

 private:
  double FMultiply;
  double FDivide;
  double FInputFrequency;
};

// IClockCore: GetModifierData answers the modifier of a name (compared without case), or nothing.
class TSimClockCore : public THostVisible<TSimClockCore, TAbstractSupportService> {
 public:
  static constexpr std::array<std::string_view, 0> kServiceNames{};
  static const TDispatchTable<TSimClockCore>& DispatchTable();

  void AddModifier(const std::string& name, double multiply, double divide, double inputFrequency);
  TComPtr<IDispatch> GetModifierData(const std::string& name);

 private:
  std::map<std::string, TComPtr<TSimClockModifierData>, text::LessNoCase> FModifiers;
};
