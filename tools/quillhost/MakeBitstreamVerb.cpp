// quillhost make-bitstream KIND OUT.bit: writes a small but valid configuration stream for the
// part of KIND, made by the simulated host itself.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "host/HostObject.h"
#include "hostsim/SimBitstream.h"
#include "platform/Text.h"
#include "tools/quillhost/MakeBitstream.h"
#include "tools/quillhost/Verbs.h"

namespace {

// Each bound value lives in a shared_ptr that the action captures by copy, so the values are still
// valid when it runs after parsing.
TVerbRegistration registration{
    "make-bitstream", "write a small valid configuration stream for the part of KIND", [](CLI::App& cmd) {
      auto kind = std::make_shared<std::int32_t>(0);
      auto out = std::make_shared<std::string>();
      // The user code and IDCODE are kept as strings and parsed only when the action runs.
      auto userCode = std::make_shared<std::string>("0xFFFFFFFF");
      auto jtagClock = std::make_shared<bool>(false);
      auto text = std::make_shared<bool>(false);
      // Left empty, the stream uses the part's own IDCODE, because streamIdCode stays nullopt.
      auto idCode = std::make_shared<std::string>();
      cmd.add_option("kind", *kind, "driver kind (0..46)")->required();
      cmd.add_option("out", *out, "file to write")->required();
      cmd.add_option("--user-code", *userCode, "user code the stream writes (default 0xFFFFFFFF)");
      cmd.add_flag("--jtag-clock", *jtagClock, "start-up on the JTAG clock (needs JSTART clocks)");
      cmd.add_flag("--text", *text, "write the text form (.rbt) instead of the binary file");
      cmd.add_option("--idcode", *idCode,
                     "IDCODE the stream names instead of the part's (a stream for another part, e.g. 0x0362D093 "
                     "for an XC7A35T)");
      return [=] {
        const auto code = text::ParseInt(*userCode);
        // ParseInt's result is checked against 0 to 0xFFFFFFFF before the narrowing cast. A value
        // outside that range, or one that does not parse, throws before any file is written.
        if (!code || *code < 0 || *code > 0xFFFFFFFFll) throw EQuillError("--user-code: not a 32-bit number");
        std::optional<std::uint32_t> streamIdCode;
        if (!idCode->empty()) {
          const auto parsed = text::ParseInt(*idCode);
          // Same range check as --user-code, applied only when --idcode was given.
          if (!parsed || *parsed < 0 || *parsed > 0xFFFFFFFFll) throw EQuillError("--idcode: not a 32-bit number");
          streamIdCode = static_cast<std::uint32_t>(*parsed);
        }
        const std::size_t bytes =
            WriteDemoBitstream(*kind, *out, static_cast<std::uint32_t>(*code), *jtagClock, *text, streamIdCode);
        // The size printed is the count WriteDemoBitstream returns, which for --text is the text's
        // length.
        std::printf("wrote %s (%zu bytes)\n", out->c_str(), bytes);
      };
    }};

}  // namespace
