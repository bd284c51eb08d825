// quillhost runs its verbs inside the simulated host.
#include <gtest/gtest.h>

#include "host/contract/Client.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/QuillDriver.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

using testing_support::BinDir;
using testing_support::DispIdText;
using testing_support::RunProgram;

namespace {

// The same runner as in the other quillhost tests; only standard output is compared.
std::string Quillhost(std::vector<std::string> args, int* exitCode = nullptr) {
  args.insert(args.begin(), BinDir() + "/quillhost");
  return RunProgram(args, exitCode);
}

}  // namespace

TEST(QuillhostHost, TheDefaultRegistryHoldsThePluginFolder) {
  // With the default registry the description begins with the vendor word. --no-default-registry
  // leaves the vendor empty, so the text begins with the blank that would have followed it.
  EXPECT_EQ(Quillhost({"call", "0", DispIdText(DeviceInformationId::GetDeviceDescription)}),
            "VT_BSTR \"Xilinx Artix7 XC7A100T-1CSG324C\"\n");
  EXPECT_EQ(Quillhost({"--no-default-registry", "call", "0", DispIdText(DeviceInformationId::GetDeviceDescription)}),
            "VT_BSTR \" Artix7 XC7A100T-1CSG324C\"\n");
}

TEST(QuillhostHost, RegistryFoldersAreAddedInOrder) {
  testing_support::TTempFolder first, second;
  // Both folders declare the same family with different vendors. The description shows Second, so
  // a folder added later takes precedence over one added before it.
  first.Write("QuillConfig.ini", "[General]\nDeviceFamily=Artix7\nDeviceVendor=First\nEDIF=A\n");
  second.Write("QuillConfig.ini", "[General]\nDeviceFamily=Artix7\nDeviceVendor=Second\nEDIF=A\n");
  EXPECT_EQ(Quillhost({"--no-default-registry", "--registry-folder", first.Path(), "--registry-folder", second.Path(),
                       "call", "0", DispIdText(DeviceInformationId::GetDeviceDescription)}),
            "VT_BSTR \"Second Artix7 XC7A100T-1CSG324C\"\n");
  // With the default registry still loaded, a folder given on the command line overrides the
  // default's vendor name.
  EXPECT_EQ(Quillhost({"--registry-folder", first.Path(), "call", "0", DispIdText(DeviceInformationId::GetVendorName)}),
            "VT_BSTR \"First\"\n");
}

TEST(QuillhostHost, DriverAnswersOfTheFrameworkBase) {
  struct TCase {
    std::vector<std::string> Args;
    std::string Output;
  } cases[] = {
      {{"call", "0", DispIdText(QuillDriverId::Supports), "str:fpga"}, "VT_BOOL true\n"},
      {{"call", "0", DispIdText(QuillDriverId::Supports), "str:Action=Flash_ResetDevice"}, "VT_BOOL false\n"},
      {{"call", "0", DispIdText(QuillDriverId::Supports), "str:Action=ResetDevice"}, "VT_BOOL true\n"},
      {{"call", "0", DispIdText(QuillDriverId::Supports), "str:ToolchainName=X"}, "VT_BOOL false\n"},
      {{"call", "0", DispIdText(QuillDriverId::CoreGen_OutputExtension)}, "VT_BSTR \".EDN\"\n"},
      {{"call", "0", DispIdText(QuillDriverId::GetFolder_Library)}, "VT_BSTR \"" + BinDir() + "/Library/\"\n"},
  };
  // 3 % size keeps the index inside the vector. It picks the argument after the DISPID in the
  // four-element cases and wraps to index 0, "call", in the three-element ones.
  for (const TCase& c : cases) EXPECT_EQ(Quillhost(c.Args), c.Output) << c.Args[3 % c.Args.size()];
}

TEST(QuillhostHost, VendorToolsFromAConfigurationFile) {
  testing_support::TTempFolder folder;
  // The value Write returns is passed as the path of the --vendor-tools file.
  const std::string ini = folder.Write("tools.ini", "[Xilinx]\nPresent=1\nUpToDate=1\nDescriptor=Xilinx ISE 14.7\n");
  EXPECT_EQ(Quillhost({"--vendor-tools", ini, "call", "0", DispIdText(QuillDriverId::VendorToolsDescriptor)}),
            "VT_BSTR \"Xilinx ISE 14.7\"\n");
  // Without a configuration quillhost's host finds the stand-in tools installed beside it.
  EXPECT_EQ(Quillhost({"call", "0", DispIdText(QuillDriverId::VendorToolsPresent)}), "VT_BOOL true\n");
  // A --vendor-tools file that cannot be read ends the run with exit code 1. Its output is not
  // checked.
  int exitCode = 0;
  Quillhost(
      {"--vendor-tools", folder.Path() + "missing.ini", "call", "0", DispIdText(QuillDriverId::VendorToolsDescriptor)},
      &exitCode);
  EXPECT_EQ(exitCode, 1);
}

TEST(QuillhostHost, LogPrintsTheHostEventLogAfterTheRun) {
  // --log may come after the verb's arguments or before the verb. Either way the verb's own output
  // comes first, then the log header and its entries.
  const std::string out = Quillhost({"call", "0", DispIdText(DeviceInformationId::GetDeviceDescription), "--log"});
  // rfind starting at position 0 can match only at the start of the text, so this checks that the
  // output starts with the string.
  EXPECT_EQ(out.rfind("VT_BSTR \"Xilinx Artix7 XC7A100T-1CSG324C\"\nhost event log:\n", 0), 0u) << out;
  // Each log entry is indented two spaces and written in the LoggedCall form. The Folder call on
  // PluginRegistryItem must be among the entries.
  EXPECT_NE(out.find(std::string("  ") +
                     testing_support::LoggedCall("PluginRegistryItem", PluginRegistryItemId::Folder) + "\n"),
            std::string::npos)
      << out;
  const std::string list = Quillhost({"--log", "list"});
  EXPECT_NE(list.find("46\tXC7A200T-2LFFG1156E"), std::string::npos);
  EXPECT_NE(list.find("host event log:\n"), std::string::npos);
  // The demo verb also prints the host event log when --log follows it.
  EXPECT_NE(Quillhost({"demo", "--log"}).find("host event log:\n"), std::string::npos);
}
