// TFlowStage_VendorProcess: a flow stage that turns one design file into the next by running
// one command-line program of the FPGA vendor. It derives its file names from the flow's base
// path, builds the program's command file and command line from its options, runs the program
// through the console runner, turns every output line into a log line or a message for the
// host, and judges the outcome by the existence of its output file.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "flow/FlowStage_WithDriver.h"
#include "options/FPGAOptions.h"
#include "options/FPGAOptionsStage.h"

class TConsoleAppWrapper;

class TFlowStage_VendorProcess : public TFlowStage_WithDriver, public TFPGAOptionsStage {
 public:
  TFlowStage_VendorProcess(std::string inputExt, std::string outputExt, const std::string& reportExts,
                           std::string name, std::string caption, std::string description,
                           std::string applicationName, std::string applicationPath, IDispatch* driver);
  ~TFlowStage_VendorProcess() override;

  std::string InputDescription() override;
  std::string OutputDescription() override;
  bool ThisStage_OutputExists() override;
  TFlowDateTime ThisStage_DateTimeUpdated() override;
  // The stage rule, and an output older than the stage's input file is out of date too (the
  // design's netlist is no stage's output, so no dependency would tell).
  bool UpdateFlowState() override;
  std::int32_t ReportCount() override { return static_cast<std::int32_t>(FReportExtensions.size()); }
  std::string ReportPath(std::int32_t index) override;
  bool CanEditProperties() override { return Options.GetOptionCount() > 0; }
  // Loads the options from the project, shows the options dialog and, on OK, stores them back.
  void EditProperties() override;
  std::string StageName() override { return TFlowStage_WithDriver::StageName(); }
  std::string VendorToolVersion() override { return TFlowStage_WithDriver::VendorToolVersion(); }
  // The device name of the stage's driver ("" without one).
  std::string DeviceName() override;
  void Stop() override;
  void ProjectChanged(const std::string& path) override;
  TComPtr<IDispatch> GetProject() override;
  TFlowRunResult DoRun(TComPtr<IDispatch> runner) override;
  bool BuildCommandLines(std::vector<std::string>* cmd, std::vector<std::string>* scr, bool& readOnly,
                         bool replaceMacros) override;

  virtual bool IsLineIgnored(const std::string& line);
  virtual void HandleOutputLine(const std::string& line);
  virtual std::string InputFile();
  virtual std::string OutputFile();
  virtual std::string CommandLineParameters();
  virtual std::string ExpandMacros(const std::string& text) { return text; }
  virtual std::string DefaultOptionsFileName() { return {}; }
  virtual std::string ConstraintsFile();
  virtual std::string BuildConstraintsFile();
  virtual void LoadDefaultOptions();
  virtual void ReloadOptions();
  virtual void MergeConstraintFiles();
  virtual std::uint32_t RunTool();
  virtual std::string InputExtension() { return FInputExtension; }
  virtual void SetInputExtension(const std::string& extension) { FInputExtension = extension; }
  virtual std::string OutputExtension() { return FOutputExtension; }
  virtual void SetOutputExtension(const std::string& extension) { FOutputExtension = extension; }

  // The option section of the stage in the project: its name followed by its tool's.
  std::string OptionSection() { return StageName() + ApplicationName; }
  bool ErrorsOccurred() const { return ErrorsOccured; }
  const std::vector<std::string>& LinesToIgnore() const { return FLinesToIgnore; }

  // The program path split from trailing arguments: a blank after the last path separator (not
  // in a path that ends with a double quote) starts arguments that go in front of the
  // parameters.
  static void SplitProgramPath(std::string& program, std::string& parameters);

  std::string ApplicationName;
  std::string ApplicationPath;
  TFPGAOptions Options;

 protected:
  void SetConstraintsExtension(const std::string& extension) { FConstraintsExt = extension; }
  const std::string& ConstraintsExtension() const { return FConstraintsExt; }
  // The base path with its extension replaced.
  std::string BaseWithExtension(const std::string& extension) { return ChangeBaseExtension(extension); }

 private:
  std::string ChangeBaseExtension(const std::string& extension);
  void RenameOutputToBackup();
  void PostOutputLine(const std::string& line);
  // Fills one side: the custom text when there is one, else the option set's lines.
  bool BuildSide(bool isCmd, std::vector<std::string>& lines, bool replaceMacros);

  std::string FInputExtension;
  std::string FOutputExtension;
  std::string FConstraintsExt;
  std::vector<std::string> FReportExtensions;
  std::vector<std::string> FLinesToIgnore;
  TConsoleAppWrapper* ExecWrapper = nullptr;  // only while RunTool runs
  bool ErrorsOccured = false;
};
