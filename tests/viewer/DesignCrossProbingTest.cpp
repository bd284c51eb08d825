// The pins panel linked to a design: a four-ball bus port on the FPGA project's top-level
// schematic, its bus and bit nets, and a board net, all held by a design data model that keeps
// the live texts and highlights the panel writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeDesign.h"
#include "PinsPanelFixture.h"
#include "host/contract/Design.h"
#include "host/contract/Handlers.h"
#include "host/contract/HostManagers.h"
#include "host/contract/Project.h"
#include "host/contract/Servers.h"
#include "host/contract/Workspace.h"
#include "viewer/DesignCrossProbing.h"
#include "widgets/StdCtrls.h"

namespace {

using namespace pins_panel_testing;
using namespace design_testing;

// Windows-style paths reported by the scripted project and documents. SetProjectDetails and the
// notifications use the same strings so that they match.
constexpr const char* kProjectPath = "C:\\Design\\Counter.PrjFpg";
constexpr const char* kSchematicPath = "C:\\Design\\Counter.SchDoc";
constexpr const char* kBoardPath = "C:\\Design\\Board.PcbDoc";

// The pin numbers and bit order given to the scripted bus port DATA[3:0].
struct TBusPort {
  std::string PinNumbers;  // the "FPGA_PINNUM" value
  bool Ascending = true;
};

class TDesignCrossProbingTest : public TPinsPanelTest {
 protected:
  // The panel is destroyed first, while the scripted objects still answer, so its teardown calls
  // into the design get replies before the answers are forgotten.
  ~TDesignCrossProbingTest() override {
    Panel.reset();  // the panel's last calls still reach the design
    ForgetAllAnswers();
  }

  // The part: D0..D3 on P1..P4; the TAP pins on P20..P23.
  void MakeLinkedPanel(const TBusPort& port) {
    MakeShownPanel(PartDescription({{"D0", "P1"}, {"D1", "P2"}, {"D2", "P3"}, {"D3", "P4"}}, PNumberedTap()));
    Panel->SetCrossProbing(std::make_unique<TDesignCrossProbing>(*Panel));
    BuildDesign(port);
    // Named last, after BuildDesign has added kProjectPath to the workspace, so the project it
    // names can be found.
    Panel->SetProjectDetails(kProjectPath, "Counter_Target");
  }

  const std::shared_ptr<THostEventLog>& Log() { return Host.Client().LogPtr(); }

  // A net item for `id` on `document`. Its name defaults to the id, and it counts toward validity
  // unless a test answers ExcludedFromValidity again.
  TComPtr<TScriptedObject> Item(const std::string& id, const TComPtr<TScriptedObject>& document,
                                const std::string& name = "") {
    auto item = NewObject(Log(), "Item " + id);
    item->Answer(NetItemId::DesignModelId, TVariant(id));
    item->Answer(NetItemId::Document, TVariant(document->AsDispatch()));
    item->Answer(NetItemId::Name, TVariant(name.empty() ? id : name));
    item->Answer(NetItemId::ExcludedFromValidity, TVariant(false));
    return item;
  }
  // A schematic object the model finds: its live text is kept in LiveTexts.
  void AddSchematicObject(const std::string& id) {
    auto object = NewObject(Log(), "SchObject " + id);
    // LiveText reads through operator[], which inserts an empty entry. A key missing from
    // LiveTexts therefore means the object was neither read nor written.
    object->On(SchObjectId::LiveText, [this, id](const TScriptedObject::TArguments&) { return TVariant(LiveTexts[id]); });
    object->On(SchObjectId::SetLiveText, [this, id](const TScriptedObject::TArguments& a) {
      LiveTexts[id] = VariantToString(a.at(0).Raw());
      return TVariant();
    });
    ModelObjects[id] = object;
  }
  void AddBoardNetObject(const std::string& id) {
    auto object = NewObject(Log(), "BoardNet " + id);
    // Records the highlight level the panel sets, keyed by model id.
    object->On(PCBNetId::SetLiveHighlight, [this, id](const TScriptedObject::TArguments& a) {
      Highlights[id] = VariantToInt32(a.at(0).Raw());
      return TVariant();
    });
    ModelObjects[id] = object;
  }

  void BuildDesign(const TBusPort& port) {
    Model = NewObject(Log(), "DesignDataModel");
    // The data model resolves a model id through ModelObjects and answers an empty variant for any
    // id it does not hold.
    Model->On(DesignDataModelId::FindObject, [this](const TScriptedObject::TArguments& a) {
      const auto found = ModelObjects.find(VariantToString(a.at(0).Raw()));
      return found != ModelObjects.end() ? TVariant(found->second->AsDispatch()) : TVariant();
    });
    Project = NewObject(Log(), "Project");
    Schematic = NewObject(Log(), "Schematic");
    Schematic->Answer(DocumentId::FullPath, TVariant(kSchematicPath));
    Schematic->Answer(DocumentId::FileName, TVariant("Counter.SchDoc"));
    Schematic->Answer(DocumentId::Kind, TVariant("SCH"));
    Schematic->Answer(DocumentId::Project, TVariant(Project->AsDispatch()));
    Schematic->Answer(DocumentId::LinksCurrent, TVariant(true));
    // The project owns the one schematic, which is also its top-level document, and hands out the
    // data model.
    Project->Answer(ProjectId::FullPath, TVariant(kProjectPath));
    Project->Answer(ProjectId::Name, TVariant("Counter"));
    Project->AnswerList(ProjectId::DocumentCount, ProjectId::DocumentByIndex, {Disp(Schematic)});
    Project->Answer(ProjectId::TopLevelDocument, TVariant(Schematic->AsDispatch()));
    Project->Answer(ProjectId::DesignDataModel, TVariant(Model->AsDispatch()));

    // The bus net DATA with one wire, and its four bit nets, each with one item.
    BusNet = NewObject(Log(), "Net DATA");
    auto busWire = Item("DATA.wire", Schematic);
    AddSchematicObject("DATA.wire");
    BusNet->AnswerList(NetId::WireCount, NetId::WireByIndex, {Disp(busWire)});
    BusNet->Answer(NetId::Document, TVariant(Schematic->AsDispatch()));
    // BitNumber -1 marks the bus net itself; each bit net answers its own index, 0 to 3.
    BusNet->Answer(NetId::BitNumber, TVariant(std::int32_t{-1}));
    std::vector<TComPtr<IDispatch>> bits;
    for (int i = 0; i < 4; ++i) {
      auto bit = NewObject(Log(), "Net DATA" + std::to_string(i));
      const std::string itemId = "DATA" + std::to_string(i) + ".label";
      AddSchematicObject(itemId);
      // Each bit net lists a fresh item with the same id, once as its item and once as its object,
      // and points back at the bus net.
      bit->AnswerList(NetId::ItemCount, NetId::ItemByIndex, {Disp(Item(itemId, Schematic))});
      bit->AnswerList(NetId::ObjectCount, NetId::ObjectByIndex, {Disp(Item(itemId, Schematic))});
      bit->Answer(NetId::BitNumber, TVariant(std::int32_t{i}));
      bit->Answer(NetId::BusNet, TVariant(BusNet->AsDispatch()));
      bit->Answer(NetId::Document, TVariant(Schematic->AsDispatch()));
      bit->Answer(NetId::DesignModelId, TVariant("DATA" + std::to_string(i)));
      BitNets.push_back(bit);
      bits.push_back(Disp(bit));
    }
    BusNet->AnswerList(NetId::BitCount, NetId::BitNetByIndex, bits);

    auto parameter = NewObject(Log(), "Parameter");
    // The pin-number parameter is named in lower case. The ascending test still links all four
    // bits, so the name is matched without regard to case.
    parameter->Answer(ParameterId::Name, TVariant("fpga_pinnum"));
    parameter->Answer(ParameterId::Value, TVariant(port.PinNumbers));
    auto standard = NewObject(Log(), "Parameter");
    // The port's I/O standard parameter; the first bus test checks which bit receives it.
    standard->Answer(ParameterId::Name, TVariant("FPGA_IOSTANDARD"));
    standard->Answer(ParameterId::Value, TVariant("LVCMOS33"));
    Port = NewObject(Log(), "Port DATA");
    Port->Answer(NetItemId::Name, TVariant("DATA[3:0]"));
    Port->Answer(NetItemId::BaseName, TVariant("DATA"));
    Port->Answer(NetItemId::Width, TVariant(std::int32_t{4}));
    // Ascending means first bit 0 with bit order 1; descending means first bit 3 with bit order 0.
    Port->Answer(NetItemId::FirstBit, TVariant(std::int32_t{port.Ascending ? 0 : 3}));
    Port->Answer(NetItemId::BitOrder, TVariant(std::int32_t{port.Ascending ? 1 : 0}));
    Port->Answer(NetItemId::DirectionText, TVariant("Output"));
    Port->Answer(NetItemId::TopLevelNet, TVariant(BusNet->AsDispatch()));
    Port->AnswerList(NetItemId::ParameterCount, NetItemId::ParameterByIndex, {Disp(parameter), Disp(standard)});
    Schematic->AnswerList(DocumentId::PortCount, DocumentId::PortByIndex, {Disp(Port)});

    // The schematic server registered under "SCH" records the calls the rebuild test checks.
    SchematicServer = NewObject(Log(), "SchServer");
    Host.Client().SetModule("SCH", Disp(SchematicServer));
    Host.Workspace().AddProject(kProjectPath, Disp(Project));
  }

  // The counter on the four balls: bit i of `value` on P(i+1).
  void Drive(unsigned value) {
    // For example, value 0b1100 drives P3 and P4 high and P1 and P2 low.
    for (int i = 0; i < 4; ++i) JTagDevice->Values["P" + std::to_string(i + 1)] = (value >> i) & 1u;
    Panel->SamplePins();
  }
  // Valid only after MakeLinkedPanel has installed a TDesignCrossProbing.
  TDesignCrossProbing& Probing() { return static_cast<TDesignCrossProbing&>(Panel->CrossProbing()); }
  // The pin must exist, because the result of Find is dereferenced without a check.
  TScanPinLink& LinkOf(const std::string& number) { return *Panel->ScanPinLinks_ByDesignator_Full().Find(number); }
  // Builds a document notification carrying a code plus the path and kind of the document it
  // concerns.
  TComPtr<TScriptedObject> Notification(std::int32_t code, const std::string& path, const std::string& kind) {
    auto document = NewObject(Log(), "NotifiedDocument");
    document->Answer(NotifiedDocumentId::Path, TVariant(path));
    document->Answer(NotifiedDocumentId::Kind, TVariant(kind));
    auto data = NewObject(Log(), "NotificationData");
    data->Answer(DocumentNotificationId::Document, TVariant(document->AsDispatch()));
    auto notification = NewObject(Log(), "Notification");
    notification->Answer(NotificationId::Kind, TVariant("korvane.zed.document"));
    notification->Answer(NotificationId::Code, TVariant(code));
    notification->Answer(NotificationId::Data, TVariant(data->AsDispatch()));
    return notification;
  }
  // Each entry joins the port key and the pin, such as "DATA(0)=P1".
  std::vector<std::string> PortNames() const {
    std::vector<std::string> names;
    for (const auto& item : Panel->ScanPinLinks_ByFPGAPortName()) names.push_back(item.Key + "=" + item.Object->PinNumber_Full());
    return names;
  }

  // Live texts written through the schematic objects, keyed by model id.
  std::map<std::string, std::string> LiveTexts;
  // Highlight levels written to board nets, keyed by model id.
  std::map<std::string, std::int32_t> Highlights;
  // The objects the data model's FindObject can return, keyed by model id.
  std::map<std::string, TComPtr<TScriptedObject>> ModelObjects;
  TComPtr<TScriptedObject> Model, Project, Schematic, BusNet, Port, SchematicServer;
  std::vector<TComPtr<TScriptedObject>> BitNets;
};

// ---- Bus ports ----

TEST_F(TDesignCrossProbingTest, AscendingBusPortFilesEachBallUnderItsBitAndCountsInHexadecimal) {
  // The stray space in the pin list still parses into four balls.
  MakeLinkedPanel({"1, 2,3,4", true});
  EXPECT_EQ(PortNames(), (std::vector<std::string>{"DATA(0)=P1", "DATA(1)=P2", "DATA(2)=P3", "DATA(3)=P4"}));
  EXPECT_EQ(LinkOf("P1").PortDirection, "Output");
  // One value for the whole port goes to the last bit linked; the others keep the default.
  EXPECT_EQ(LinkOf("P4").IOStandard, "LVCMOS33");
  EXPECT_EQ(LinkOf("P3").IOStandard, Panel->DevicePinDefaultIOStandard());
  EXPECT_EQ(Panel->Edit_TopDocumentFileName->Text(), "Counter.SchDoc");
  ASSERT_NE(Probing().DocumentLinks().Find(kSchematicPath), nullptr);

  std::vector<std::string> seen;
  // Sixteen samples step the wire through every 4-bit value. Each is shown as four upper-case hex
  // digits, so 10 reads "000A".
  for (unsigned value = 0; value < 16; ++value) {
    Drive(value);
    seen.push_back(LiveTexts["DATA.wire"]);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"0000", "0001", "0002", "0003", "0004", "0005", "0006", "0007", "0008",
                                            "0009", "000A", "000B", "000C", "000D", "000E", "000F"}));
}

TEST_F(TDesignCrossProbingTest, DescendingBusPortReversesTheBitMapping) {
  // With first bit 3 the balls are listed in reverse, so DATA(0) lands on the last ball, P4.
  MakeLinkedPanel({"1,2,3,4", false});
  EXPECT_EQ(PortNames(), (std::vector<std::string>{"DATA(0)=P4", "DATA(1)=P3", "DATA(2)=P2", "DATA(3)=P1"}));
  Drive(0);
  Drive(1);  // P1 high: bit 3
  EXPECT_EQ(LiveTexts["DATA.wire"], "0008");
  Drive(0b1100);  // P3, P4 high: bits 1 and 0
  EXPECT_EQ(LiveTexts["DATA.wire"], "0003");
}

TEST_F(TDesignCrossProbingTest, FewerBallsThanTheWidthLinksNothing) {
  // Two balls for a four-bit port: the port is left unlinked rather than partly linked.
  MakeLinkedPanel({"1,2", true});
  EXPECT_TRUE(PortNames().empty());
  for (const auto& link : Panel->ScanPinLinks_UnSorted()) EXPECT_TRUE(link->NetLinks.empty()) << link->PinNumber_Full();
  Drive(3);
  // Zero entries means the wire's live text was never read or written.
  EXPECT_EQ(LiveTexts.count("DATA.wire"), 0u);
}

TEST_F(TDesignCrossProbingTest, SwitchingAPinsLiveUpdateOffEmptiesItsLiveTexts) {
  MakeLinkedPanel({"1,2,3,4", true});
  Drive(0);
  Drive(1);
  // Linked through the bus port, the bit's label carries the four-digit hex form.
  EXPECT_EQ(LiveTexts["DATA0.label"], "0001");
  // Switching live update off returns true here and blanks the net's texts, and the pin's tree row
  // then shows live update as off.
  EXPECT_TRUE(Panel->LiveUpdateNet(Disp(BitNets[0]), false));
  EXPECT_EQ(LiveTexts["DATA0.label"], "");
  EXPECT_EQ(LinkOf("P1").TreeNode->Value(TPinList::colEnableLiveUpdate), "False");
}

TEST_F(TDesignCrossProbingTest, WireLinkOnABusBitAlsoLinksTheBusAtThatBit) {
  // With two balls the port links nothing, so P3 has no links until the wire link is added by
  // hand.
  MakeLinkedPanel({"1,2", true});
  TScanPinLink& pin = LinkOf("P3");
  Probing().AddNetLink(pin, THostObject(Disp(BitNets[2])), -1, eNetLink_Wire);
  // Besides the wire link, a bus link to DATA at bit 2 is added after it.
  ASSERT_EQ(pin.NetLinks.size(), 2u);
  EXPECT_EQ(pin.NetLinks[1]->NetLinkKind(), eNetLink_Bus);
  EXPECT_EQ(pin.NetLinks[1]->BitIndex(), 2);
  EXPECT_EQ(pin.NetLinks[1]->TargetNet().Dispatch(), BusNet->AsDispatch());
  Drive(0b0100);
  EXPECT_EQ(LiveTexts["DATA2.label"], "1");  // the bit's own net: its value in decimal
}

// ---- Board nets ----

TEST_F(TDesignCrossProbingTest, BoardNetHighlightFollowsThePinAndIsClearedWhenItsLiveUpdateGoesOff) {
  MakeLinkedPanel({"1,2,3,4", true});
  auto board = NewObject(Log(), "Board");
  board->Answer(DocumentId::FullPath, TVariant(kBoardPath));
  board->Answer(DocumentId::Kind, TVariant("PCB"));
  board->Answer(DocumentId::Project, TVariant(Project->AsDispatch()));
  // The board net CLK sits on a PCB document with two boards and one pad item; its model object
  // records highlights.
  auto net = NewObject(Log(), "BoardNet CLK");
  net->AnswerList(NetId::ItemCount, NetId::ItemByIndex, {Disp(Item("pad.C1", board))});
  net->Answer(NetId::Document, TVariant(board->AsDispatch()));
  net->Answer(NetId::DesignModelId, TVariant("CLK"));
  net->Answer(NetId::BitNumber, TVariant(std::int32_t{-1}));
  net->Answer(NetId::BoardCount, TVariant(std::int32_t{2}));
  AddBoardNetObject("CLK");
  TScanPinLink& pin = LinkOf("P2");
  ASSERT_TRUE(TDesignCrossProbing::ValidToLinkToNet(pin, THostObject(Disp(net))));
  Probing().AddNetLink(pin, THostObject(Disp(net)), -1, eNetLink_Wire);

  // Highlight levels: 1 while P2 is low, 2 while it is high, and 0 once live update is switched
  // off.
  Drive(0);
  EXPECT_EQ(Highlights["CLK"], 1);
  Drive(0b0010);
  EXPECT_EQ(Highlights["CLK"], 2);
  EXPECT_TRUE(Panel->LiveUpdateNet(Disp(net), false));
  EXPECT_EQ(Highlights["CLK"], 0);
}

// ---- Which nets a pin may be linked to ----

struct TValidityCase {
  const char* Name;
  const char* DocumentKind;
  std::int32_t BoardCount;
  std::vector<std::string> ObjectNames;
  bool ExcludeAll;
  bool Valid;
};

class TNetValidityTest : public TDesignCrossProbingTest, public ::testing::WithParamInterface<TValidityCase> {};

TEST_P(TNetValidityTest, DecidesByTheNetsObjectsOrItsBoardCount) {
  const TValidityCase& c = GetParam();
  // Only the panel is made and no design is built, so the scripted net alone is offered.
  MakeShownPanel(PartDescription(PNumberedPorts(), PNumberedTap()));
  auto document = NewObject(Log(), "Document");
  document->Answer(DocumentId::Kind, TVariant(c.DocumentKind));
  auto net = NewObject(Log(), "Net");
  net->Answer(NetId::Document, TVariant(document->AsDispatch()));
  net->Answer(NetId::BoardCount, TVariant(c.BoardCount));
  std::vector<TComPtr<IDispatch>> objects;
  for (const std::string& name : c.ObjectNames) {
    auto object = Item(name, document, name);
    object->Answer(NetItemId::ExcludedFromValidity, TVariant(c.ExcludeAll));
    objects.push_back(Disp(object));
  }
  net->AnswerList(NetId::ObjectCount, NetId::ObjectByIndex, objects);
  // The net is tried against the panel's first pin.
  EXPECT_EQ(TDesignCrossProbing::ValidToLinkToNet(*Panel->ScanPinLinks_UnSorted().front(), THostObject(Disp(net))),
            c.Valid);
}

// On a schematic the objects decide. Supplies alone, in any letter case, make the net invalid; so
// does a signal excluded from validity, or no objects at all whatever the board count. On a board
// document the board count decides: one board is invalid even with a pad, and two boards are valid
// with no objects.
INSTANTIATE_TEST_SUITE_P(
    Nets, TNetValidityTest,
    ::testing::Values(TValidityCase{"OnlySupplies", "SCH", 0, {"GND", "VCC", "gnd"}, false, false},
                      TValidityCase{"SupplyAndSignal", "SCH", 0, {"GND", "U1-7"}, false, true},
                      TValidityCase{"SignalLeftOut", "SCH", 0, {"GND", "U1-7"}, true, false},
                      TValidityCase{"NoObjects", "SCH", 5, {}, false, false},
                      TValidityCase{"BoardNetWithOnePad", "PCB", 1, {"U1-7"}, false, false},
                      TValidityCase{"BoardNetWithTwoPads", "PCB", 2, {}, false, true}),
    [](const ::testing::TestParamInfo<TValidityCase>& info) { return std::string(info.param.Name); });

// ---- Rebuilding ----

TEST_F(TDesignCrossProbingTest, RebuildLinksSwitchesLiveUpdateOffForTheRebuildAndBackOn) {
  // Rebuilding switches live mode off and back on at the schematic server, leaves pin scanning
  // checked and links all four bits again.
  MakeLinkedPanel({"1,2,3,4", true});
  Panel->CheckBox_ScanPins->SetChecked(true);
  // Calls made while linking the panel are cleared, so only the rebuild's calls are compared.
  SchematicServer->Calls.clear();
  Act("Button_RebuildPCBLinks click");
  const std::string liveMode = std::to_string(static_cast<DISPID>(SchServerId::SetLiveMode));
  EXPECT_EQ(SchematicServer->Calls, (std::vector<std::string>{liveMode + " False", liveMode + " True"}));
  EXPECT_TRUE(Panel->CheckBox_ScanPins->Checked());
  EXPECT_FALSE(Panel->RebuildRequired());
  EXPECT_EQ(PortNames().size(), 4u);
}

TEST_F(TDesignCrossProbingTest, DocumentChangeOnALinkedSchematicDropsLinksUntilTheNextRebuild) {
  MakeLinkedPanel({"1,2,3,4", true});
  // Code 15 on the linked schematic leaves the links in place with no rebuild pending. Code 8
  // drops every pin link and document link and asks for a rebuild.
  Panel->ReceiveNotification(Disp(Notification(15, kSchematicPath, "SCH")));
  EXPECT_FALSE(Panel->RebuildRequired());
  ASSERT_EQ(LinkOf("P1").NetLinks.size(), 1u);
  EXPECT_EQ(LinkOf("P1").NetLinks.front()->NetLinkKind(), eNetLink_Bus);

  Panel->ReceiveNotification(Disp(Notification(8, kSchematicPath, "SCH")));
  EXPECT_TRUE(Panel->RebuildRequired());
  EXPECT_TRUE(LinkOf("P1").NetLinks.empty());
  EXPECT_EQ(Probing().DocumentLinks().Count(), 0);
  EXPECT_TRUE(PortNames().empty());

  // Rebuild restores the port links and the schematic's document link.
  Panel->Rebuild();
  EXPECT_EQ(PortNames().size(), 4u);
  EXPECT_NE(Probing().DocumentLinks().Find(kSchematicPath), nullptr);
}

// ---- Reading live texts as hexadecimal ----

struct THexCase {
  const char* Text;
  std::uint32_t Value;
};

class THexLiveTextTest : public ::testing::TestWithParam<THexCase> {};

TEST_P(THexLiveTextTest, ReadsTheText) { EXPECT_EQ(ReadHexLiveText(GetParam().Text), GetParam().Value); }

// Accepted: an optional 0x or 0X prefix and hex digits in either case. Any other character, a
// leading space, an x without the 0, or a prefix with no digits reads as 0, as does the empty
// text.
INSTANTIATE_TEST_SUITE_P(Texts, THexLiveTextTest,
                         ::testing::Values(THexCase{"", 0}, THexCase{"0x1F", 0x1F}, THexCase{"0X1f", 0x1F},
                                           THexCase{"1f", 0x1F}, THexCase{"000A", 0xA}, THexCase{"zz", 0},
                                           THexCase{"12G", 0}, THexCase{"0x", 0}, THexCase{" 1", 0},
                                           THexCase{"x1F", 0}, THexCase{"FFFF", 0xFFFF}));

// At least four digits: short values are padded with zeros and longer ones keep every digit, so
// 0x12345 gives "12345".
TEST(HexLiveText, WritesAtLeastFourUpperCaseDigits) {
  EXPECT_EQ(HexLiveText(0), "0000");
  EXPECT_EQ(HexLiveText(0xab), "00AB");
  EXPECT_EQ(HexLiveText(0x12345), "12345");
}

}  // namespace
