/*
 * Builds an option set from a default-option XML document that the constructor parses once.
 * FillInto walks the root element's children. Each option element under a section is read child by
 * child into a TOptionDescription, made into a typed option by its kind, and then given its
 * validity lists, conditions, pieces and flags. Top-level script and command elements set head and
 * tail texts, and comment and command_filename set single texts. Conditional defaults depend on
 * the device and tool passed to FillInto, so one document can fill different sets.
 */
#include "options/DefaultOptionsReader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/QuillError.h"
#include "options/FPGAOptions.h"
#include "options/OptionApplicability.h"
#include "options/OptionText.h"
#include "platform/Text.h"

namespace {

// Ordered exactly as TOptionToken: OptionToken casts the matching index to the enum, so adding or
// moving a word here must change the enum the same way.
constexpr std::array<const char*, 21> kTokenWords = {
    "unknown",          "kind",           "advanced",       "valueonly",       "flag",          "default_value",
    "defaults",         "min_value",      "max_value",      "values",          "device_family", "device_base_name",
    "device_package",   "device_speedgrade", "tool_version", "tooltip",        "option_if",     "script",
    "script_default",   "command",        "command_default",
};

bool NameIs(const pugi::xml_node& node, std::string_view name) { return text::EqualsNoCase(node.name(), name); }

// Returns the value of the first attribute whose name matches without case, or an empty string
// when none does.
std::string Attribute(const pugi::xml_node& node, std::string_view name) {
  for (const pugi::xml_attribute& attribute : node.attributes())
    if (text::EqualsNoCase(attribute.name(), name)) return attribute.value();
  return {};
}

// The text of an element: its text and CDATA children, in order.
std::string Text(const pugi::xml_node& node) {
  // Only direct children count, so the text of nested elements is left out: <a>x<b>y</b>z</a>
  // gives "xz".
  std::string text;
  for (const pugi::xml_node& child : node.children())
    if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
  return text;
}

bool HasElementChildren(const pugi::xml_node& node) {
  for (const pugi::xml_node& child : node.children())
    if (child.type() == pugi::node_element) return true;
  return false;
}

// One entry per non-blank line, trimmed.
std::vector<std::string> LineList(std::string_view text) {
  std::vector<std::string> entries;
  for (const std::string& line : option_text::SplitLines(text)) {
    const std::string_view entry = text::Trim(line);
    if (!entry.empty()) entries.emplace_back(entry);
  }
  return entries;
}

std::size_t LineOfOffset(const std::string& content, std::ptrdiff_t offset) {
  const auto end = content.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(content.size()));
  return 1 + static_cast<std::size_t>(std::count(content.begin(), end, '\n'));
}

// What an `option` element says, collected child by child before the option is made.
struct TOptionDescription {
  std::string Kind;
  bool HasKind = false;
  bool Advanced = false;
  bool ValueOnly = false;
  std::string Flag;
  std::string Default;
  std::string MinValue = "0";
  std::string MaxValue = "0";
  std::string Values;
  std::string Families, BaseDevices, Packages, SpeedGrades, Tools;
  std::string ToolTip;
  std::vector<std::string> Conditions;
  std::vector<TFPGAScript> Scripts;
  std::vector<TFPGAScript> Commands;
};

// The default of a `default_value` element: its text, or the first of its candidate entries
// whose family and tool lists hold. Candidate value and lists carry over from entry to entry.
std::string ConditionalDefault(const pugi::xml_node& element, const std::string& fallback,
                               const TDeviceIdentity& device, const std::string& tool) {
  // A default_value holding only text returns that text and ignores fallback.
  if (!HasElementChildren(element)) return Text(element);
  std::string candidate;
  TFPGAOption_String probe({}, {}, {}, {});  // carries the two lists for the applicability rule
  // Each element child is one entry: its default_value sets the candidate, and its device_family
  // and tool_version set the lists, one name per line, while other parts are ignored. So an entry
  // with only a family list is tested with the value of an earlier entry.
  for (const pugi::xml_node& entry : element.children()) {
    if (entry.type() != pugi::node_element) continue;
    for (const pugi::xml_node& part : entry.children()) {
      if (part.type() != pugi::node_element) continue;
      switch (OptionToken(part.name())) {
        case TOptionToken::DefaultValue:
          candidate = Text(part);
          break;
        case TOptionToken::DeviceFamily:
          probe.ValidFamilies = LineList(Text(part));
          break;
        case TOptionToken::ToolVersion:
          probe.ValidTools = LineList(Text(part));
          break;
        default:
          break;
      }
    }
    if (option_rules::Applies(probe, device, tool)) return candidate;
  }
  // No entry applied, so the default read earlier for this option is kept.
  return fallback;
}

TOptionDescription ReadOption(const pugi::xml_node& element, const TDeviceIdentity& device, const std::string& tool) {
  TOptionDescription d;
  // Children are read in order: a repeated single-valued child overwrites the earlier one, while
  // option_if texts and script and command pieces build up in document order.
  for (const pugi::xml_node& child : element.children()) {
    if (child.type() != pugi::node_element) continue;
    switch (OptionToken(child.name())) {
      case TOptionToken::Kind:
        d.Kind = Text(child);
        d.HasKind = true;
        break;
      case TOptionToken::Advanced:
        d.Advanced = true;
        break;
      case TOptionToken::ValueOnly:
        d.ValueOnly = true;
        break;
      case TOptionToken::Flag:
        d.Flag = Text(child);
        break;
      case TOptionToken::DefaultValue:
      case TOptionToken::Defaults:
        // The current default is passed as the fallback, so a conditional default that matches
        // nothing keeps a default read from an earlier child.
        d.Default = ConditionalDefault(child, d.Default, device, tool);
        break;
      case TOptionToken::MinValue:
        d.MinValue = Text(child);
        break;
      case TOptionToken::MaxValue:
        d.MaxValue = Text(child);
        break;
      case TOptionToken::Values:
        d.Values = Text(child);
        break;
      case TOptionToken::DeviceFamily:
        d.Families = Text(child);
        break;
      case TOptionToken::DeviceBaseName:
        d.BaseDevices = Text(child);
        break;
      case TOptionToken::DevicePackage:
        d.Packages = Text(child);
        break;
      case TOptionToken::DeviceSpeedGrade:
        d.SpeedGrades = Text(child);
        break;
      case TOptionToken::ToolVersion:
        d.Tools = Text(child);
        break;
      case TOptionToken::ToolTip:
        d.ToolTip = Text(child);
        break;
      case TOptionToken::OptionIf:
        d.Conditions.push_back(Text(child));
        break;
      case TOptionToken::Script:
      case TOptionToken::ScriptDefault:
        // The _default element forms make default pieces; the piece id comes from the id attribute
        // and is empty when there is none.
        d.Scripts.emplace_back(Attribute(child, "id"), Text(child),
                               OptionToken(child.name()) == TOptionToken::ScriptDefault);
        break;
      case TOptionToken::Command:
      case TOptionToken::CommandDefault:
        d.Commands.emplace_back(Attribute(child, "id"), Text(child),
                                OptionToken(child.name()) == TOptionToken::CommandDefault);
        break;
      case TOptionToken::Unknown:
        break;
    }
  }
  return d;
}

TFPGAOption_Abstract* AddDescribedOption(TFPGAOptions& options, const std::string& section, const std::string& name,
                                         const TOptionDescription& d) {
  // An option with no kind element becomes a boolean; the string form takes neither values nor
  // bounds.
  if (!d.HasKind) return options.AddBooleanOption(section, name, d.Flag, d.Default, d.Values);
  if (text::EqualsNoCase(d.Kind, "boolean")) return options.AddBooleanOption(section, name, d.Flag, d.Default, d.Values);
  if (text::EqualsNoCase(d.Kind, "enum")) return options.AddEnumOption(section, name, d.Flag, d.Default, d.Values);
  if (text::EqualsNoCase(d.Kind, "integer"))
    return options.AddIntegerOption(section, name, d.Flag, d.Default, d.MinValue, d.MaxValue);
  if (text::EqualsNoCase(d.Kind, "real"))
    return options.AddRealOption(section, name, d.Flag, d.Default, d.MinValue, d.MaxValue);
  return options.AddStringOption(section, name, d.Flag, d.Default);  // "string" and any unknown kind
}

void AddOptionElement(TFPGAOptions& options, const std::string& section, const pugi::xml_node& element,
                      const TDeviceIdentity& device, const std::string& tool) {
  const TOptionDescription d = ReadOption(element, device, tool);
  TFPGAOption_Abstract* option = AddDescribedOption(options, section, Attribute(element, "id"), d);
  // These lists are comma-separated texts, unlike the one-per-line lists of conditional defaults.
  option->ValidFamilies = option_text::SplitCommaText(d.Families);
  option->ValidBaseDevices = option_text::SplitCommaText(d.BaseDevices);
  option->ValidPackages = option_text::SplitCommaText(d.Packages);
  option->ValidSpeedGrades = option_text::SplitCommaText(d.SpeedGrades);
  option->ValidTools = option_text::SplitCommaText(d.Tools);
  option->Conditions = d.Conditions;
  option->Scripts = d.Scripts;
  option->Commands = d.Commands;
  option->Advanced = d.Advanced;
  option->ValueOnly = d.ValueOnly;
  option->ToolTip = d.ToolTip;
  // The working value starts as the value the option reports once its default is set.
  option->TemporaryValue = option->GetValue();
}

// Stores a head or tail text by the element's `pos`; any other position is ignored.
void StoreHeadOrTail(const pugi::xml_node& element, std::string& head, std::string& tail) {
  const std::string position = Attribute(element, "pos");
  if (text::EqualsNoCase(position, "head")) head = Text(element);
  else if (text::EqualsNoCase(position, "tail")) tail = Text(element);
}

}  // namespace

TOptionToken OptionToken(std::string_view elementName) {
  // The search starts at 1, so the word "unknown" itself maps to Unknown like any name that is not
  // recognised.
  for (std::size_t i = 1; i < kTokenWords.size(); ++i)
    if (text::EqualsNoCase(elementName, kTokenWords[i])) return static_cast<TOptionToken>(i);
  return TOptionToken::Unknown;
}

TDefaultOptionsReader::TDefaultOptionsReader(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EQuillError(path + ": cannot be read");
  // load_buffer copies the bytes, so the document does not depend on content after the constructor
  // returns; content is kept here only for the line lookup on error.
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const pugi::xml_parse_result result = FDocument.load_buffer(content.data(), content.size());
  if (!result)
    throw EQuillError(path + ":" + std::to_string(LineOfOffset(content, result.offset)) + ": " +
                      result.description());
}

void TDefaultOptionsReader::FillInto(TFPGAOptions& options, const TDeviceIdentity& device,
                                     const std::string& tool) const {
  // Top-level elements with other names are skipped, and a later comment, command_filename, or
  // script or command of the same position overwrites the earlier text.
  for (const pugi::xml_node& element : FDocument.document_element().children()) {
    if (element.type() != pugi::node_element) continue;
    if (NameIs(element, "section")) {
      const std::string section = Attribute(element, "id");
      for (const pugi::xml_node& option : element.children())
        if (option.type() == pugi::node_element && NameIs(option, "option"))
          AddOptionElement(options, section, option, device, tool);
    } else if (NameIs(element, "script")) {
      StoreHeadOrTail(element, options.Script_Head, options.Script_Tail);
    } else if (NameIs(element, "command")) {
      StoreHeadOrTail(element, options.Commands_Head, options.Commands_Tail);
    } else if (NameIs(element, "comment")) {
      options.Comment_Identifier = Text(element);
    } else if (NameIs(element, "command_filename")) {
      options.Commands_Filename = Text(element);
    }
  }
}
