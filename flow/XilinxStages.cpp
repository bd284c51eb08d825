#include "flow/XilinxStages.h"

#include "host/HostWorkspace.h"
#include "host/ReferencedObject.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

using TSpec = TFlowStage_Xilinx_Tool::TSpec;

const TSpec kBuild{"Build", "&Translate Design", "Convert EDIF Files to NGD (Native Generic Database)", "NGDBuild",
                   ".EDF", ".ngd", ".BLD", ".ucf", "DefaultOptions_Xilinx_NGBuild.xml",
                   "DefaultOptions_Xilinx_NGBuild_Vivado.xml"};
const TSpec kMap{"Map", "&Map Design To FPGA", "Map Design To FPGA Primitives", "MAP", ".ngd", ".ncd", "_MAP.MRP", "",
                 "DefaultOptions_Xilinx_MAP.xml", "DefaultOptions_Xilinx_MAP_Vivado.xml"};
const TSpec kPlaceAndRoute{"Place & Route", "&Place and Route", "Place & Route", "PAR", ".ncd", ".ncd", ".PAR,",
                           ".PCF", "DefaultOptions_Xilinx_PAR.xml", "DefaultOptions_Xilinx_PAR_Vivado.xml"};
const TSpec kTrace{"Timing Analysis", "Timing &Analysis", "Timing Analysis", "trce", ".NCD", ".TWR", ".TWR", ".PCF",
                   "DefaultOptions_Xilinx_Trace.xml", "DefaultOptions_Xilinx_Trace_Vivado.xml"};
const TSpec kBitFile{"Programming File Generation", "&Make Bit File", "Generate RBT file for programming FPGA",
                     "Bitgen", ".NCD", ".RBT", ".BGN", "", "DefaultOptions_Xilinx_Bitgen.xml",
                     "DefaultOptions_Xilinx_Bitgen_Vivado.xml"};
const TSpec kPromFile{"PROM File Generation", "Make PR&OM File", "Generate MCS file for Serial PROM", "PromGen", ".BIT",
                      ".MCS", ".PRM", "", "DefaultOptions_Xilinx_PROM.xml", "DefaultOptions_Xilinx_PROM.xml"};

std::string ToolPath(const char* tool) {
  const TVendorToolManager manager = HostVendorToolManager();
  return manager.Assigned() ? manager.GetToolPath("Xilinx", tool) : std::string();
}

}  // namespace

TFlowStage_Xilinx_Tool::TFlowStage_Xilinx_Tool(const TSpec& spec, IDispatch* driver)
    : TFlowStage_Xilinx_Abstract(spec.InputExt, spec.OutputExt, spec.ReportExts, spec.Name, spec.Caption,
                                 spec.Description, spec.Tool, ToolPath(spec.Tool), driver),
      FSpec(spec) {
  SetConstraintsExtension(spec.ConstraintsExt);
}

std::string TFlowStage_Xilinx_Tool::DefaultOptionsFileName() {
  return IsVivado() ? FSpec.VivadoOptionsFile : FSpec.OptionsFile;
}

std::string TFlowStage_Xilinx_Tool::QuotedText(const std::string& text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text;
  return "\"" + text + "\"";
}

// Translate: its command file is written before every run, in both modes.
TFlowStage_Xilinx_Build::TFlowStage_Xilinx_Build(IDispatch* driver) : TFlowStage_Xilinx_Tool(kBuild, driver) {
  SetCreateScriptFile(true);
}

std::string TFlowStage_Xilinx_Build::ConstraintParameters() {
  const std::string constraints = platform::FindFileIgnoringCase(ConstraintsFile());
  return constraints.empty() ? std::string() : "-uc " + QuotedText(constraints);
}

TFlowStage_Xilinx_Map::TFlowStage_Xilinx_Map(IDispatch* driver) : TFlowStage_Xilinx_Tool(kMap, driver) {}

std::string TFlowStage_Xilinx_Map::OutputFile() {
  if (IsVivado()) return TFlowStage_Xilinx_Tool::OutputFile();
  return BaseWithoutExtension() + "_map.ncd";
}

TFlowStage_Xilinx_PlaceAndRoute::TFlowStage_Xilinx_PlaceAndRoute(IDispatch* driver)
    : TFlowStage_Xilinx_Tool(kPlaceAndRoute, driver) {}

std::string TFlowStage_Xilinx_PlaceAndRoute::InputFile() { return BaseWithoutExtension() + "_map.ncd"; }
std::string TFlowStage_Xilinx_PlaceAndRoute::ConstraintParameters() {
  return QuotedText(BaseWithoutExtension() + "_map.pcf");
}

TFlowStage_Xilinx_Trace::TFlowStage_Xilinx_Trace(IDispatch* driver) : TFlowStage_Xilinx_Tool(kTrace, driver) {}

std::string TFlowStage_Xilinx_Trace::InputFile() { return BaseWithoutExtension() + ".ncd"; }
std::string TFlowStage_Xilinx_Trace::ConstraintParameters() { return QuotedText(BaseWithoutExtension() + "_map.pcf"); }

TFlowStage_Xilinx_GenerateProgrammingFile::TFlowStage_Xilinx_GenerateProgrammingFile(IDispatch* driver)
    : TFlowStage_Xilinx_Tool(kBitFile, driver) {}

std::string TFlowStage_Xilinx_GenerateProgrammingFile::OutputFile() {
  return FOutputFile.empty() ? TFlowStage_Xilinx_Tool::OutputFile() : FOutputFile;
}
std::string TFlowStage_Xilinx_GenerateProgrammingFile::ConstraintParameters() {
  return QuotedText(BaseWithoutExtension() + "_map.pcf");
}

TFlowStage_Xilinx_GeneratePromFile::TFlowStage_Xilinx_GeneratePromFile(IDispatch* driver)
    : TFlowStage_Xilinx_Tool(kPromFile, driver) {}

std::string TFlowStage_Xilinx_GeneratePromFile::InputFile() { return BaseWithoutExtension() + "_cclk.bit"; }

TComPtr<TFlowStage_Xilinx_Tool> MakeXilinxStage(const std::string& name, IDispatch* driver) {
  auto is = [&name](const TSpec& spec) {
    return text::EqualsNoCase(name, spec.Name) || text::EqualsNoCase(name, spec.Tool);
  };
  if (is(kBuild)) return MakeObject<TFlowStage_Xilinx_Build>(driver);
  if (is(kMap)) return MakeObject<TFlowStage_Xilinx_Map>(driver);
  if (is(kPlaceAndRoute)) return MakeObject<TFlowStage_Xilinx_PlaceAndRoute>(driver);
  if (is(kTrace)) return MakeObject<TFlowStage_Xilinx_Trace>(driver);
  if (is(kBitFile)) return MakeObject<TFlowStage_Xilinx_GenerateProgrammingFile>(driver);
  if (is(kPromFile)) return MakeObject<TFlowStage_Xilinx_GeneratePromFile>(driver);
  return {};
}
