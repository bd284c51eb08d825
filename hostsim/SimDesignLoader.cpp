/*
 * Parses a line-based design description into a TSimDesign. Each non-blank line that does not
 * start with # is split into a keyword, positional words and key=value options, then dispatched by
 * keyword, case-insensitively, to a handler. Handlers build projects, documents, nets, ports,
 * components and pins, and keep the current project, document, net, item and component as state
 * that later lines depend on, so statement order matters. Net references from ports and pins, and
 * bus bits, are queued and resolved after the last line, so a net may be declared after its users.
 * Any error throws ESimDesignError carrying "file:line".
 */
#include "hostsim/SimDesignLoader.h"

#include <fstream>
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "platform/Text.h"

namespace {

// One line split into words, with its key=value options and lone flags apart.
struct TLine {
  // One-based line number, used in error messages.
  std::size_t Number = 0;
  std::vector<std::string> Words;  // the keyword and the positional words
  // Keys are looked up case-insensitively, and a repeated key keeps its last value.
  std::map<std::string, std::string, text::LessNoCase> Options;
  std::string Rest;  // the text after the keyword (for parameter lines)
};

// A net= or top-net= reference waiting for the end of the file. TopLevel selects which link it
// sets.
struct TPendingNet {
  TSimNetItem* Item;
  TSimDocument* Document;
  std::string NetName;
  bool TopLevel;
  std::size_t Line;
};

// A "bit" line waiting for the end of the file, when its net name is looked up on the bus net's
// document.
struct TPendingBit {
  TSimNet* Bus;
  std::int32_t Number;
  std::string NetName;
  std::size_t Line;
};

class TDesignReader {
 public:
  TDesignReader(std::string fileName, std::shared_ptr<THostEventLog> log)
      : FFileName(std::move(fileName)), FLog(std::move(log)) {}

  TSimDesign Read(const std::string& text) {
    std::istringstream lines(text);
    std::string raw;
    std::size_t number = 0;
    while (std::getline(lines, raw)) {
      ++number;
      TLine line = Split(raw, number);
      if (!line.Words.empty()) Statement(line);
    }
    // Runs only after every line is read, so references may point at nets declared later.
    ResolveNets();
    // Moves the design out, so a reader is good for one Read only.
    return std::move(FDesign);
  }

 private:
  [[noreturn]] void Fail(std::size_t line, const std::string& message) const {
    throw ESimDesignError(FFileName + ":" + std::to_string(line) + ": " + message);
  }

  // For example, "port D[7:0] in net=DATA" gives Words {port, D[7:0], in} and Options {net: DATA}.
  static TLine Split(const std::string& raw, std::size_t number) {
    TLine line;
    line.Number = number;
    std::string_view body = text::Trim(raw);
    if (body.empty() || body.front() == '#') return line;
    std::istringstream words{std::string(body)};
    std::string word;
    while (words >> word) {
      const std::size_t equals = word.find('=');
      // The keyword is never an option, and a word starting with '=' stays positional. Parameter
      // lines keep every word, because they are read through Rest instead.
      if (!line.Words.empty() && equals != std::string::npos && equals > 0 && line.Words[0] != "parameter")
        line.Options[word.substr(0, equals)] = word.substr(equals + 1);
      else line.Words.push_back(word);
    }
    // Rest starts after the first space or tab, that is, after the keyword.
    const std::size_t space = body.find_first_of(" \t");
    line.Rest = space == std::string_view::npos ? std::string() : std::string(text::Trim(body.substr(space)));
    return line;
  }

  void Statement(const TLine& line) {
    const std::string& keyword = line.Words[0];
    using Handler = void (TDesignReader::*)(const TLine&);
    // Keywords match case-insensitively, and an unlisted keyword fails.
    static const std::map<std::string, Handler, text::LessNoCase> handlers{
        {"project", &TDesignReader::Project},     {"configuration", &TDesignReader::Configuration},
        {"document", &TDesignReader::Document},   {"net", &TDesignReader::Net},
        {"wire", &TDesignReader::Wire},           {"object", &TDesignReader::Object},
        {"bit", &TDesignReader::Bit},             {"port", &TDesignReader::Port},
        {"parameter", &TDesignReader::Parameter}, {"component", &TDesignReader::Component},
        {"pin", &TDesignReader::Pin},
    };
    const auto it = handlers.find(keyword);
    if (it == handlers.end()) Fail(line.Number, "unknown statement \"" + keyword + "\"");
    (this->*(it->second))(line);
  }

  // The count includes the keyword itself.
  void Expect(const TLine& line, std::size_t words, const char* form) const {
    if (line.Words.size() < words) Fail(line.Number, std::string("expected \"") + form + "\"");
  }
  void NeedProject(const TLine& line) const {
    if (!FProject) Fail(line.Number, "\"" + line.Words[0] + "\" outside a project");
  }
  void NeedDocument(const TLine& line) const {
    if (FDocument == nullptr) Fail(line.Number, "\"" + line.Words[0] + "\" outside a document");
  }
  void NeedNet(const TLine& line) const {
    if (FNet == nullptr) Fail(line.Number, "\"" + line.Words[0] + "\" outside a net");
  }
  // Flags are bare words compared case-insensitively, and the keyword itself is skipped.
  static bool HasFlag(const TLine& line, const char* flag) {
    for (std::size_t i = 1; i < line.Words.size(); ++i)
      if (text::EqualsNoCase(line.Words[i], flag)) return true;
    return false;
  }
  std::string Option(const TLine& line, const char* name, std::string fallback = {}) const {
    const auto it = line.Options.find(name);
    return it != line.Options.end() ? it->second : fallback;
  }
  // A missing option returns the fallback, and present text that does not parse fails the line.
  std::int32_t IntOption(const TLine& line, const char* name, std::int32_t fallback) const {
    const auto it = line.Options.find(name);
    if (it == line.Options.end()) return fallback;
    const auto value = text::ParseInt(it->second);
    if (!value) Fail(line.Number, std::string(name) + " is not a number: " + it->second);
    return static_cast<std::int32_t>(*value);
  }

  // The place of a new object named `name` on the current document: its id is the one given,
  // or the document's file name, ":", `idPrefix` and the name (nets have their own prefix, so
  // that a port and its net of one name stay apart).
  TSimDesignPlace Place(const TLine& line, const std::string& name, const char* idPrefix = "") {
    // Needs a current document and project; every caller runs NeedDocument first, and a document
    // only exists under a project. For example, on "a.SchDoc", net CLK gets the id
    // "a.SchDoc:net:CLK" and port CLK gets "a.SchDoc:CLK".
    TSimDesignPlace place;
    place.Name = name;
    place.Id = Option(line, "id", FDocument->FileNameText() + ":" + idPrefix + name);
    place.Document = FDocument;
    // Sharing the project model's live values makes writes on this object show up in that
    // project's record.
    place.Live = FProject->DataModel().LivePtr();
    // Ids must be unique across the whole file, and this includes ids given with id=.
    if (!FIds.insert(place.Id).second) Fail(line.Number, "design-model id \"" + place.Id + "\" used twice");
    return place;
  }
  void Register(const TSimDesignPlace& place, TSimObject& object) { FProject->DataModel().Register(place.Id, &object); }
  bool OnBoard() const { return text::EqualsNoCase(FDocument->KindText(), "PCB"); }

  void Project(const TLine& line) {
    Expect(line, 3, "project KIND PATH");
    FProject = MakeObject<TSimProject>(FLog, line.Words[2]);
    FProject->SetKind(text::UpperAscii(line.Words[1]));
    FProject->SetName(Option(line, "name", StemOf(line.Words[2])));
    FDesign.Projects.push_back(FProject);
    // A new project drops the previous document, net and item, so following lines cannot attach to
    // the old project.
    FDocument = nullptr;
    FNet = nullptr;
    FItem = nullptr;
  }

  void Configuration(const TLine& line) {
    Expect(line, 2, "configuration NAME");
    NeedProject(line);
    FProject->AddConfiguration(line.Words[1]);
  }

  void Document(const TLine& line) {
    Expect(line, 3, "document KIND PATH");
    NeedProject(line);
    FDocument = &FProject->AddDocument(line.Words[2]);
    FDocument->SetKind(text::UpperAscii(line.Words[1]));
    // Defaults to true, and only the word "false", in any case, clears it.
    FDocument->SetLinksCurrent(!text::EqualsNoCase(Option(line, "links-current", "true"), "false"));
    if (HasFlag(line, "top")) FProject->SetTopLevelDocument(FDocument, HasFlag(line, "compiled"));
    FNet = nullptr;
    FItem = nullptr;
  }

  void Net(const TLine& line) {
    Expect(line, 2, "net NAME");
    NeedDocument(line);
    // Net names must be unique within a document.
    if (FDocument->FindNet(line.Words[1]) != nullptr) Fail(line.Number, "net \"" + line.Words[1] + "\" given twice");
    TSimDesignPlace place = Place(line, line.Words[1], "net:");
    FNet = &FDocument->AddNet(place);
    FNet->SetBoardCount(IntOption(line, "board", 0));
    // Board nets are what the data model finds on a board; on a schematic it finds the items.
    if (OnBoard()) Register(place, *FNet);
    FItem = nullptr;
  }

  void Wire(const TLine& line) {
    Expect(line, 2, "wire NAME");
    NeedDocument(line);
    NeedNet(line);
    TSimDesignPlace place = Place(line, line.Words[1]);
    // Wires are registered on every kind of document, unlike nets and pins.
    Register(place, FNet->AddWire(place));
  }

  void Object(const TLine& line) {
    Expect(line, 2, "object NAME");
    NeedDocument(line);
    NeedNet(line);
    TSimDesignPlace place = Place(line, line.Words[1]);
    TSimNetItem& object = FNet->AddObject(place);
    object.SetExcludedFromValidity(HasFlag(line, "excluded"));
    Register(place, object);
  }

  void Bit(const TLine& line) {
    Expect(line, 3, "bit NUMBER NET");
    NeedDocument(line);
    NeedNet(line);
    const auto number = text::ParseInt(line.Words[1]);
    // Negative numbers are rejected along with non-numbers.
    if (!number || *number < 0) Fail(line.Number, "bit number is not a number: " + line.Words[1]);
    // For example, "bit 3 D3" inside net D makes net D3 bit 3 of D once the file is read.
    FBits.push_back({FNet, static_cast<std::int32_t>(*number), line.Words[2], line.Number});
  }

  void Port(const TLine& line) {
    Expect(line, 3, "port NAME DIRECTION");
    NeedDocument(line);
    TSimDesignPlace place = Place(line, line.Words[1]);
    TSimNetItem& port = FDocument->AddPort(place);
    port.SetDirection(line.Words[2]);
    port.SetBus(BusShape(line));
    Register(place, port);
    ConnectLater(line, port);
    // The port becomes the target of later parameter lines. Clearing the net makes wire, object
    // and bit lines fail until the next net line.
    FItem = &port;
    FNet = nullptr;
  }

  // NAME[a:b] gives the base name and width; ascending (the default) numbers from the lower
  // bound with order 1, descending from the upper bound with order 0; options override.
  TSimBusShape BusShape(const TLine& line) const {
    // For example, "D[7:0]" gives base D, width 8, first bit 0 and order 1. Adding the descending
    // flag gives first bit 7 and order 0. "D[3]" gives width 1 and first bit 3.
    TSimBusShape bus;
    const std::string& name = line.Words[1];
    const std::size_t open = name.find('[');
    // Only names that end in ']' are treated as buses; other names keep the default shape.
    if (open != std::string::npos && name.back() == ']') {
      const std::string range = name.substr(open + 1, name.size() - open - 2);
      const std::size_t colon = range.find(':');
      const auto a = text::ParseInt(range.substr(0, colon));
      const auto b = colon == std::string::npos ? a : text::ParseInt(range.substr(colon + 1));
      if (!a || !b) Fail(line.Number, "bad bus range in " + name);
      const bool descending = HasFlag(line, "descending");
      bus.BaseName = name.substr(0, open);
      bus.Width = static_cast<std::int32_t>(std::max(*a, *b) - std::min(*a, *b) + 1);
      bus.FirstBit = static_cast<std::int32_t>(descending ? std::max(*a, *b) : std::min(*a, *b));
      bus.Order = descending ? 0 : 1;
    }
    // Each option overrides its own field separately, whether or not the name had a range.
    bus.FirstBit = IntOption(line, "first", bus.FirstBit);
    bus.Order = IntOption(line, "order", bus.Order);
    bus.Width = IntOption(line, "width", bus.Width);
    bus.BaseName = Option(line, "base", bus.BaseName);
    return bus;
  }

  void Parameter(const TLine& line) {
    if (FItem == nullptr) Fail(line.Number, "\"parameter\" outside a port or pin");
    // Splits at the first '=', so the value may contain spaces and further '=' signs. For example,
    // "parameter Speed = 10 MHz" gives name Speed and value "10 MHz".
    const std::size_t equals = line.Rest.find('=');
    if (equals == std::string::npos) Fail(line.Number, "expected \"parameter NAME = VALUE\"");
    const std::string name(text::Trim(std::string_view(line.Rest).substr(0, equals)));
    if (name.empty()) Fail(line.Number, "parameter without a name");
    FItem->AddParameter(name, std::string(text::Trim(std::string_view(line.Rest).substr(equals + 1))));
  }

  void Component(const TLine& line) {
    Expect(line, 2, "component DESIGNATOR libref=REFERENCE");
    NeedDocument(line);
    FComponent = &FDocument->AddComponent(line.Words[1], Option(line, "libref"), Option(line, "source"));
    FItem = nullptr;
    FNet = nullptr;
  }

  void Pin(const TLine& line) {
    Expect(line, 2, "pin DESIGNATOR");
    NeedDocument(line);
    // The current component must be the last one of the current document, so a pin placed after a
    // new document line fails.
    if (FComponent == nullptr || FDocument->Components().empty() ||
        FDocument->Components().back().Get() != FComponent)
      Fail(line.Number, "\"pin\" outside a component");
    const std::string& designator = line.Words[1];
    const std::string name = Option(line, "name", designator);
    // The default id uses designator.pin, for example "U1.5". The name= option then replaces only
    // the display name, not the id.
    TSimDesignPlace place = Place(line, FComponent->DesignatorText() + "." + designator);
    place.Name = name;
    TSimNetItem& pin = FComponent->AddPin(place);
    pin.SetPinDesignator(designator);
    // On a board document, nets are registered with the data model instead of pins.
    if (!OnBoard()) Register(place, pin);
    ConnectLater(line, pin);
    FItem = &pin;
  }

  // A line may carry both net= and top-net=, and each is queued separately.
  void ConnectLater(const TLine& line, TSimNetItem& item) {
    const std::string net = Option(line, "net");
    if (!net.empty()) FNets.push_back({&item, FDocument, net, false, line.Number});
    const std::string top = Option(line, "top-net");
    if (!top.empty()) FNets.push_back({&item, FDocument, top, true, line.Number});
  }

  void ResolveNets() {
    for (const TPendingNet& pending : FNets) {
      // The net is looked up on the item's own document, and the first missing one fails with the
      // referencing line.
      TSimNet* net = pending.Document->FindNet(pending.NetName);
      if (net == nullptr) Fail(pending.Line, "no net \"" + pending.NetName + "\" on " + pending.Document->FileNameText());
      if (pending.TopLevel) {
        pending.Item->SetTopLevelNet(net);
      } else {
        pending.Item->SetNet(net);
        net->AddItem(pending.Item);
      }
    }
    for (const TPendingBit& pending : FBits) {
      // The bit net is searched on the bus net's document.
      TSimNet* bit = pending.Bus->Place().Document->FindNet(pending.NetName);
      if (bit == nullptr) Fail(pending.Line, "no net \"" + pending.NetName + "\" for bit " + std::to_string(pending.Number));
      pending.Bus->AddBit(bit, pending.Number);
    }
  }

  // For example, "dir/a.PrjPcb" gives "a". A name whose only dot is at its start, such as ".x", is
  // kept whole.
  static std::string StemOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  }

  std::string FFileName;
  std::shared_ptr<THostEventLog> FLog;
  TSimDesign FDesign;
  TComPtr<TSimProject> FProject;
  TSimDocument* FDocument = nullptr;
  TSimNet* FNet = nullptr;
  TSimNetItem* FItem = nullptr;
  TSimComponent* FComponent = nullptr;
  std::set<std::string> FIds;
  std::vector<TPendingNet> FNets;
  std::vector<TPendingBit> FBits;
};

}  // namespace

// Each call uses a fresh reader, so no state carries over between reads.
TSimDesign ReadSimDesign(const std::string& text, const std::string& fileName,
                         const std::shared_ptr<THostEventLog>& log) {
  return TDesignReader(fileName, log).Read(text);
}

TSimDesign ReadSimDesignFile(const std::string& path, const std::shared_ptr<THostEventLog>& log) {
  // Opened in binary mode so the text reaches the parser unchanged. The path also serves as the
  // file name in error messages.
  std::ifstream file(path, std::ios::binary);
  if (!file) throw ESimDesignError(path + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return ReadSimDesign(text.str(), path, log);
}
