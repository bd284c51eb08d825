/*
 * Parses an EDIF netlist into a tree of S-expressions and summarises what the later tools need
 * from it. TParser turns the whole file text into TNode lists and atoms. CollectCells indexes the
 * cells of each (library ...) form by name, and the (design ...) form's cellref picks the top
 * cell. CollectPorts expands that cell's interface ports into single bits, CountPrimitives walks
 * its instances down through the hierarchy, and FindPart searches the design form for a PART
 * property. The identity is hashed over the exact file bytes, so any change to the netlist file
 * gives a new identity.
 */
#include "hostsim/vendortools/EdifNetlist.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "hostsim/vendortools/ToolError.h"
#include "platform/Files.h"
#include "platform/Text.h"

namespace vendortools {

namespace {

// One S-expression: an atom (a word or a string) or a list.
struct TNode {
  std::string Atom;
  std::vector<TNode> Items;
  // Tells an empty list from an empty atom, since both have no Items and an empty Atom.
  bool IsList = false;

  // The lower-cased first atom of a list. Atoms and empty lists give "", so they never match a
  // keyword.
  std::string Keyword() const { return IsList && !Items.empty() ? text::LowerAscii(Items.front().Atom) : ""; }
  // The name of a named form: its second item, or the first item of a (rename ...) or (array ...) there.
  std::string Name() const {
    if (Items.size() < 2) return "";
    const TNode& named = Items[1];
    if (!named.IsList) return named.Atom;
    // For (cell (rename top "TOP") ...), the second item is the rename list, and its second item
    // "top" is the name. For (port (array (rename d "d(3:0)") 4)), one more level down gives "d".
    return named.Items.size() > 1 ? (named.Items[1].IsList ? named.Items[1].Items[1].Atom : named.Items[1].Atom) : "";
  }
  const TNode* Child(std::string_view keyword) const {
    for (const TNode& item : Items)
      if (item.Keyword() == keyword) return &item;
    return nullptr;
  }
};

class TParser {
 public:
  // Holds a reference to the text, so the string must outlive the parser.
  explicit TParser(const std::string& text) : FText(text) {}
  TNode Parse() {
    SkipBlanks();
    // Text after the first complete top-level list is never read.
    if (FAt >= FText.size() || FText[FAt] != '(') Fail();
    return Node();
  }

 private:
  [[noreturn]] void Fail() const { throw EToolError(EToolError::eBadInput, "not EDIF"); }
  void SkipBlanks() {
    while (FAt < FText.size() && text::IsSpace(FText[FAt])) ++FAt;
  }
  TNode Node() {
    TNode node;
    if (FText[FAt] == '(') {
      node.IsList = true;
      ++FAt;
      for (;;) {
        SkipBlanks();
        if (FAt >= FText.size()) Fail();
        if (FText[FAt] == ')') {
          ++FAt;
          return node;
        }
        node.Items.push_back(Node());
      }
    }
    if (FText[FAt] == '"') {
      // A string runs to the next double quote, and the quotes are not kept in the atom.
      const std::size_t end = FText.find('"', FAt + 1);
      if (end == std::string::npos) Fail();
      node.Atom = FText.substr(FAt + 1, end - FAt - 1);
      FAt = end + 1;
      return node;
    }
    const std::size_t start = FAt;
    while (FAt < FText.size() && !text::IsSpace(FText[FAt]) && FText[FAt] != '(' && FText[FAt] != ')') ++FAt;
    node.Atom = FText.substr(start, FAt - start);
    return node;
  }

  const std::string& FText;
  std::size_t FAt = 0;
};

using TCells = std::map<std::string, const TNode*, text::LessNoCase>;

void CollectCells(const TNode& root, TCells& cells) {
  for (const TNode& library : root.Items) {
    // Cells with the same name (compared without case) overwrite each other, so the last
    // definition wins.
    if (library.Keyword() != "library") continue;  // (external ...) cells are primitives
    for (const TNode& cell : library.Items)
      if (cell.Keyword() == "cell") cells[cell.Name()] = &cell;
  }
}

const TNode* Contents(const TNode& cell) {
  const TNode* view = cell.Child("view");
  return view != nullptr ? view->Child("contents") : nullptr;
}

void CountPrimitives(const TNode& cell, const TCells& cells, TNetlistSummary& summary, int depth) {
  const TNode* contents = Contents(cell);
  // The depth limit stops the walk on a cell that instantiates itself, directly or through others.
  if (contents == nullptr || depth > 64) return;
  for (const TNode& item : contents->Items) {
    // Nets are counted at every level reached, once per instance of a hierarchical cell. A sub
    // cell with 3 nets that is instantiated twice adds 6.
    if (item.Keyword() == "net") ++summary.Nets;
    if (item.Keyword() != "instance") continue;
    const TNode* viewRef = item.Child("viewref");
    const TNode* cellRef = viewRef != nullptr ? viewRef->Child("cellref") : nullptr;
    if (cellRef == nullptr) continue;
    const std::string type = cellRef->Name();
    const auto defined = cells.find(type);
    // Only library cells that have contents are walked into. An external cell, or one with no
    // contents, counts as one primitive of its upper-cased type, so two instances of a sub cell
    // holding three LUT4 each add 6 to LUT4.
    if (defined != cells.end() && Contents(*defined->second) != nullptr)
      CountPrimitives(*defined->second, cells, summary, depth + 1);
    else
      ++summary.Primitives[text::UpperAscii(type)];
  }
}

std::string DirectionOf(const TNode& port) {
  const TNode* direction = port.Child("direction");
  // A port with no direction form is treated as INOUT.
  return direction != nullptr && direction->Items.size() > 1 ? text::UpperAscii(direction->Items[1].Atom) : "INOUT";
}

// The top-level ports some net of the cell joins (an array port counts as joined by any member).
std::set<std::string, text::LessNoCase> JoinedPorts(const TNode& cell) {
  std::set<std::string, text::LessNoCase> joined;
  const TNode* contents = Contents(cell);
  if (contents == nullptr) return joined;
  for (const TNode& net : contents->Items) {
    const TNode* joinedList = net.Keyword() == "net" ? net.Child("joined") : nullptr;
    if (joinedList == nullptr) continue;
    for (const TNode& ref : joinedList->Items) {
      // A portref with an instanceref names a pin of an instance, not a port of this cell, so it
      // is skipped.
      if (ref.Keyword() != "portref" || ref.Child("instanceref") != nullptr || ref.Items.size() < 2) continue;
      const TNode& port = ref.Items[1];
      // (portref (member d 3)) joins the whole array port "d".
      joined.insert(port.Keyword() == "member" && port.Items.size() > 1 ? port.Items[1].Atom : port.Atom);
    }
  }
  return joined;
}

void CollectPorts(const TNode& cell, TNetlistSummary& summary) {
  const TNode* view = cell.Child("view");
  const TNode* interface = view != nullptr ? view->Child("interface") : nullptr;
  if (interface == nullptr) return;
  const auto joined = JoinedPorts(cell);
  for (const TNode& port : interface->Items) {
    if (port.Keyword() != "port" || port.Items.size() < 2) continue;
    const std::string direction = DirectionOf(port);
    const std::size_t before = summary.PortBits.size();
    const TNode& named = port.Items[1];
    if (named.Keyword() == "array" && named.Items.size() >= 3) {
      // For (array (rename d "d(3:0)") 4), the renamed text is cut at '(' to "d", giving d<0>
      // through d<3>. Without a rename, the port's name is used.
      const std::string base = named.Items[1].IsList && named.Items[1].Items.size() > 2 ? named.Items[1].Items[2].Atom
                                                                                          : port.Name();
      const std::string cut = base.substr(0, base.find('('));
      // A width that is not a number counts as one bit.
      const int width = static_cast<int>(text::ParseInt(named.Items[2].Atom).value_or(1));
      for (int bit = 0; bit < width; ++bit) summary.PortBits.push_back(cut + "<" + std::to_string(bit) + ">");
    } else {
      summary.PortBits.push_back(port.Name());
    }
    // Every bit added for this port gets the port's direction, so PortDirections stays aligned
    // with PortBits.
    summary.PortDirections.resize(summary.PortBits.size(), direction);
    // An input array port with no joined member adds all of its bits.
    if (direction == "INPUT" && !joined.contains(port.Name()))
      for (std::size_t bit = before; bit < summary.PortBits.size(); ++bit) summary.UnloadedInputs.push_back(summary.PortBits[bit]);
  }
}

void FindPart(const TNode& node, TNetlistSummary& summary) {
  // The first PART property found in depth-first order wins, and later ones are ignored.
  if (!summary.Part.empty()) return;
  if (node.Keyword() == "property" && node.Items.size() >= 3 && text::EqualsNoCase(node.Name(), "PART")) {
    const TNode& value = node.Items[2];
    // Expects the value as a list such as (string "..."), and takes its second item.
    if (value.IsList && value.Items.size() >= 2) summary.Part = value.Items[1].Atom;
    return;
  }
  for (const TNode& item : node.Items) FindPart(item, summary);
}

}  // namespace

int TNetlistSummary::CountOf(std::initializer_list<const char*> prefixes) const {
  int count = 0;
  for (const auto& [type, instances] : Primitives)
    for (const char* prefix : prefixes)
      if (type.starts_with(prefix)) {
        count += instances;
        break;
      }
  return count;
}

int TNetlistSummary::Registers() const { return CountOf({"FD", "LD"}); }
int TNetlistSummary::Luts() const { return CountOf({"LUT"}); }

std::string IdentityOf(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // Sixteen hexadecimal digits plus the terminating null. %016llx zero-pads short hashes to full
  // width.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

TNetlistSummary ReadEdifNetlist(const std::string& path) {
  // Read in binary mode so the identity is hashed over the exact bytes of the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EToolError(EToolError::eMissingFile, "The netlist \"" + path + "\" cannot be found.");
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string notEdif = "The file \"" + path + "\" is not an EDIF netlist.";
  TNode root;
  try {
    root = TParser(content).Parse();
  } catch (const EToolError&) {
    // Parser failures carry no path, so they are replaced with a message naming the file.
    throw EToolError(EToolError::eBadInput, notEdif);
  }
  if (root.Keyword() != "edif") throw EToolError(EToolError::eBadInput, notEdif);
  TNetlistSummary summary;
  summary.Identity = IdentityOf(content);
  TCells cells;
  CollectCells(root, cells);
  const TNode* design = root.Child("design");
  const TNode* topRef = design != nullptr ? design->Child("cellref") : nullptr;
  const auto top = topRef != nullptr ? cells.find(topRef->Name()) : cells.end();
  if (top == cells.end()) throw EToolError(EToolError::eBadInput, notEdif + " It names no top-level design.");
  // Design is the name of the (design ...) form, which may differ from the top cell's name.
  summary.Design = design->Name();
  CollectPorts(*top->second, summary);
  CountPrimitives(*top->second, cells, summary, 0);
  // The part is looked for only inside the design form, not across the whole file.
  FindPart(*design, summary);
  return summary;
}

}  // namespace vendortools
