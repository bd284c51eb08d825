// Wrappers of the host objects the clock-core generators talk to: the clock wizard's request
// (IClockCore, IClockModifierData), its attribute template (IClockCoreTemplate with its
// targets and actual outputs), the target core being generated (ITargetCore) and the text file
// that receives the netlist (ITextFile). Floating-point results are 64-bit.
#pragma once

#include <cstdint>
#include <string>

#include "host/HostObject.h"
#include "host/contract/ClockCore.h"

// Like every wrapper here, each getter is a single host Call by method id, returning the stated
// type. Nothing is cached, so every read goes to the host again.
class TClockModifierData : public THostObject {
 public:
  using THostObject::THostObject;

  double GetMultiply() const { return Call<double>(ClockModifierDataId::GetMultiply); }
  double GetDivide() const { return Call<double>(ClockModifierDataId::GetDivide); }
  double GetInputFrequency() const { return Call<double>(ClockModifierDataId::GetInputFrequency); }
};

class TClockCore : public THostObject {
 public:
  using THostObject::THostObject;

  // Empty when the core has no modifier of that name.
  TClockModifierData GetModifierData(const std::string& name) const {
    // The returned dispatch pointer is wrapped as is, so a missing modifier gives a wrapper around
    // an empty pointer.
    return TClockModifierData(Call<TComPtr<IDispatch>>(ClockCoreId::GetModifierData, name));
  }
};

class TClockModifierTarget : public THostObject {
 public:
  using THostObject::THostObject;

  std::string GetName() const { return Call<std::string>(ClockModifierTargetId::GetName); }
  // Each target reads its name and frequency from the host in separate calls.
  double GetFrequency() const { return Call<double>(ClockModifierTargetId::GetFrequency); }  // MHz
};

class TClockOutputActual : public THostObject {
 public:
  using THostObject::THostObject;

  std::string GetName() const { return Call<std::string>(ClockOutputActualId::GetName); }
  double GetMultiply() const { return Call<double>(ClockOutputActualId::GetMultiply); }
  double GetDivide() const { return Call<double>(ClockOutputActualId::GetDivide); }
  double GetPhase() const { return Call<double>(ClockOutputActualId::GetPhase); }
  // Returned as the raw int32 the host supplies.
  std::int32_t GetTargetIndex() const { return Call<std::int32_t>(ClockOutputActualId::GetTargetIndex); }
};

class TClockCoreTemplate : public THostObject {
 public:
  using THostObject::THostObject;

  // Name, in-use flag and value travel in one host call.
  void SetAttribute(const std::string& name, bool used, const std::string& value) const {
    Call(ClockCoreTemplateId::SetAttribute, name, used, value);
  }
  TClockModifierTarget GetInputTarget(std::int32_t index) const {
    return TClockModifierTarget(Call<TComPtr<IDispatch>>(ClockCoreTemplateId::GetInputTarget, index));
  }
  // Pairs with GetOutputTarget. Valid indexes for a loop run from 0 to count - 1.
  std::int32_t GetOutputTargetCount() const { return Call<std::int32_t>(ClockCoreTemplateId::GetOutputTargetCount); }
  TClockModifierTarget GetOutputTarget(std::int32_t index) const {
    return TClockModifierTarget(Call<TComPtr<IDispatch>>(ClockCoreTemplateId::GetOutputTarget, index));
  }
  // Pairs with GetActual in the same way, with indexes from 0 to count - 1.
  std::int32_t GetActualCount() const { return Call<std::int32_t>(ClockCoreTemplateId::GetActualCount); }
  TClockOutputActual GetActual(std::int32_t index) const {
    return TClockOutputActual(Call<TComPtr<IDispatch>>(ClockCoreTemplateId::GetActual, index));
  }
  // Takes no arguments and returns nothing.
  void PrepareTemplate() const { Call(ClockCoreTemplateId::PrepareTemplate); }
};

// How a target-core output derives from the input clock (GetOutputMode).
enum TClockOutputMode : std::int32_t {
  // The values are fixed to match the raw int32 that GetOutputMode returns, so compare its result
  // against these constants.
  eClockOutputMode_Phase = 0,
  eClockOutputMode_Divide = 1,
  eClockOutputMode_Multiply = 2,
};

class TTargetCore : public THostObject {
 public:
  using THostObject::THostObject;

  // `letter` is the character code of an output letter, 'A' = 65 ... 'D' = 68.
  double GetInputFrequency() const { return Call<double>(TargetCoreId::GetInputFrequency); }  // MHz
  // For example, output 'B' is queried as GetOutputMode(66), and a result of 1 matches
  // eClockOutputMode_Divide.
  std::int32_t GetOutputMode(std::int32_t letter) const {
    return Call<std::int32_t>(TargetCoreId::GetOutputMode, letter);
  }
  double GetOutputValue(std::int32_t letter) const { return Call<double>(TargetCoreId::GetOutputValue, letter); }
  // Takes the same letter code as the other per-output queries.
  bool IsOutputUsed(std::int32_t letter) const { return Call<bool>(TargetCoreId::IsOutputUsed, letter); }
  std::string GetOutputName(std::int32_t letter) const {
    return Call<std::string>(TargetCoreId::GetOutputName, letter);
  }
  std::string GetCoreName() const { return Call<std::string>(TargetCoreId::GetCoreName); }
  std::string GetCommandLine() const { return Call<std::string>(TargetCoreId::GetCommandLine); }
  // Forwards the name unchanged and returns the host's text.
  std::string GetParameter(const std::string& name) const {
    return Call<std::string>(TargetCoreId::GetParameter, name);
  }
  // Hands the message to the host in one call and returns nothing.
  void ReportError(const std::string& message) const { Call(TargetCoreId::ReportError, message); }
};

class TTextFile : public THostObject {
 public:
  using THostObject::THostObject;

  // Each call sends one line to the host file, and the lines arrive in call order.
  void WriteLine(const std::string& line) const { Call(TextFileId::WriteLine, line); }
};
