/*
 * Reads whether one FPGA on a JTAG chain is configured, reads its user code and sends it a reset
 * sequence. The driver-facing functions first look up the chain position of the driver's device
 * and return a fixed result when there is none. The chain-level routines each open a channel
 * session, drive the TAP through their steps and close the session before returning.
 */
#include "jtag/DeviceControl.h"

#include "host/contract/QuillDriver.h"
#include "jtag/BinaryText.h"
#include "jtag/ChannelSession.h"

namespace jtag {

namespace {

constexpr std::uint32_t kResetWord = 0xE0000000u;
constexpr int kIdleClocks = 13;
constexpr std::int32_t kDoneBit = 1 << 5;

}  // namespace

// Shifts 32 minus the chain index zero bits, for example 30 for index 2.
void SendLeadIn(const TJTagChannel& channel, std::int32_t index) { channel.ShiftBits(0, 32 - index, false); }

TDeviceState ReadDeviceState(const TChainAccess& chain) {
  TChannelSession session(chain.Channel);
  const std::int32_t captured = chain.Channel.ScanInstruction(InstructionArgument(TArtix7Instruction::BYPASS), chain.Index);
  session.Close();
  // Bit 5 (value 32) of the value captured while the instruction shifts in decides the state.
  return (captured & kDoneBit) != 0 ? eDeviceState_Configured : eDeviceState_NotConfigured;
}

std::uint32_t ReadUserCode(const TChainAccess& chain) {
  TChannelSession session(chain.Channel);
  chain.Channel.GotoState(eTap_RunTestIdle);
  chain.Channel.SetInstruction(InstructionArgument(TArtix7Instruction::USERCODE), chain.Index);
  const auto userCode = static_cast<std::uint32_t>(chain.Channel.ScanData(0, 32, chain.Index));
  session.Close();
  return userCode;
}

void SendResetSequence(const TChainAccess& chain, const TConfigurationInstructions& codes) {
  const TJTagChannel& channel = chain.Channel;
  TChannelSession session(channel);
  channel.SetInstruction(codes.CfgIn, chain.Index);
  channel.MoveState(eTap_RunTestIdle, eTap_ShiftDR);
  SendLeadIn(channel, chain.Index);
  channel.ShiftBits(0, 32, false);
  channel.ShiftBits(0, 32, false);
  // The last character enters first, so the word enters most significant bit first.
  channel.ShiftBitString(ReverseText(IntToBinaryText32(kResetWord)), false);
  // One TMS=1 clock leaves Shift-DR for Exit1-DR, the state the next move starts from.
  channel.ClockTMS(1);
  channel.MoveState(eTap_Exit1DR, eTap_RunTestIdle);
  channel.SetInstruction(InstructionArgument(TArtix7Instruction::JPROGRAM), chain.Index);
  // JPROGRAM is loaded before the shutdown instruction taken from codes, and thirteen TMS=0 clocks
  // follow before the final return to Run-Test/Idle.
  channel.SetInstruction(codes.JShutdown, chain.Index);
  for (int i = 0; i < kIdleClocks; ++i) channel.ClockTMS(0);
  channel.GotoState(eTap_RunTestIdle);
  session.Close();
}

std::int32_t GetDeviceState(IDispatch* driver) {
  const auto chain = ChainOf(DriverQuillDevice(driver));
  if (!chain) return eDeviceState_NoChain;
  return ReadDeviceState(*chain);
}

bool ResetDevice(IDispatch* driver, const TConfigurationInstructions& codes) {
  const auto chain = ChainOf(DriverQuillDevice(driver));
  if (!chain) return false;
  SendResetSequence(*chain, codes);
  // The only test of success: the state read afterwards, through the driver as the host reads it.
  return THostObject(driver).Call<std::int32_t>(QuillDriverId::GetDeviceState) == eDeviceState_NotConfigured;
}

std::uint32_t ReadUserCode(const TComPtr<IDispatch>& quillDevice) {
  const auto chain = ChainOf(quillDevice);
  // All ones stands for a device with no chain.
  if (!chain) return 0xFFFFFFFFu;
  return ReadUserCode(*chain);
}

}  // namespace jtag
