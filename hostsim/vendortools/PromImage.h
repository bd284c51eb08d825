// PROM images of a configuration stream: Intel hex (.mcs) records, plain hexadecimal text
// (.hex) and raw bytes (.bin), with the bits of every byte mirrored as PROM programmers read them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vendortools {

std::uint8_t MirrorBits(std::uint8_t byte);
// Intel hex: 16 data bytes a record from `startAddress`, an extended linear address record at
// every 64 KB boundary, and the end-of-file record.
std::string IntelHex(const std::vector<std::uint8_t>& data, std::uint32_t startAddress);
// The bytes as upper-case hexadecimal digits, without line breaks.
std::string HexDigits(const std::vector<std::uint8_t>& data);

}  // namespace vendortools
