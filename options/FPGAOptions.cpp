/*
 * Keeps an ordered list of owned options for one device and tool, built through the Add helpers or
 * by LoadOptions from a default-option file. Values come in from a parameter string or from
 * project storage and go back out the same ways, and SaveToProject writes only options whose
 * working state is active and specified. GetLines turns the set into text in a fixed order: head
 * text, one line per applying option, tail, expansion of $-references, then removal of comments
 * and blank lines.
 */
#include "options/FPGAOptions.h"

#include "host/HostObject.h"
#include "host/ParameterList.h"
#include "options/DefaultOptionsReader.h"
#include "options/OptionApplicability.h"
#include "options/OptionText.h"
#include "options/ProjectOptionsStorage.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace {

// Caps the expansion passes, so values that refer to each other in a cycle stop after 16 passes
// instead of looping.
constexpr int kMaxReferencePasses = 16;
// Set-wide settings are stored in the same project section as the options, under these keys.
constexpr const char* kAdvancedKey = "AdvancedOptionsEnabled";
constexpr const char* kCustomCmdKey = "CustomOptionsUser_Cmd";
constexpr const char* kCustomScrKey = "CustomOptionsUser_Scr";

}  // namespace

// Device and tool given here are the ones Applies falls back to when its own arguments are empty,
// and the ones LoadOptions fills with.
TFPGAOptions::TFPGAOptions(std::string device, std::string tool) : FDevice(std::move(device)), FTool(std::move(tool)) {}

// ---- building the set ----

TFPGAOption_Abstract* TFPGAOptions::AddOption(std::unique_ptr<TFPGAOption_Abstract> option) {
  // Positions count up from FSortNumber, starting at 1: three adds give 1, 2, 3. With Sorted
  // false, the option keeps whatever Position it came with.
  if (Sorted) option->Position = FSortNumber++;
  FList.push_back(std::move(option));
  // The pointer stays valid as the vector grows, because the vector holds unique_ptrs and the
  // objects do not move. It dies when ClearOptions or LoadOptions frees the set.
  return FList.back().get();
}

TFPGAOption_Boolean* TFPGAOptions::AddBooleanOption(const std::string& section, const std::string& name,
                                                    const std::string& flag, const std::string& value,
                                                    const std::string& values) {
  auto option = std::make_unique<TFPGAOption_Boolean>(section, name, flag, value);
  // `values` is a comma list, split into the boolean's value texts.
  option->BooleanValues = option_text::SplitCommaText(values);
  // The cast holds because AddOption returns the very pointer it was given.
  return static_cast<TFPGAOption_Boolean*>(AddOption(std::move(option)));
}

TFPGAOption_String* TFPGAOptions::AddStringOption(const std::string& section, const std::string& name,
                                                  const std::string& flag, const std::string& value) {
  return static_cast<TFPGAOption_String*>(AddOption(std::make_unique<TFPGAOption_String>(section, name, flag, value)));
}

TFPGAOption_Enum* TFPGAOptions::AddEnumOption(const std::string& section, const std::string& name,
                                              const std::string& flag, const std::string& value,
                                              const std::string& values) {
  auto option = std::make_unique<TFPGAOption_Enum>(section, name, flag, value);
  option->DisplayValues = option_text::SplitCommaText(values);
  return static_cast<TFPGAOption_Enum*>(AddOption(std::move(option)));
}

TFPGAOption_Integer* TFPGAOptions::AddIntegerOption(const std::string& section, const std::string& name,
                                                    const std::string& flag, const std::string& value,
                                                    const std::string& min, const std::string& max) {
  auto option = std::make_unique<TFPGAOption_Integer>(section, name, flag, value);
  // Bounds are kept as text and not parsed here.
  option->MinValue = min;
  option->MaxValue = max;
  return static_cast<TFPGAOption_Integer*>(AddOption(std::move(option)));
}

TFPGAOption_Real* TFPGAOptions::AddRealOption(const std::string& section, const std::string& name,
                                              const std::string& flag, const std::string& value,
                                              const std::string& min, const std::string& max) {
  auto option = std::make_unique<TFPGAOption_Real>(section, name, flag, value);
  option->MinValue = min;
  option->MaxValue = max;
  return static_cast<TFPGAOption_Real*>(AddOption(std::move(option)));
}

void TFPGAOptions::ClearOptions() {
  // FSortNumber is not reset, so positions continue after a reload: after five options, the next
  // option added gets 6.
  FList.clear();
  for (std::string* field : {&Script_Head, &Script_Tail, &Commands_Head, &Commands_Tail, &Comment_Identifier,
                             &Commands_Filename, &CustomUser_Cmd, &CustomUser_Scr})
    field->clear();
}

void TFPGAOptions::LoadOptions(const std::string& fileName) {
  const std::string path = platform::FindFileIgnoringCase(fileName);
  // No file found, even ignoring case, means the set, heads, tails and custom texts all stay as
  // they were.
  if (path.empty()) return;
  const TDefaultOptionsReader reader(path);  // raises before the set is touched
  ClearOptions();
  // Filling uses the set's own device and tool, not the arguments of any later GetLines call.
  reader.FillInto(*this, TDeviceIdentity::Lookup(FDevice), FTool);
}

// ---- access ----

TFPGAOption_Abstract* TFPGAOptions::GetOptionAt(int index) const {
  // An out-of-range index answers null instead of throwing.
  if (index < 0 || index >= GetOptionCount()) return nullptr;
  return FList[static_cast<std::size_t>(index)].get();
}

TFPGAOption_Abstract* TFPGAOptions::GetOption(const std::string& name) const {
  // Linear search; with duplicate names, the first in list order wins.
  for (const auto& option : FList)
    if (text::EqualsNoCase(option->Name, name)) return option.get();
  return nullptr;
}

std::string TFPGAOptions::GetValueOfFlag(const std::string& flag) const {
  for (const auto& option : FList)
    if (text::EqualsNoCase(option->Flag, flag)) return option->GetValue();
  return {};
}

void TFPGAOptions::SetDefaults() {
  // Every option is reset, whether or not it applies to the device.
  for (const auto& option : FList) option->SetValue(option->DefaultValue);
}

std::string TFPGAOptions::GetParameters() const {
  std::string parameters;
  for (const auto& option : FList) {
    // Each entry is preceded by '|', so two options give "|a|b" and an empty set gives "".
    parameters += '|';
    parameters += option->Parameters();
  }
  return parameters;
}

void TFPGAOptions::SetParameters(const std::string& text) {
  TParameterList list;
  list.SetState(text);
  // Options not named in the text keep their values, and names the set lacks are ignored.
  for (const auto& option : FList)
    if (const TParameter* parameter = list.GetState_ParameterByName(option->Name)) option->SetValue(parameter->Value());
}

bool TFPGAOptions::Applies(const TFPGAOption_Abstract& option, const std::string& device,
                           const std::string& tool) const {
  return option_rules::Applies(option, TDeviceIdentity::Lookup(device.empty() ? FDevice : device),
                               tool.empty() ? FTool : tool);
}

// ---- text ----

bool TFPGAOptions::GetLines(bool isCmd, std::vector<std::string>& lines, const std::string& device,
                            const std::string& tool) const {
  // isCmd selects the Commands_ head and tail; otherwise the Script_ ones are used.
  const std::string& head = isCmd ? Commands_Head : Script_Head;
  const std::string& tail = isCmd ? Commands_Tail : Script_Tail;
  // The device is looked up once for the whole set.
  const TDeviceIdentity identity = TDeviceIdentity::Lookup(device);
  lines = option_text::SplitLines(head);
  for (const auto& option : FList) {
    // ValueOnly options give no line of their own, but ReplaceReferences can still substitute
    // their values through $flag references.
    if (option->ValueOnly || !option_rules::Applies(*option, identity, tool)) continue;
    std::string text = option->GetValueFor(isCmd);
    // An option whose text for this side is empty adds no line.
    if (!text.empty()) lines.push_back(std::move(text));
  }
  // The tail is appended to the joined text and everything is split again, so its line breaks are
  // resolved together with the lines before it.
  if (!tail.empty()) lines = option_text::SplitLines(option_text::JoinLines(lines) + tail);
  // Expansion runs before comment removal, so a comment marker inside a substituted value also
  // cuts the line, and lines that expand to blank are dropped.
  ReplaceReferences(lines, isCmd, identity, tool);
  RemoveCommentsAndBlankLines(lines);
  return !lines.empty();
}

void TFPGAOptions::ReplaceReferences(std::vector<std::string>& lines, bool isCmd, const TDeviceIdentity& device,
                                     const std::string& tool) const {
  // A quick scan; without any '$', the list of applying options is never built.
  bool anyReference = false;
  for (const std::string& line : lines) anyReference = anyReference || line.find('$') != std::string::npos;
  if (!anyReference) return;
  // Only applying options are substituted, so a reference to any other flag stays in the text
  // literally.
  std::vector<const TFPGAOption_Abstract*> applying;
  for (const auto& option : FList)
    if (option_rules::Applies(*option, device, tool)) applying.push_back(option.get());
  // Each pass substitutes the options in list order. If A's value is "$B.Value", B's is "5" and B
  // comes before A, then "$A.Value" becomes "$B.Value" in pass 1, "5" in pass 2, and pass 3 finds
  // no change and stops.
  for (int pass = 0; pass < kMaxReferencePasses; ++pass) {
    const std::vector<std::string> before = lines;
    for (const TFPGAOption_Abstract* option : applying) {
      // ".Value" inserts the raw value, and ".4Value" inserts the option's text for this side.
      const std::string valueReference = "$" + option->Flag + ".Value";
      const std::string textReference = "$" + option->Flag + ".4Value";
      for (std::string& line : lines) {
        if (line.find('$') == std::string::npos) continue;
        option_text::ReplaceAllNoCase(line, valueReference, option->GetValue());
        // The search first avoids building the side text when the reference is absent.
        if (text::FindNoCase(line, textReference) != std::string::npos)
          option_text::ReplaceAllNoCase(line, textReference, option->GetValueFor(isCmd));
      }
    }
    bool changed = false;
    // Substitution never adds or removes lines, so indexing `before` is in range. The
    // case-insensitive comparison means a pass that changes only letter case counts as no change.
    for (std::size_t i = 0; i < lines.size() && !changed; ++i) changed = !text::EqualsNoCase(lines[i], before[i]);
    if (!changed) break;
  }
}

void TFPGAOptions::RemoveCommentsAndBlankLines(std::vector<std::string>& lines) const {
  // Walking backwards lets erasing a line leave the indices still to visit unchanged.
  for (std::size_t i = lines.size(); i-- > 0;) {
    std::string_view trimmed = text::Trim(lines[i]);
    bool cut = false;
    // With an empty identifier, only blank lines are removed.
    if (!Comment_Identifier.empty()) {
      // The first occurrence, case-sensitive, cuts the rest of the line: with "#", "run  # note"
      // becomes "run".
      const std::size_t marker = trimmed.find(Comment_Identifier);
      if (marker != std::string_view::npos) {
        trimmed = text::Trim(trimmed.substr(0, marker));
        cut = true;
      }
    }
    // Only cut lines are rewritten (trimmed); untouched lines keep their original spacing.
    if (trimmed.empty()) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    else if (cut) lines[i] = std::string(trimmed);
  }
}

// ---- project storage ----

void TFPGAOptions::LoadFromProject(const THostObject& project, const std::string& section) {
  const TProjectOptionsStorage storage = TProjectOptionsStorage::OfProject(project);
  // Without project storage, values, flags and custom texts stay unchanged.
  if (!storage.Assigned()) return;
  for (const auto& option : FList) {
    // WasLoaded records whether a stored value existed; the frame uses it when it builds rows.
    option->WasLoaded = false;
    std::string stored = storage.Read(section, option->Name);
    // An empty stored value counts as absent, and the option gets its default.
    if (!stored.empty()) {
      option->SetValue(std::move(stored));
      option->WasLoaded = true;
    } else {
      option->SetValue(option->GetDefaultValue());
    }
    // The working value starts equal to the value just set.
    option->TemporaryValue = option->GetValue();
  }
  // Only "True", in any case, turns advanced mode on; a missing key turns it off.
  AdvancedMode = text::EqualsNoCase(storage.Read(section, kAdvancedKey), "True");
  // The custom texts are stored escaped, and Unescape reverses the Escape done on save.
  CustomUser_Cmd = option_text::Unescape(storage.Read(section, kCustomCmdKey));
  CustomUser_Scr = option_text::Unescape(storage.Read(section, kCustomScrKey));
}

void TFPGAOptions::SaveToProject(const THostObject& project, const std::string& section) const {
  const TProjectOptionsStorage storage = TProjectOptionsStorage::OfProject(project);
  if (!storage.Assigned()) return;
  for (const auto& option : FList) {
    // Options not active, or left unspecified, are removed, so the next load gives them their
    // default again.
    if (option->TemporaryActive && !option->TemporaryUnspecified) storage.Write(section, option->Name, option->GetValue());
    else storage.Remove(section, option->Name);
  }
  const std::pair<const char*, std::string> settings[] = {
      {kAdvancedKey, AdvancedMode ? "True" : "False"},
      {kCustomCmdKey, option_text::Escape(CustomUser_Cmd)},
      {kCustomScrKey, option_text::Escape(CustomUser_Scr)},
  };
  // Each setting is removed and written anew, even when its custom text is empty.
  for (const auto& [key, value] : settings) {
    storage.Remove(section, key);
    storage.Write(section, key, value);
  }
}
