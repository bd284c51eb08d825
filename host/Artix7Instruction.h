// The codes of the Artix-7 part's 6-bit instruction register: the driver's JTAG routines send
// them, the simulated part decodes them.
#pragma once

#include <cstdint>

enum class TArtix7Instruction : std::uint32_t {
  SAMPLE = 0x01,  // SAMPLE/PRELOAD
  CFG_OUT = 0x04,
  CFG_IN = 0x05,
  USERCODE = 0x08,
  IDCODE = 0x09,
  JPROGRAM = 0x0B,
  JSTART = 0x0C,
  JSHUTDOWN = 0x0D,
  EXTEST = 0x26,
  BYPASS = 0x3F,
};

constexpr int kArtix7InstructionLength = 6;

constexpr std::uint32_t InstructionCode(TArtix7Instruction instruction) {
  return static_cast<std::uint32_t>(instruction);
}

// The Instruction argument of the host's chain members: the code, except BYPASS, which is sent
// as -1 (all ones, whatever the length of the register).
constexpr std::int32_t InstructionArgument(TArtix7Instruction instruction) {
  return instruction == TArtix7Instruction::BYPASS ? -1 : static_cast<std::int32_t>(instruction);
}
