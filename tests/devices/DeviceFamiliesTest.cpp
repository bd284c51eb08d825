/*
 * Checks the device-family registry: its built-in rows, rows added by plug-in folders registered
 * in the host, and value lookups in those folders' configuration files. The fixture clears the
 * cached registry around each test. Plugin writes a configuration file into a fresh temporary
 * folder and registers it. As a result, a test's first registry query sees exactly the folders
 * registered before that query. Family keys of the table compare with case, while value lookups
 * match family, section and key without case and read the files at every call.
 */
#include "devices/DeviceFamilies.h"

#include <gtest/gtest.h>

#include "support/HostFixture.h"
#include "support/TestSupport.h"
#include "support/TempFolder.h"

using testing_support::TTempFolder;

class DeviceFamilies : public testing_support::THostTest {
 protected:
  // The registry is built once and then cached, so it is reset here to drop rows left by earlier
  // tests; the test's first query then builds it anew.
  DeviceFamilies() { ResetDeviceFamilies(); }
  // The destructor body runs before FFolders is destroyed, so the cache is cleared while its
  // folders still exist and no later test sees rows from them.
  ~DeviceFamilies() override { ResetDeviceFamilies(); }
  // A plug-in folder with the given QuillConfig.ini, registered in the host.
  const TTempFolder& Plugin(const std::string& config, bool skipped = false,
                            const std::string& fileName = kQuillConfigFile) {
    // Each folder is held by a unique_ptr, so growing the vector never moves it and the returned
    // reference stays valid while more folders are added.
    auto& folder = FFolders.emplace_back(std::make_unique<TTempFolder>());
    folder->Write(fileName, config);
    Host.PluginRegistry().Add(folder->Path(), skipped);
    return *folder;
  }

 private:
  std::vector<std::unique_ptr<TTempFolder>> FFolders;
};

TEST_F(DeviceFamilies, BuiltInRowsNameTheirVendorsAndEdifLibraries) {
  const auto& families = ::DeviceFamilies();
  EXPECT_EQ(families.size(), 77u);
  struct TCase {
    const char* Family;
    const char* Vendor;
    const char* EDIF;
  } cases[] = {
      {"ProASICPlus", "Actel", "PROASICPLUS"}, {"IGLOOnano", "Actel", "IGLOOnano"},
      {"Cyclone4GX", "Altera", "CYCLONE4GX"},  {"ispMACH4000Z", "Lattice", "ispMACH4000Z"},
      {"MachXO2", "Lattice", "MACHXO2"},       {"Spartan3ADSP", "Xilinx", "SPARTAN3ADSP"},
      {"XCF", "Xilinx", ""},                   {"BLUESTREAK", "Sharp", ""},
      {"STM32", "STMicroelectronics", ""},     {"Stellaris", "TexasInstruments", ""},
  };
  // ASSERT ends the test before at() could throw for a family missing from the table.
  for (const TCase& c : cases) {
    ASSERT_EQ(families.count(c.Family), 1u) << c.Family;
    EXPECT_EQ(families.at(c.Family).VendorName, c.Vendor) << c.Family;
    EXPECT_EQ(families.at(c.Family).EDIF, c.EDIF) << c.Family;
  }
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "");
  EXPECT_EQ(GetDeviceFamilyVendor("spartan6"), "");  // keys compare with case
}

TEST_F(DeviceFamilies, AConfigurationFileAddsItsFamily) {
  Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=Xilinx\nEDIF=ARTIX7\n");
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "Xilinx");
  EXPECT_EQ(::DeviceFamilies().at("Artix7").EDIF, "ARTIX7");
}

TEST_F(DeviceFamilies, TheConfigurationFileIsFoundWhateverTheCaseOfItsName) {
  Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=Xilinx\nEDIF=ARTIX7\n", false, "QUILLCONFIG.INI");
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "Xilinx");
}

TEST_F(DeviceFamilies, AnIncompleteDeclarationAddsNothing) {
  Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=Xilinx\n");
  Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=\nEDIF=X\n");
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "");
}

TEST_F(DeviceFamilies, ALaterFolderOverridesEarlierOnesAndBuiltInRows) {
  Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=First\nEDIF=A\n");
  Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=Second\nEDIF=A\n");
  Plugin("[General]\nDeviceFamily=Spartan6\nDeviceVendor=Other\nEDIF=S6\n");
  // Of two declarations of the same family, the one registered later wins.
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "Second");
  EXPECT_EQ(GetDeviceFamilyVendor("Spartan6"), "Other");
}

TEST_F(DeviceFamilies, SkippedRegistryEntriesContributeNothing) {
  Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=Xilinx\nEDIF=A\nUseUpdateIROnStart=1\n", true);
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "");
  EXPECT_FALSE(GetValueFromExtensionsAsFlag("Artix7", "UseUpdateIROnStart", "General"));
}

TEST_F(DeviceFamilies, TheRegistryIsBuiltOnceButValuesAreReadAfresh) {
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "");
  const TTempFolder& folder = Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=Xilinx\nEDIF=A\n");
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "");  // built before the folder came
  std::string value;
  // Value lookups bypass the cached table and read the file at each call, so the key is missing
  // here and found once the file is rewritten below, though the rewritten file declares no vendor.
  EXPECT_FALSE(GetValueFromExtensions("Artix7", "UseUpdateIROnStart", "General", value));
  folder.Write(kQuillConfigFile, "[General]\nDeviceFamily=Artix7\nUseUpdateIROnStart=1\n");
  EXPECT_TRUE(GetValueFromExtensions("Artix7", "UseUpdateIROnStart", "General", value));
  EXPECT_EQ(value, "1");
}

TEST_F(DeviceFamilies, TheFamilyOfAFileMatchesWithoutCaseForValues) {
  Plugin("[General]\nDeviceFamily=artix7\nDeviceVendor=Xilinx\nEDIF=A\n[Startup]\nMode=fast\n");
  // The file declares the family in lower case, so the case-sensitive table has no row for it, yet
  // the value lookup below still matches it.
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "");
  std::string value;
  EXPECT_TRUE(GetValueFromExtensions("Artix7", "mode", "STARTUP", value));
  EXPECT_EQ(value, "fast");
  EXPECT_FALSE(GetValueFromExtensions("Kintex7", "Mode", "Startup", value));
  // A failed lookup clears the output, which still held the value found above.
  EXPECT_EQ(value, "");
}

TEST_F(DeviceFamilies, IntegerAndFlagForms) {
  struct TCase {
    const char* Value;
    std::int32_t Integer;
    bool Flag;
  } cases[] = {{"yes", -1, true}, {"0", 0, false}, {"1", 1, true}, {"$10", 16, true}, {" 7 ", 7, true}};
  // Worked cases: yes gives -1; a $ prefix reads hexadecimal, so $10 gives 16; surrounding spaces
  // are ignored, so " 7 " gives 7; among these only 0 gives a false flag.
  for (const TCase& c : cases) {
    // Each case starts from an empty registry and an empty host registration, so only its own
    // folder is searched; earlier folders stay owned by the fixture but are no longer registered.
    ResetDeviceFamilies();
    Host.PluginRegistry().Clear();
    Plugin(std::string("[General]\nDeviceFamily=Artix7\nUseUpdateIROnStart=") + c.Value + "\n");
    // Starting from a value no case produces shows that the lookup wrote its result.
    std::int32_t integer = 12345;
    EXPECT_TRUE(GetValueFromExtensions("Artix7", "UseUpdateIROnStart", "General", integer)) << c.Value;
    EXPECT_EQ(integer, c.Integer) << c.Value;
    EXPECT_EQ(GetValueFromExtensionsAsFlag("Artix7", "UseUpdateIROnStart", "General"), c.Flag) << c.Value;
  }
}

TEST_F(DeviceFamilies, AMatchingFileWithoutTheKeyDoesNotEndTheSearch) {
  Plugin("[General]\nDeviceFamily=Artix7\n");
  Plugin("[General]\nDeviceFamily=Kintex7\nUseUpdateIROnStart=0\n");
  Plugin("[General]\nDeviceFamily=Artix7\nUseUpdateIROnStart=\n");
  Plugin("[General]\nDeviceFamily=Artix7\nUseUpdateIROnStart=1\n");
  Plugin("[General]\nDeviceFamily=Artix7\nUseUpdateIROnStart=0\n");
  // The expected result follows registration order: files without the key or of another family are
  // passed over, and the 1 of the fourth file comes before the 0 of the last.
  EXPECT_TRUE(GetValueFromExtensionsAsFlag("Artix7", "UseUpdateIROnStart", "General"));
}

TEST_F(DeviceFamilies, WithoutAClientOnlyTheBuiltInRowsExist) {
  Plugin("[General]\nDeviceFamily=Artix7\nDeviceVendor=Xilinx\nEDIF=A\nUseUpdateIROnStart=1\n");
  // With no client the registry ignores registered folders: only the 77 built-in rows remain and
  // value lookups find nothing.
  Host.SetClientAvailable(false);
  EXPECT_EQ(::DeviceFamilies().size(), 77u);
  EXPECT_FALSE(GetValueFromExtensionsAsFlag("Artix7", "UseUpdateIROnStart", "General"));
}

TEST_F(DeviceFamilies, TheShippedConfigurationDeclaresArtix7) {
  // Registers the configuration folder kept in the source tree, so this checks the declaration the
  // plug-in ships with rather than one written by the test.
  Host.PluginRegistry().Add(testing_support::SourceDir() + "/config/");
  EXPECT_EQ(GetDeviceFamilyVendor("Artix7"), "Xilinx");
  EXPECT_FALSE(::DeviceFamilies().at("Artix7").EDIF.empty());
}
