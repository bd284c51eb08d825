// The six Xilinx tool stages of the build flow: translate (NGDBuild), map (MAP), place and route
// (PAR), timing analysis (trce), bit file (Bitgen) and PROM file (PromGen). Each fixes its
// names, tool, file extensions, default-option files and the file names its tool works on, and
// adds its own run rules: the translate stage follows the host's synthesizer and refuses
// obsolete families, map and timing analysis post their reports, the bit-file stage makes a
// second bit file that starts from the configuration clock, and the PROM stage runs only when its
// options ask for a PROM.
#pragma once

#include <memory>
#include <string>

#include "flow/FlowStage_Xilinx_Abstract.h"

// A Xilinx stage as the table of the build flow gives it.
class TFlowStage_Xilinx_Tool : public TFlowStage_Xilinx_Abstract {
 public:
  struct TSpec {
    const char* Name;
    const char* Caption;
    const char* Description;
    const char* Tool;
    const char* InputExt;
    const char* OutputExt;
    const char* ReportExts;
    const char* ConstraintsExt;
    const char* OptionsFile;         // classic tools
    const char* VivadoOptionsFile;   // Vivado mode
  };

  TFlowStage_Xilinx_Tool(const TSpec& spec, IDispatch* driver);
  std::string DefaultOptionsFileName() override;

 protected:
  // The base path without its extension.
  std::string BaseWithoutExtension() { return BaseWithExtension(""); }
  // `text` in double quotes unless it already is; an empty text gives two double quotes.
  static std::string QuotedText(const std::string& text);
  // The option of that name has the value "True" (without regard to case).
  bool OptionIsTrue(const std::string& name) const;

 private:
  const TSpec& FSpec;
};

class TFlowStage_Xilinx_Build : public TFlowStage_Xilinx_Tool {
 public:
  explicit TFlowStage_Xilinx_Build(IDispatch* driver);
  std::string ConstraintParameters() override;
  void ProjectChanged(const std::string& path) override;
  void ReloadOptions() override;
  TFlowRunResult DoRun(TComPtr<IDispatch> runner) override;
  void AddVivadoScript(std::vector<std::string>& lines, bool replaceMacros) override;

  // The host synthesizer's name for the stage's project ("" without project or synthesizer).
  std::string SynthesizerName();
  // The netlist extension the host's synthesizer writes for the project and the family of the
  // runner's device (or the driver's); "" without project.
  std::string NetlistExtension(const TComPtr<IDispatch>& runner);
  void UpdateInputExtension(const TComPtr<IDispatch>& runner);
  // False (after posting why) when the tools no longer support the driver's family.
  bool ObsolescenceCheckPasses();

 private:
  void AddReadCommands(std::vector<std::string>& lines);
};

class TFlowStage_Xilinx_Map : public TFlowStage_Xilinx_Tool {
 public:
  explicit TFlowStage_Xilinx_Map(IDispatch* driver);
  std::string OutputFile() override;
  TFlowRunResult DoRun(TComPtr<IDispatch> runner) override;
};

class TFlowStage_Xilinx_PlaceAndRoute : public TFlowStage_Xilinx_Tool {
 public:
  explicit TFlowStage_Xilinx_PlaceAndRoute(IDispatch* driver);
  std::string InputFile() override;
  std::string ConstraintParameters() override;
};

class TFlowStage_Xilinx_Trace : public TFlowStage_Xilinx_Tool {
 public:
  explicit TFlowStage_Xilinx_Trace(IDispatch* driver);
  std::string InputFile() override;
  std::string ConstraintParameters() override;
  bool CanRun() override;
  void ProjectChanged(const std::string& path) override;
  TFlowRunResult DoRun(TComPtr<IDispatch> runner) override;
};

class TFlowStage_Xilinx_GenerateProgrammingFile : public TFlowStage_Xilinx_Tool {
 public:
  explicit TFlowStage_Xilinx_GenerateProgrammingFile(IDispatch* driver);
  std::string OutputFile() override;
  std::string ConstraintParameters() override;
  TFlowRunResult DoRun(TComPtr<IDispatch> runner) override;

 protected:
  std::string FOutputFile;  // set only during a run
};

class TFlowStage_Xilinx_GeneratePromFile : public TFlowStage_Xilinx_Tool {
 public:
  explicit TFlowStage_Xilinx_GeneratePromFile(IDispatch* driver);
  std::string InputFile() override;
  std::string OutputFile() override;
  bool CanRun() override;
  bool UpdateFlowState() override;
  void ProjectChanged(const std::string& path) override;
  TFlowRunResult DoRun(TComPtr<IDispatch> runner) override;

 private:
  // Both PROM options exist and a PROM is asked for (a target other than "none", or a size the
  // project stores).
  bool PromAskedFor() const;
};

// The stage whose name or tool name is `name` (without regard to case), for `driver`; none for
// any other name.
TComPtr<TFlowStage_Xilinx_Tool> MakeXilinxStage(const std::string& name, IDispatch* driver);
