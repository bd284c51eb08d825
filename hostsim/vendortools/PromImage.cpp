/*
 * Builds the text forms of a PROM image and a bit-mirroring helper. IntelHex cuts the data into
 * chunks and passes each one to Record, which formats one checksummed record. Before the first
 * chunk, and whenever the upper 16 address bits change, IntelHex writes a type 4 extended linear
 * address record. HexDigits turns the bytes into one unbroken run of hex digits.
 */
#include "hostsim/vendortools/PromImage.h"

#include <algorithm>
#include <cstdio>

namespace vendortools {

namespace {

constexpr std::size_t kRecordBytes = 16;

// The checksum is the two's complement of the byte sum of count, address high byte, address low
// byte, type and data, so all bytes of a record add to 0 mod 256. Example: count 2, address 0,
// type 4, data 00 01 gives sum 7 and checksum F9. The 16-byte buffer holds ":" plus eight digits
// plus NUL.
std::string Record(std::uint8_t type, std::uint16_t address, const std::uint8_t* data, std::size_t count) {
  std::uint8_t sum = static_cast<std::uint8_t>(count + (address >> 8) + (address & 0xFF) + type);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, ":%02X%04X%02X", static_cast<unsigned>(count), address, type);
  std::string line = buffer;
  for (std::size_t i = 0; i < count; ++i) {
    std::snprintf(buffer, sizeof buffer, "%02X", data[i]);
    line += buffer;
    sum = static_cast<std::uint8_t>(sum + data[i]);
  }
  std::snprintf(buffer, sizeof buffer, "%02X\n", static_cast<std::uint8_t>(0x100 - sum) & 0xFF);
  return line + buffer;
}

}  // namespace

// Bit i moves to bit 7 - i. For example, 0x01 becomes 0x80 and 0x0B (00001011) becomes 0xD0
// (11010000).
std::uint8_t MirrorBits(std::uint8_t byte) {
  std::uint8_t mirrored = 0;
  for (int bit = 0; bit < 8; ++bit)
    if ((byte & (1u << bit)) != 0) mirrored = static_cast<std::uint8_t>(mirrored | (0x80u >> bit));
  return mirrored;
}

std::string IntelHex(const std::vector<std::uint8_t>& data, std::uint32_t startAddress) {
  std::string hex;
  // No value of address >> 16 can equal 0xFFFFFFFF, so the first data record is always preceded by
  // a segment record, even at address 0.
  std::uint32_t upper = 0xFFFFFFFFu;
  for (std::size_t at = 0; at < data.size();) {
    const std::uint32_t address = startAddress + static_cast<std::uint32_t>(at);
    if ((address >> 16) != upper) {
      upper = address >> 16;
      const std::uint8_t segment[2] = {static_cast<std::uint8_t>(upper >> 8), static_cast<std::uint8_t>(upper)};
      hex += Record(4, 0, segment, 2);
    }
    // A record never crosses a 64 KB boundary.
    const std::size_t room = 0x10000u - (address & 0xFFFFu);
    // Example: startAddress 0xFFF8 with 20 bytes gives room 8, so the first record carries 8
    // bytes. Address 0x10000 then starts segment 0001 and a record of the other 12 bytes.
    const std::size_t count = std::min({kRecordBytes, data.size() - at, room});
    hex += Record(0, static_cast<std::uint16_t>(address & 0xFFFFu), data.data() + at, count);
    at += count;
  }
  // Empty data yields only the end-of-file record.
  return hex + ":00000001FF\n";
}

std::string HexDigits(const std::vector<std::uint8_t>& data) {
  std::string digits;
  digits.reserve(data.size() * 2);
  char buffer[4];
  for (const std::uint8_t byte : data) {
    std::snprintf(buffer, sizeof buffer, "%02X", byte);
    digits += buffer;
  }
  return digits;
}

}  // namespace vendortools
