// The configuration stream that make-bitstream and demo write for a part.
#pragma once

#include <cstdint>
#include <string>

#include <optional>

// Writes the stream for the part of `kind` to `path`; returns the bytes written. `idCode`
// replaces the part's IDCODE in the stream (a stream made for another part).
std::size_t WriteDemoBitstream(std::int32_t kind, const std::string& path, std::uint32_t userCode, bool jtagClock,
                               bool textForm, std::optional<std::uint32_t> idCode = std::nullopt);
