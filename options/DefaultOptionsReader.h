// Reads a default-option file (XML) into an option set. Element and attribute names compare
// without case; the children of an `option` element are recognised through the token table.
//
//   <options>
//     <comment>#</comment>
//     <command pos="head">-w</command>
//     <section id="Start-Up">
//       <option id="FPGA Start-Up Clock">
//         <kind>enum</kind><flag>StartUpClk</flag><values>Cclk,UserClk,JtagClk</values>
//         <default_value>JtagClk</default_value>
//         <command_default>-g StartUpClk:$StartUpClk.Value</command_default>
//       </option>
//     </section>
//   </options>
#pragma once

#include <string>
#include <string_view>

#include <pugixml.hpp>

class TFPGAOptions;
struct TDeviceIdentity;

// The words of the token table, in order; index 0 is the unknown word.
enum class TOptionToken {
  Unknown,
  Kind,
  Advanced,
  ValueOnly,
  Flag,
  DefaultValue,
  Defaults,
  MinValue,
  MaxValue,
  Values,
  DeviceFamily,
  DeviceBaseName,
  DevicePackage,
  DeviceSpeedGrade,
  ToolVersion,
  ToolTip,
  OptionIf,
  Script,
  ScriptDefault,
  Command,
  CommandDefault,
};

// The token of an element name (without case).
TOptionToken OptionToken(std::string_view elementName);

class TDefaultOptionsReader {
 public:
  // Parses the file; raises EQuillError with the file, the line and the parser's description
  // when it is not well-formed XML.
  explicit TDefaultOptionsReader(const std::string& path);

  // Adds the file's options and texts to `options` (which the caller has cleared); `device`
  // and `tool` decide the conditional default values.
  void FillInto(TFPGAOptions& options, const TDeviceIdentity& device, const std::string& tool) const;

 private:
  pugi::xml_document FDocument;
};
