// TFPGAOptions: the option set of one vendor-tool stage. It is filled from the stage's
// default-option file, overlaid with the values stored in the project, and turned into the
// lines of the command file (isCmd) or of the command line.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "options/FPGAOption.h"

class THostObject;
struct TDeviceIdentity;

class TFPGAOptions {
 public:
  TFPGAOptions(std::string device, std::string tool);
  virtual ~TFPGAOptions() = default;
  TFPGAOptions(const TFPGAOptions&) = delete;
  TFPGAOptions& operator=(const TFPGAOptions&) = delete;

  // Sets the value of every option named in the parameter string.
  virtual void SetParameters(const std::string& text);
  // "|Name=Value" for every option in order.
  virtual std::string GetParameters() const;
  // Appends the option; it gets the next position number.
  virtual TFPGAOption_Abstract* AddOption(std::unique_ptr<TFPGAOption_Abstract> option);
  virtual void SaveToProject(const THostObject& project, const std::string& section) const;
  virtual void LoadFromProject(const THostObject& project, const std::string& section);
  virtual TFPGAOption_Boolean* AddBooleanOption(const std::string& section, const std::string& name,
                                                const std::string& flag, const std::string& value,
                                                const std::string& values);
  virtual TFPGAOption_String* AddStringOption(const std::string& section, const std::string& name,
                                              const std::string& flag, const std::string& value);
  virtual TFPGAOption_Enum* AddEnumOption(const std::string& section, const std::string& name,
                                          const std::string& flag, const std::string& value,
                                          const std::string& values);
  virtual TFPGAOption_Integer* AddIntegerOption(const std::string& section, const std::string& name,
                                                const std::string& flag, const std::string& value,
                                                const std::string& min, const std::string& max);
  virtual TFPGAOption_Real* AddRealOption(const std::string& section, const std::string& name,
                                          const std::string& flag, const std::string& value, const std::string& min,
                                          const std::string& max);

  // Replaces the set by the options of a default-option file. A missing file changes nothing;
  // a file that is not well-formed XML raises EQuillError naming the file and line and leaves
  // the set as it was.
  void LoadOptions(const std::string& fileName);
  // Frees every option and clears the head, tail, comment, file-name and custom texts.
  void ClearOptions();
  // The lines of one side for a device and tool version; true when any line is left.
  bool GetLines(bool isCmd, std::vector<std::string>& lines, const std::string& device,
                const std::string& tool) const;
  void SetDefaults();
  int GetOptionCount() const { return static_cast<int>(FList.size()); }
  TFPGAOption_Abstract* GetOptionAt(int index) const;
  // The first option of that name (without case), or none.
  TFPGAOption_Abstract* GetOption(const std::string& name) const;
  // The value of the first option with that flag (without case), or "".
  std::string GetValueOfFlag(const std::string& flag) const;

  // Whether `option` applies to the device and tool version (the set's own when left empty).
  bool Applies(const TFPGAOption_Abstract& option, const std::string& device, const std::string& tool) const;

  const std::string& Device() const { return FDevice; }
  const std::string& Tool() const { return FTool; }

  std::string Script_Head;
  std::string Script_Tail;
  std::string Commands_Head;
  std::string Commands_Tail;
  std::string Comment_Identifier;
  std::string Commands_Filename;
  std::string CustomUser_Cmd;
  std::string CustomUser_Scr;
  bool Sorted = true;
  bool AdvancedMode = false;

 private:
  // "$<flag>.Value" and "$<flag>.4Value" replaced, pass after pass, until nothing changes.
  void ReplaceReferences(std::vector<std::string>& lines, bool isCmd, const TDeviceIdentity& device,
                         const std::string& tool) const;
  void RemoveCommentsAndBlankLines(std::vector<std::string>& lines) const;

  std::vector<std::unique_ptr<TFPGAOption_Abstract>> FList;
  int FSortNumber = 1;
  std::string FDevice;
  std::string FTool;
};
