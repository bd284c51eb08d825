// quillhost usercode KIND: the 32-bit user code the part's configuration carries (ReadUserCode).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>

#include "host/HostObject.h"
#include "host/contract/QuillDriver.h"
#include "tools/quillhost/DeviceVerbs.h"
#include "tools/quillhost/SimulatedChain.h"
#include "tools/quillhost/Verbs.h"

namespace {

// Registers the "usercode" verb: its setup adds a KIND argument, and the action it returns wraps
// the chain driver for that kind in a host object, calls ReadUserCode and prints the 32-bit result
// as eight upper-case hex digits.
TVerbRegistration registration{"usercode", "read the part's user code (ReadUserCode)", [](CLI::App& cmd) {
                                 // The kind is shared so the action, which runs after parsing,
                                 // reads the value CLI11 wrote into it.
                                 auto kind = std::make_shared<std::int32_t>(0);
                                 AddKindArgument(cmd, *kind);
                                 return [kind] {
                                   const auto code =
                                       THostObject(ChainDriver(*kind)).Call<std::uint32_t>(QuillDriverId::ReadUserCode);
                                   std::printf("usercode=0x%08X\n", code);
                                 };
                               }};

}  // namespace
