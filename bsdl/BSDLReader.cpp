/*
 * Reads a BSDL entity description into a TBSDLDescription in two passes. First, TParser walks the
 * entity's tokens and stores in its fields the ports, PIN_MAP_STRING constants, string-valued
 * attributes and the ports named by TAP attributes. Then Convert splits those stored strings with
 * the TConcatString and TPiece helpers and fills the result. It does so in a fixed order: pin map,
 * differential ports, opcodes, register access, boundary register, scan pins, TAP pins. Cells find
 * their pins through the mapped ports, and scan pins gather their cells from the converted
 * register. Errors are EBSDLError carrying the source line; ReadBSDL adds the file name.
 */
#include "bsdl/BSDLReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "platform/Text.h"

namespace {

// A string built from literals joined with '&'; remembers which line each piece came from.
struct TConcatString {
  // Holds the literals joined with no separator; piece offsets and TPiece offsets both index into
  // this text.
  std::string Text;
  std::vector<std::pair<std::size_t, int>> Pieces;  // start offset, line; offsets ascending
  int LineAt(std::size_t offset) const {
    if (Pieces.empty()) return 0;
    // The last piece starting at or before `offset` (an empty piece shares its start with the next).
    const auto after = std::upper_bound(Pieces.begin(), Pieces.end(), offset,
                                        [](std::size_t at, const auto& piece) { return at < piece.first; });
    return after == Pieces.begin() ? Pieces.front().second : std::prev(after)->second;
  }
};

// A part of a string with its offset, so that errors inside it can name their line.
struct TPiece {
  // A view into a TConcatString's Text (or a copy of it) that is only valid while that string
  // lives.
  std::string_view Text;
  // The position of Text's first character within the owning TConcatString, which is what LineAt
  // needs.
  std::size_t Offset = 0;
};

// The blanks text::IsSpace names: the control characters and the space.
bool IsBlank(char c) { return c > 0 && c <= ' '; }

// Trimming advances Offset by the number of leading blanks removed, so line lookups on the trimmed
// piece still land on the right piece.
TPiece TrimPiece(TPiece p) {
  std::size_t b = 0, e = p.Text.size();
  while (b < e && IsBlank(p.Text[b])) ++b;
  while (e > b && IsBlank(p.Text[e - 1])) --e;
  return {p.Text.substr(b, e - b), p.Offset + b};
}

// Splits at `separator` outside parentheses; empty pieces (after a trailing comma) are dropped.
std::vector<TPiece> SplitTopLevel(TPiece whole, char separator, const TConcatString& owner) {
  // Depth counts parentheses, so "A (1, 2), B" splits into "A (1, 2)" and "B". Every piece is
  // trimmed and keeps an absolute offset within owner's text.
  const std::string_view text = whole.Text;
  std::vector<TPiece> pieces;
  std::size_t depth = 0;
  std::size_t outermostOpen = 0;  // offset of the '(' that left depth 0 last
  std::size_t start = 0;
  // Takes the text from start to end, trims it, keeps it only if it is not empty, and moves start
  // past the separator.
  const auto endPiece = [&](std::size_t end) {
    const TPiece piece = TrimPiece({text.substr(start, end - start), whole.Offset + start});
    if (!piece.Text.empty()) pieces.push_back(piece);
    start = end + 1;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == separator) {
      if (depth == 0) endPiece(i);
    } else if (c == '(') {
      if (depth++ == 0) outermostOpen = i;
    } else if (c == ')') {
      // A ')' at depth 0 has no matching opener; the error names the line of that ')'.
      if (depth == 0) throw EBSDLError(owner.LineAt(whole.Offset + i), "unbalanced ')'");
      --depth;
    }
  }
  // For an unclosed '(' the error names the line of the outermost opening parenthesis that was
  // never closed.
  if (depth != 0) throw EBSDLError(owner.LineAt(whole.Offset + outermostOpen), "unbalanced '('");
  // The text after the last separator becomes the final piece; for "a," it is empty and is
  // dropped.
  endPiece(text.size());
  return pieces;
}

// "NAME (inner)" into NAME and inner; the whole piece must end with the closing parenthesis.
bool SplitCall(TPiece piece, TPiece& name, TPiece& inner) {
  // The first '(' is used, so "X (A (B))" splits into "X" and "A (B)".
  const std::size_t open = piece.Text.find('(');
  // This also rejects "A (1) B", because its last character is not ')'.
  if (open == std::string_view::npos || piece.Text.back() != ')') return false;
  name = TrimPiece({piece.Text.substr(0, open), piece.Offset});
  // Subtracting 2 drops both parentheses: for "N(ab)", open is 1 and size is 5, so inner is the 2
  // characters "ab".
  inner = TrimPiece({piece.Text.substr(open + 1, piece.Text.size() - open - 2), piece.Offset + open + 1});
  return true;
}

// Decimal digits only, at most 2^31 - 1 ("out of range" numbers saturate there).
std::optional<std::int32_t> ParseNatural(std::string_view s) {
  // Any 12-digit value fits in int64 without overflow; larger texts are refused. Values above
  // 2147483647 clamp, so "9999999999" gives 2147483647.
  if (s.empty() || s.size() > 12) return std::nullopt;
  std::int64_t value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(value, 0x7FFFFFFF));
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// A name must start with a letter. IsPinName below also allows a leading digit, as in "12" or
// "3A".
bool IsName(std::string_view s) { return !s.empty() && IsLetter(s[0]) && std::all_of(s.begin(), s.end(), IsNameChar); }

bool IsPinName(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsNameChar); }

enum class TPortMode { In, Out, InOut, Buffer, Linkage };

struct TPort {
  std::string Name;
  TPortMode Mode = TPortMode::In;
  bool IsVector = false;
  std::int64_t Left = 0, Right = 0;  // bit_vector (Left to/downto Right)
  int Line = 0;
  std::vector<std::string> Pins;  // from the pin map, one per element
  int MapLine = 0;
  // "to" and "downto" both give |Left - Right| + 1, so (7 downto 0) has a width of 8.
  std::size_t Width() const {
    return IsVector ? static_cast<std::size_t>((Left <= Right ? Right - Left : Left - Right) + 1) : 1;
  }
  // Position in the pin list of element `index`, or -1 outside the range.
  std::int64_t PositionOf(std::int64_t index) const {
    const std::int64_t lo = std::min(Left, Right), hi = std::max(Left, Right);
    if (index < lo || index > hi) return -1;
    // Pins are stored in declaration order starting from Left. For (7 downto 0), index 7 is
    // position 0 and index 0 is position 7; for (0 to 7), index 3 is position 3.
    return Left <= Right ? index - Left : Left - index;
  }
};

struct TCellField {
  // Stays -1 until ParseCell sets it.
  std::int32_t Number = -1;
  // These are the raw field texts of a cell entry; the names are converted to enums only in
  // ConvertCells.
  std::string Kind, Port, Function, Safe, DisableValue, DisableResult;
  // Stays -1 for four-field cells, which ConvertCells uses to tell which cells have a control
  // part.
  std::int32_t ControlCell = -1;
  int Line = 0;
};

// Holds the state that ReadTopLevel fills and Convert reads. Run moves the result out, so a parser
// is used once.
class TParser {
 public:
  TParser(std::vector<TBSDLToken> tokens, std::string fileName)
      : FTokens(std::move(tokens)), FFileName(std::move(fileName)) {}

  // ReadTopLevel collects every attribute first, so Convert's steps do not depend on the order in
  // which attributes appear in the file.
  TBSDLDescription Run() {
    ReadTopLevel();
    Convert();
    FResult.Parameters.Filename = FFileName;
    return std::move(FResult);
  }

 private:
  // ---- token access ----
  const TBSDLToken& Cur() const { return FTokens[FPos]; }
  // The token list always ends with End, and Take never steps past it, so Cur() stays in range.
  bool AtEnd() const { return Cur().Kind == TBSDLTokenKind::End; }
  // Words are compared ignoring case, as VHDL keywords and names are.
  bool IsWord(std::string_view w) const {
    return Cur().Kind == TBSDLTokenKind::Identifier && text::EqualsNoCase(Cur().Text, w);
  }
  bool IsSymbol(std::string_view s) const { return Cur().Kind == TBSDLTokenKind::Symbol && Cur().Text == s; }
  // At End, the message says the file ends early, instead of quoting the empty text of the End
  // token.
  [[noreturn]] void Fail(const std::string& what) const {
    if (AtEnd()) throw EBSDLError(Cur().Line, "the file ends early: " + what);
    throw EBSDLError(Cur().Line, what + " (found '" + Cur().Text + "')");
  }
  // The parser stays on End, so loops that take tokens until some condition still see End and can
  // stop.
  const TBSDLToken& Take() {
    const TBSDLToken& t = FTokens[FPos];
    if (!AtEnd()) ++FPos;
    return t;
  }
  void ExpectSymbol(std::string_view s) {
    if (!IsSymbol(s)) Fail("'" + std::string(s) + "' expected");
    Take();
  }
  void ExpectWord(std::string_view w) {
    if (!IsWord(w)) Fail("'" + std::string(w) + "' expected");
    Take();
  }
  std::string TakeIdentifier(const std::string& what) {
    if (Cur().Kind != TBSDLTokenKind::Identifier) Fail(what + " expected");
    return Take().Text;
  }
  // Skips to the ';' that closes the statement, ignoring any ';' inside parentheses. A stray ')'
  // drives depth negative, and the next ';' still ends the statement.
  void SkipStatement() {
    int depth = 0;
    while (!AtEnd()) {
      if (IsSymbol("(")) ++depth;
      if (IsSymbol(")")) --depth;
      if (IsSymbol(";") && depth <= 0) {
        Take();
        return;
      }
      Take();
    }
    // Reaching End without the closing ';' is an error.
    Fail("';' expected");
  }
  // Reads "a" & "b" & ... into one string, recording each literal's start offset and line. This
  // lets errors deep inside a long attribute string name the line they are on.
  TConcatString TakeConcatString() {
    TConcatString s;
    for (;;) {
      if (Cur().Kind != TBSDLTokenKind::String) Fail("a string expected");
      s.Pieces.emplace_back(s.Text.size(), Cur().Line);
      s.Text += Take().Text;
      if (!IsSymbol("&")) return s;
      Take();
    }
  }

  // ---- top level ----
  void ReadTopLevel() {
    while (!AtEnd() && !IsWord("entity")) Take();
    if (AtEnd()) throw EBSDLError(Cur().Line, "no 'entity' declaration found");
    Take();
    FResult.Parameters.Name = TakeIdentifier("the entity name");
    ExpectWord("is");
    for (;;) {
      // An entity without its 'end' runs into End and fails here.
      if (AtEnd()) Fail("'end " + FResult.Parameters.Name + ";' expected");
      if (IsWord("generic")) {
        ReadGeneric();
      } else if (IsWord("port")) {
        ReadPorts();
      } else if (IsWord("attribute")) {
        ReadAttribute();
      } else if (IsWord("constant")) {
        ReadConstant();
      } else if (IsWord("end")) {
        Take();
        // The name after 'end' may be omitted, but when an identifier follows it must be the
        // entity's own name.
        if (Cur().Kind == TBSDLTokenKind::Identifier && !text::EqualsNoCase(Cur().Text, FResult.Parameters.Name))
          Fail("'end' names another entity than " + FResult.Parameters.Name);
        if (Cur().Kind == TBSDLTokenKind::Identifier) Take();
        ExpectSymbol(";");
        return;
      } else {
        SkipStatement();  // use clauses and statements the description does not need
      }
    }
  }

  // Accepts a single generic, "(NAME : TYPE [:= "string"])". Only the PHYSICAL_PIN_MAP default is
  // kept, since ChosenPinMap falls back to it to pick a pin-map constant.
  void ReadGeneric() {
    Take();
    ExpectSymbol("(");
    const std::string name = TakeIdentifier("a generic name");
    ExpectSymbol(":");
    TakeIdentifier("a generic type");
    if (IsSymbol(":=")) {
      Take();
      if (Cur().Kind != TBSDLTokenKind::String) Fail("the generic's default string expected");
      if (text::EqualsNoCase(name, "PHYSICAL_PIN_MAP")) FDefaultPinMap = Cur().Text;
      Take();
    }
    ExpectSymbol(")");
    ExpectSymbol(";");
  }

  // Each clause, such as "A, B : in bit_vector (3 downto 0)", declares several ports with one
  // shared shape. Clauses are separated by ';', and the list closes with ");".
  void ReadPorts() {
    Take();
    ExpectSymbol("(");
    for (;;) {
      std::vector<std::pair<std::string, int>> names;
      do {
        // From the second name on, this takes the ',' that the loop condition found.
        if (!names.empty()) Take();
        const int line = Cur().Line;
        names.emplace_back(TakeIdentifier("a port name"), line);
      } while (IsSymbol(","));
      ExpectSymbol(":");
      const TPortMode mode = TakeMode();
      TPort shape;
      const std::string type = TakeIdentifier("'bit' or 'bit_vector'");
      if (text::EqualsNoCase(type, "bit_vector")) {
        shape.IsVector = true;
        ExpectSymbol("(");
        shape.Left = TakeInteger("a range bound");
        const std::string dir = TakeIdentifier("'to' or 'downto'");
        if (!text::EqualsNoCase(dir, "to") && !text::EqualsNoCase(dir, "downto")) Fail("'to' or 'downto' expected");
        shape.Right = TakeInteger("a range bound");
        // Caps a vector at 100001 elements, which also bounds the pin lists that ReadPinMap builds
        // for it.
        if (std::max(shape.Left, shape.Right) - std::min(shape.Left, shape.Right) > 100000)
          Fail("bit_vector range too large");
        ExpectSymbol(")");
      } else if (!text::EqualsNoCase(type, "bit")) {
        Fail("'bit' or 'bit_vector' expected");
      }
      for (auto& [name, line] : names) {
        // FPortIndex ignores case, so declaring "A" and "a" is a duplicate.
        if (FPortIndex.count(name) != 0) throw EBSDLError(line, "port " + name + " declared twice");
        TPort port = shape;
        port.Name = name;
        port.Mode = mode;
        port.Line = line;
        // The index is recorded before push_back, so it is the new port's position in FPorts.
        FPortIndex[name] = FPorts.size();
        FPorts.push_back(std::move(port));
      }
      if (IsSymbol(";")) {
        Take();
        continue;
      }
      ExpectSymbol(")");
      ExpectSymbol(";");
      return;
    }
  }

  TPortMode TakeMode() {
    const std::string mode = TakeIdentifier("a port mode");
    if (text::EqualsNoCase(mode, "in")) return TPortMode::In;
    if (text::EqualsNoCase(mode, "out")) return TPortMode::Out;
    if (text::EqualsNoCase(mode, "inout")) return TPortMode::InOut;
    if (text::EqualsNoCase(mode, "buffer")) return TPortMode::Buffer;
    if (text::EqualsNoCase(mode, "linkage")) return TPortMode::Linkage;
    // Steps back so the error quotes the bad mode word instead of the token after it.
    --FPos;
    Fail("a port mode (in, out, inout, buffer, linkage) expected");
  }

  // Only Number tokens that text::ParseInt accepts pass; anything else fails at the token itself.
  std::int64_t TakeInteger(const std::string& what) {
    if (Cur().Kind != TBSDLTokenKind::Number) Fail(what + " expected");
    const auto value = text::ParseInt(Cur().Text);
    if (!value) Fail(what + " expected");
    Take();
    return *value;
  }

  // Only PIN_MAP_STRING constants are kept, keyed by upper-case name so later lookups ignore case;
  // other constants are skipped whole.
  void ReadConstant() {
    Take();
    const std::string name = TakeIdentifier("a constant name");
    ExpectSymbol(":");
    const std::string type = TakeIdentifier("a constant type");
    if (!text::EqualsNoCase(type, "PIN_MAP_STRING")) {
      SkipStatement();
      return;
    }
    ExpectSymbol(":=");
    // A constant declared again under the same name replaces the earlier one.
    FPinMaps[text::UpperAscii(name)] = TakeConcatString();
    ExpectSymbol(";");
  }

  void ReadAttribute() {
    Take();
    // Errors about the attribute use the line of the attribute's name.
    const int line = Cur().Line;
    const std::string name = text::UpperAscii(TakeIdentifier("an attribute name"));
    // "attribute X : type;" declares an attribute rather than giving a value for one, so it is
    // skipped.
    if (!IsWord("of")) {  // an attribute declaration
      SkipStatement();
      return;
    }
    Take();
    const std::string target = TakeIdentifier("the attribute's target");
    ExpectSymbol(":");
    // The class word is taken without checking which word it is.
    TakeIdentifier("'entity' or 'signal'");
    ExpectWord("is");
    // For these attributes only the named port and the line are kept; the value must be the word
    // true or false.
    if (name == "TAP_SCAN_IN" || name == "TAP_SCAN_OUT" || name == "TAP_SCAN_MODE" || name == "TAP_SCAN_RESET") {
      ExpectBoolean();
      FTapPorts[name] = {target, line};
    } else if (name == "TAP_SCAN_CLOCK") {
      ReadScanClock();
      FTapPorts[name] = {target, line};
    } else if (name == "INSTRUCTION_LENGTH") {
      // ReadOpCodes checks opcode widths against this value only when it is positive.
      FResult.InstructionLength = static_cast<std::int32_t>(TakeInteger("the instruction length"));
    } else if (name == "BOUNDARY_LENGTH") {
      const std::int64_t length = TakeInteger("the boundary length");
      // The bound keeps the cell table that ReadBoundaryRegister allocates at 65536 slots at most.
      if (length < 0 || length > 65536) throw EBSDLError(line, "boundary length out of range 0..65536");
      FBoundaryLength = static_cast<std::int32_t>(length);
      FBoundaryLengthLine = line;
    } else if (name == "PIN_MAP") {
      FPinMapName = text::UpperAscii(TakeIdentifier("the pin map constant"));
      FPinMapLine = line;
    } else if (Cur().Kind == TBSDLTokenKind::String) {
      FStrings[name] = TakeConcatString();
    } else {
      // Attributes whose values take other forms are skipped whole.
      SkipStatement();
      return;
    }
    ExpectSymbol(";");
  }

  void ExpectBoolean() {
    if (!IsWord("true") && !IsWord("false")) Fail("'true' expected");
    Take();
  }

  // Parses "(frequency, LOW|BOTH)", as in "(20.0e6, BOTH)"; the frequency must be a Number token
  // that is not negative.
  void ReadScanClock() {
    ExpectSymbol("(");
    if (Cur().Kind != TBSDLTokenKind::Number) Fail("the scan clock frequency expected");
    const auto frequency = text::ParseDouble(Cur().Text);
    if (!frequency || *frequency < 0) Fail("the scan clock frequency expected");
    Take();
    ExpectSymbol(",");
    const std::string mode = TakeIdentifier("the clock halt mode (LOW or BOTH)");
    if (!text::EqualsNoCase(mode, "LOW") && !text::EqualsNoCase(mode, "BOTH"))
      Fail("the clock halt mode must be LOW or BOTH");
    ExpectSymbol(")");
    // Both results are stored only after the whole value has parsed.
    FResult.Parameters.ScanClockMaxSpeed = *frequency;
    FResult.Parameters.ScanClockHaltMode = ScanClockHaltModeFromName(mode);
  }

  // ---- conversion into the record ----
  void Convert() {
    TBSDLParameters& p = FResult.Parameters;
    p.ConformanceStatement = StringAttribute("COMPONENT_CONFORMANCE");
    p.CompliancePattern = StringAttribute("COMPLIANCE_PATTERNS");
    FResult.InstructionCapture = StringAttribute("INSTRUCTION_CAPTURE");
    FResult.IdCodeRegister = StringAttribute("IDCODE_REGISTER");
    FResult.UserCodeRegister = StringAttribute("USERCODE_REGISTER");
    FResult.DesignWarning = StringAttribute("DESIGN_WARNING");
    for (const TPiece& piece : ListAttribute("INSTRUCTION_PRIVATE")) FResult.InstructionPrivate.emplace_back(piece.Text);
    ReadPinMap();
    ReadDifferentialPorts();
    ReadOpCodes();
    ReadRegisterAccess();
    ReadBoundaryRegister();
    BuildPins();
    AssignTapPins();
  }

  // An attribute that is absent gives an empty string.
  std::string StringAttribute(const std::string& name) const {
    const auto it = FStrings.find(name);
    return it == FStrings.end() ? std::string() : std::string(text::Trim(it->second.Text));
  }
  std::vector<TPiece> ListAttribute(const std::string& name) const {
    const auto it = FStrings.find(name);
    if (it == FStrings.end()) return {};
    // The whole text starts at offset 0, so piece offsets are positions in the stored string, as
    // LineAt expects.
    return SplitTopLevel({it->second.Text, 0}, ',', it->second);
  }

  // Picks the constant named by PIN_MAP, then the generic's default, then the only constant when
  // exactly one exists; otherwise returns null. A PIN_MAP naming PHYSICAL_PIN_MAP itself, with no
  // such constant, falls through to the generic's default.
  const TConcatString* ChosenPinMap() const {
    if (!FPinMapName.empty() && FPinMaps.count(FPinMapName) == 0 && !text::EqualsNoCase(FPinMapName, "PHYSICAL_PIN_MAP"))
      throw EBSDLError(FPinMapLine, "no PIN_MAP_STRING constant named " + FPinMapName);
    if (!FPinMapName.empty() && FPinMaps.count(FPinMapName) != 0) return &FPinMaps.at(FPinMapName);
    if (!FDefaultPinMap.empty()) {
      const auto it = FPinMaps.find(text::UpperAscii(FDefaultPinMap));
      if (it == FPinMaps.end())
        throw EBSDLError(FPinMapLine, "no PIN_MAP_STRING constant named " + FDefaultPinMap);
      return &it->second;
    }
    // With several constants and nothing choosing between them, no map is used, and ReadPinMap
    // then fails if there are any ports.
    if (FPinMaps.size() == 1) return &FPinMaps.begin()->second;
    return nullptr;
  }

  void ReadPinMap() {
    const TConcatString* map = ChosenPinMap();
    // Only a description without ports can do without a pin map.
    if (map == nullptr) {
      if (!FPorts.empty())
        throw EBSDLError(FPorts.front().Line, "port " + FPorts.front().Name + " has no pin: no PIN_MAP_STRING");
      return;
    }
    // Entries look like "TDI:12" for a bit port or "D:(3,4,5)" for a vector port.
    const std::vector<TPiece> entries = SplitTopLevel({map->Text, 0}, ',', *map);
    // The views point into the map's text, which stays in FPinMaps while the set is used.
    std::unordered_set<std::string_view, text::HashNoCase, text::EqualNoCase> usedPins;  // views into the map text
    usedPins.reserve(entries.size() * 2);
    for (const TPiece& entry : entries) {
      const int line = map->LineAt(entry.Offset);
      const std::size_t colon = entry.Text.find(':');
      if (colon == std::string_view::npos) throw EBSDLError(line, "pin map entry without ':'");
      // Only the name's text is used here, so its offset does not matter.
      const std::string portName(TrimPiece({entry.Text.substr(0, colon), 0}).Text);
      TPiece pins = TrimPiece({entry.Text.substr(colon + 1), entry.Offset + colon + 1});
      const auto found = FPortIndex.find(portName);
      if (found == FPortIndex.end()) throw EBSDLError(line, "pin map names undeclared port " + portName);
      TPort& port = FPorts[found->second];
      // Pins are only filled here, so non-empty Pins means an earlier entry already mapped this
      // port.
      if (!port.Pins.empty()) throw EBSDLError(line, "port " + portName + " mapped twice");
      std::vector<TPiece> pinList;
      // A parenthesised list maps the elements of a vector; a single pin maps a bit port.
      if (!pins.Text.empty() && pins.Text.front() == '(') {
        if (pins.Text.back() != ')') throw EBSDLError(line, "unbalanced '(' in the pin list of " + portName);
        pinList = SplitTopLevel({pins.Text.substr(1, pins.Text.size() - 2), pins.Offset + 1}, ',', *map);
      } else {
        pinList.push_back(pins);
      }
      // For example, D : bit_vector (0 to 2) mapped to (3,4) fails: 3 elements but 2 pins.
      if (pinList.size() != port.Width())
        throw EBSDLError(line, "port " + portName + " has " + std::to_string(port.Width()) + " elements but " +
                                   std::to_string(pinList.size()) + " pins");
      for (const TPiece& pin : pinList) {
        if (!IsPinName(pin.Text)) throw EBSDLError(map->LineAt(pin.Offset), "bad pin name '" + std::string(pin.Text) + "'");
        // Pins are compared ignoring case across all ports, so "a1" and "A1" count as the same
        // pin.
        if (!usedPins.emplace(pin.Text).second)
          throw EBSDLError(map->LineAt(pin.Offset), "pin " + std::string(pin.Text) + " mapped twice");
        port.Pins.emplace_back(pin.Text);
      }
      port.MapLine = line;
      // FMapOrder keeps the pin map's order, and BuildPins emits scan pins in that order.
      FMapOrder.push_back(found->second);
    }
    // Every declared port must appear in the map.
    for (const TPort& port : FPorts)
      if (port.Pins.empty()) throw EBSDLError(port.Line, "port " + port.Name + " has no pin in the pin map");
  }

  // Takes each PORT_GROUPING group whose kind starts with DIFFERENTIAL and collects every name
  // inside it, both members of each pair. Other group kinds are ignored.
  // "Differential_Voltage((P1, N1))" adds P1 and N1.
  void ReadDifferentialPorts() {
    const auto it = FStrings.find("PORT_GROUPING");
    if (it == FStrings.end()) return;
    for (const TPiece& group : SplitTopLevel({it->second.Text, 0}, ',', it->second)) {
      TPiece kind, inner;
      if (!SplitCall(group, kind, inner) || !text::StartsWithNoCase(kind.Text, "DIFFERENTIAL")) continue;
      std::string word;
      // The appended space ends the last word, so it is inserted too.
      for (char c : std::string(inner.Text) + " ") {
        if (IsNameChar(c)) {
          word += c;
        } else if (!word.empty()) {
          FDifferentialPorts.insert(word);
          word.clear();
        }
      }
    }
  }

  // Each entry is "NAME (pattern, ...)", and every pattern must be made of 0, 1 and x. Only the
  // first pattern is kept; for SAMPLE it is also kept as a number.
  void ReadOpCodes() {
    const auto it = FStrings.find("INSTRUCTION_OPCODE");
    if (it == FStrings.end()) return;
    std::set<std::string, text::LessNoCase> seen;
    for (const TPiece& entry : SplitTopLevel({it->second.Text, 0}, ',', it->second)) {
      const int line = it->second.LineAt(entry.Offset);
      TPiece name, patterns;
      if (!SplitCall(entry, name, patterns) || !IsName(name.Text))
        throw EBSDLError(line, "instruction entry '" + std::string(entry.Text) + "' is not NAME (pattern)");
      const std::vector<TPiece> list = SplitTopLevel(patterns, ',', it->second);
      if (list.empty()) throw EBSDLError(line, "instruction " + std::string(name.Text) + " has no opcode");
      for (const TPiece& pattern : list) {
        const bool binary = std::all_of(pattern.Text.begin(), pattern.Text.end(),
                                        [](char c) { return c == '0' || c == '1' || c == 'x' || c == 'X'; });
        if (!binary) throw EBSDLError(line, "opcode '" + std::string(pattern.Text) + "' is not binary");
        // The width is checked only when INSTRUCTION_LENGTH was given as a positive value.
        if (FResult.InstructionLength > 0 && pattern.Text.size() != static_cast<std::size_t>(FResult.InstructionLength))
          throw EBSDLError(line, "opcode of " + std::string(name.Text) + " does not have INSTRUCTION_LENGTH bits");
      }
      // Duplicates are found ignoring case, and only after the patterns have passed.
      if (!seen.emplace(name.Text).second) throw EBSDLError(line, "instruction " + std::string(name.Text) + " given twice");
      FResult.Parameters.OpCodes.push_back({std::string(name.Text), std::string(list.front().Text)});
      if (text::EqualsNoCase(name.Text, "SAMPLE")) FResult.Parameters.Instruction_SAMPLE = BinaryValue(list.front().Text);
    }
  }

  // Reads the most significant bit first, with x counting as 0: "10x1" gives binary 1001, which is
  // 9. Patterns longer than 32 bits lose their leading bits to the shift.
  static std::int32_t BinaryValue(std::string_view pattern) {
    std::uint32_t value = 0;
    for (char c : pattern) value = (value << 1) | (c == '1' ? 1u : 0u);
    return static_cast<std::int32_t>(value);
  }

  // An entry like "BOUNDARY (SAMPLE, EXTEST)" gives the register BOUNDARY with its instruction
  // names. The register name only has to be non-empty, while each instruction must pass IsName.
  void ReadRegisterAccess() {
    const auto it = FStrings.find("REGISTER_ACCESS");
    if (it == FStrings.end()) return;
    for (const TPiece& entry : SplitTopLevel({it->second.Text, 0}, ',', it->second)) {
      const int line = it->second.LineAt(entry.Offset);
      TPiece name, instructions;
      if (!SplitCall(entry, name, instructions) || name.Text.empty())
        throw EBSDLError(line, "register entry '" + std::string(entry.Text) + "' is not REGISTER (INSTRUCTION, ...)");
      TRegisterAssociationParameters ra;
      ra.RegisterName = std::string(name.Text);
      for (const TPiece& instruction : SplitTopLevel(instructions, ',', it->second)) {
        if (!IsName(instruction.Text)) throw EBSDLError(line, "bad instruction name '" + std::string(instruction.Text) + "'");
        ra.OpCodes.emplace_back(instruction.Text);
      }
      FResult.Parameters.RegisterAssociations.push_back(std::move(ra));
    }
  }

  // Cells may appear in any order. Each is placed by number into a table of BOUNDARY_LENGTH slots,
  // every slot must be filled exactly once, and the cells are then copied in number order.
  void ReadBoundaryRegister() {
    const auto it = FStrings.find("BOUNDARY_REGISTER");
    if (it == FStrings.end()) {
      // A positive length without a register is an error; a length of 0 without one is accepted.
      if (FBoundaryLength > 0) throw EBSDLError(FBoundaryLengthLine, "BOUNDARY_LENGTH without BOUNDARY_REGISTER");
      return;
    }
    const TConcatString& reg = it->second;
    // FBoundaryLength is still -1 here when no BOUNDARY_LENGTH attribute was read.
    if (FBoundaryLength < 0) throw EBSDLError(reg.LineAt(0), "BOUNDARY_REGISTER without BOUNDARY_LENGTH");
    FResult.Parameters.BoundaryLength = FBoundaryLength;
    std::vector<std::optional<TCellField>> cells(static_cast<std::size_t>(FBoundaryLength));
    for (const TPiece& entry : SplitTopLevel({reg.Text, 0}, ',', reg)) {
      TCellField cell = ParseCell(entry, reg);
      if (cell.Number >= FBoundaryLength)
        throw EBSDLError(cell.Line, "cell " + std::to_string(cell.Number) + " out of range 0.." +
                                        std::to_string(FBoundaryLength - 1));
      if (cells[static_cast<std::size_t>(cell.Number)])
        throw EBSDLError(cell.Line, "cell " + std::to_string(cell.Number) + " given twice");
      cells[static_cast<std::size_t>(cell.Number)] = std::move(cell);
    }
    for (std::size_t n = 0; n < cells.size(); ++n)
      if (!cells[n]) throw EBSDLError(reg.LineAt(reg.Text.size()), "cell " + std::to_string(n) + " is missing");
    // After this copy, FCells[n].Number is n, which ConvertCells relies on to index control cells
    // by number.
    for (auto& cell : cells) FCells.push_back(std::move(*cell));
    ConvertCells();
  }

  // Parses "N (kind, port, function, safe)" or the seven-field form that adds "ccell, disval,
  // rslt".
  TCellField ParseCell(const TPiece& entry, const TConcatString& reg) const {
    TCellField cell;
    cell.Line = reg.LineAt(entry.Offset);
    TPiece number, inner;
    if (!SplitCall(entry, number, inner)) throw EBSDLError(cell.Line, "cell entry '" + std::string(entry.Text) + "' is not N (...)");
    // Negative numbers get their own message, since ParseNatural would only call "-1" not a
    // number.
    if (!number.Text.empty() && number.Text.front() == '-')
      throw EBSDLError(cell.Line, "cell " + std::string(number.Text) + " out of range");
    const auto n = ParseNatural(number.Text);
    if (!n) throw EBSDLError(cell.Line, "cell number '" + std::string(number.Text) + "' is not a number");
    cell.Number = *n;
    const std::vector<TPiece> fields = SplitTopLevel(inner, ',', reg);
    if (fields.size() != 4 && fields.size() != 7)
      throw EBSDLError(cell.Line, "cell " + std::to_string(cell.Number) + " has " + std::to_string(fields.size()) +
                                      " fields (4 or 7 expected)");
    cell.Kind = fields[0].Text;
    cell.Port = std::string(fields[1].Text);
    cell.Function = fields[2].Text;
    cell.Safe = fields[3].Text;
    if (!IsName(cell.Kind)) throw EBSDLError(cell.Line, "bad cell kind '" + cell.Kind + "'");
    if (!IsName(cell.Function)) throw EBSDLError(cell.Line, "bad cell function '" + cell.Function + "'");
    if (!IsBit(cell.Safe)) throw EBSDLError(cell.Line, "safe value '" + cell.Safe + "' is not 0, 1 or X");
    if (fields.size() == 7) {
      const auto control = ParseNatural(fields[4].Text);
      // The control cell's number must also lie within the register.
      if (!control || *control >= FBoundaryLength)
        throw EBSDLError(cell.Line, "control cell '" + std::string(fields[4].Text) + "' of cell " +
                                        std::to_string(cell.Number) + " out of range");
      cell.ControlCell = static_cast<std::int32_t>(*control);
      cell.DisableValue = fields[5].Text;
      cell.DisableResult = fields[6].Text;
      if (cell.DisableValue != "0" && cell.DisableValue != "1")
        throw EBSDLError(cell.Line, "disable value '" + cell.DisableValue + "' is not 0 or 1");
      if (!IsName(cell.DisableResult)) throw EBSDLError(cell.Line, "bad disable result '" + cell.DisableResult + "'");
    }
    return cell;
  }

  static bool IsBit(std::string_view s) { return s == "0" || s == "1" || s == "X" || s == "x"; }

  // The pin of a cell's port text ("IO_A3", "GND(3)"), or an error naming the line.
  std::string PinOfPort(const TCellField& cell) const {
    // For "GND(3)", the index 3 is cut off and the name "GND" is looked up; the index is then
    // turned into a position in the port's Pins.
    std::string name = cell.Port;
    std::int64_t index = -1;
    const std::size_t open = name.find('(');
    if (open != std::string::npos) {
      if (name.back() != ')') throw EBSDLError(cell.Line, "bad port '" + cell.Port + "'");
      // Subtracting 2 again drops the parentheses around the index text.
      const auto value = text::ParseInt(text::Trim(std::string_view(name).substr(open + 1, name.size() - open - 2)));
      if (!value) throw EBSDLError(cell.Line, "bad port index in '" + cell.Port + "'");
      index = *value;
      name = std::string(text::Trim(std::string_view(name).substr(0, open)));
    }
    const auto found = FPortIndex.find(name);
    if (found == FPortIndex.end()) throw EBSDLError(cell.Line, "cell " + std::to_string(cell.Number) + " names undeclared port " + name);
    const TPort& port = FPorts[found->second];
    // A bit port must have no parenthesis, and a vector port must have one.
    if (port.IsVector != (index >= 0 || open != std::string::npos))
      throw EBSDLError(cell.Line, "port " + name + (port.IsVector ? " needs an index" : " takes no index"));
    // A bit port has exactly one pin, at position 0.
    const std::int64_t position = port.IsVector ? port.PositionOf(index) : 0;
    if (position < 0) throw EBSDLError(cell.Line, "index of '" + cell.Port + "' out of range");
    return port.Pins[static_cast<std::size_t>(position)];
  }

  // Builds one record per cell in number order, so out[n] is cell n. Each control cell is then
  // given, as its TargetCellNumber, the first cell that names it.
  void ConvertCells() {
    auto& out = FResult.Parameters.BoundaryCells;
    for (const TCellField& f : FCells) {
      TBoundaryCellParameters c;
      c.CellNumber = f.Number;
      c.CellKind = CellKindFromName(f.Kind);
      c.PortId = f.Port;
      c.CellFunction = CellFunctionFromName(f.Function);
      c.SafeBit = BitValueFromName(text::UpperAscii(f.Safe));
      if (f.ControlCell >= 0) {
        c.ControlCellNumber = f.ControlCell;
        c.DisableValue = BitValueFromName(f.DisableValue);
        c.DisableResult = DisableResultFromName(f.DisableResult);
      }
      // A port of "*" marks a cell with no port, which gets no pin.
      if (f.Port != "*") c.PinNumber = PinOfPort(f);
      out.push_back(std::move(c));
    }
    for (const TBoundaryCellParameters& c : out)
      if (c.ControlCellNumber >= 0) {
        auto& control = out[static_cast<std::size_t>(c.ControlCellNumber)];
        // The lowest-numbered cell wins: if cells 3 and 5 both name control cell 7, cell 7 targets
        // 3.
        if (control.TargetCellNumber < 0) control.TargetCellNumber = c.CellNumber;
      }
  }

  // Out ports listed in a differential group count as open collector. Inout and linkage ports
  // count as IO.
  TPinElectrical DirectionOf(const TPort& port) const {
    switch (port.Mode) {
      case TPortMode::In: return eElectricInput;
      case TPortMode::Out: return FDifferentialPorts.count(port.Name) ? eElectricOpenCollector : eElectricOutput;
      case TPortMode::Buffer: return eElectricOutput;
      case TPortMode::InOut:
      case TPortMode::Linkage: return eElectricIO;
    }
    // Only reached for a mode value outside the enumerators.
    return eElectricPassive;
  }

  // A TAP attribute naming the port decides first. Otherwise a linkage port whose name starts with
  // GND or VCC is ground or power, unless "ADC" appears anywhere in the name, so "VCC_ADC" stays
  // normal.
  TScanPinKind KindOf(const TPort& port) const {
    static const std::pair<const char*, TScanPinKind> tap[] = {{"TAP_SCAN_IN", eScanPinKind_TDI},
                                                                {"TAP_SCAN_OUT", eScanPinKind_TDO},
                                                                {"TAP_SCAN_MODE", eScanPinKind_TMS},
                                                                {"TAP_SCAN_CLOCK", eScanPinKind_TCK},
                                                                {"TAP_SCAN_RESET", eScanPinKind_TRST}};
    for (const auto& [attribute, kind] : tap) {
      const auto it = FTapPorts.find(attribute);
      if (it != FTapPorts.end() && text::EqualsNoCase(it->second.first, port.Name)) return kind;
    }
    if (port.Mode == TPortMode::Linkage && text::FindNoCase(port.Name, "ADC") == std::string::npos) {
      if (text::StartsWithNoCase(port.Name, "GND")) return eScanPinKind_Ground;
      if (text::StartsWithNoCase(port.Name, "VCC")) return eScanPinKind_Power;
    }
    return eScanPinKind_Normal;
  }

  // Emits one scan pin per mapped pin, port by port in pin-map order. Each scan pin lists up to
  // two non-control cells that name its pin.
  void BuildPins() {
    // The first two non-control cells of each pin, in cell order.
    struct TFirstCells {
      std::int32_t Numbers[2];
      std::int32_t Count = 0;
    };
    // The keys are views into BoundaryCells' PinNumber strings, which are not changed while the
    // map is in use; lookups ignore case.
    std::unordered_map<std::string_view, TFirstCells, text::HashNoCase, text::EqualNoCase> cellsOfPin;
    cellsOfPin.reserve(FResult.Parameters.BoundaryCells.size());
    for (const TBoundaryCellParameters& c : FResult.Parameters.BoundaryCells)
      if (!c.PinNumber.empty() && c.CellFunction != eCellFunction_Control && c.CellFunction != eCellFunction_ControlR) {
        TFirstCells& cells = cellsOfPin[c.PinNumber];
        // Cells beyond the second for the same pin are left out.
        if (cells.Count < 2) cells.Numbers[cells.Count++] = c.CellNumber;
      }
    for (std::size_t index : FMapOrder) {
      const TPort& port = FPorts[index];
      for (const std::string& pinNumber : port.Pins) {
        TScanPinParameters pin;
        pin.Direction = DirectionOf(port);
        pin.PinName = port.Name;
        pin.PinNumber = pinNumber;
        pin.Kind = KindOf(port);
        pin.PinMapping = {port.Name, pinNumber};
        const auto cells = cellsOfPin.find(pinNumber);
        if (cells != cellsOfPin.end())
          for (std::int32_t i = 0; i < cells->second.Count; ++i)
            pin.BoundaryCells[static_cast<std::size_t>(pin.BoundaryCellCount++)] = cells->second.Numbers[i];
        FResult.Parameters.Pins.push_back(std::move(pin));
      }
    }
  }

  // Each TAP pin number is the first pin of the port that the attribute names; the port lookup
  // ignores case, as FPortIndex does.
  void AssignTapPins() {
    TBSDLParameters& p = FResult.Parameters;
    const std::pair<const char*, std::string*> tap[] = {{"TAP_SCAN_IN", &p.PinNumber_TDI},
                                                        {"TAP_SCAN_OUT", &p.PinNumber_TDO},
                                                        {"TAP_SCAN_MODE", &p.PinNumber_TMS},
                                                        {"TAP_SCAN_CLOCK", &p.PinNumber_TCK},
                                                        {"TAP_SCAN_RESET", &p.PinNumber_TRST}};
    for (const auto& [attribute, field] : tap) {
      const auto it = FTapPorts.find(attribute);
      if (it == FTapPorts.end()) continue;
      const auto port = FPortIndex.find(it->second.first);
      // The error carries the TAP attribute's own line.
      if (port == FPortIndex.end())
        throw EBSDLError(it->second.second, std::string(attribute) + " names undeclared port " + it->second.first);
      *field = FPorts[port->second].Pins.front();
    }
  }

  std::vector<TBSDLToken> FTokens;
  std::size_t FPos = 0;
  std::string FFileName;
  TBSDLDescription FResult;
  std::vector<TPort> FPorts;
  // Maps a port name to its position in FPorts, ignoring case.
  std::unordered_map<std::string, std::size_t, text::HashNoCase, text::EqualNoCase> FPortIndex;
  // Holds port indices in the order the pin map lists them.
  std::vector<std::size_t> FMapOrder;
  // The PHYSICAL_PIN_MAP generic's default, kept as written.
  std::string FDefaultPinMap;
  // The upper-case constant name from PIN_MAP; it may be PHYSICAL_PIN_MAP itself.
  std::string FPinMapName;
  int FPinMapLine = 0;
  std::map<std::string, TConcatString> FPinMaps;  // by upper-case name
  std::map<std::string, TConcatString> FStrings;  // string attributes by upper-case name
  // Maps a TAP attribute name to the port it names and the attribute's line.
  std::map<std::string, std::pair<std::string, int>> FTapPorts;
  std::unordered_set<std::string, text::HashNoCase, text::EqualNoCase> FDifferentialPorts;
  // Stays -1 until BOUNDARY_LENGTH is read.
  std::int32_t FBoundaryLength = -1;
  int FBoundaryLengthLine = 0;
  // After ReadBoundaryRegister this holds every cell in number order.
  std::vector<TCellField> FCells;
};

}  // namespace

// Lexer and parser errors carry only a line. When a file name is given, they are rethrown with it,
// keeping the same line and detail.
TBSDLDescription ReadBSDL(std::string_view source, const std::string& fileName) {
  try {
    return TParser(TokenizeBSDL(source), fileName).Run();
  } catch (const EBSDLError& e) {
    // A bare rethrow passes the original exception on unchanged.
    if (fileName.empty()) throw;
    throw EBSDLError(e.Line(), e.Detail(), fileName);
  }
}

TBSDLDescription ReadBSDLFile(const std::string& path) {
  // Errors from reading the text name only the file's base name, while an open failure names the
  // full path.
  const std::string name = std::filesystem::path(path).filename().string();
  // Binary mode leaves bytes as they are, so a '\r' reaches the lexer, which treats it as a blank.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EBSDLError(0, "cannot read the file", path);
  std::ostringstream content;
  content << in.rdbuf();
  return ReadBSDL(content.str(), name);
}
