// The typed options of a vendor-tool stage: one object per tool switch or script setting, with
// the text pieces it contributes to the command file ("Cmd") and the command line ("Scr").
//
//   TFPGAOption_Abstract -> TFPGAOption_Boolean
//                        -> TFPGAOption_String -> TFPGAOption_Enum
//                        -> TFPGAOption_AbstractNumber -> TFPGAOption_Integer, TFPGAOption_Real
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

enum TFPGAOptionKind {
  eFPGAOption_String = 0,
  eFPGAOption_Integer = 1,
  eFPGAOption_Boolean = 2,
  eFPGAOption_Enum = 3,
  eFPGAOption_Real = 4,
};

// The display name of a kind ("String", "Integer", ...).
const char* OptionKindName(TFPGAOptionKind kind);

// One text piece of an option. A piece whose id equals the option's value (or that has no id)
// is used while the option is specified; default pieces stand in while it is not.
struct TFPGAScript {
  TFPGAScript(std::string id, std::string value, bool isDefault)
      : Default(isDefault), Id(std::move(id)), Value(std::move(value)) {}
  bool Default;
  std::string Id;
  std::string Value;
};

class TFPGAOption_Abstract {
 public:
  TFPGAOption_Abstract(std::string section, std::string name, std::string flag, std::string value);
  virtual ~TFPGAOption_Abstract() = default;
  TFPGAOption_Abstract(const TFPGAOption_Abstract&) = delete;
  TFPGAOption_Abstract& operator=(const TFPGAOption_Abstract&) = delete;

  // The value in force: the stored value, or the editor's working value while that is active.
  virtual std::string GetValue() const;
  // A new option of the same class, section, name and flag whose value and default are this
  // option's current value (none for the abstract level).
  virtual std::unique_ptr<TFPGAOption_Abstract> Replicate() const;
  virtual void CopyTo(TFPGAOption_Abstract& target) const;
  virtual bool CheckValue(std::string_view text) const;
  // "Name=Value".
  virtual std::string Parameters() const;
  virtual std::string GetMinValue() const { return {}; }
  virtual std::string GetMaxValue() const { return {}; }
  virtual std::string GetValues() const { return {}; }
  // The option's own text for the command file (isCmd) or the command line.
  virtual std::string GetValueFor(bool isCmd) const;
  virtual std::string GetDefaultValue() const { return DefaultValue; }

  void SetValue(std::string value);
  void SetDefaultValue(std::string value) { DefaultValue = std::move(value); }
  void InsertTool(std::string tool) { ValidTools.push_back(std::move(tool)); }
  bool HasDefaultScript() const;
  bool HasDefaultCommand() const;
  // The value was given by the project or by the editor rather than taken from the default.
  bool IsSpecified() const;

  std::vector<std::string> ValidFamilies;
  std::vector<std::string> ValidBaseDevices;
  std::vector<std::string> ValidPackages;
  std::vector<std::string> ValidSpeedGrades;
  std::vector<std::string> ValidTools;  // compared without case, by the tool-list rule
  std::string DefaultValue;
  std::string Section;
  std::string Name;
  std::string Flag;
  TFPGAOptionKind Kind = eFPGAOption_String;
  int Position = -1;
  std::string ToolTip;
  bool WasLoaded = false;
  bool Advanced = false;
  bool ValueOnly = false;
  bool Enabled = true;
  void* Data = nullptr;  // the editor row showing the option, if any
  std::string TemporaryValue;
  bool TemporaryActive = false;
  bool TemporaryUnspecified = false;
  std::string SourceSection;
  std::vector<std::string> Conditions;
  std::vector<TFPGAScript> Scripts;   // command-line pieces
  std::vector<TFPGAScript> Commands;  // command-file pieces

 protected:
  // The text a piece-less option gives on the command line.
  virtual std::string FlagText(std::string_view value, bool specified) const;
  // The value as stored or worked on, before a subclass maps it for display.
  std::string RawValue() const;

 private:
  std::string FValue;
};

class TFPGAOption_Boolean : public TFPGAOption_Abstract {
 public:
  TFPGAOption_Boolean(std::string section, std::string name, std::string flag, std::string value);

  // With two display texts, "True" reads as the second and anything else as the first.
  std::string GetValue() const override;
  std::unique_ptr<TFPGAOption_Abstract> Replicate() const override;
  void CopyTo(TFPGAOption_Abstract& target) const override;
  bool CheckValue(std::string_view text) const override;
  std::string GetValues() const override;
  bool IsTrue() const;

  std::vector<std::string> BooleanValues;  // display texts for false and true

 protected:
  std::string FlagText(std::string_view value, bool specified) const override;
};

class TFPGAOption_String : public TFPGAOption_Abstract {
 public:
  TFPGAOption_String(std::string section, std::string name, std::string flag, std::string value);
  std::unique_ptr<TFPGAOption_Abstract> Replicate() const override;
};

class TFPGAOption_Enum : public TFPGAOption_String {
 public:
  TFPGAOption_Enum(std::string section, std::string name, std::string flag, std::string value);
  std::unique_ptr<TFPGAOption_Abstract> Replicate() const override;
  void CopyTo(TFPGAOption_Abstract& target) const override;
  bool CheckValue(std::string_view text) const override;
  std::string GetValues() const override;

  std::vector<std::string> DisplayValues;  // allowed values, compared without case
};

class TFPGAOption_AbstractNumber : public TFPGAOption_Abstract {
 public:
  using TFPGAOption_Abstract::TFPGAOption_Abstract;
  void CopyTo(TFPGAOption_Abstract& target) const override;
  std::string GetMinValue() const override { return MinValue; }
  std::string GetMaxValue() const override { return MaxValue; }

  std::string MinValue = "0";
  std::string MaxValue = "0";
};

class TFPGAOption_Integer : public TFPGAOption_AbstractNumber {
 public:
  TFPGAOption_Integer(std::string section, std::string name, std::string flag, std::string value);
  std::unique_ptr<TFPGAOption_Abstract> Replicate() const override;
  bool CheckValue(std::string_view text) const override;
};

class TFPGAOption_Real : public TFPGAOption_AbstractNumber {
 public:
  TFPGAOption_Real(std::string section, std::string name, std::string flag, std::string value);
  std::unique_ptr<TFPGAOption_Abstract> Replicate() const override;
  bool CheckValue(std::string_view text) const override;
};
