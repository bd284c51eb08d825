// Shared set-up of the stand-in tool tests: the installed programs, a fresh folder holding a
// small EDIF netlist (a 4-bit counter) with its constraints, and a way to run a tool there.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/CounterDesign.h"
#include "support/TempFolder.h"

class TStandInTools : public ::testing::Test {
 protected:
  // The program of `tool` in the stand-in installation.
  static std::string Program(const std::string& tool);
  // Runs `tool` with `args` (every "{}" replaced by the folder, without its final "/").
  std::string Run(const std::string& tool, std::vector<std::string> args, int* exitCode = nullptr) const;
  // Runs `tool` and expects it to succeed.
  std::string RunOk(const std::string& tool, std::vector<std::string> args) const;
  // Runs ngdbuild, map, par and trce over the counter, with the usual switches of the flow.
  void TranslateMapRouteAndTime() const;
  std::string Path(const std::string& name) const { return FFolder.Path() + name; }
  bool Exists(const std::string& name) const;
  std::string ReadText(const std::string& name) const;
  std::string Write(const std::string& name, const std::string& text) const { return FFolder.Write(name, text); }

  testing_support::TTempFolder FFolder;
  std::string FPart = "xc7a100t-csg324-1";

  void SetUp() override;
};


// Sets an environment variable for the life of the object (the programs the test starts
// inherit it) and restores the former value.
class TScopedVariable {
 public:
  TScopedVariable(std::string name, const std::string& value);
  ~TScopedVariable();
  TScopedVariable(const TScopedVariable&) = delete;
  TScopedVariable& operator=(const TScopedVariable&) = delete;

 private:
  std::string FName;
  std::optional<std::string> FFormer;
};
