// TFlowStage_Xilinx_Abstract: what every Xilinx tool stage shares: the macros of the option
// texts, the tool environment (XILINX, XILINX_DSP, PATH), the choice between the classic tools
// and the batch tool (Vivado mode, where every stage runs the batch program on a Tcl script
// and hands a checkpoint to the next), and three tool messages that are never reported.
#pragma once

#include <string>
#include <vector>

#include "flow/FlowStage_VendorProcess.h"

class TFlowStage_Xilinx_Abstract : public TFlowStage_VendorProcess {
 public:
  using TFlowStage_VendorProcess::TFlowStage_VendorProcess;

  // In Vivado mode a dependency hands over its checkpoint: the input extension follows it.
  void AddDependency(TComPtr<IDispatch> flow) override;
  std::string ReportPath(std::int32_t index) override;
  std::string VendorToolVersion() override;
  bool BuildCommandLines(std::vector<std::string>* cmd, std::vector<std::string>* scr, bool& readOnly,
                         bool replaceMacros) override;
  std::string ExpandMacros(const std::string& text) override;
  bool IsLineIgnored(const std::string& line) override;
  std::uint32_t RunTool() override;

  virtual std::string InputProjectFile();
  virtual void AddVivadoScript(std::vector<std::string>& lines, bool replaceMacros);
  virtual std::string ConstraintParameters() { return {}; }

  // True when the host's tool path for the translate tool is the batch program. Each time it
  // is, the stage's output becomes its own checkpoint and it writes its script file.
  bool IsVivado();
  // The Xilinx part name for the tools, e.g. "xc7a100t-csg324-1" (tool version 10.1 and later).
  std::string XilinxDeviceName();
  // The vendor-tool manager's version number for "Xilinx"; 100000000 without a manager.
  static std::int32_t XilinxVersionNumber();

  // `name` with every character other than "(", ")", digits, letters and "_" replaced by "_".
  static std::string SanitisedName(const std::string& name);

 protected:
  void SetCreateScriptFile(bool create) { FCreateScriptFile = create; }
  bool CreateScriptFile() const { return FCreateScriptFile; }

 private:
  void SetToolEnvironment();
  void WriteScriptFile();
  std::string DriverText(TDispId id);
  std::string ProjectIncludePaths();
  std::string ProjectUserId();
  std::string ProjectName();

  bool FCreateScriptFile = false;
};
