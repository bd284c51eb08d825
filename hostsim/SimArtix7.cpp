/*
 * Implements the simulated part's data-register behaviour through the hooks TSimChainDevice calls
 * as it drives the TAP. OnInstruction chooses one of four data registers from the loaded
 * instruction. CaptureDR, DrTdo, ShiftDR and UpdateDR then work on that register one bit at a
 * time, while ShiftDRRun takes whole runs packed 64 bits per word for bypass, CFG_IN and boundary
 * scans. CFG_IN bits feed the configuration logic, whose DONE and INIT show up in the instruction
 * capture; a bounded copy of the bits and of the instruction history is kept for inspection.
 */
#include "hostsim/SimArtix7.h"

#include <algorithm>
#include <cstdio>

#include "hostsim/SimBitRun.h"

namespace {
// Once the history holds this many instructions, OnInstruction drops the oldest.
constexpr std::size_t kHistoryLimit = 4096;
// At most 1,048,576 bits are recorded per CFG_IN shift; past that only the count grows.
constexpr std::size_t kCfgInRecordLimit = std::size_t{1} << 20;
}  // namespace

TSimArtix7::TSimArtix7(std::uint32_t catalogueIdCode, int boundaryLength)
    : TSimChainDevice(kIrLength),
      FIdCode((catalogueIdCode & TSimArtix7ConfigLogic::kIdCodeMask) | (kRevision << 28)),
      FConfig(FIdCode),
      FBoundary(static_cast<std::size_t>(boundaryLength > 0 ? boundaryLength : 1), false),
      FBoundaryUpdate(FBoundary.size(), false) {
  PowerOn();
}

void TSimArtix7::SetPins(TSimArtix7Pins pins) {
  // Both stages take the map's length and are cleared, discarding anything shifted in before.
  FBoundary.assign(static_cast<std::size_t>(pins.Length()), false);
  FBoundaryUpdate.assign(FBoundary.size(), false);
  FPins = std::move(pins);
}

std::string TSimArtix7::Describe() const {
  char text[96];
  std::snprintf(text, sizeof text, "Artix-7 part (IDCODE 0x%08X, %s)", FIdCode,
                Configured() ? "configured" : "not configured");
  return text;
}

std::uint32_t TSimArtix7::InstructionCapture() const {
  const bool done = FConfig.Done();
  // The low 01 is the fixed capture pattern. A configured part with INIT high captures 32+16+4+1 =
  // 0x35; an unconfigured one with INIT high captures 16+1 = 0x11.
  return (static_cast<std::uint32_t>(done) << 5) | (static_cast<std::uint32_t>(FConfig.Init()) << 4) |
         (static_cast<std::uint32_t>(done) << 2) | 0b01u;
}

TSimArtix7::TDataRegister TSimArtix7::RegisterOf(std::uint32_t instruction) {
  switch (static_cast<TArtix7Instruction>(instruction)) {
    case TArtix7Instruction::IDCODE:
    case TArtix7Instruction::USERCODE:
    case TArtix7Instruction::CFG_OUT: return eDR_Word;
    case TArtix7Instruction::SAMPLE:
    case TArtix7Instruction::EXTEST: return eDR_Boundary;
    case TArtix7Instruction::CFG_IN: return eDR_CfgIn;
    // Every other code, including BYPASS, JPROGRAM and JSTART, selects the one-bit bypass
    // register.
    default: return eDR_Bypass;
  }
}

void TSimArtix7::OnInstruction(std::uint32_t instruction) {
  FSelected = RegisterOf(instruction);
  if (FHistory.size() == kHistoryLimit) FHistory.erase(FHistory.begin());
  FHistory.push_back(instruction);
  if (instruction == InstructionCode(TArtix7Instruction::JPROGRAM)) {
    ++FJProgramCount;
    // The count grows even when JPROGRAM is ignored, so a test can still see that it was sent.
    if (!FIgnoreJProgram) FConfig.Clear();
  }
}

void TSimArtix7::CaptureDR() {
  switch (Selected()) {
    case eDR_Bypass: FBypass = false; break;
    case eDR_Word:
      // CFG_OUT captures 0 into the word register.
      FWord = Holds(TArtix7Instruction::IDCODE) ? FIdCode : Holds(TArtix7Instruction::USERCODE) ? FConfig.UserCode() : 0;
      break;
    case eDR_Boundary:
      if (FPins) FPins->Capture(FBoundary, FBoundaryUpdate, Configured());
      break;  // without pins the register keeps what was shifted in
    case eDR_CfgIn:
      // Each CFG_IN capture starts a new record, so LastCfgInBits covers only the latest shift.
      FCfgInBits.clear();
      FCfgInCount = 0;
      break;
  }
}

bool TSimArtix7::DrTdo() const {
  switch (Selected()) {
    case eDR_Bypass: return FBypass;
    case eDR_Word: return (FWord & 1u) != 0;
    case eDR_Boundary: return FBoundary.front();
    case eDR_CfgIn: return false;
  }
  return false;
}

void TSimArtix7::ShiftDR(bool tdi) {
  switch (Selected()) {
    case eDR_Bypass: FBypass = tdi; break;
    // Bit 0 leaves first and TDI enters at bit 31, so after 32 shifts the register holds the 32
    // incoming bits in arrival order.
    case eDR_Word: FWord = (FWord >> 1) | (static_cast<std::uint32_t>(tdi) << 31); break;
    case eDR_Boundary:
      FBoundary.pop_front();
      FBoundary.push_back(tdi);
      break;
    case eDR_CfgIn:
      if (FCfgInBits.size() < kCfgInRecordLimit) FCfgInBits.push_back(tdi);
      ++FCfgInCount;
      FConfig.ShiftBit(tdi);
      break;
  }
}

void TSimArtix7::UpdateDR() {
  // The update stage changes only under SAMPLE/PRELOAD or EXTEST.
  if (Selected() == eDR_Boundary) FBoundaryUpdate.assign(FBoundary.begin(), FBoundary.end());
}

void TSimArtix7::OnTck(TapState state) {
  // While JSTART is held, each clock outside Test-Logic-Reset advances the start-up sequence.
  if (Holds(TArtix7Instruction::JSTART) && state != eTap_TestLogicReset) FConfig.JtagStartupClock();
}

// The registers a configuration stream goes through are shifted a word at a time; the others
// (short scans of the IDCODE and USERCODE registers) bit by bit.
void TSimArtix7::ShiftDRRun(const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo) {
  switch (Selected()) {
    case eDR_Bypass:
      // Gives the configuration logic one start-up clock per bit shifted under JSTART.
      if (Holds(TArtix7Instruction::JSTART))
        for (std::size_t i = 0; i < count; ++i) OnTck(eTap_ShiftDR);
      ShiftThroughOneBit(FBypass, tdi, count, tdo);
      return;
    case eDR_CfgIn:
      // TDO reads all zeros during CFG_IN, as DrTdo does bit by bit.
      std::fill(tdo, tdo + TSimBitRun::WordsFor(count), 0);
      RecordCfgIn(tdi, count);
      FConfig.ShiftBits(tdi, count);
      return;
    case eDR_Boundary: return ShiftBoundaryRun(tdi, count, tdo);
    case eDR_Word: break;
  }
  // The word register takes the base class's run.
  TSimChainDevice::ShiftDRRun(tdi, count, tdo);
}

void TSimArtix7::ShiftBoundaryRun(const std::uint64_t* tdi, std::size_t count, std::uint64_t* tdo) {
  std::fill(tdo, tdo + TSimBitRun::WordsFor(count), 0);
  for (std::size_t i = 0; i < count; ++i) {
    // Bit i is in word i/64 at position i%64; for example, bit 70 is word 1, bit 6. Cell 0 leaves
    // first and TDI enters at the far end.
    tdo[i / 64] |= static_cast<std::uint64_t>(FBoundary.front()) << (i % 64);
    FBoundary.pop_front();
    FBoundary.push_back(((tdi[i / 64] >> (i % 64)) & 1u) != 0);
  }
}

void TSimArtix7::RecordCfgIn(const std::uint64_t* tdi, std::size_t count) {
  // Only the room left under the limit is recorded. The inner min keeps the subtraction from
  // wrapping. With 1,048,000 bits already held, a run of 1000 records 576 bits and adds 1000 to
  // the count.
  const std::size_t recorded = std::min(count, kCfgInRecordLimit - std::min(kCfgInRecordLimit, FCfgInBits.size()));
  for (std::size_t i = 0; i < recorded; ++i) FCfgInBits.push_back(((tdi[i / 64] >> (i % 64)) & 1u) != 0);
  FCfgInCount += count;
}
