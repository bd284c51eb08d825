// TAbstractBSDLEntity: a boundary-scan description as the host sees it, service name
// "BSDLEntity", one DISPID per operation (BSDLEntityId). Indexed getters
// answer a null object for an index out of range.
#pragma once

#include <cstdint>
#include <string>

#include "host/SupportService.h"
#include "host/contract/BSDL.h"

// Abstract: every getter below is pure virtual, so only a subclass that overrides all of them can
// be instantiated.
class TAbstractBSDLEntity : public THostVisible<TAbstractBSDLEntity, TAbstractSupportService> {
 public:
  // A single service name; a static constexpr data member is implicitly inline since C++17, so it
  // needs no out-of-line definition.
  static constexpr std::array<std::string_view, 1> kServiceNames{"BSDLEntity"};
  // Defined in AbstractBSDLEntity.cpp. A getter added below needs both a BSDLEntityId value and an
  // entry in that table, or the table gives the host no id to call it by.
  static const TDispatchTable<TAbstractBSDLEntity>& DispatchTable();

  virtual std::string GetName() = 0;
  virtual std::int32_t GetInstructionLength() = 0;
  virtual std::uint32_t GetIdCode() = 0;
  virtual std::int32_t GetBoundaryLength() = 0;
  // Each indexed getter pairs by name with a ...Count getter further down, for example GetPin with
  // GetPinCount.
  virtual TComPtr<IDispatch> GetPin(std::int32_t Index) = 0;
  virtual TComPtr<IDispatch> GetPinMapping(std::int32_t Index) = 0;
  virtual TComPtr<IDispatch> GetBoundaryCell(std::int32_t Index) = 0;
  virtual TComPtr<IDispatch> GetInstructionOpcode(std::int32_t Index) = 0;
  virtual TComPtr<IDispatch> GetRegisterAssociation(std::int32_t Index) = 0;
  virtual std::int32_t GetPinCount() = 0;
  virtual std::int32_t GetPinMappingCount() = 0;
  virtual std::int32_t GetBoundaryCellCount() = 0;
  virtual std::int32_t GetInstructionOpcodeCount() = 0;
  virtual std::int32_t GetRegisterAssociationCount() = 0;
  virtual TComPtr<IDispatch> GetPin_TDI() = 0;
  virtual TComPtr<IDispatch> GetPin_TDO() = 0;
  virtual TComPtr<IDispatch> GetPin_TMS() = 0;
  virtual TComPtr<IDispatch> GetPin_TCK() = 0;
  virtual TComPtr<IDispatch> GetPin_TRST() = 0;
  // Returned as std::uint32_t, like GetIdCode, so a value with the top bit set reaches the host as
  // unsigned rather than negative.
  virtual std::uint32_t GetInstruction_BYPASS() = 0;
  virtual std::uint32_t GetInstruction_EXTEST() = 0;
  virtual std::uint32_t GetInstruction_SAMPLE() = 0;
  virtual std::uint32_t GetInstruction_IDCODE() = 0;
  virtual std::uint32_t GetInstruction_USERCODE() = 0;
  virtual std::uint32_t GetInstruction_CLAMP() = 0;
  virtual std::uint32_t GetInstruction_HIGHZ() = 0;
  virtual double GetScanClockMaxSpeed() = 0;
  virtual std::int32_t GetScanClockHaltMode() = 0;
  virtual std::string GetConformanceStatement() = 0;
  virtual std::string GetCompliancePattern() = 0;
  virtual std::string GetDesignWarning() = 0;
  virtual std::string GetFilename() = 0;
};
