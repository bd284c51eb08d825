// The simulated design: what a design description file gives, what its objects answer through
// the host's members, and what the design data model records.
#include <gtest/gtest.h>

#include "host/HostObject.h"
#include "host/contract/Client.h"
#include "host/contract/Design.h"
#include "host/contract/Project.h"
#include "host/contract/Servers.h"
#include "host/contract/Workspace.h"
#include "hostsim/SimDesignLoader.h"
#include "support/HostFixture.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

using testing_support::LoggedCall;

namespace {

// Lines attach to the most recent project, document, net or component above them; the loader cases
// show that indentation is not needed. A port or pin names its net with net=, which may be
// declared later in the same document. Bare words such as "top", "compiled" and "excluded" set
// flags. "bit N NAME" makes a bus bit from another net of that document, and board= and id= set a
// PCB net's board count and design-model id.
constexpr const char* kDesign = R"(# an FPGA project and the board it sits on
project FPGAPROJECT C:\Designs\Fpga\Counter.PrjFpg
  configuration Nexys_A7
  configuration Arty_A7
  document SCH C:\Designs\Fpga\Top.SchDoc top
    port DATA[3:0] OUTPUT net=DATA[3:0]
      parameter FPGA_PINNUM = H17, K15, J13, N14
      parameter FPGA_IOSTANDARD = LVCMOS33
    port LED OUTPUT net=LED
      parameter FPGA_PINNUM = V11
    net DATA[3:0]
      wire DATA_BUS
      bit 0 DATA0
      bit 1 DATA1
      bit 2 DATA2
      bit 3 DATA3
    net DATA0
    net DATA1
    net DATA2
    net DATA3
    net LED
      wire W1
      object LED_LABEL
project PCBPROJECT C:\Designs\Board\Board.PrjPcb
  document SCH C:\Designs\Board\Board.SchDoc top compiled links-current=false
    component U1 libref=XC7A100T-1CSG324C source=..\Fpga\Counter.PrjFpg
      pin H17 net=LED_H17
      pin E3 net=POWER
    net LED_H17
      wire W2
    net POWER
      object GND
      object VCC excluded
  document PCB C:\Designs\Board\Board.PcbDoc
    net LED_H17 board=2 id=PCB-NET-1
    component U1 libref=XC7A100T-1CSG324C
      pin H17 net=LED_H17
)";

// Wraps a returned dispatch pointer so its members can be called; a null pointer gives an
// unassigned object.
THostObject Object(TComPtr<IDispatch> dispatch) { return THostObject(std::move(dispatch)); }

class SimDesign : public testing_support::THostTest {
 protected:
  // Each test loads the design fresh from a temporary file, so counts and recorded writes start
  // empty.
  SimDesign() { Host.LoadDesign(Folder.Write("design.txt", kDesign)); }

  // Every helper below looks things up through the workspace's dispatch members, so a path the
  // design lacks gives an unassigned object rather than an error.
  THostObject WorkspaceObject() const { return THostObject(Host.WorkspaceObject()); }
  THostObject Project(const std::string& path) const {
    return Object(WorkspaceObject().Call<TComPtr<IDispatch>>(WorkspaceId::ProjectByPath, path));
  }
  THostObject Document(const std::string& path) const {
    return Object(WorkspaceObject().Call<TComPtr<IDispatch>>(WorkspaceId::DocumentByPath, path));
  }
  THostObject Port(const std::string& documentPath, std::int32_t index) const {
    return Object(Document(documentPath).Call<TComPtr<IDispatch>>(DocumentId::PortByIndex, index));
  }
  THostObject DataModel(const std::string& projectPath) const {
    return Object(Project(projectPath).Call<TComPtr<IDispatch>>(ProjectId::DesignDataModel));
  }

  testing_support::TTempFolder Folder;
  // These paths are spelled exactly as in kDesign; lookups by path ignore case, as the lower-case
  // project path in the first test shows.
  static constexpr const char* kFpga = R"(C:\Designs\Fpga\Counter.PrjFpg)";
  static constexpr const char* kTop = R"(C:\Designs\Fpga\Top.SchDoc)";
  static constexpr const char* kBoard = R"(C:\Designs\Board\Board.PrjPcb)";
  static constexpr const char* kBoardSch = R"(C:\Designs\Board\Board.SchDoc)";
  static constexpr const char* kBoardPcb = R"(C:\Designs\Board\Board.PcbDoc)";
};

TEST_F(SimDesign, TheWorkspaceAndClientKnowTheProjectsAndDocumentsWithTheirKinds) {
  // Two project lines give a project count of two, and the board project's two document lines give
  // it a document count of two.
  EXPECT_EQ(WorkspaceObject().Call<std::int32_t>(WorkspaceId::ProjectCount), 2);
  EXPECT_EQ(Project("c:\\designs\\fpga\\counter.prjfpg").Call<std::string>(ProjectId::Name), "Counter");
  EXPECT_EQ(Project(kBoard).Call<std::int32_t>(ProjectId::DocumentCount), 2);
  const THostObject client(Host.ClientObject());
  // The client gives a path's kind as the word written after "project" or "document".
  EXPECT_EQ(client.Call<std::string>(ClientId::DocumentKind, std::string(kFpga)), "FPGAPROJECT");
  EXPECT_EQ(client.Call<std::string>(ClientId::DocumentKind, std::string(kBoard)), "PCBPROJECT");
  EXPECT_EQ(client.Call<std::string>(ClientId::DocumentKind, std::string(kBoardPcb)), "PCB");
  EXPECT_TRUE(client.Call<TComPtr<IDispatch>>(ClientId::OpenDocument, std::string(kTop)));

  const THostObject pcb = Document(kBoardPcb);
  EXPECT_EQ(pcb.Call<std::string>(DocumentId::FileName), "Board.PcbDoc");
  EXPECT_EQ(pcb.Call<std::string>(DocumentId::Kind), "PCB");
  EXPECT_EQ(Object(pcb.Call<TComPtr<IDispatch>>(DocumentId::Project)).Call<std::string>(ProjectId::FullPath), kBoard);
  // A document's links are current unless the design says links-current=false.
  EXPECT_TRUE(Document(kTop).Call<bool>(DocumentId::LinksCurrent));
  EXPECT_FALSE(Document(kBoardSch).Call<bool>(DocumentId::LinksCurrent));
}

TEST_F(SimDesign, CompilingMakesTheTopLevelDocumentKnownAndConfigurationsAreSelectedByName) {
  const THostObject fpga = Project(kFpga);
  // The FPGA document is marked "top" but is not "compiled", so its project reports no top-level
  // document until Compile runs.
  EXPECT_FALSE(fpga.Call<TComPtr<IDispatch>>(ProjectId::TopLevelDocument));
  fpga.Call(ProjectId::Compile);
  EXPECT_EQ(Object(fpga.Call<TComPtr<IDispatch>>(ProjectId::TopLevelDocument)).Call<std::string>(DocumentId::FullPath),
            kTop);
  EXPECT_EQ(Host.DesignProject(kFpga)->CompileCount(), 1);
  // Written "compiled": known without compiling.
  EXPECT_TRUE(Project(kBoard).Call<TComPtr<IDispatch>>(ProjectId::TopLevelDocument));

  // A configuration is chosen without regard to case and is stored with its spelling from the
  // design.
  fpga.Call(ProjectId::SelectConfiguration, std::string("arty_a7"));
  // An unknown configuration name is ignored and the earlier choice stays, yet both calls are
  // logged.
  fpga.Call(ProjectId::SelectConfiguration, std::string("No_Such_Board"));
  EXPECT_EQ(Host.DesignProject(kFpga)->SelectedConfiguration(), "Arty_A7");
  EXPECT_EQ(Host.Log().Count("Project", ProjectId::SelectConfiguration), 2u);
}

TEST_F(SimDesign, APortAnswersItsBusShapeParametersAndNets) {
  // Ports are numbered in the order of their lines, so index 0 is DATA[3:0] and index 1 is LED.
  const THostObject data = Port(kTop, 0);
  EXPECT_EQ(data.Call<std::string>(NetItemId::Name), "DATA[3:0]");
  EXPECT_EQ(data.Call<std::string>(NetItemId::DirectionText), "OUTPUT");
  EXPECT_EQ(data.Call<std::int32_t>(NetItemId::Width), 4);
  EXPECT_EQ(data.Call<std::int32_t>(NetItemId::FirstBit), 0);
  // A range written high-to-low with no order word gives the lower bound as the first bit and
  // order 1.
  EXPECT_EQ(data.Call<std::int32_t>(NetItemId::BitOrder), 1);
  EXPECT_EQ(data.Call<std::string>(NetItemId::BaseName), "DATA");
  // A port's design-model id is its document's file name, a colon and the port's name.
  EXPECT_EQ(data.Call<std::string>(NetItemId::DesignModelId), "Top.SchDoc:DATA[3:0]");
  ASSERT_EQ(data.Call<std::int32_t>(NetItemId::ParameterCount), 2);
  const THostObject pinNumbers = Object(data.Call<TComPtr<IDispatch>>(NetItemId::ParameterByIndex, 0));
  EXPECT_EQ(pinNumbers.Call<std::string>(ParameterId::Name), "FPGA_PINNUM");
  EXPECT_EQ(pinNumbers.Call<std::string>(ParameterId::Value), "H17, K15, J13, N14");

  // The net comes from the port's net= key.
  const THostObject bus = Object(data.Call<TComPtr<IDispatch>>(NetItemId::TopLevelNet));
  EXPECT_EQ(data.Call<std::string>(NetItemId::NetName), "DATA[3:0]");
  ASSERT_EQ(bus.Call<std::int32_t>(NetId::BitCount), 4);
  // A bus net answers bit number -1, and each net listed under it by "bit N NAME" answers its own
  // N.
  EXPECT_EQ(bus.Call<std::int32_t>(NetId::BitNumber), -1);
  const THostObject bit2 = Object(bus.Call<TComPtr<IDispatch>>(NetId::BitNetByIndex, 2));
  EXPECT_EQ(bit2.Call<std::int32_t>(NetId::BitNumber), 2);
  // A net's id puts "net:" between the document and the name, unlike port and wire ids.
  EXPECT_EQ(Object(bit2.Call<TComPtr<IDispatch>>(NetId::BusNet)).Call<std::string>(NetId::DesignModelId),
            "Top.SchDoc:net:DATA[3:0]");
  // The bus's only item is the port that names it with net=.
  EXPECT_EQ(bus.Call<std::int32_t>(NetId::ItemCount), 1);
  EXPECT_EQ(Object(bus.Call<TComPtr<IDispatch>>(NetId::ItemByIndex, 0)).Call<std::string>(NetItemId::Name),
            "DATA[3:0]");
  EXPECT_EQ(Object(bus.Call<TComPtr<IDispatch>>(NetId::Document)).Call<std::string>(DocumentId::FullPath), kTop);
}

TEST_F(SimDesign, ANetAnswersItsWiresAndNamedObjects) {
  const THostObject led = Object(Port(kTop, 1).Call<TComPtr<IDispatch>>(NetItemId::Net));
  ASSERT_EQ(led.Call<std::int32_t>(NetId::WireCount), 1);
  // A wire's id is built the same way as a port's: file name, a colon and the wire's name.
  EXPECT_EQ(Object(led.Call<TComPtr<IDispatch>>(NetId::WireByIndex, 0)).Call<std::string>(NetItemId::DesignModelId),
            "Top.SchDoc:W1");
  ASSERT_EQ(led.Call<std::int32_t>(NetId::ObjectCount), 1);
  EXPECT_EQ(Object(led.Call<TComPtr<IDispatch>>(NetId::ObjectByIndex, 0)).Call<std::string>(NetItemId::Name),
            "LED_LABEL");
  // LED is not listed as any bus's bit, so it has no bus net.
  EXPECT_FALSE(led.Call<TComPtr<IDispatch>>(NetId::BusNet));

  const THostObject component = Object(Document(kBoardSch).Call<TComPtr<IDispatch>>(DocumentId::ComponentByIndex, 0));
  // Pin index 1 is E3, whose net is POWER, with GND and VCC as its named objects.
  const THostObject power =
      Object(Object(component.Call<TComPtr<IDispatch>>(ComponentId::PinByIndex, 1)).Call<TComPtr<IDispatch>>(NetItemId::Net));
  ASSERT_EQ(power.Call<std::int32_t>(NetId::ObjectCount), 2);
  const THostObject vcc = Object(power.Call<TComPtr<IDispatch>>(NetId::ObjectByIndex, 1));
  EXPECT_EQ(vcc.Call<std::string>(NetItemId::Name), "VCC");
  // The "excluded" word on an object line sets this flag.
  EXPECT_TRUE(vcc.Call<bool>(NetItemId::ExcludedFromValidity));
}

TEST_F(SimDesign, AComponentAnswersItsPinsAndLinks) {
  const THostObject board = Document(kBoardSch);
  ASSERT_EQ(board.Call<std::int32_t>(DocumentId::ComponentCount), 1);
  const THostObject u1 = Object(board.Call<TComPtr<IDispatch>>(DocumentId::ComponentByIndex, 0));
  EXPECT_EQ(u1.Call<std::string>(ComponentId::Designator), "U1");
  EXPECT_EQ(u1.Call<std::string>(ComponentId::LibraryReference), "XC7A100T-1CSG324C");
  // The source= value is kept as written, relative path included.
  EXPECT_EQ(u1.Call<std::string>(ComponentId::LinkedSourcePath), R"(..\Fpga\Counter.PrjFpg)");
  ASSERT_EQ(u1.Call<std::int32_t>(ComponentId::PinCount), 2);
  const THostObject pin = Object(u1.Call<TComPtr<IDispatch>>(ComponentId::PinByIndex, 0));
  EXPECT_EQ(pin.Call<std::string>(NetItemId::PinDesignator), "H17");
  EXPECT_EQ(pin.Call<std::string>(NetItemId::NetName), "LED_H17");

  // The PCB document's U1 pin leads to the PCB net LED_H17, which has its own board= and id=
  // values.
  const THostObject pcbNet = Object(
      Object(Object(Document(kBoardPcb).Call<TComPtr<IDispatch>>(DocumentId::ComponentByIndex, 0))
                 .Call<TComPtr<IDispatch>>(ComponentId::PinByIndex, 0))
          .Call<TComPtr<IDispatch>>(NetItemId::Net));
  EXPECT_EQ(pcbNet.Call<std::int32_t>(NetId::BoardCount), 2);
  // With id= given, the net's design-model id is that value and not a "file:net:name" form.
  EXPECT_EQ(pcbNet.Call<std::string>(NetId::DesignModelId), "PCB-NET-1");
}

TEST_F(SimDesign, TheDataModelFindsSchematicObjectsAndRecordsTheirLiveTexts) {
  const THostObject model = DataModel(kFpga);
  model.Call(DesignDataModelId::BeginUpdate);
  // FindObject takes a design-model id; the DATA_BUS wire gets the form "Top.SchDoc:DATA_BUS" from
  // its document and its name.
  const THostObject wire = Object(model.Call<TComPtr<IDispatch>>(DesignDataModelId::FindObject, std::string("Top.SchDoc:DATA_BUS")));
  ASSERT_TRUE(wire.Assigned());
  wire.Call(SchObjectId::SetLiveText, std::string("0003"));
  wire.Call(SchObjectId::SetLiveText, std::string("0007"));
  model.Call(DesignDataModelId::EndUpdate);

  EXPECT_EQ(wire.Call<std::string>(SchObjectId::LiveText), "0007");
  // The data model belongs to the project and records each write in order, while Texts keeps the
  // last text for each id.
  const TSimDesignDataModel& recorded = Host.DesignProject(kFpga)->DataModel();
  EXPECT_EQ(recorded.BeginCount(), 1);
  EXPECT_EQ(recorded.EndCount(), 1);
  EXPECT_EQ(recorded.Live().Texts.at("Top.SchDoc:DATA_BUS"), "0007");
  ASSERT_EQ(recorded.Live().Writes.size(), 2u);
  EXPECT_EQ(recorded.Live().Writes[0].Document, "Top.SchDoc");
  EXPECT_EQ(recorded.Live().Writes[0].Object, "DATA_BUS");
  EXPECT_EQ(recorded.Live().Writes[0].Text, "0003");
  // Each write is also logged, under the object name "Wire".
  EXPECT_EQ(Host.Log().Count("Wire", SchObjectId::SetLiveText), 2u);
}

TEST_F(SimDesign, TheDataModelOfABoardFindsItsNetsAndRecordsTheirHighlights) {
  const THostObject model = DataModel(kBoard);
  // The board project's data model finds the PCB net by its id= value.
  const THostObject net = Object(model.Call<TComPtr<IDispatch>>(DesignDataModelId::FindObject, std::string("PCB-NET-1")));
  ASSERT_TRUE(net.Assigned());
  net.Call(PCBNetId::SetLiveHighlight, 2);
  net.Call(PCBNetId::SetLiveHighlight, 0);
  const TSimLiveValues& live = Host.DesignProject(kBoard)->DataModel().Live();
  // Highlights keeps the last value, while Writes keeps both writes in order and marks them as
  // highlights.
  EXPECT_EQ(live.Highlights.at("PCB-NET-1"), 0);
  ASSERT_EQ(live.Writes.size(), 2u);
  EXPECT_TRUE(live.Writes[0].IsHighlight);
  EXPECT_EQ(live.Writes[0].Highlight, 2);
  EXPECT_EQ(live.Writes[0].Object, "LED_H17");
  // The FPGA project's data model does not hold the board's objects.
  EXPECT_TRUE(Host.DesignProject(kFpga)->DataModel().Live().Writes.empty());
}

TEST_F(SimDesign, TheDataModelFindsNothingForAnUnknownIdOrASchematicNet) {
  const THostObject model = DataModel(kFpga);
  // A schematic net's "net:" id, an id that names nothing, and a PCB net that belongs to another
  // project all give a null pointer.
  for (const char* id : {"Top.SchDoc:net:LED", "Top.SchDoc:NOTHING", "PCB-NET-1", ""})
    EXPECT_FALSE(model.Call<TComPtr<IDispatch>>(DesignDataModelId::FindObject, std::string(id))) << id;
}

TEST_F(SimDesign, TheServersRecordLiveModeAndRefreshByDocument) {
  const THostObject client(Host.ClientObject());
  // The client's Module member answers "PCB" and "SCH" with the simulated servers.
  const THostObject pcbServer = Object(client.Call<TComPtr<IDispatch>>(ClientId::Module, std::string("PCB")));
  const THostObject schServer = Object(client.Call<TComPtr<IDispatch>>(ClientId::Module, std::string("SCH")));
  // The PCB server keeps live mode for each document path, while the SCH server keeps one flag for
  // everything.
  pcbServer.Call(PCBServerId::LiveModeOn, std::string(kBoardPcb));
  pcbServer.Call(PCBServerId::Refresh, std::string(kBoardPcb));
  schServer.Call(SchServerId::SetLiveMode, true);
  EXPECT_TRUE(Host.PCBServer().LiveMode(kBoardPcb));
  EXPECT_TRUE(Host.SchServer().LiveMode());
  pcbServer.Call(PCBServerId::LiveModeOff, std::string(kBoardPcb));
  EXPECT_FALSE(Host.PCBServer().LiveMode(kBoardPcb));
  // Refreshes lists the refreshed document paths in call order.
  EXPECT_EQ(Host.PCBServer().Refreshes(), std::vector<std::string>{kBoardPcb});
  EXPECT_EQ(Host.Log().Calls("PCBServer", PCBServerId::Refresh).at(0).Args, std::vector<std::string>{kBoardPcb});
}

TEST_F(SimDesign, ANotificationsDocumentAnswersItsPathAndKind) {
  for (const auto& [path, kind] : std::vector<std::pair<std::string, std::string>>{
           {kTop, "SCH"}, {kBoardPcb, "PCB"}, {kFpga, "FPGAPROJECT"}}) {
    // Looking up a project path as a document gives an unassigned object, so project paths fall
    // back to the project lookup.
    TComPtr<IDispatch> about = Document(path).Assigned() ? Document(path).DispatchPtr() : Project(path).DispatchPtr();
    // The notification data is built straight around the chosen object, using the host's log.
    const THostObject data(AsDispatchPtr(MakeObject<TSimDocumentNotificationData>(Host.LogPtr(), about)));
    const THostObject document = Object(data.Call<TComPtr<IDispatch>>(DocumentNotificationId::Document));
    EXPECT_EQ(document.Call<std::string>(NotifiedDocumentId::Path), path);
    EXPECT_EQ(document.Call<std::string>(NotifiedDocumentId::Kind), kind);
  }
}

// ---- The loader ----

struct TBusCase {
  // The text after "port ": a name with an optional [a:b] range, a direction, and optional words
  // or key=value settings.
  const char* Port;
  // The expected first bit, bit order, width and base name, in that order.
  std::int32_t FirstBit;
  std::int32_t Order;
  std::int32_t Width;
  const char* BaseName;
};

class SimDesignBusShape : public ::testing::TestWithParam<TBusCase> {};

TEST_P(SimDesignBusShape, APortLineGivesTheBusShape) {
  const TBusCase& c = GetParam();
  // A minimal design with one project, one document and one port, all written without indentation.
  const TSimDesign design = ReadSimDesign(std::string("project FPGAPROJECT a.PrjFpg\ndocument SCH a.SchDoc\nport ") +
                                              c.Port + "\n",
                                          "d.txt", std::make_shared<THostEventLog>());
  const TSimDocument& document = *design.Projects.at(0)->Documents().at(0);
  const THostObject port(AsDispatchPtr(document.Ports().at(0)));
  EXPECT_EQ(port.Call<std::int32_t>(NetItemId::FirstBit), c.FirstBit);
  EXPECT_EQ(port.Call<std::int32_t>(NetItemId::BitOrder), c.Order);
  EXPECT_EQ(port.Call<std::int32_t>(NetItemId::Width), c.Width);
  EXPECT_EQ(port.Call<std::string>(NetItemId::BaseName), c.BaseName);
}

// With "descending" the first bit is the range's higher bound and the order is 0; otherwise the
// lower bound is first and the order is 1. The width is the difference plus one, as in A[8:15],
// which gives 8. A plain name is one bit wide, and first=, order=, width= and base= override what
// the name implies.
INSTANTIATE_TEST_SUITE_P(
    Ports, SimDesignBusShape,
    ::testing::Values(TBusCase{"DATA[3:0] INPUT", 0, 1, 4, "DATA"}, TBusCase{"DATA[3:0] INPUT ascending", 0, 1, 4, "DATA"},
                      TBusCase{"DATA[3:0] INPUT descending", 3, 0, 4, "DATA"},
                      TBusCase{"A[8:15] INPUT descending", 15, 0, 8, "A"},
                      TBusCase{"CLK INPUT", 0, 1, 1, "CLK"},
                      TBusCase{"D INPUT first=2 order=0 width=3 base=Q", 2, 0, 3, "Q"}));

struct TBadCase {
  const char* Text;
  const char* Error;
};

// Each bad text must throw ESimDesignError with exactly the expected message.
class SimDesignBadLine : public ::testing::TestWithParam<TBadCase> {};

TEST_P(SimDesignBadLine, NamesTheFileAndLine) {
  const TBadCase& c = GetParam();
  try {
    ReadSimDesign(c.Text, "board.design", std::make_shared<THostEventLog>());
    FAIL() << "read without an error";
  } catch (const ESimDesignError& error) {
    EXPECT_EQ(std::string(error.what()), c.Error);
  }
}

// Messages read "file:line: text", with lines counted from 1 and with comment and blank lines
// included, as the first and fourth cases show.
INSTANTIATE_TEST_SUITE_P(
    Lines, SimDesignBadLine,
    ::testing::Values(
        TBadCase{"# board\nprojekt PCBPROJECT b.PrjPcb\n", "board.design:2: unknown statement \"projekt\""},
        TBadCase{"project PCBPROJECT\n", "board.design:1: expected \"project KIND PATH\""},
        TBadCase{"document SCH a.SchDoc\n", "board.design:1: \"document\" outside a project"},
        TBadCase{"project P p\n\nnet N\n", "board.design:3: \"net\" outside a document"},
        TBadCase{"project P p\ndocument SCH d\nwire W\n", "board.design:3: \"wire\" outside a net"},
        TBadCase{"project P p\ndocument SCH d\nport A IN\nparameter FPGA_PINNUM\n",
                 "board.design:4: expected \"parameter NAME = VALUE\""},
        TBadCase{"project P p\ndocument SCH d\nnet N\nbit x M\n", "board.design:4: bit number is not a number: x"},
        TBadCase{"project P p\ndocument SCH d\nport A IN net=MISSING\nnet N\n",
                 "board.design:3: no net \"MISSING\" on d"},
        TBadCase{"project P p\ndocument SCH d\nnet N\nnet N\n", "board.design:4: net \"N\" given twice"},
        TBadCase{"project P p\ndocument SCH d\nnet N\nwire W id=N1\nwire V id=N1\n",
                 "board.design:5: design-model id \"N1\" used twice"},
        TBadCase{"project P p\ndocument SCH d\nport A[x:0] IN\n", "board.design:3: bad bus range in A[x:0]"},
        TBadCase{"project P p\ndocument PCB d\npin 1\n", "board.design:3: \"pin\" outside a component"}));

// The catch checks the message and rethrows, so EXPECT_THROW also checks the error's type.
TEST(SimDesignFile, AMissingFileIsNamed) {
  THostSim host;
  EXPECT_THROW(
      {
        try {
          host.LoadDesign("/no/such/design.txt");
        } catch (const ESimDesignError& error) {
          EXPECT_EQ(std::string(error.what()), "/no/such/design.txt: cannot be read");
          throw;
        }
      },
      ESimDesignError);
}

}  // namespace
