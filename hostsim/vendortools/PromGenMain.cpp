// promgen: formats the configuration data of bit files into a PROM file (.mcs Intel hex by
// default, .hex or .bin) and writes the PROM map (.prm).
#include <cstdio>

#include "hostsim/SimBitstream.h"
#include "hostsim/vendortools/PromImage.h"
#include "hostsim/vendortools/ToolSession.h"
#include "hostsim/vendortools/ToolText.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {
namespace {

// The switches of the tool's public command-line reference, and no others.
const TSwitchTable kSwitches = {
    {"b"}, {"bd", 1}, {"bpi_dc", 1}, {"c", 0, true}, {"config_mode", 1}, {"d", 1}, {"data_file", 3}, {"data_width", 1},
    {"f", 1}, {"filter", 1}, {"i", 1}, {"intstyle", 1}, {"l"}, {"n"}, {"o", 1}, {"p", 1}, {"r", 1}, {"s", 1},
    {"spi"}, {"t", 1}, {"u", 1}, {"ver", 2}, {"w"}, {"x", 1}, {"z"},
};

const TToolInfo kInfo = {"promgen", "PromGen", "Release 14.7 - Promgen P.20131013 (lin64)", kSwitches, {{6, 2, 23, 24, 9, 81}}};

constexpr std::size_t kKilobyte = 1024;
constexpr std::string_view kUsage = "promgen [options] -u <hexaddress> <bitfile> ...";

// The 16-byte buffer holds the at most 8 hex digits of a 32-bit value plus the terminator. For
// example, 8192 becomes "2000".
std::string LowerHex(std::uint32_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%x", value);
  return digits;
}

// Lower-cases the format, so "MCS" and "mcs" both give ".mcs".
std::string FormatExtension(const std::string& format) { return "." + text::LowerAscii(format); }

std::uint32_t StartAddress(const TToolArguments& arguments) {
  // -u is used before -d, and with neither the image starts at address 0.
  const std::string text = arguments.Has("u") ? arguments.Value("u") : arguments.Has("d") ? arguments.Value("d") : "0";
  // Allowing at most 8 hex digits keeps the value within 32 bits, so stoul neither throws on this
  // text nor overflows the cast. For example, "10000" gives 0x10000.
  if (text.empty() || text.size() > 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw EToolError(EToolError::eBadValue, "The address \"" + text + "\" is not a hexadecimal number.");
  return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

// The configuration data of the bit files, one after the other.
std::vector<std::uint8_t> ConfigurationData(const TToolArguments& arguments) {
  std::vector<std::uint8_t> data;
  for (const std::string& file : arguments.Files()) {
    const std::string path = WithDefaultExtension(file, ".bit");
    if (!platform::FileExists(path)) throw EToolError(EToolError::eMissingFile, "The bit file \"" + path + "\" cannot be found.");
    const std::vector<std::uint8_t> bitFile = simbitstream::ReadFile(path);
    // A DataOffset of 0 is taken to mean the file is not a bit file. Otherwise the bytes before
    // the offset are dropped and the rest is appended in command-line order.
    const std::size_t offset = simbitstream::DataOffset(bitFile);
    if (offset == 0) throw EToolError(EToolError::eBadInput, "The file \"" + path + "\" is not a valid bit file.");
    data.insert(data.end(), bitFile.begin() + static_cast<std::ptrdiff_t>(offset), bitFile.end());
  }
  return data;
}

std::string PromMap(const TToolRun& run, const std::string& output, const std::string& format, std::uint32_t start,
                    std::size_t bytes, std::uint32_t checksum) {
  char range[64];
  // end is the last address used: start 0 with 0x100 bytes gives 0000:00ff.
  const std::uint32_t end = start + static_cast<std::uint32_t>(bytes) - 1;
  std::string command;
  for (const std::string& word : run.CommandLine()) command += (command.empty() ? "" : " ") + word;
  std::string map = "PROMGEN: Xilinx Prom Generator P.20131013\nCopyright (c) 1995-2013 Xilinx, Inc.  All rights reserved.\n\n" +
                    command + " \nPROM " + platform::ExtractFileName(WithExtension(output, ".prm")) + " map: " + NowText() + "\n\n";
  map += "Format\t\t" + format + "\n";
  if (run.Arguments().Has("s")) map += "Size\t\t" + run.Arguments().Value("s") + "K\n";
  // Addresses are printed as their high and low 16-bit halves, so 0x12345 appears as 0001:2345.
  std::snprintf(range, sizeof range, "PROM start\t%04x:%04x\nPROM end\t%04x:%04x\n", start >> 16, start & 0xFFFF, end >> 16, end & 0xFFFF);
  map += range;
  std::snprintf(range, sizeof range, "PROM checksum\t%08x\n\n", checksum);
  map += range;
  map += "Addr1         Addr2         Date                    File(s)\n";
  std::snprintf(range, sizeof range, "%04x:%04x     %04x:%04x     ", start >> 16, start & 0xFFFF, end >> 16, end & 0xFFFF);
  // Each file line shows the range of the whole concatenated image, not that file's own part of
  // it.
  for (const std::string& file : run.Arguments().Files()) map += range + NowText().substr(4) + "    " + platform::ExtractFileName(file) + "\n";
  return map;
}

void GeneratePromFile(TToolRun& run) {
  const TToolArguments& arguments = run.Arguments();
  CheckCommonSwitches(arguments);
  CheckChoice(arguments, "p", {"mcs", "hex", "bin"});
  CheckChoice(arguments, "data_width", {"8", "16", "32"});
  CheckChoice(arguments, "bpi_dc", {"serial", "parallel"});
  if (arguments.Files().empty())
    throw EToolError(EToolError::eUsage, "No bit file was given. Usage: " + std::string(kUsage));
  const std::string format = arguments.Has("p") ? text::LowerAscii(arguments.Value("p")) : "mcs";
  std::string output = arguments.Has("o") ? WithDefaultExtension(arguments.Value("o"), FormatExtension(format))
                                          : WithExtension(arguments.Files()[0], FormatExtension(format));
  // The map path is taken before the _0 renaming, so it keeps the unnumbered name.
  const std::string map = WithExtension(output, ".prm");
  // With PROM sizes given, each PROM gets its own file, numbered from 0 (all data fits the first).
  if (arguments.Has("s")) output = WithExtension(output, "_0" + FormatExtension(format));
  const std::uint32_t start = StartAddress(arguments);
  std::vector<std::uint8_t> data = ConfigurationData(arguments);
  if (arguments.Has("s")) {
    const auto kilobytes = text::ParseInt(arguments.Value("s"));
    if (!kilobytes || *kilobytes <= 0)
      throw EToolError(EToolError::eBadValue, "The PROM size \"" + arguments.Value("s") + "\" is not a number of kilobytes.");
    // The limit is computed in 64 bits so a large -s cannot wrap. For example, -s 16 allows 16384
    // bytes counted from address 0, so a start of 0x4000 leaves room for only 12288 bytes of data.
    if (start + data.size() > static_cast<std::uint64_t>(*kilobytes) * kKilobyte)
      throw EToolError(EToolError::eBadValue, "The files do not fit into a PROM of " + arguments.Value("s") + "K: they need " +
                                                  std::to_string(start + data.size()) + " bytes.");
  }
  run.CheckOverwrite(output, "w");
  // Bits are reversed in every format except hex with -b. The checksum is summed after mirroring,
  // so it covers the bytes as written, modulo 2^32.
  const bool mirror = !(format == "hex" && arguments.Has("b"));
  std::uint32_t checksum = 0;
  for (std::uint8_t& byte : data) {
    if (mirror) byte = MirrorBits(byte);
    checksum += byte;
  }

  TToolConsole& console = run.Console();
  console.Line("0x" + LowerHex(static_cast<std::uint32_t>(data.size())) + " (" + std::to_string(data.size()) +
               ") bytes loaded up from 0x" + LowerHex(start));
  // Without -s the size is the data rounded up to whole kilobytes, so 8193 bytes give 9K.
  console.Line("Using generated prom size of " + (arguments.Has("s") ? arguments.Value("s") : std::to_string((data.size() + kKilobyte - 1) / kKilobyte)) + "K");
  console.Line("Writing file \"" + platform::ExtractFileName(output) + "\".");
  console.Line("Writing file \"" + platform::ExtractFileName(map) + "\".");

  // .mcs gets Intel hex records placed from the start address, .hex gets the bytes as hex digits,
  // and .bin gets the raw bytes.
  if (format == "mcs") run.Output(output, IntelHex(data, start));
  else if (format == "hex") run.Output(output, HexDigits(data));
  else run.Output(output, data);
  // The map's Format line reads Mcs86 (32-bit) for mcs and the lowercase format name otherwise.
  run.Output(map, PromMap(run, output, format == "mcs" ? "Mcs86 (32-bit)" : format, start, data.size(), checksum));
}

}  // namespace
}  // namespace vendortools

int main(int argc, char** argv) { return vendortools::RunTool(vendortools::kInfo, argc, argv, vendortools::GeneratePromFile); }
