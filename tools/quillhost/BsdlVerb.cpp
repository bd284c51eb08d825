// quillhost bsdl KIND: the boundary-scan entity of a driver, read through its DISPIDs like the
// host's viewer does: the entity's facts, then its boundary register one cell per line in
// BSDL notation.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "bsdl/BSDLTypes.h"
#include "host/HostObject.h"
#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "hostsim/PluginModule.h"
#include "platform/Text.h"
#include "tools/quillhost/Verbs.h"

namespace {

// Maps an enum value to its entry in a name table. A negative value or one past the end yields "?"
// plus the number, e.g. 7 in a five-entry table gives "?7". Entries may be empty, and callers
// substitute their own word for that.
template <std::size_t N>
std::string NameIn(const std::array<std::string_view, N>& names, std::int32_t value) {
  return value >= 0 && static_cast<std::size_t>(value) < N ? std::string(names[static_cast<std::size_t>(value)])
                                                           : "?" + std::to_string(value);
}

// Calls the entity's getter for one TAP pin. If no pin object comes back, the port has no such pin
// and "none" is printed instead of its number.
std::string PinNumberOf(const THostObject& entity, TDispId tapPin) {
  THostObject pin(entity.Call<TComPtr<IDispatch>>(tapPin));
  return pin.Assigned() ? pin.Call<std::string>(ScanPinId::GetPinNumber) : std::string("none");
}

// Formats "NUMBER (KIND, PORT, function, SAFE[, CONTROL, DISABLE, RESULT])". An empty kind name
// becomes "UNDEFINED", and the function is lower-cased with empty becoming "undefined".
std::string CellLine(const THostObject& cell) {
  std::string line = text::FormatInt(cell.Call<std::int32_t>(BoundaryCellId::GetCellNumber)) + " (";
  const std::string kind = NameIn(kCellKindNames, cell.Call<std::int32_t>(BoundaryCellId::GetCellKind));
  line += (kind.empty() ? std::string("UNDEFINED") : kind) + ", " + cell.Call<std::string>(BoundaryCellId::GetPortId) +
          ", ";
  const std::string function =
      text::LowerAscii(NameIn(kCellFunctionNames, cell.Call<std::int32_t>(BoundaryCellId::GetCellFunction)));
  line += (function.empty() ? std::string("undefined") : function) + ", " +
          NameIn(kBitValueNames, cell.Call<std::int32_t>(BoundaryCellId::GetSafeBit));
  // A negative control cell number means the cell has none, and then the last three fields are
  // left out.
  const std::int32_t control = cell.Call<std::int32_t>(BoundaryCellId::GetControlCellNumber);
  if (control >= 0)
    line += ", " + text::FormatInt(control) + ", " +
            NameIn(kBitValueNames, cell.Call<std::int32_t>(BoundaryCellId::GetDisableValue)) + ", " +
            NameIn(kDisableResultNames, cell.Call<std::int32_t>(BoundaryCellId::GetDisableResult));
  return line + ")";
}

// Fetches the entity through the driver of `kind`. Without one it prints the BSDL file name the
// driver looked for, sets exit code 1 and stops. Otherwise it prints the entity's facts, then each
// register association and each boundary cell, all fetched by index.
void PrintEntity(std::int32_t kind) {
  THostObject driver(Plugin().Driver(kind));
  THostObject entity(driver.Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity));
  if (!entity.Assigned()) {
    std::printf(
        "no boundary-scan description found for %s (put the vendor's file in a folder given with "
        "--bsdl-dir or ARTIX7_BSDL_PATH)\n",
        driver.Call<std::string>(DeviceInformationId::GetBSDLFilename).c_str());
    SetExitCode(1);
    return;
  }
  std::printf("entity            %s\n", entity.Call<std::string>(BSDLEntityId::GetName).c_str());
  std::printf("file              %s\n", entity.Call<std::string>(BSDLEntityId::GetFilename).c_str());
  std::printf("boundary length   %d\n", entity.Call<std::int32_t>(BSDLEntityId::GetBoundaryLength));
  std::printf("pins              %d\n", entity.Call<std::int32_t>(BSDLEntityId::GetPinCount));
  std::printf("cells             %d\n", entity.Call<std::int32_t>(BSDLEntityId::GetBoundaryCellCount));
  std::printf("TDI TDO TMS TCK   %s %s %s %s\n", PinNumberOf(entity, BSDLEntityId::GetPin_TDI).c_str(),
              PinNumberOf(entity, BSDLEntityId::GetPin_TDO).c_str(),
              PinNumberOf(entity, BSDLEntityId::GetPin_TMS).c_str(),
              PinNumberOf(entity, BSDLEntityId::GetPin_TCK).c_str());
  std::printf("TRST              %s\n", PinNumberOf(entity, BSDLEntityId::GetPin_TRST).c_str());
  std::printf("scan clock        %s Hz, halt %s\n",
              text::FormatGeneral(entity.Call<double>(BSDLEntityId::GetScanClockMaxSpeed), 12).c_str(),
              NameIn(kScanClockHaltModeNames, entity.Call<std::int32_t>(BSDLEntityId::GetScanClockHaltMode)).c_str());
  std::printf("conformance       %s\n", entity.Call<std::string>(BSDLEntityId::GetConformanceStatement).c_str());
  // The SAMPLE opcode is read and printed as unsigned.
  std::printf("SAMPLE            %u\n", entity.Call<std::uint32_t>(BSDLEntityId::GetInstruction_SAMPLE));
  std::printf("instructions      %d\n", entity.Call<std::int32_t>(BSDLEntityId::GetInstructionOpcodeCount));
  const std::int32_t registers = entity.Call<std::int32_t>(BSDLEntityId::GetRegisterAssociationCount);
  for (std::int32_t i = 0; i < registers; ++i)
    std::printf("register          %s\n",
                THostObject(entity.Call<TComPtr<IDispatch>>(BSDLEntityId::GetRegisterAssociation, i))
                    .Call<std::string>(BSDLObjectId::GetDescription)
                    .c_str());
  std::printf("boundary register\n");
  const std::int32_t cells = entity.Call<std::int32_t>(BSDLEntityId::GetBoundaryCellCount);
  for (std::int32_t i = 0; i < cells; ++i)
    std::printf("  %s\n",
                CellLine(THostObject(entity.Call<TComPtr<IDispatch>>(BSDLEntityId::GetBoundaryCell, i))).c_str());
}

// The kind lives in a shared_ptr because CLI11 writes the parsed value through the bound reference
// after this setup lambda returns. The returned action holds the pointer and reads the parsed
// value when it runs.
TVerbRegistration registration{"bsdl", "the boundary-scan description of a driver: bsdl KIND", [](CLI::App& cmd) {
                                 auto kind = std::make_shared<std::int32_t>(0);
                                 cmd.add_option("kind", *kind, "driver kind (0..46)")->required();
                                 return [kind] { PrintEntity(*kind); };
                               }};

}  // namespace
