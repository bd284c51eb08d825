/*
 * Models the part's configuration packet processor. ShiftBit and ShiftBits feed FShift: before
 * synchronisation each bit is compared with kSyncWord, and after it every 32 bits go to
 * ProcessWord. ProcessWord either uses up payload words of the current packet or decodes a new
 * header. WriteRegister folds every write into the running CRC, enforces the CRC, IDCODE and
 * frame-data order, and passes CMD writes to RunCommand, which arms START, resets the CRC or
 * desynchronises. Start-up completes at DESYNC on CCLK, or after kStartupPhases calls of
 * JtagStartupClock. Fail keeps the first reason and blocks all further words until Clear.
 */
#include "hostsim/SimArtix7ConfigLogic.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Hex32(std::uint32_t value) {
  char text[16];
  // The 16-byte buffer holds "0x", eight hex digits and the terminator, which is 11 characters.
  std::snprintf(text, sizeof text, "0x%08X", value);
  return text;
}

struct TCrcTable {
  std::array<std::uint32_t, 256> Entries{};
  TCrcTable() {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t crc = i;
      // `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so the
      // polynomial is XORed in only for odd values. Each entry is the result of eight such bit
      // steps on its byte.
      for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0x82F63B78u & (0u - (crc & 1u)));
      Entries[i] = crc;
    }
  }
};

std::uint64_t ReverseBits(std::uint64_t x) {
  // A byte swap followed by swaps of nibbles, bit pairs and single bits reverses all 64 bits, so
  // bit 0 ends up at bit 63.
  x = __builtin_bswap64(x);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0Fu) | ((x & 0x0F0F0F0F0F0F0F0Fu) << 4);
  x = ((x >> 2) & 0x3333333333333333u) | ((x & 0x3333333333333333u) << 2);
  return ((x >> 1) & 0x5555555555555555u) | ((x & 0x5555555555555555u) << 1);
}

// `count` (1..32) bits from bit `at` of a packed run, the first of them the most significant.
std::uint32_t FirstBitHighest(const std::uint64_t* bits, std::size_t at, int count) {
  const std::size_t word = at / 64;
  const unsigned offset = at % 64;
  std::uint64_t window = bits[word] >> offset;
  // The next word is read only when the field crosses a word boundary; with count at most 32, this
  // means offset is above 32, so the shift stays below 64. Example: at = 60 and count = 8 take 4
  // bits from this word and 4 from the next.
  if (offset + static_cast<unsigned>(count) > 64) window |= bits[word + 1] << (64 - offset);
  // Reversal moves bit `at` to the top, and the shift leaves `count` bits with the first one most
  // significant. Example: arriving bits 1, 0, 0 give 0b100 = 4.
  return static_cast<std::uint32_t>(ReverseBits(window) >> (64 - count));
}

}  // namespace

TSimArtix7ConfigLogic::TSimArtix7ConfigLogic(std::uint32_t partIdCode) : FPartIdCode(partIdCode) { Clear(); }

std::uint32_t TSimArtix7ConfigLogic::CrcStep(std::uint32_t crc, std::uint32_t address, std::uint32_t data) {
  static const TCrcTable table;
  // The data is XORed in and then handled a byte at a time through the table, low byte first. The
  // five address bits follow one by one, each mixed into the low-bit test.
  crc ^= data;
  for (int byte = 0; byte < 4; ++byte) crc = table.Entries[crc & 0xFFu] ^ (crc >> 8);
  for (int bit = 0; bit < 5; ++bit, address >>= 1) crc = (crc >> 1) ^ (0x82F63B78u & (0u - ((crc ^ address) & 1u)));
  return crc;
}

void TSimArtix7ConfigLogic::Clear() {
  FRegisters.fill(0);
  FShift = 0;
  FBitsInWord = 0;
  FSynchronised = false;
  FPacketAddress = FPacketOpcode = FWordsLeft = 0;
  FCrc = 0;
  FIdChecked = FStartArmed = FDesynced = FDone = FCrcError = false;
  FStartupPhase = 0;
  FError.clear();
  FUserCode = 0xFFFFFFFFu;
  FFrameWords = 0;
  FCrcChecks = 0;
  FBitsReceived = 0;
  FSyncBitOffset = 0;
  FSynchronisations = 0;
}

void TSimArtix7ConfigLogic::ShiftBit(bool bit) {
  ++FBitsReceived;
  // FShift holds the latest 32 bits; older bits drop off the top.
  FShift = (FShift << 1) | static_cast<std::uint32_t>(bit);
  if (!FSynchronised) {
    // Synchronisation is refused after an error, so only Clear lets the logic restart.
    if (FShift == kSyncWord && !HasError()) {
      FSynchronised = true;
      FDesynced = false;
      // Example: a sync word that completes at the 40th bit gives an offset of 8.
      FSyncBitOffset = FBitsReceived - 32;
      ++FSynchronisations;
      FBitsInWord = 0;
      // The word count restarts, so the next 32 bits are read as a packet header.
      FWordsLeft = 0;
    }
    return;
  }
  if (++FBitsInWord == 32) {
    FBitsInWord = 0;
    ProcessWord(FShift);
  }
}

// While synchronised the bits go in by whole words, up to the next word boundary at a time;
// the synchronisation word itself is looked for bit by bit.
void TSimArtix7ConfigLogic::ShiftBits(const std::uint64_t* bits, std::size_t count) {
  std::size_t at = 0;
  while (at < count) {
    // This is checked on every pass because a processed word (DESYNC or Fail) can drop
    // synchronisation in the middle of a run; the rest of the run is then searched bit by bit.
    if (!FSynchronised) {
      ShiftBit(((bits[at / 64] >> (at % 64)) & 1u) != 0);
      ++at;
      continue;
    }
    // A take never goes past the word boundary, so ProcessWord only ever sees whole words.
    // Example: with FBitsInWord = 20 and 100 bits left, take is 12.
    const int take = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(32 - FBitsInWord), count - at));
    const std::uint32_t value = FirstBitHighest(bits, at, take);
    // Shifting a 32-bit value by 32 is undefined in C++, so a full word replaces FShift outright.
    FShift = take == 32 ? value : (FShift << take) | value;
    FBitsReceived += static_cast<std::uint64_t>(take);
    at += static_cast<std::size_t>(take);
    FBitsInWord += take;
    if (FBitsInWord == 32) {
      FBitsInWord = 0;
      ProcessWord(FShift);
    }
  }
}

void TSimArtix7ConfigLogic::ProcessWord(std::uint32_t word) {
  if (HasError()) return;
  if (FWordsLeft > 0) {
    --FWordsLeft;
    // Only write packets store their payload; opcode-3 payload words are used up with no effect.
    if (FPacketOpcode == 2) WriteRegister(FPacketAddress, word);
    return;
  }
  ProcessHeader(word);
}

void TSimArtix7ConfigLogic::ProcessHeader(std::uint32_t word) {
  // The type is in bits 31..29 and the opcode in bits 28..27. Type 1 carries the address in bits
  // 17..13 and a word count in bits 10..0. Type 2 keeps the previous address and takes its count
  // from bits 26..0. Example: 0x30008001 gives type 1, opcode 2, address 4 (CMD) and 1 word.
  const std::uint32_t type = word >> 29;
  const std::uint32_t opcode = (word >> 27) & 3u;
  if (type == 1) {
    FPacketOpcode = opcode;
    FPacketAddress = (word >> 13) & 31u;
    FWordsLeft = opcode == 0 ? 0 : word & 0x7FFu;
  } else if (type == 2) {
    FPacketOpcode = opcode;
    FWordsLeft = opcode == 0 ? 0 : word & 0x7FFFFFFu;
  } else {
    Fail("unknown packet header " + Hex32(word) + " after the synchronisation word");
  }
  // Read packets would drive CFG_OUT; their words are not modelled and are skipped here.
  if (FPacketOpcode == 1) FWordsLeft = 0;
}

void TSimArtix7ConfigLogic::WriteRegister(std::uint32_t address, std::uint32_t value) {
  // The CRC value is compared before anything is folded in. On a match the counter rises and the
  // CRC restarts, so each check covers the writes since the last check or RCRC.
  if (address == eReg_CRC) {
    if (value != FCrc) {
      FCrcError = true;
      Fail("CRC check failed: the stream carries " + Hex32(value) + ", the data received gives " + Hex32(FCrc));
      return;
    }
    ++FCrcChecks;
    FCrc = 0;
    return;
  }
  // Every other write, including CMD and FDRI, is folded into the CRC before it is acted on.
  FCrc = CrcStep(FCrc, address, value);
  switch (address) {
    case eReg_IDCODE:
      if ((value & kIdCodeMask) != (FPartIdCode & kIdCodeMask)) {
        Fail("IDCODE mismatch: the stream is for " + Hex32(value) + ", the part is " + Hex32(FPartIdCode));
        return;
      }
      FIdChecked = true;
      break;
    case eReg_FDRI:
      // Frame data before an IDCODE write is an ordering error.
      if (!FIdChecked) {
        Fail("frame data arrived before the stream's IDCODE was checked");
        return;
      }
      ++FFrameWords;
      break;
    case eReg_AXSS: FUserCode = value; break;
    // Only the low 5 bits of a CMD value select the command.
    case eReg_CMD: RunCommand(value & 31u); break;
    default: break;
  }
  // The paths that fail return earlier, so a rejected value is never stored.
  FRegisters[address & 31u] = value;
}

void TSimArtix7ConfigLogic::RunCommand(std::uint32_t command) {
  switch (command) {
    case eCmd_RCRC: FCrc = 0; break;
    case eCmd_START:
      FStartArmed = true;
      FStartupPhase = 0;
      break;
    case eCmd_DESYNC:
      FSynchronised = false;
      FDesynced = true;
      FWordsLeft = 0;
      // Start-up clocked by CCLK completes at DESYNC only if START came earlier; start-up clocked
      // by JTAG waits for JtagStartupClock.
      if (FStartArmed && StartupClock() == eStartupClock_CCLK) CompleteStartup();
      break;
    default: break;
  }
}

TSimArtix7ConfigLogic::TStartupClock TSimArtix7ConfigLogic::StartupClock() const {
  // Bits 16..15 of COR0: 0 selects CCLK, 1 the user clock, and 2 or 3 the JTAG clock.
  const std::uint32_t source = (FRegisters[eReg_COR0] >> 15) & 3u;  // SSCLKSRC
  return source == 0 ? eStartupClock_CCLK : source == 1 ? eStartupClock_User : eStartupClock_JTAG;
}

void TSimArtix7ConfigLogic::JtagStartupClock() {
  if (!FStartArmed || FDone || HasError() || StartupClock() != eStartupClock_JTAG) return;
  // Example: the eighth call after START reaches kStartupPhases and completes start-up.
  if (++FStartupPhase >= kStartupPhases) CompleteStartup();
}

void TSimArtix7ConfigLogic::CompleteStartup() {
  FStartupPhase = kStartupPhases;
  FDone = true;
}

void TSimArtix7ConfigLogic::Fail(std::string reason) {
  // Only the first reason is kept; later failures only desynchronise again.
  if (FError.empty()) FError = std::move(reason);
  FSynchronised = false;
  FWordsLeft = 0;
}

std::string TSimArtix7ConfigLogic::WhyNotConfigured() const {
  if (FDone) return {};
  if (HasError()) return FError;
  // The checks follow the stream's order, so the first step that is missing is the one reported.
  if (FSynchronisations == 0 && FBitsReceived == 0) return "no configuration data received";
  if (FSynchronisations == 0) return "no synchronisation word in the " + std::to_string(FBitsReceived) + " bits received";
  if (!FIdChecked) return "the stream carried no IDCODE packet";
  if (!FStartArmed) return "the stream carried no START command";
  switch (StartupClock()) {
    case eStartupClock_CCLK: return "the stream ended before its DESYNC command";
    case eStartupClock_User: return "the start-up sequence waits for the user clock, which is not running";
    case eStartupClock_JTAG: break;
  }
  return "the start-up sequence runs on the JTAG clock and has had " + std::to_string(FStartupPhase) + " of " +
         std::to_string(kStartupPhases) + " TCK cycles under JSTART";
}
