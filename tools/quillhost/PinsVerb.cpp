// quillhost pins: the package pins of one part, one line per pin, as the host reads them
// through the pin objects: ball, bank, pair, the flags by name and the number of standards.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "hostsim/PluginModule.h"
#include "tools/quillhost/Verbs.h"

namespace {

struct TFlag {
  DevicePinId Id;
  const char* Name;
};
// In bit order of the pin options.
using enum DevicePinId;
constexpr TFlag kFlags[] = {
    {GetIsIOPin, "IO"},
    {GetIsVREFPin, "VREF"},
    {GetIsCLKPin, "CLK"},
    {GetIsSpecialPin, "SPECIAL"},
    {GetIsInputOnlyPin, "INPUT"},
    {GetIsDCIP_Pin, "DCI_P"},
    {GetIsDCIN_Pin, "DCI_N"},
    {GetIsDiffP_Pin, "DIFF_P"},
    {GetIsDiffN_Pin, "DIFF_N"},
    {GetIsHDiffP_Pin, "HDIFF_P"},
    {GetIsHDiffN_Pin, "HDIFF_N"},
    {GetIsTransmitDiffPin, "TX_DIFF"},
    {GetIsReceiveDiffPin, "RX_DIFF"},
    {GetIsClkDiffP_Pin, "CLK_DIFF_P"},
    {GetIsClkDiffN_Pin, "CLK_DIFF_N"},
    {GetIsDLLPin, "DLL"},
};

std::string FlagsOf(const THostObject& pin) {
  std::string flags;
  for (const TFlag& flag : kFlags) {
    if (!pin.Call<bool>(flag.Id)) continue;
    if (!flags.empty()) flags += ' ';
    flags += flag.Name;
  }
  return flags;
}

void PrintPins(const THostObject& driver, bool csv) {
  const std::int32_t count = driver.Call<std::int32_t>(DeviceInformationId::GetDevicePinCount);
  if (csv) std::printf("Index,Pin,Bank,Pair,Flags,Standards\n");
  for (std::int32_t i = 0; i < count; ++i) {
    const THostObject pin(driver.Call<TComPtr<IDispatch>>(DeviceInformationId::GetDevicePin, i));
    if (!pin.Assigned()) throw EQuillError("the driver has no pin " + std::to_string(i));
    const std::string number = pin.Call<std::string>(DevicePinId::GetPinNumber);
    const std::string bank = pin.Call<std::string>(DevicePinId::GetIOBank);
    const std::string pair = pin.Call<std::string>(DevicePinId::GetDifferentialId);
    const std::string flags = FlagsOf(pin);
    const std::int32_t standards = pin.Call<std::int32_t>(DevicePinId::GetIOStandardCount);
    if (csv)
      std::printf("%d,%s,%s,%s,%s,%d\n", i, number.c_str(), bank.c_str(), pair.c_str(), flags.c_str(), standards);
    else
      std::printf("%4d  %-5s %-4s %-3s %2d  %s\n", i, number.c_str(), bank.c_str(), pair.c_str(), standards,
                  flags.c_str());
  }
}

TVerbRegistration registration{
    "pins", "the package pins of a part: INDEX PIN BANK PAIR STANDARDS FLAGS, one line per pin", [](CLI::App& cmd) {
      auto kind = std::make_shared<std::int32_t>(0);
      auto csv = std::make_shared<bool>(false);
      cmd.add_option("kind", *kind, "driver kind (0..46)")->required();
      cmd.add_flag("--csv", *csv, "comma-separated values with a title line (flags separated by spaces)");
      return [kind, csv] {
        const THostObject driver(Plugin().Driver(*kind));
        if (!driver.Assigned()) throw EQuillError("the plug-in has no driver of kind " + std::to_string(*kind));
        PrintPins(driver, *csv);
      };
    }};

}  // namespace
