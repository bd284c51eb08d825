// bitgen: writes the configuration stream of a routed design (.ncd) for its part: the .bit
// file (unless -j), its text form (.rbt) with -b, the design-rule report (.drc) and the log
// (.bgn). The -g settings StartUpClk and UserID go into the stream the part reads.
#include <cstdio>
#include <optional>
#include <vector>

#include "hostsim/SimBitstream.h"
#include "hostsim/vendortools/DesignDatabase.h"
#include "hostsim/vendortools/StandInParts.h"
#include "hostsim/vendortools/ToolSession.h"
#include "hostsim/vendortools/ToolText.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {
namespace {

// The switches of the tool's public command-line reference, and no others.
const TSwitchTable kSwitches = {
    {"b"}, {"bd", 1}, {"d"}, {"f", 1}, {"filter", 1}, {"g", 1}, {"intstyle", 1}, {"ise", 1}, {"j"}, {"l"}, {"m"},
    {"r", 1}, {"w"},
};

// RunTool at the end of the file takes this record together with GenerateBitstream.
const TToolInfo kInfo = {"bitgen", "Bitgen", "Release 14.7 - Bitgen P.20131013 (lin64)", kSwitches, {{3, 157, 40, 44, 38, 63}}};

// Shown by CheckFileCount when the file count is outside one to three.
constexpr std::string_view kUsage = "bitgen [options] infile[.ncd] [outfile] [pcf_file.pcf]";

// The -g settings of the 7-series parts; an empty list takes any value.
struct TSetting {
  // Matched without regard to case.
  std::string_view Name;
  std::vector<std::string_view> Values;
};

// ReadSettings rejects names not listed here; of those listed, only UserID and StartUpClk change
// TStreamSettings.
const TSetting kSettings[] = {
    {"ActiveReconfig", {"No", "Yes"}}, {"BPI_1st_read_cycle", {}}, {"BPI_page_size", {}}, {"BPI_sync_mode", {}},
    {"Binary", {"No", "Yes"}}, {"CclkPin", {"Pullup", "Pullnone"}}, {"Compress", {}}, {"ConfigFallback", {"Enable", "Disable"}},
    {"ConfigRate", {}}, {"CRC", {"Enable", "Disable"}}, {"DCIUpdateMode", {"AsRequired", "Continuous", "Quiet"}},
    {"DebugBitstream", {"No", "Yes"}}, {"Disable_JTAG", {"No", "Yes"}}, {"DONE_cycle", {"1", "2", "3", "4", "5", "6", "Keep"}},
    {"DonePin", {"Pullup", "Pullnone"}}, {"DonePipe", {"No", "Yes"}}, {"DriveDone", {"No", "Yes"}}, {"Encrypt", {"No", "Yes"}}, {"EncryptKeySelect", {"bbram", "efuse"}},
    {"ExtMasterCclk_en", {}}, {"GTS_cycle", {"1", "2", "3", "4", "5", "6", "Done", "Keep"}},
    {"GWE_cycle", {"1", "2", "3", "4", "5", "6", "Done", "Keep"}}, {"HKey", {}}, {"ICAP_select", {"Auto", "Top", "Bottom"}},
    {"InitPin", {"Pullup", "Pullnone"}}, {"INITSignalsError", {"Enable", "Disable"}}, {"JTAG_XADC", {"Enable", "Disable", "StatusOnly"}},
    {"Key0", {}}, {"KeyFile", {}}, {"LCK_cycle", {"0", "1", "2", "3", "4", "5", "6", "NoWait"}},
    {"Match_cycle", {"0", "1", "2", "3", "4", "5", "6", "Auto", "NoWait"}}, {"M0Pin", {"Pullup", "Pulldown", "Pullnone"}},
    {"M1Pin", {"Pullup", "Pulldown", "Pullnone"}}, {"M2Pin", {"Pullup", "Pulldown", "Pullnone"}}, {"next_config_addr", {}},
    {"next_config_reboot", {"Enable", "Disable"}}, {"OverTempPowerDown", {"Enable", "Disable"}}, {"Persist", {"No", "Yes"}},
    {"ProgPin", {"Pullup", "Pullnone"}}, {"ReadBack", {}}, {"RevisionSelect", {"00", "01", "10", "11"}},
    {"RevisionSelect_tristate", {"Enable", "Disable"}}, {"Security", {"None", "Level1", "Level2"}},
    {"SPI_32bit_addr", {"No", "Yes"}}, {"SPI_buswidth", {"1", "2", "4"}}, {"SPI_Fall_Edge", {"No", "Yes"}}, {"StartCBC", {}},
    {"StartKey", {}}, {"StartUpClk", {"Cclk", "UserClk", "JtagClk"}}, {"TckPin", {"Pullup", "Pulldown", "Pullnone"}},
    {"TdiPin", {"Pullup", "Pulldown", "Pullnone"}}, {"TdoPin", {"Pullup", "Pulldown", "Pullnone"}}, {"TIMER_CFG", {}},
    {"TIMER_USR", {}}, {"TmsPin", {"Pullup", "Pulldown", "Pullnone"}}, {"UnusedPin", {"Pulldown", "Pullup", "Pullnone"}},
    {"USR_ACCESS", {}}, {"UserID", {}}, {"XADCEnhancedLinearity", {"On", "Off"}}, {"XADCPowerDown", {"Enable", "Disable"}},
};

// Linear search; the first case-insensitive match wins, nullptr for an unknown name.
const TSetting* FindSetting(std::string_view name) {
  for (const TSetting& setting : kSettings)
    if (text::EqualsNoCase(setting.Name, name)) return &setting;
  return nullptr;
}

struct TStreamSettings {
  TSimArtix7ConfigLogic::TStartupClock StartupClock = TSimArtix7ConfigLogic::eStartupClock_CCLK;
  // Kept when no -g UserID is given.
  std::uint32_t UserId = 0xFFFFFFFFu;
};

// An optional 0x in any case, then 1 to 8 hex digits: "0xABC" gives 0x00000ABC; "0x" alone and
// nine digits are refused, so stoul never goes past 32 bits.
std::uint32_t ParseUserId(const std::string& value) {
  std::string digits = value;
  if (text::StartsWithNoCase(digits, "0x")) digits = digits.substr(2);
  if (digits.empty() || digits.size() > 8 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    throw EToolError(EToolError::eBadValue, "The value \"" + value + "\" of the setting UserID is not a 32-bit hexadecimal "
                                                                      "number such as 0xFFFFFFFF.");
  return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
}

TStreamSettings ReadSettings(const TToolArguments& arguments) {
  TStreamSettings settings;
  // Each -g value in order, so a later setting of the same name overrides an earlier one.
  for (const std::string& entry : arguments.Values("g")) {
    const std::size_t colon = entry.find(':');
    const std::string name = entry.substr(0, colon);
    // Split at the first colon; without one the value is empty.
    const std::string value = colon == std::string::npos ? "" : entry.substr(colon + 1);
    const TSetting* setting = FindSetting(name);
    if (setting == nullptr)
      throw EToolError(EToolError::eBadValue, "The -g setting \"" + name + "\" is not valid for the Artix-7 family.");
    // Only Compress may come without a value, and its empty value list takes the empty value.
    if (colon == std::string::npos && !text::EqualsNoCase(name, "Compress"))
      throw EToolError(EToolError::eBadValue, "The -g setting \"" + name + "\" needs a value (-g " + name + ":<value>).");
    bool allowed = setting->Values.empty();
    // A value is taken if the list is empty or one choice equals it without regard to case.
    for (const std::string_view choice : setting->Values) allowed = allowed || text::EqualsNoCase(choice, value);
    if (!allowed) throw EToolError(EToolError::eBadValue, "The value \"" + value + "\" is not valid for the -g setting \"" + name + "\".");
    // UserID passes the list check, whose list is empty, so ParseUserId alone checks its form.
    if (text::EqualsNoCase(name, "UserID")) settings.UserId = ParseUserId(value);
    // The value already matched one of the three choices, so anything other than JtagClk or
    // UserClk is Cclk.
    if (text::EqualsNoCase(name, "StartUpClk"))
      settings.StartupClock = text::EqualsNoCase(value, "JtagClk")   ? TSimArtix7ConfigLogic::eStartupClock_JTAG
                              : text::EqualsNoCase(value, "UserClk") ? TSimArtix7ConfigLogic::eStartupClock_User
                                                                     : TSimArtix7ConfigLogic::eStartupClock_CCLK;
  }
  return settings;
}

// The text form with the header lines the tool writes.
std::string TextForm(const std::vector<std::uint8_t>& bitFile, const TDesignDatabase& ncd, const TPartName& part,
                     const TStreamSettings& settings) {
  const std::string generic = simbitstream::ToText(bitFile, part.HeaderName());
  std::size_t at = 0;
  // Skips the first six lines of the generic text; the header lines below take their place.
  for (int line = 0; line < 6; ++line) at = generic.find('\n', at) + 1;
  char userId[16];
  // "0x%08X" makes 0xABC into "0x00000ABC"; 10 characters and the terminator fit in 16 bytes.
  std::snprintf(userId, sizeof userId, "0x%08X", settings.UserId);
  return "Xilinx ASCII Bitstream\nCreated by Bitstream P.20131013\nDesign name: \t" + ncd.Get("Design") + ".ncd;UserID=" + userId +
         ";Version=14.7\nArchitecture:\tartix7\nPart:        \t" + part.HeaderName() + "\nDate:        \t" + NowText() + "\n" +
         generic.substr(at);
}

void DesignRuleCheck(TToolRun& run, const TDesignDatabase& ncd) {
  // Each port with no case-insensitive match among the located names gets one warning 2452.
  const std::vector<std::string> located = ncd.GetList("Located");
  for (const std::string& port : ncd.GetList("Ports")) {
    bool placed = false;
    for (const std::string& net : located) placed = placed || text::EqualsNoCase(net, port);
    if (placed) continue;
    run.Console().Message(TToolConsole::eWarning, "PhysDesignRules", 2452,
                          "The IOB " + port + " is either not constrained (LOC) to a specific location and/or has an "
                          "undefined I/O Standard (IOSTANDARD). This condition may seriously affect the device and will "
                          "generate a DRC error in bitstream creation. It should be corrected by properly specifying the "
                          "pin location and I/O Standard.");
  }
}

void GenerateBitstream(TToolRun& run) {
  const TToolArguments& arguments = run.Arguments();
  CheckCommonSwitches(arguments);
  // One to three files: the design, then an output and a constraints file in either order.
  CheckFileCount(arguments, 1, 3, kUsage);
  const std::string input = WithDefaultExtension(arguments.Files()[0], ".ncd");
  std::string output = WithExtension(input, ".bit");
  std::optional<std::string> pcf;
  // Files ending in .pcf are constraints, the others name the output; a later one overrides an
  // earlier.
  for (std::size_t i = 1; i < arguments.Files().size(); ++i) {
    const std::string& file = arguments.Files()[i];
    if (text::EndsWithNoCase(file, ".pcf")) pcf = file;
    else output = WithDefaultExtension(file, ".bit");
  }
  // Read before the design, so a bad -g setting fails before the input is opened.
  const TStreamSettings settings = ReadSettings(arguments);
  const TDesignDatabase ncd = TDesignDatabase::Read(input, "NCD", ".ncd");
  if (ncd.Get("Stage") != "routed")
    throw EToolError(EToolError::eBadInput, "The design \"" + input + "\" is not completely placed and routed; run par first.");
  if (pcf) CheckPhysicalConstraints(*pcf, ncd);
  // The overwrite check runs only when a .bit file will be written.
  if (!arguments.Has("j")) run.CheckOverwrite(output, "w");
  const TPartName part = ParsePartName(ncd.Get("Part"));

  TToolConsole& console = run.Console();
  console.Line("Loading device for application Rf_Device from file '" + std::string(part.Device->Base.substr(2)) +
               ".nph' in environment ISE_DS/ISE/.");
  console.Line("   \"" + ncd.Get("Design") + "\" is an NCD, version 3.2, device " + std::string(part.Device->Base) + ", package " +
               part.Package + ", speed " + (part.Speed.empty() ? "-1" : part.Speed));
  // Without a .pcf file, the name shown is the input's with .pcf.
  console.Line("Opened constraints file " + platform::ExtractFileName(pcf.value_or(WithExtension(input, ".pcf"))) + ".");
  console.Line();
  console.Line(NowText());
  console.Line();
  // Marks where the DRC lines start in the transcript, so they can be copied into the .drc report.
  const std::size_t drcStart = console.Transcript().size();
  if (!arguments.Has("d")) {
    console.Line("Running DRC.");
    DesignRuleCheck(run, ncd);
    console.Line("DRC detected 0 errors and " + std::to_string(console.Warnings()) + " warnings.  Please see the previously displayed");
    console.Line("individual error or warning messages for more details.");
  }
  // With -d the range is empty and no .drc file is written below.
  const std::vector<std::string> drc(console.Transcript().begin() + static_cast<std::ptrdiff_t>(drcStart), console.Transcript().end());
  console.Line("Creating bit map...");
  console.Line("Saving bit stream in \"" + platform::ExtractFileName(output) + "\".");
  if (arguments.Has("b")) console.Line("Saving bit stream in \"" + platform::ExtractFileName(WithExtension(output, ".rbt")) + "\".");
  console.Line("Bitstream generation is complete.");

  TSimBitstreamOptions stream;
  stream.IdCode = part.Device->IdCode;
  stream.UserCode = settings.UserId;
  stream.StartupClock = settings.StartupClock;
  stream.DesignName = ncd.Get("Design");
  stream.PartName = part.HeaderName();
  // The stream carries the part's IdCode, the user ID and the startup clock from the settings.
  const std::vector<std::uint8_t> bitFile = simbitstream::Build(stream);
  if (!arguments.Has("j")) run.Output(output, bitFile);
  // The .rbt is made from the stream in memory, so -b still writes it when -j skips the .bit file.
  if (arguments.Has("b")) run.Output(WithExtension(output, ".rbt"), TextForm(bitFile, ncd, part, settings));
  if (!arguments.Has("d")) {
    std::string report;
    for (const std::string& line : drc) report += line + "\n";
    run.Output(WithExtension(output, ".drc"), report);
  }
  // The log is named after the output, with .bgn.
  run.LogFile(WithExtension(output, ".bgn"));
}

}  // namespace
}  // namespace vendortools

int main(int argc, char** argv) { return vendortools::RunTool(vendortools::kInfo, argc, argv, vendortools::GenerateBitstream); }
