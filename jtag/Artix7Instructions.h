// The instruction codes the configuration and reset routines are given, and the device states
// the driver reports.
#pragma once

#include <cstdint>

#include "host/Artix7Instruction.h"

namespace jtag {

struct TConfigurationInstructions {
  std::int32_t CfgIn = InstructionArgument(TArtix7Instruction::CFG_IN);
  std::int32_t CfgOut = InstructionArgument(TArtix7Instruction::CFG_OUT);  // passed along, never shifted
  std::int32_t JStart = InstructionArgument(TArtix7Instruction::JSTART);
  std::int32_t JShutdown = InstructionArgument(TArtix7Instruction::JSHUTDOWN);
};

// Device states the driver reports.
enum TDeviceState : std::int32_t { eDeviceState_NoChain = 0, eDeviceState_NotConfigured = 1, eDeviceState_Configured = 2 };

}  // namespace jtag
