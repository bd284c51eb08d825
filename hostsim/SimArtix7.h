// TSimArtix7: the simulated Artix-7 part on the chain. A 6-bit instruction register whose
// capture carries DONE (bit 5) and INIT (bit 4); IDCODE (with a non-zero revision, as real
// parts have), USERCODE, BYPASS, SAMPLE/PRELOAD and EXTEST over the boundary register, and
// the configuration instructions: CFG_IN feeds the configuration logic, JPROGRAM clears the
// configuration, JSTART clocks a JTAG-clocked start-up.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "host/Artix7Instruction.h"
#include "hostsim/SimArtix7ConfigLogic.h"
#include "hostsim/SimArtix7Pins.h"
#include "hostsim/SimChainDevice.h"

class TSimArtix7 : public TSimChainDevice {
 public:
  static constexpr int kIrLength = kArtix7InstructionLength;
  static constexpr std::uint32_t kRevision = 1;  // the stepping real parts report in IDCODE bits 31..28

  // The boundary register length when the driver has no BSDL description of the part to give
  // it (see TSimArtix7Bench); not a vendor figure. It does not take part in configuration.
  static constexpr int kDefaultBoundaryLength = 900;

  // `catalogueIdCode` is the part's code without revision (as the driver reports it).
  explicit TSimArtix7(std::uint32_t catalogueIdCode, int boundaryLength = kDefaultBoundaryLength);

  std::uint32_t IdCode() const { return FIdCode; }
  const TSimArtix7ConfigLogic& Config() const { return FConfig; }
  bool Configured() const { return FConfig.Done(); }
  std::uint32_t InstructionCapture() const;
  // Instructions loaded through Update-IR, oldest first (the latest 4096).
  const std::vector<std::uint32_t>& InstructionHistory() const { return FHistory; }
  // The bits the part received in its latest CFG_IN data shift, in arrival order (at most
  // the first 1 Mbit), and how many there were in all.
  const std::vector<bool>& LastCfgInBits() const { return FCfgInBits; }
  std::uint64_t LastCfgInBitCount() const { return FCfgInCount; }
  int JProgramCount() const { return FJProgramCount; }
  int BoundaryLength() const { return static_cast<int>(FBoundary.size()); }
  // The balls and the cell map of the part's description; from then on the boundary register
  // has the map's length and captures the balls. Without them a capture keeps what was shifted
  // in, and the balls are not modelled.
  void SetPins(TSimArtix7Pins pins);
  TSimArtix7Pins* Pins() { return FPins ? &*FPins : nullptr; }
  const TSimArtix7Pins* Pins() const { return FPins ? &*FPins : nullptr; }
  // The boundary register's shift stage (cell 0 next to TDO) and what the latest Update-DR
  // under SAMPLE/PRELOAD or EXTEST put into its update stage.
  std::vector<bool> BoundaryShift() const { return {FBoundary.begin(), FBoundary.end()}; }
  const std::vector<bool>& BoundaryUpdate() const { return FBoundaryUpdate; }
  // A part whose configuration survives JPROGRAM (a fault a test can set up).
  void SetIgnoreJProgram(bool ignore) { FIgnoreJProgram = ignore; }

  std::string Describe() const override;

 protected:
  std::uint32_t CaptureIR() override { return InstructionCapture(); }
  std::uint32_t ResetInstruction() const override { return InstructionCode(TArtix7Instruction::IDCODE); }
  void OnInstruction(std::uint32_t instruction) override;
  void CaptureDR() override;
  bool DrTdo() const override;
  void ShiftDR(bool tdi) override;
  void UpdateDR() override;
  void OnTck(TapState state) override;
  void ShiftDRRun(const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo) override;

 private:
  enum TDataRegister { eDR_Bypass, eDR_Word, eDR_Boundary, eDR_CfgIn };
  TDataRegister Selected() const { return FSelected; }
  static TDataRegister RegisterOf(std::uint32_t instruction);
  bool Holds(TArtix7Instruction instruction) const { return Instruction() == InstructionCode(instruction); }
  void RecordCfgIn(const std::uint64_t* tdi, std::size_t count);
  void ShiftBoundaryRun(const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo);

  std::uint32_t FIdCode;
  TSimArtix7ConfigLogic FConfig;
  TDataRegister FSelected = eDR_Bypass;
  std::uint32_t FWord = 0;  // IDCODE, USERCODE and CFG_OUT shift register
  bool FBypass = false;
  std::deque<bool> FBoundary;
  std::vector<bool> FBoundaryUpdate;
  std::optional<TSimArtix7Pins> FPins;
  std::vector<std::uint32_t> FHistory;
  std::vector<bool> FCfgInBits;
  std::uint64_t FCfgInCount = 0;
  int FJProgramCount = 0;
  bool FIgnoreJProgram = false;
};
