// quillhost's list and call verbs: the probe's output format is stable and exact.
#include <gtest/gtest.h>

#include <sstream>

#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "host/contract/QuillDriver.h"
#include "host/contract/SupportService.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

std::string Quillhost(std::vector<std::string> args, int* exitCode = nullptr) {
  args.insert(args.begin(), BinDir() + "/quillhost");
  return RunProgram(args, exitCode);
}

TEST(QuillhostCallTest, ListPrintsOneLinePerKind) {
  int exitCode = -1;
  const std::string out = Quillhost({"list"}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // 47 lines, one for each of kinds 0 to 46, each giving the index, the part name and a
  // hexadecimal id code separated by tabs.
  ASSERT_EQ(lines.size(), 47u);
  // 0x03631093 is 56823955 in decimal, the value GetIdCode returns for kind 0 in the next test.
  EXPECT_EQ(lines.front(), "0\tXC7A100T-1CSG324C\t0x03631093");
  EXPECT_EQ(lines.back(), "46\tXC7A200T-2LFFG1156E\t0x03636093");
}

TEST(QuillhostCallTest, CallPrintsExactlyOneResultLine) {
  const struct {
    std::vector<std::string> args;
    std::string out;
    int exitCode;
  } cases[] = {
      {{"0", DispIdText(SupportServiceId::SupportsService), "str:quilldriver"}, "VT_BOOL true\n", 0},
      {{"0", DispIdText(SupportServiceId::SupportsService), "str:DevicePin"}, "VT_BOOL false\n", 0},
      {{"0", "1024"}, "hr=0x80004001\n", 1},
      {{"4", DispIdText(DeviceInformationId::GetSpeedGradeId)}, "VT_BSTR \"2L\"\n", 0},
      {{"42", DispIdText(DeviceInformationId::GetPackageTypeDescription)}, "VT_BSTR \"Lidless Ball Grid Array\"\n", 0},
      {{"0", DispIdText(DeviceInformationId::GetInstructionLength)}, "VT_I4 6\n", 0},
      {{"0", DispIdText(DeviceInformationId::GetIdCode)}, "VT_I4 56823955\n", 0},
      {{"0", DispIdText(QuillDriverId::GetMemorySpaceLength), "i4:0"}, "VT_I8 0\n", 0},
      {{"0", DispIdText(QuillDriverId::GetQuillDevice)}, "VT_DISPATCH null\n", 0},
      {{"0", DispIdText(DeviceInformationId::GetIOStandard), "i4:0"}, "VT_DISPATCH object\n", 0},
      {{"0", DispIdText(DeviceInformationId::GetIOStandard), "i4:25", "/",
        DispIdText(DeviceIOStandardId::GetDriveStrength), "i4:4"},
       "VT_BSTR \"24mA\"\n",
       0},
      {{"0", DispIdText(QuillDriverId::ShowAboutDialog)}, "VT_EMPTY\n", 0},
      {{"0", DispIdText(QuillDriverId::SetProcessorRegisterValue), "i4:0", "i8:0x100000005"}, "VT_BOOL false\n", 0},
      {{"0", DispIdText(DeviceInformationId::GetDevicePin)}, "hr=0x8000FFFF\n", 1},
  };
  // c.args holds what follows the verb. c.args[1] is the DISPID text and labels each failure.
  for (const auto& c : cases) {
    std::vector<std::string> args{"call"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    int exitCode = -1;
    EXPECT_EQ(Quillhost(args, &exitCode), c.out) << c.args[1];
    EXPECT_EQ(exitCode, c.exitCode) << c.args[1];
  }
}

TEST(QuillhostCallTest, BadArgumentsAreRefusedWithoutCallingAnything) {
  // Each argument list must be refused before any call: an unknown x: prefix, a DISPID that is not
  // a number, a '/' with nothing after it, kind 99 beyond the 47 listed, and a '/' after
  // GetQuillDevice, which returns a null object.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"call", "0", DispIdText(DeviceInformationId::GetDeviceName), "x:1"},
        {"call", "0", "nodispid"},
        {"call", "0", DispIdText(DeviceInformationId::GetDeviceName), "/"},
        {"call", "99", DispIdText(DeviceInformationId::GetDeviceName)},
        {"call", "0", DispIdText(QuillDriverId::GetQuillDevice), "/",
         DispIdText(DeviceInformationId::GetDeviceName)}}) {
    int exitCode = 0;
    EXPECT_EQ(Quillhost(args, &exitCode), "") << args[2];
    EXPECT_NE(exitCode, 0) << args[2];
  }
}

}  // namespace
