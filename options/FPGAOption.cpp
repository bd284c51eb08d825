/*
 * Implements the typed option classes: the value each reports, the texts each gives for the
 * command file and the command line, value checks and copying. The abstract class holds a stored
 * value and an editor working value. RawValue picks between the two, and GetValue passes the
 * result through, except that booleans map it to their display texts. GetValueFor builds an
 * option's text from its Scripts or Commands pieces or, when it has none, from its flag.
 * Subclasses change only the flag text, the value check and what Replicate and CopyTo carry.
 */
#include "options/FPGAOption.h"

#include <algorithm>

#include "options/OptionText.h"
#include "platform/Text.h"

const char* OptionKindName(TFPGAOptionKind kind) {
  switch (kind) {
    case eFPGAOption_String:
      return "String";
    case eFPGAOption_Integer:
      return "Integer";
    case eFPGAOption_Boolean:
      return "Boolean";
    case eFPGAOption_Enum:
      return "Enum";
    case eFPGAOption_Real:
      return "Real";
  }
  // Reached only for a value outside the enumerators, which then reads as String.
  return "String";
}

// ---- TFPGAOption_Abstract ----

TFPGAOption_Abstract::TFPGAOption_Abstract(std::string section, std::string name, std::string flag, std::string value)
    : DefaultValue(value), Section(std::move(section)), Name(std::move(name)), Flag(std::move(flag)),
      FValue(std::move(value)) {}

std::string TFPGAOption_Abstract::RawValue() const {
  // An active working value marked unspecified reads as GetDefaultValue, not as the stored value.
  if (!TemporaryActive) return FValue;
  if (TemporaryUnspecified) return GetDefaultValue();
  return TemporaryValue;
}

std::string TFPGAOption_Abstract::GetValue() const { return RawValue(); }

void TFPGAOption_Abstract::SetValue(std::string value) {
  // While a working value is active, a set writes both values and marks the working one specified,
  // so IsSpecified becomes true.
  if (TemporaryActive) {
    TemporaryUnspecified = false;
    TemporaryValue = value;
  }
  FValue = std::move(value);
}

// Returns null at this level; each concrete subclass returns a new option of its own class built
// from its current value.
std::unique_ptr<TFPGAOption_Abstract> TFPGAOption_Abstract::Replicate() const { return nullptr; }

// Copies every shared field except Scripts, Commands, WasLoaded and the two temporary flags, which
// the target keeps.
void TFPGAOption_Abstract::CopyTo(TFPGAOption_Abstract& target) const {
  target.ValidFamilies = ValidFamilies;
  target.ValidBaseDevices = ValidBaseDevices;
  target.ValidPackages = ValidPackages;
  target.ValidSpeedGrades = ValidSpeedGrades;
  target.ValidTools = ValidTools;
  target.Section = Section;
  target.Name = Name;
  target.Flag = Flag;
  target.Kind = Kind;
  target.DefaultValue = DefaultValue;
  target.TemporaryValue = TemporaryValue;
  target.FValue = FValue;
  target.Position = Position;
  target.ToolTip = ToolTip;
  target.Advanced = Advanced;
  target.ValueOnly = ValueOnly;
  target.Enabled = Enabled;
  target.Data = Data;
  target.SourceSection = SourceSection;
  target.Conditions = Conditions;
}

bool TFPGAOption_Abstract::CheckValue(std::string_view) const { return true; }

std::string TFPGAOption_Abstract::Parameters() const { return Name + "=" + GetValue(); }

bool TFPGAOption_Abstract::IsSpecified() const {
  // With no active working value, only a value loaded from the project counts; with one, only a
  // working value not marked unspecified counts.
  return (!TemporaryActive && WasLoaded) || (TemporaryActive && !TemporaryUnspecified);
}

namespace {

bool AnyDefault(const std::vector<TFPGAScript>& pieces) {
  return std::any_of(pieces.begin(), pieces.end(), [](const TFPGAScript& piece) { return piece.Default; });
}

// The text of the pieces of one side for `value`.
std::string PiecesText(const std::vector<TFPGAScript>& pieces, const std::string& value, bool specified) {
  // Unspecified: only default pieces count, and the last one wins. Specified: pieces whose id
  // equals the value (without case) and non-default pieces with no id are joined in order, and a
  // default piece with no id is used only while nothing has matched yet. Pieces {"" "-a ", "yes"
  // "-b", default "" "-c"} give "-a -b" for the value "Yes".
  std::string text;
  for (const TFPGAScript& piece : pieces) {
    if (!specified) {
      if (piece.Default) text = piece.Value;
    } else if (text::EqualsNoCase(piece.Id, value) || (piece.Id.empty() && !piece.Default)) {
      text += piece.Value;
    } else if (text.empty() && piece.Default && piece.Id.empty()) {
      text = piece.Value;
    }
  }
  return text;
}

}  // namespace

bool TFPGAOption_Abstract::HasDefaultScript() const { return AnyDefault(Scripts); }
bool TFPGAOption_Abstract::HasDefaultCommand() const { return AnyDefault(Commands); }

std::string TFPGAOption_Abstract::GetValueFor(bool isCmd) const {
  const std::string value = GetValue();
  // An empty value gives no text on either side, whatever pieces or flag there are.
  if (value.empty()) return {};
  const bool specified = IsSpecified();
  // An option with pieces for one side only gives nothing on the other.
  if (isCmd || !Scripts.empty() || !Commands.empty()) return PiecesText(isCmd ? Commands : Scripts, value, specified);
  return FlagText(value, specified);
}

std::string TFPGAOption_Abstract::FlagText(std::string_view value, bool specified) const {
  if (!specified) return {};
  // Flag "g" and value "5" give "-g 5"; an unspecified value gives nothing.
  return "-" + Flag + " " + std::string(value);
}

// ---- TFPGAOption_Boolean ----

TFPGAOption_Boolean::TFPGAOption_Boolean(std::string section, std::string name, std::string flag, std::string value)
    : TFPGAOption_Abstract(std::move(section), std::move(name), std::move(flag), std::move(value)) {
  Kind = eFPGAOption_Boolean;
}

// The reported value is stored back as it is (the project keeps what GetValue gives, and the
// editor shows it), so the true display text reads as true too: "Yes" stays "Yes".
std::string TFPGAOption_Boolean::GetValue() const {
  std::string raw = RawValue();
  // With fewer than two display texts the raw value is reported unchanged; with {"No", "Yes"}, a
  // raw "true" or "yes" reports "Yes" and anything else reports "No".
  if (BooleanValues.size() < 2) return raw;
  const bool on = text::EqualsNoCase(raw, "True") || text::EqualsNoCase(raw, BooleanValues[1]);
  return on ? BooleanValues[1] : BooleanValues[0];
}

bool TFPGAOption_Boolean::IsTrue() const {
  if (BooleanValues.size() < 2) return text::EqualsNoCase(GetValue(), "True");
  return text::EqualsNoCase(GetValue(), BooleanValues[1]);
}

std::unique_ptr<TFPGAOption_Abstract> TFPGAOption_Boolean::Replicate() const {
  return std::make_unique<TFPGAOption_Boolean>(Section, Name, Flag, GetValue());
}

void TFPGAOption_Boolean::CopyTo(TFPGAOption_Abstract& target) const {
  TFPGAOption_Abstract::CopyTo(target);
  // The display texts are copied only when the target is itself a boolean; other targets get the
  // shared fields alone.
  if (auto* boolean = dynamic_cast<TFPGAOption_Boolean*>(&target)) boolean->BooleanValues = BooleanValues;
}

bool TFPGAOption_Boolean::CheckValue(std::string_view text) const {
  // Accepts only TRUE or FALSE, without case, whatever display texts are set.
  return text::EqualsNoCase(text, "TRUE") || text::EqualsNoCase(text, "FALSE");
}

std::string TFPGAOption_Boolean::GetValues() const { return option_text::JoinCommaText(BooleanValues); }

std::string TFPGAOption_Boolean::FlagText(std::string_view, bool specified) const {
  if (Flag.empty()) return {};
  // An unspecified boolean follows its default, and only a default of "True" (any case) turns on
  // the bare flag.
  const bool on = specified ? IsTrue() : text::EqualsNoCase(DefaultValue, "True");
  return on ? "-" + Flag : std::string();
}

// ---- TFPGAOption_String and TFPGAOption_Enum ----

TFPGAOption_String::TFPGAOption_String(std::string section, std::string name, std::string flag, std::string value)
    : TFPGAOption_Abstract(std::move(section), std::move(name), std::move(flag), std::move(value)) {
  Kind = eFPGAOption_String;
}

std::unique_ptr<TFPGAOption_Abstract> TFPGAOption_String::Replicate() const {
  return std::make_unique<TFPGAOption_String>(Section, Name, Flag, GetValue());
}

TFPGAOption_Enum::TFPGAOption_Enum(std::string section, std::string name, std::string flag, std::string value)
    : TFPGAOption_String(std::move(section), std::move(name), std::move(flag), std::move(value)) {
  Kind = eFPGAOption_Enum;
}

std::unique_ptr<TFPGAOption_Abstract> TFPGAOption_Enum::Replicate() const {
  return std::make_unique<TFPGAOption_Enum>(Section, Name, Flag, GetValue());
}

void TFPGAOption_Enum::CopyTo(TFPGAOption_Abstract& target) const {
  TFPGAOption_Abstract::CopyTo(target);
  if (auto* enumeration = dynamic_cast<TFPGAOption_Enum*>(&target)) enumeration->DisplayValues = DisplayValues;
}

bool TFPGAOption_Enum::CheckValue(std::string_view text) const {
  // With no display values, every text is rejected.
  return std::any_of(DisplayValues.begin(), DisplayValues.end(),
                     [&](const std::string& value) { return text::EqualsNoCase(value, text); });
}

std::string TFPGAOption_Enum::GetValues() const { return option_text::JoinCommaText(DisplayValues); }

// ---- numbers ----

void TFPGAOption_AbstractNumber::CopyTo(TFPGAOption_Abstract& target) const {
  TFPGAOption_Abstract::CopyTo(target);
  if (auto* number = dynamic_cast<TFPGAOption_AbstractNumber*>(&target)) {
    number->MinValue = MinValue;
    number->MaxValue = MaxValue;
  }
}

TFPGAOption_Integer::TFPGAOption_Integer(std::string section, std::string name, std::string flag, std::string value)
    : TFPGAOption_AbstractNumber(std::move(section), std::move(name), std::move(flag), std::move(value)) {
  Kind = eFPGAOption_Integer;
}

std::unique_ptr<TFPGAOption_Abstract> TFPGAOption_Integer::Replicate() const {
  return std::make_unique<TFPGAOption_Integer>(Section, Name, Flag, GetValue());
}

bool TFPGAOption_Integer::CheckValue(std::string_view text) const { return text::ParseInt(text).has_value(); }

TFPGAOption_Real::TFPGAOption_Real(std::string section, std::string name, std::string flag, std::string value)
    : TFPGAOption_AbstractNumber(std::move(section), std::move(name), std::move(flag), std::move(value)) {
  Kind = eFPGAOption_Real;
}

std::unique_ptr<TFPGAOption_Abstract> TFPGAOption_Real::Replicate() const {
  return std::make_unique<TFPGAOption_Real>(Section, Name, Flag, GetValue());
}

bool TFPGAOption_Real::CheckValue(std::string_view text) const {
  // An empty text is accepted here, unlike for integers.
  return text.empty() || text::ParseDouble(text).has_value();
}
