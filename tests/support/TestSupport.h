// Helpers shared by the test programs.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "host/Variant.h"
#include "host/contract/DispId.h"
#include "hostsim/PluginModule.h"

namespace testing_support {

std::string BinDir();
std::string SourceDir();
// The shared folder with the vendor files and samples ("" when it is absent).
std::string SharedDir();

// The built plug-in file, loaded once per test program exactly as a host loads it.
TPluginModule& LoadedPlugin();

struct TInvokeResult {
  HRESULT Status;
  TVariant Value;
};

// Calls `id` on `target` with the arguments in declaration order (packed last-first).
TInvokeResult Invoke(IDispatch* target, TDispId id, std::vector<TVariant> args = {});

// A DISPID as quillhost's command line and the chain's journal write it.
inline std::string DispIdText(TDispId id) { return std::to_string(id.Value); }
// One host call as the host event log writes it: "Object.DISPID(arguments)".
inline std::string LoggedCall(const std::string& object, TDispId id, const std::string& arguments = "") {
  return object + "." + DispIdText(id) + "(" + arguments + ")";
}

// Runs a program and returns its standard output; the exit code goes to `exitCode`.
std::string RunProgram(const std::vector<std::string>& argv, int* exitCode = nullptr);

}  // namespace testing_support
