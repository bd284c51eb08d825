// TAbstractQuillDriver: the driver operations a host calls, in slot order.
// Service name "QuillDriver".
#pragma once

#include <cstdint>
#include <string>

#include "host/AbstractDeviceInformation.h"
#include "host/contract/QuillDriver.h"

// The class derives from TAbstractDeviceInformation, so a concrete driver must also implement
// every device-information method, plus the driver methods declared here.
class TAbstractQuillDriver : public THostVisible<TAbstractQuillDriver, TAbstractDeviceInformation> {
 public:
  static constexpr std::array<std::string_view, 1> kServiceNames{"QuillDriver"};
  static const TDispatchTable<TAbstractQuillDriver>& DispatchTable();

  // The device goes in and out as an automation object. SetQuillDevice reports its outcome as a
  // Boolean and does not throw an error for that.
  virtual TComPtr<IDispatch> GetQuillDevice() = 0;
  virtual bool SetQuillDevice(TComPtr<IDispatch> Device) = 0;
  virtual bool Finalize() = 0;
  virtual std::uint32_t GetBitmapHandle() = 0;
  virtual bool SaveProcessorState() = 0;
  virtual bool RestoreProcessorState() = 0;
  virtual void CreateRackViewer() = 0;
  virtual TComPtr<IDispatch> GetRackViewer() = 0;
  virtual bool Supports(const std::string& Capability) = 0;
  virtual void ShowAboutDialog() = 0;
  virtual std::string VendorToolsDescriptor() = 0;
  virtual bool VendorToolsPresent() = 0;
  virtual bool VendorToolsUpToDate() = 0;
  // Register operations take a signed register index. The plain value form carries an unsigned
  // 32-bit value, and the width is reported separately for each index.
  virtual bool SetProcessorRegisterValue(std::int32_t Index, std::uint32_t Value) = 0;
  virtual std::uint32_t GetProcessorRegisterValue(std::int32_t Index) = 0;
  virtual std::uint32_t GetProcessorRegisterWidth(std::int32_t Index) = 0;
  virtual std::string GetProcessorRegisterName(std::int32_t Index) = 0;
  virtual std::string GetProcessorRegisterShortName(std::int32_t Index) = 0;
  virtual std::int32_t GetProcessorRegisterCount() = 0;
  virtual std::int32_t GetRegisterIndex_PC() = 0;
  virtual std::int32_t GetRegisterIndex_SP() = 0;
  virtual std::int32_t GetSoftBreakpointAddressByteAlign() = 0;
  virtual std::uint32_t GetMemorySpaceWidth(std::int32_t Index) = 0;
  // The memory-space kind is returned as a single unsigned byte.
  virtual std::uint8_t GetMemorySpaceKind(std::int32_t Index) = 0;
  virtual std::uint32_t GetMemorySpaceBytesPerUnit(std::int32_t Index) = 0;
  virtual std::string GetMemorySpaceName(std::int32_t Index) = 0;
  virtual std::string GetMemorySpaceShortName(std::int32_t Index) = 0;
  virtual std::int32_t GetMemorySpaceCount() = 0;
  virtual std::int32_t GetMemorySpace_Program() = 0;
  virtual bool InitDownload(std::int32_t Index) = 0;
  virtual bool FinishDownload(std::int32_t Index) = 0;
  virtual bool RunDiagnostic() = 0;
  virtual bool LittleEndian() = 0;
  virtual bool ResetDevice() = 0;
  virtual std::int32_t GetDeviceState() = 0;
  virtual std::int32_t ProgramDevice(const std::string& FileName) = 0;
  virtual std::uint32_t ReadUserCode() = 0;
  virtual TComPtr<IDispatch> FlowStage_Build() = 0;
  virtual TComPtr<IDispatch> FlowStage_Download() = 0;
  virtual std::string CoreGen_OutputExtension() = 0;
  virtual void ResetQuillRegisters() = 0;
  virtual void SingleStepProcessor() = 0;
  virtual void RunSingleStepInSubstitutionRegister() = 0;
  virtual void ResetProcessor() = 0;
  virtual void PauseProcessor() = 0;
  virtual void ContinueProcessor() = 0;
  virtual void RunSteps(std::int32_t Count) = 0;
  virtual bool ProcessorIsPaused() = 0;
  virtual bool ProcessorIsReset() = 0;
  virtual bool ProcessorIsRunning() = 0;
  virtual bool ProcessorIsUsingReducedInstructionSet() = 0;
  virtual bool Flash_Reset() = 0;
  virtual std::int32_t Flash_Program(const std::string& FileName) = 0;
  virtual void Flash_Configure() = 0;
  // The wide register value travels as a string in both directions, not as a number.
  virtual bool SetProcessorRegisterWideValue(std::int32_t Index, const std::string& Value) = 0;
  virtual std::string GetProcessorRegisterWideValue(std::int32_t Index) = 0;
  virtual bool ConfigureFpgaProject(TComPtr<IDispatch> Project) = 0;
  virtual bool ShowConfiguration() = 0;
  virtual void ShowCurrentSensePanel() = 0;
  virtual void ReleaseResources() = 0;
  virtual bool InvalidateResources() = 0;
  virtual void CustomAction_Execute(std::int32_t Index) = 0;
  // When these are dispatched, A, B and C are by-reference flags: any nonzero Cell set by the
  // implementation is written back to the host as VARIANT_TRUE. D and E are raw 32-bit words taken
  // unconverted from their VARIANTs and are never written back.
  virtual void CustomAction_GetState(std::int32_t Index, TByRefFlag& A, TByRefFlag& B, TByRefFlag& C, TRawWord D,
                                     TRawWord E) = 0;
  virtual bool EPM_Download(const std::string& First, const std::string& FileName, const std::string& Third) = 0;
  virtual bool EPM_InititateTest() = 0;
  virtual std::int32_t EPM_GetTestResult(std::int32_t Index) = 0;
  // The callback arrives as an automation object, and the driver holds it through TComPtr.
  virtual void EPM_SetPercentCallBack(TComPtr<IDispatch> Callback) = 0;
  virtual bool Flash_ResetForBitStream() = 0;
  virtual std::string GetEmbeddedConstraintFile() = 0;
  virtual void SetEmbeddedConstraintFile(const std::string& FileName) = 0;
  // Addresses are signed 64-bit values. AddSoftBreakpoint returns an unsigned 32-bit handle, and
  // RemoveSoftBreakpoint takes an index, an address and such a handle.
  virtual std::uint32_t AddSoftBreakpoint(std::int32_t Index, std::int64_t Address) = 0;
  virtual bool RemoveSoftBreakpoint(std::int32_t Index, std::int64_t Address, std::uint32_t Handle) = 0;
  // The memory-space length is signed 64-bit, unlike the unsigned 32-bit width and bytes-per-unit
  // values.
  virtual std::int64_t GetMemorySpaceLength(std::int32_t Index) = 0;
  virtual std::string GetFolder_Library() = 0;
  // The clock generator objects and each custom core generator are returned as automation objects
  // for the host to call into.
  virtual TComPtr<IDispatch> ClockCoreGenerator() = 0;
  virtual TComPtr<IDispatch> ClockCoreTemplateGenerator() = 0;
  virtual TComPtr<IDispatch> ClockGeneratorTargetCore() = 0;
  virtual TComPtr<IDispatch> CustomCoreGenerator(std::int32_t Index) = 0;
};
