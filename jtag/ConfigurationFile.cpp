/*
 * Loads a device configuration file and works out how many bits it holds. Names ending in .bit or
 * .cor, in any case, are read as raw bytes at eight bits each. Any other file becomes text lines
 * that must state a "Bits:" count within the first seven. A missing name or file, a text file that
 * is too short or one with no usable count gives no result, while a folder, an unreadable file or
 * an oversized binary raises EQuillError.
 */
#include "jtag/ConfigurationFile.h"

#include <filesystem>
#include <fstream>
#include <limits>

#include "host/QuillError.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace jtag {

namespace {

constexpr std::size_t kHeaderLines = 7;
constexpr std::size_t kBitsValueLimit = 255;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EQuillError("cannot open the configuration file " + path.string());
  // One read of the whole file: a configuration stream is megabytes.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || !in) throw EQuillError("cannot read the configuration file " + path.string());
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // A short read leaves gcount below the measured size, and that is treated as an error.
  if (in.gcount() != size) throw EQuillError("cannot read the configuration file " + path.string());
  return bytes;
}

// CRLF and LF endings give the same lines; empty lines inside the text are kept but a final
// newline adds none, so "a\r\n\nb\n" gives {"a", "", "b"}.
std::vector<std::string> SplitLines(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (const std::uint8_t byte : bytes) {
    if (byte == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line.push_back(static_cast<char>(byte));
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

bool TConfigurationFile::IsBinaryName(const std::string& fileName) {
  return text::EndsWithNoCase(fileName, ".bit") || text::EndsWithNoCase(fileName, ".cor");
}

// The first header line whose text after "BITS:" (any case, up to 255 characters, trimmed) parses
// as a positive 32-bit count wins, so "Bits: 4096" gives 4096; lines with bad values are passed
// over, and no match in the seven lines gives 0.
std::int32_t TConfigurationFile::TextBitCount(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < kHeaderLines && i < lines.size(); ++i) {
    std::string upper = lines[i];
    for (char& c : upper) c = text::ToUpperAscii(c);
    const std::size_t at = upper.find("BITS:");
    if (at == std::string::npos) continue;
    const std::string_view rest = std::string_view(upper).substr(at + 5, kBitsValueLimit);
    const auto value = text::ParseInt(text::Trim(rest));
    // A count the operation can report: positive and within its 32-bit result.
    if (value && *value > 0 && *value <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(*value);
  }
  return 0;
}

std::optional<TConfigurationFile> TConfigurationFile::Load(const std::string& requestedName) {
  if (requestedName.empty()) return std::nullopt;
  if (platform::DirectoryExists(requestedName))
    throw EQuillError("the configuration file " + requestedName + " is a folder");
  // The host names the file as the user typed it; its letter case need not match the disk's.
  const std::string fileName = platform::FindFileIgnoringCase(requestedName);
  if (fileName.empty()) return std::nullopt;
  const std::filesystem::path path(std::u8string(fileName.begin(), fileName.end()));
  TConfigurationFile file;
  std::vector<std::uint8_t> bytes = ReadBytes(path);
  if (IsBinaryName(fileName)) {
    // INT32_MAX / 8 is 268,435,455 bytes, the most whose bit count still fits BitCount; an empty
    // binary file passes and loads with BitCount 0.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max() / 8))
      throw EQuillError("the configuration file " + fileName + " is too large");
    file.Kind = eBinary;
    file.BitCount = static_cast<std::int32_t>(bytes.size() * 8);
    file.Bytes = std::move(bytes);
    return file;
  }
  file.Kind = eText;
  file.Lines = SplitLines(bytes);
  if (file.Lines.size() < kHeaderLines) return std::nullopt;
  file.BitCount = TextBitCount(file.Lines);
  if (file.BitCount == 0) return std::nullopt;
  return file;
}

}  // namespace jtag
