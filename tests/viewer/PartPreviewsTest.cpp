// The pins panel's symbol and footprint previews against the simulated host's schematic server,
// symbol views, footprint model editor and integrated library manager: finding and installing
// the part's library, the not-found texts and their retries, one tab per part, the pins at 1
// highlighted, Hide Unassigned and the pin names, and selections in both directions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PinsPanelFixture.h"
#include "hostsim/SimLibraryManager.h"
#include "hostsim/SimModelEditor.h"
#include "hostsim/SimSchServer.h"
#include "support/TempFolder.h"
#include "viewer/PartPreviews.h"
#include "widgets/ExtCtrls.h"
#include "widgets/PageControl.h"
#include "widgets/StdCtrls.h"

using namespace pins_panel_testing;
using Strings = std::vector<std::string>;

namespace {

constexpr const char* kReference = "XC7A_TINY";
constexpr const char* kFootprint = "TINY_BGA";

class TPartPreviewsTest : public TPinsPanelTest {
 protected:
  TPartPreviewsTest() {
    Sch = MakeObject<TSimSchServer>(Host.LogPtr());
    Sch->SetMessageWindows(Host.MessageWindowsPtr());
    Host.Client().SetModule("SCH", AsDispatchPtr(Sch));
    Libraries = MakeObject<TSimLibraryManager>(Host.LogPtr());
    Host.SetLibraryManager(AsDispatchPtr(Libraries));
    Models = MakeObject<TSimModelTypeManager>(Host.LogPtr(), Host.MessageWindowsPtr());
    Host.SetModelTypeManager(AsDispatchPtr(Models));
  }
  ~TPartPreviewsTest() override { Panel.reset(); }

  // A library of the part the host knows at `path`; its symbol has `parts` parts.
  void AddPartLibrary(const std::string& path, bool installed, int parts = 1) {
    Libraries->AddLibrary(path, {{kReference, kFootprint}}, installed);
    Sch->AddComponent(kReference, path, parts);
  }
  // The panel with the plain cross-probing (the previews behind it), the install box as given.
  void ShowPanel(const std::string& libraryName, bool installLibrary) {
    MakePanel(PartDescription(PNumberedPorts(), PNumberedTap()));
    Information->LibraryName = libraryName;
    Panel->SetCrossProbing(std::make_unique<TCrossProbing>());
    Panel->CheckBox_InstallLibrary->AssignChecked(installLibrary);
    Panel->SetState_Controls();
    Panel->Show();
  }
  TPartPreviews& Previews() const { return Panel->Previews(); }
  TSimSymbolView& View(std::size_t part) const { return *Sch->SymbolViews().at(part); }
  TSimModelEditor& Editor() const { return Models->FootprintEditor(); }
  Strings SelectedPinNumbers() const {
    Strings numbers;
    for (widgets::TTreeListNode* node : List().SelectedNodes()) numbers.push_back(node->Value(TPinList::colPinNumber));
    std::sort(numbers.begin(), numbers.end());
    return numbers;
  }
  // Names the pins' design ports, as linking to the design does.
  void PlaceOnPorts(const std::vector<std::pair<std::string, std::string>>& pins) {
    for (const auto& [number, port] : pins) Panel->ScanPinLinks_ByDesignator_Full().Find(number)->NetName_FPGA = port;
  }

  testing_support::TTempFolder Folder;
  TComPtr<TSimSchServer> Sch;
  TComPtr<TSimLibraryManager> Libraries;
  TComPtr<TSimModelTypeManager> Models;
};

// ---- Finding the part's library ----

TEST_F(TPartPreviewsTest, AMissingLibraryShowsBothNotFoundTextsExactly) {
  ShowPanel("Tiny Parts.IntLib", false);
  EXPECT_TRUE(Previews().SymbolNotFound().Visible());
  EXPECT_EQ(Previews().SymbolNotFound().Caption(),
            "Schematic symbol with library reference XC7A_TINY cannot be found in installed libraries. "
            "Please install library Tiny Parts.IntLib and click here to try again.");
  EXPECT_TRUE(Previews().FootprintNotFound().Visible());
  EXPECT_EQ(Previews().FootprintNotFound().Caption(),
            "Footprint model with library reference XC7A_TINY cannot be found in installed libraries. "
            "Please install library Tiny Parts.IntLib and click here to try again.");
  EXPECT_FALSE(Previews().SymbolPainter().TabSheetsHolder().Visible());
  EXPECT_TRUE(Sch->SymbolViews().empty());
}

// Ticking "Auto Install Component Library " retries: the library file, once it exists, is
// installed (a schematic library with its footprint library of the same name) and the part
// drawn from it.
struct TInstallCase {
  const char* LibraryFile;
  const char* ExtraLibraryFile;  // installed beside it, or ""
  const char* DataFile;          // the footprint's data file
};

class TPartPreviewsInstallTest : public TPartPreviewsTest, public testing::WithParamInterface<TInstallCase> {};

TEST_P(TPartPreviewsInstallTest, TickingAutoInstallRetriesAndFindsTheLibraryOnceItExists) {
  const TInstallCase& c = GetParam();
  const std::string library = Folder.Path() + c.LibraryFile;
  AddPartLibrary(library, false);
  std::string extra;
  if (*c.ExtraLibraryFile != '\0') {
    extra = Folder.Path() + c.ExtraLibraryFile;
    Libraries->AddLibrary(extra, {{kReference, kFootprint}});
  }
  ShowPanel(library, false);
  ASSERT_TRUE(Previews().SymbolNotFound().Visible());

  // Ticked while the file is not there: nothing to install, still not found.
  Act("CheckBox_InstallLibrary check on");
  EXPECT_TRUE(Previews().SymbolNotFound().Visible());
  EXPECT_FALSE(Libraries->Installed(library));
  Act("CheckBox_InstallLibrary check off");

  Folder.Write(c.LibraryFile, "library");
  if (!extra.empty()) Folder.Write(c.ExtraLibraryFile, "footprints");
  Act("CheckBox_InstallLibrary check on");
  EXPECT_TRUE(Libraries->Installed(library));
  if (!extra.empty()) {
    EXPECT_TRUE(Libraries->Installed(extra));
  }
  EXPECT_FALSE(Previews().SymbolNotFound().Visible());
  EXPECT_FALSE(Previews().FootprintNotFound().Visible());
  ASSERT_EQ(Sch->SymbolViews().size(), 1u);
  EXPECT_EQ(View(0).DrawnComponent(), kReference);
  EXPECT_EQ(View(0).DrawnLibrary(), library);
  EXPECT_EQ(Editor().ShownFootprint(), kFootprint);
  EXPECT_EQ(Editor().ShownDataFile(), Folder.Path() + c.DataFile);
  ASSERT_TRUE(Editor().PreviewForm());
  EXPECT_TRUE(Editor().PreviewForm()->Attached());
}

INSTANTIATE_TEST_SUITE_P(Libraries, TPartPreviewsInstallTest,
                         testing::Values(TInstallCase{"Tiny.IntLib", "", "Tiny.IntLib"},
                                         TInstallCase{"Tiny.SchLib", "Tiny.PcbLib", "Tiny.PcbLib"}));

TEST_F(TPartPreviewsTest, ClickingTheNotFoundTextLooksAgain) {
  const std::string library = Folder.Path() + "Tiny.IntLib";
  AddPartLibrary(library, false);
  ShowPanel(library, false);
  ASSERT_TRUE(Previews().SymbolNotFound().Visible());
  // A person installs the library in the host, then clicks the text.
  Libraries->SetInstalled(library, true);
  Act("Panel_SymbolNotFound click");
  EXPECT_FALSE(Previews().SymbolNotFound().Visible());
  EXPECT_FALSE(Previews().FootprintNotFound().Visible());
  EXPECT_TRUE(Previews().SymbolPainter().TabSheetsHolder().Visible());
  EXPECT_EQ(Editor().ShownFootprint(), kFootprint);
}

// ---- Drawing ----

TEST_F(TPartPreviewsTest, AMultiPartSymbolGetsOneTabPerPartEachDrawingItsPart) {
  const std::string library = Folder.Path() + "Tiny.IntLib";
  AddPartLibrary(library, true, 3);
  ShowPanel(library, false);
  const widgets::TPageControl& tabs = Previews().SymbolPainter().TabSheetsHolder();
  EXPECT_EQ(tabs.TabPosition(), widgets::TTabPosition::Bottom);
  Strings captions;
  for (const widgets::TTabSheet* sheet : tabs.Pages()) captions.push_back(sheet->Caption());
  EXPECT_EQ(captions, (Strings{"Part A", "Part B", "Part C"}));
  ASSERT_EQ(Sch->SymbolViews().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(View(i).DrawnPart(), static_cast<std::int32_t>(i + 1));
    EXPECT_TRUE(View(i).HasListener());
    EXPECT_TRUE(View(i).Holder());  // embedded in its tab
  }
  // The component asked for its part count is given back to the server.
  EXPECT_EQ(Sch->ReleasedObjects(), 1);
  // Drawing again keeps the tabs.
  Panel->SetState_Controls();
  EXPECT_EQ(tabs.PageCount(), 3);
  EXPECT_EQ(Sch->SymbolViews().size(), 3u);
}

TEST_F(TPartPreviewsTest, SamplingHighlightsThePinsAtOneInBothPreviews) {
  const std::string library = Folder.Path() + "Tiny.IntLib";
  AddPartLibrary(library, true, 2);
  ShowPanel(library, false);
  JTagDevice->Values = {{"P1", 1}, {"P12", 1}};
  Panel->SamplePins();
  EXPECT_EQ(View(0).Highlighted(), ",1,12");
  EXPECT_EQ(View(1).Highlighted(), ",1,12");
  EXPECT_EQ(Editor().Highlighted(), ",1,12");
  JTagDevice->Values = {{"P2", 1}};
  Panel->SamplePins();
  EXPECT_EQ(View(0).Highlighted(), ",2");
  EXPECT_EQ(Editor().Highlighted(), ",2");
}

TEST_F(TPartPreviewsTest, HideUnassignedShowsOnlyTheAssignedPinsAndPinsAreRenamedAfterTheirPorts) {
  const std::string library = Folder.Path() + "Tiny.IntLib";
  AddPartLibrary(library, true);
  ShowPanel(library, false);
  EXPECT_TRUE(View(0).ShowingAll());
  EXPECT_EQ(View(0).Renamed(), "");

  PlaceOnPorts({{"P12", "DATA(1)"}, {"P1", "LED0"}});
  Act("CheckBox_HideUnassignedPins check on");
  EXPECT_FALSE(View(0).ShowingAll());
  EXPECT_EQ(View(0).ShownOnly(), "1,12");
  EXPECT_EQ(Editor().ShownOnly(), "1,12");
  EXPECT_EQ(View(0).Renamed(), "1=LED0|12=DATA(1)");

  Act("CheckBox_HideUnassignedPins check off");
  EXPECT_TRUE(View(0).ShowingAll());
  EXPECT_EQ(View(0).Renamed(), "1=LED0|12=DATA(1)");
}

// ---- Selection, both ways ----

TEST_F(TPartPreviewsTest, APinSelectionOnOnePreviewSelectsThoseRowsAndShowsThemInTheOther) {
  const std::string library = Folder.Path() + "Tiny.IntLib";
  AddPartLibrary(library, true, 2);
  ShowPanel(library, false);

  View(1).SelectPins("2,12");
  EXPECT_EQ(SelectedPinNumbers(), (Strings{"P12", "P2"}));
  EXPECT_EQ(Editor().Selected(), "2,12");
  EXPECT_EQ(View(0).Selected(), "");  // the symbol is not told its own selection back

  Editor().SelectPins("1");
  EXPECT_EQ(SelectedPinNumbers(), Strings{"P1"});
  EXPECT_EQ(View(0).Selected(), "1");
  EXPECT_EQ(View(1).Selected(), "1");
}

TEST_F(TPartPreviewsTest, AListSelectionGoesToBothPreviewsOnMouseUp) {
  const std::string library = Folder.Path() + "Tiny.IntLib";
  AddPartLibrary(library, true);
  ShowPanel(library, false);
  Act("PinList select-rows " + std::to_string(RowOf("P12")->RowIndex()));
  EXPECT_EQ(View(0).Selected(), "");
  List().MouseUp(widgets::TMouseButton::Left, 0, 5, List().RowsTop() + 2);
  EXPECT_EQ(View(0).Selected(), "12");
  EXPECT_EQ(Editor().Selected(), "12");
}

}  // namespace
