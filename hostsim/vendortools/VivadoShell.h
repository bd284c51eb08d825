// The batch tool's Tcl shell: a real Tcl interpreter in which the tool's commands are defined
// with their documented switches. Each command checks its arguments and the state of the
// in-memory design it needs (a project with its part and sources, a linked, placed or routed
// design, a checkpoint that exists), prints its messages in the tool's form and raises a Tcl
// error after an "ERROR:" message, which ends the script. Files the commands write are kept
// until the script has run without an error, then written by the run. The commands themselves
// are in VivadoCommands.cpp.
#pragma once

#include <tcl.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/vendortools/EdifNetlist.h"
#include "hostsim/vendortools/ToolSession.h"
#include "hostsim/vendortools/VivadoDesign.h"

namespace vendortools {

class TVivadoShell {
 public:
  explicit TVivadoShell(TToolRun& run);
  ~TVivadoShell();
  TVivadoShell(const TVivadoShell&) = delete;
  TVivadoShell& operator=(const TVivadoShell&) = delete;

  // Runs the script command by command, echoing each as "# command"; false after an error
  // (its "ERROR:" message printed).
  bool Source(const std::string& path);
  // The code the script's "exit" asked for; none when it ran to its end.
  std::optional<int> ExitCode() const { return FExitCode; }

  struct TCall {
    std::vector<std::string> Words;  // the command and its arguments as Tcl passed them
    TToolArguments Arguments;
    std::string Text() const;
  };
  struct TCommandSpec;

 private:
  static int Dispatch(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
  static int Puts(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
  static int Exit(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]);
  int Fail(Tcl_Interp* interp, const std::string& source, int number, const std::string& text);
  void ReportTclError(const std::string& command, const std::string& path, int line);

  TVivadoDesign& Design(const TCall& call);
  TVivadoDesign& DesignAt(const TCall& call, TVivadoDesign::TStage stage, const char* source, int number, const std::string& text);
  void Banner(const TCall& call);
  void Completed(const TCall& call);
  // A file the script writes: kept for the end of the run and for later reads in the script.
  void Write(const std::string& path, std::string content);
  std::optional<std::string> Read(const std::string& path) const;
  bool Exists(const std::string& path) const;
  void OpenCheckpoint(const std::string& path);
  std::vector<std::string> FileList(const TCall& call);
  std::string CheckDirective(const TCall& call, std::initializer_list<std::string_view> allowed);

 public:
  // The commands (each returns the Tcl result).
  std::string CreateProject(const TCall& call);
  std::string ReadEdif(const TCall& call);
  std::string ReadXdc(const TCall& call);
  std::string ReadCheckpoint(const TCall& call);
  std::string OpenCheckpointCommand(const TCall& call);
  std::string LinkDesign(const TCall& call);
  std::string OptDesign(const TCall& call);
  std::string PowerOptDesign(const TCall& call);
  std::string PlaceDesign(const TCall& call);
  std::string PhysOptDesign(const TCall& call);
  std::string RouteDesign(const TCall& call);
  std::string Report(const TCall& call);
  std::string WriteCheckpoint(const TCall& call);
  std::string WriteBitstream(const TCall& call);
  std::string SetProperty(const TCall& call);
  std::string SetParam(const TCall& call);
  std::string CurrentDesign(const TCall& call);
  std::string Version(const TCall& call);

 private:
  TToolRun& FRun;
  Tcl_Interp* FInterp;
  std::vector<std::pair<TVivadoShell*, const TCommandSpec*>> FEntries;  // the commands' client data
  std::string FProjectPart;
  std::vector<TNetlistSummary> FNetlists;
  std::vector<std::string> FXdcFiles;
  std::optional<TVivadoDesign> FDesign;
  std::map<std::string, std::string> FWritten;  // absolute path -> content
  bool FErrorReported = false;
  std::optional<int> FExitCode;
};

}  // namespace vendortools
