/*
 * Builds a configuration stream for one driver kind from what the plug-in's driver reports and
 * writes it to a file, in binary or text form. The IDCODE, base name and package come from
 * DeviceInformation calls. The header's part name is the base name without an XC prefix plus the
 * package, lower-cased. A caller may override the IDCODE.
 */
#include "tools/quillhost/MakeBitstream.h"

#include "host/HostObject.h"
#include "host/QuillError.h"
#include "host/contract/DeviceInformation.h"
#include "hostsim/PluginModule.h"
#include "hostsim/SimBitstream.h"
#include "platform/Text.h"
#include "tools/quillhost/Verbs.h"

namespace {

// The bit-file header's part name: "7a100tcsg324" for an XC7A100T in CSG324.
std::string PartName(const THostObject& driver) {
  std::string base = driver.Call<std::string>(DeviceInformationId::GetBaseName);
  // The prefix test ignores case. The size check keeps a base name of exactly "XC" from being
  // emptied.
  if (base.size() > 2 && text::EqualsNoCase(base.substr(0, 2), "XC")) base = base.substr(2);
  std::string name = base + driver.Call<std::string>(DeviceInformationId::GetPackageId);
  for (char& c : name) c = text::ToLowerAscii(c);
  return name;
}

}  // namespace

std::size_t WriteDemoBitstream(std::int32_t kind, const std::string& path, std::uint32_t userCode, bool jtagClock,
                               bool textForm, std::optional<std::uint32_t> idCode) {
  const TComPtr<IDispatch> dispatch = Plugin().Driver(kind);
  // A null driver is reported as an error before any stream is built.
  if (!dispatch) throw EQuillError("the plug-in has no driver of kind " + std::to_string(kind));
  const THostObject driver(dispatch);
  TSimBitstreamOptions options;
  // value_or evaluates its argument eagerly, so GetIdCode is called even when `idCode` is given.
  options.IdCode = idCode.value_or(driver.Call<std::uint32_t>(DeviceInformationId::GetIdCode));
  options.UserCode = userCode;
  options.PartName = PartName(driver);
  if (jtagClock) options.StartupClock = TSimArtix7ConfigLogic::eStartupClock_JTAG;
  std::vector<std::uint8_t> bytes = simbitstream::Build(options);
  // The text form replaces the bytes, so the size returned and written is that of the text.
  if (textForm) {
    const std::string text = simbitstream::ToText(bytes, options.PartName);
    bytes.assign(text.begin(), text.end());
  }
  simbitstream::WriteFile(path, bytes);
  return bytes.size();
}
