/*
 * Sends a configuration file to a part on the JTAG chain and starts it. ProgramDevice looks up the
 * chain position and the family through the driver and loads the file. It returns 0 without
 * touching the chain when there is nothing to send. Otherwise TBitstreamProgrammer opens a channel
 * session and runs the preamble, the data, the lead-out and the JSTART start-up, in that order.
 * Binary data is turned into bit text through a per-byte table, eight bytes per shift, while
 * progress steps go to the host as bytes or lines are read.
 */
#include "jtag/BitstreamProgrammer.h"

#include <array>

#include "jtag/BinaryText.h"
#include "jtag/ChannelSession.h"
#include "jtag/ConfigurationFile.h"
#include "jtag/DeviceControl.h"
#include "host/QuillError.h"
#include "platform/Text.h"
#include "platform/TickCounter.h"

namespace jtag {

namespace {

// kBlockChars is the bit text for one block: 8 bytes × 8 characters = 64 characters.
constexpr std::size_t kBlockBytes = 8;
constexpr std::size_t kBlockChars = kBlockBytes * 8;
// The characters of a text line that are sent as one word.
constexpr std::size_t kTextWordChars = 32;

// Each byte's 8-character text, least significant bit first.
struct TByteTexts {
  // Texts[v][i] is bit i of v, so 0x01 gives "10000000" and 0x80 gives "00000001".
  std::array<std::array<OLECHAR, 8>, 256> Texts{};
  TByteTexts() {
    for (std::size_t value = 0; value < 256; ++value)
      for (std::size_t bit = 0; bit < 8; ++bit) Texts[value][bit] = ((value >> bit) & 1u) != 0 ? u'1' : u'0';
  }
};
// Built once when the program starts, then shared by every block.
const TByteTexts kByteTexts;

// An empty text passes, so an empty line after the first data line is accepted here and skipped
// when sending.
bool IsBinaryDigits(std::string_view text) {
  for (const char c : text)
    if (c != '0' && c != '1') return false;
  return true;
}

}  // namespace

// FBlock is allocated once at the full 64 characters and refilled for each block. Its initial
// contents do not matter, because PutBytes overwrites the characters that are sent.
TBitstreamProgrammer::TBitstreamProgrammer(TChainAccess chain, TConfigurationInstructions codes,
                                           TJTagHostServices& services, bool updateIROnStart)
    : FChain(std::move(chain)),
      FCodes(codes),
      FServices(services),
      FUpdateIROnStart(updateIROnStart),
      FBlock(SysAllocStringLen(nullptr, kBlockChars)) {
  if (FBlock == nullptr) throw EQuillError("out of memory for the bit text");
}

TBitstreamProgrammer::~TBitstreamProgrammer() { SysFreeString(FBlock); }

// The run resets on any byte other than 0xFF. For 00 FF FF FF FF AA it reaches 4 at i = 4 and
// returns 1, and a longer run of 0xFF returns the index of the first one.
std::size_t TBitstreamProgrammer::SynchronisationStart(std::span<const std::uint8_t> bytes) {
  std::size_t run = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    run = bytes[i] == 0xFF ? run + 1 : 0;
    if (run == 4) return i - 3;
  }
  return bytes.size();
}

std::size_t TBitstreamProgrammer::FirstDataLine(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() && (lines[i][0] == '0' || lines[i][0] == '1')) return i;
  return lines.size();
}

// The chain is reset, the wait gives it time, and the walk to Run-Test/Idle happens before CFG_IN
// is loaded at this part's chain index. The data register is then entered for the lead-in and the
// data that follow.
void TBitstreamProgrammer::Preamble() const {
  const TJTagChannel& channel = FChain.Channel;
  channel.ResetChain();
  platform::WaitTicks(kChainResetWaitMs);
  channel.GotoState(eTap_RunTestIdle);
  channel.SetInstruction(FCodes.CfgIn, FChain.Index);
  channel.MoveState(eTap_RunTestIdle, eTap_ShiftDR);
  SendLeadIn(channel, FChain.Index);
}

// Shifts 32 zero bits without leaving Shift-DR. One TMS high then moves to Exit1-DR, from which
// MoveState reaches Run-Test/Idle.
void TBitstreamProgrammer::LeadOut() const {
  const TJTagChannel& channel = FChain.Channel;
  channel.ShiftBits(0, 32, false);
  channel.ClockTMS(1);
  channel.MoveState(eTap_Exit1DR, eTap_RunTestIdle);
}

// JSTART is shifted with the scan ending in Exit1-IR. With the Update-IR exit, TMS 1 then 0 goes
// through Update-IR to Run-Test/Idle, where the start-up clocks run. Otherwise the clocks run in
// Shift-DR, and the TAP returns to Run-Test/Idle afterwards.
void TBitstreamProgrammer::Startup() const {
  const TJTagChannel& channel = FChain.Channel;
  channel.MoveState(eTap_RunTestIdle, eTap_ShiftIR);
  channel.ShiftInstruction(FCodes.JStart, FChain.Index);
  if (FUpdateIROnStart) {
    channel.ClockTMS(1);
    channel.ClockTMS(0);
    for (int i = 0; i < kStartupClocks; ++i) channel.ClockTMS(0);
  } else {
    channel.MoveState(eTap_Exit1IR, eTap_ShiftDR);
    for (int i = 0; i < kStartupClocks; ++i) channel.ClockTMS(0);
    channel.MoveState(eTap_ShiftDR, eTap_RunTestIdle);
  }
}

// Eight bytes per block: each byte's text goes in front of the texts before it, so with the
// last character entering first the block enters in file order, each byte's MSB first.
//
// Every byte read is one progress step. A block's last byte is read after the seven before it
// and counted after the block is sent, so the steps go to the host in those two bunches:
// the host's bar moves at the same points between the shifts as with a step per byte.
void TBitstreamProgrammer::SendBytes(std::span<const std::uint8_t> bytes, TProgressRun& progress) {
  const TJTagChannel& channel = FChain.Channel;
  // whole is the largest multiple of 8 that fits: 21 bytes give 16 sent in two blocks, with 5
  // left.
  const std::size_t whole = bytes.size() - bytes.size() % kBlockBytes;
  for (std::size_t at = 0; at < whole; at += kBlockBytes) {
    PutBytes(bytes.subspan(at, kBlockBytes));
    progress.Steps(kBlockBytes - 1);
    channel.ShiftBitString(FBlock, false);
    progress.Steps(1);
  }
  // The rest's texts end at the block's end, so only its last 8 × rest characters are copied and
  // sent. For 5 bytes that is 40 characters starting at FBlock + 24, and the older characters in
  // front are left out.
  const std::span<const std::uint8_t> rest = bytes.subspan(whole);
  if (rest.empty()) return;
  PutBytes(rest);
  progress.Steps(static_cast<std::int64_t>(rest.size()));
  const std::size_t length = 8 * rest.size();
  BSTR tail = SysAllocStringLen(FBlock + (kBlockChars - length), static_cast<UINT>(length));
  if (tail == nullptr) throw EQuillError("out of memory for the bit text");
  // The copy is freed whether or not the shift throws.
  try {
    channel.ShiftBitString(tail, false);
  } catch (...) {
    SysFreeString(tail);
    throw;
  }
  SysFreeString(tail);
}

// The texts of up to eight bytes into the block, the first byte's at the end.
void TBitstreamProgrammer::PutBytes(std::span<const std::uint8_t> bytes) {
  // Fills backwards from the end: the first byte's text takes characters 56–63, the second 48–55,
  // and so on.
  OLECHAR* end = FBlock + kBlockChars;
  for (const std::uint8_t byte : bytes) {
    const auto& text = kByteTexts.Texts[byte];
    end -= 8;
    std::copy(text.begin(), text.end(), end);
  }
}

bool TBitstreamProgrammer::SendBinary(std::span<const std::uint8_t> bytes) {
  const std::size_t start = SynchronisationStart(bytes);
  if (start == bytes.size()) return false;
  // Opened before the preamble, so an exception anywhere after it still closes the channel through
  // the destructor.
  TChannelSession session(FChain.Channel);
  Preamble();
  // The total counts every byte of the file, including those skipped before the synchronisation
  // point, so the steps add up to it.
  TProgressRun progress(FServices, kProgressCaption, static_cast<std::int64_t>(bytes.size()));
  // The bytes before the synchronisation point are read (and counted) but not sent.
  progress.Steps(static_cast<std::int64_t>(start));
  SendBytes(bytes.subspan(start), progress);
  LeadOut();
  Startup();
  progress.End();
  // Closed explicitly, so a failing Close reaches the caller instead of being swallowed by the
  // destructor.
  session.Close();
  return true;
}

bool TBitstreamProgrammer::SendText(const std::vector<std::string>& lines) {
  const std::size_t first = FirstDataLine(lines);
  if (first == lines.size()) return false;
  // Every data line is checked before the channel is opened, so a bad line sends nothing. The line
  // number in the message is 1-based.
  for (std::size_t i = first; i < lines.size(); ++i)
    if (!IsBinaryDigits(std::string_view(lines[i]).substr(0, kTextWordChars)))
      throw EQuillError("line " + std::to_string(i + 1) + " of the configuration file is not a word of binary digits");
  TChannelSession session(FChain.Channel);
  Preamble();
  TProgressRun progress(FServices, kProgressCaption, static_cast<std::int64_t>(lines.size()));
  for (std::size_t i = first; i < lines.size(); ++i) {
    const std::string_view word = std::string_view(lines[i]).substr(0, kTextWordChars);
    // An empty line is counted as a progress step but nothing is shifted for it.
    if (!word.empty()) FChain.Channel.ShiftBitString(ReverseText(word), false);
    progress.Step();
  }
  LeadOut();
  progress.End();
  Startup();
  session.Close();
  return true;
}

// The listed names are compared without regard to case. Any other family uses the
// UseUpdateIROnStart flag from the "General" section.
bool UsesUpdateIROnStart(const std::string& familyName, TJTagHostServices& services) {
  static constexpr const char* kUpdateIRFamilies[] = {
      "Virtex2P", "Spartan3", "Spartan3E", "Spartan3L", "Spartan3A", "Spartan3AN",
      "Spartan3ADSP", "Spartan6", "Virtex2", "Virtex4", "Virtex5", "Virtex6",
  };
  for (const char* family : kUpdateIRFamilies)
    if (text::EqualsNoCase(familyName, family)) return true;
  return services.FamilyFlag(familyName, "UseUpdateIROnStart", "General");
}

std::int32_t ProgramDevice(IDispatch* driver, const std::string& fileName, TJTagHostServices& services,
                           const TConfigurationInstructions& codes) {
  auto chain = ChainOf(DriverQuillDevice(driver));
  // No device, or a device without an assigned channel, returns 0 before the file is read.
  if (!chain) return 0;
  const auto file = TConfigurationFile::Load(fileName);
  if (!file) return 0;
  // Nothing is sent, and nothing reported as sent, for a file without data.
  const bool hasData = file->Kind == TConfigurationFile::eBinary
                           ? TBitstreamProgrammer::SynchronisationStart(file->Bytes) < file->Bytes.size()
                           : TBitstreamProgrammer::FirstDataLine(file->Lines) < file->Lines.size();
  if (!hasData) return 0;
  const bool updateIR = UsesUpdateIROnStart(DriverFamilyName(driver), services);
  // The chain access is moved into the programmer, which holds it for this one programming run.
  TBitstreamProgrammer programmer(std::move(*chain), codes, services, updateIR);
  {
    // The busy cursor is shown only while the data is sent and ends before the bit count is
    // returned.
    const TBusyCursorScope cursor(services);
    if (file->Kind == TConfigurationFile::eBinary) programmer.SendBinary(file->Bytes);
    else programmer.SendText(file->Lines);
  }
  return file->BitCount;
}

}  // namespace jtag
