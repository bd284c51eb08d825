// quillhost pins and call: what a user checks a board against.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "support/TestSupport.h"

using testing_support::BinDir;
using testing_support::DispIdText;
using testing_support::RunProgram;

namespace {

// getline drops each newline and yields no empty last line when the output ends in one, so the
// vector size equals the number of printed lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Runs the built quillhost with args after its path. Only standard output is captured, not
// standard error.
std::string Quillhost(std::vector<std::string> args, int* exitCode = nullptr) {
  args.insert(args.begin(), BinDir() + "/quillhost");
  return RunProgram(args, exitCode);
}

TEST(PinsVerbTest, CsvListsEveryPinWithItsFlagsAndStandards) {
  int exitCode = -1;
  const auto lines = Lines(Quillhost({"pins", "0", "--csv"}, &exitCode));
  EXPECT_EQ(exitCode, 0);
  // The header plus 324 pin rows for kind 0.
  ASSERT_EQ(lines.size(), 325u);
  EXPECT_EQ(lines[0], "Index,Pin,Bank,Pair,Flags,Standards");
  EXPECT_EQ(lines[1], "0,R11,14,,IO CLK_DIFF_N,19");
  EXPECT_EQ(lines[2], "1,K17,14,1,IO SPECIAL DIFF_P CLK_DIFF_N,37");
  EXPECT_EQ(lines[7], "6,L16,14,3,IO CLK SPECIAL DIFF_N CLK_DIFF_N,37");
}

TEST(PinsVerbTest, TextFormAndAnUnknownKind) {
  int exitCode = -1;
  const auto lines = Lines(Quillhost({"pins", "42"}, &exitCode));
  EXPECT_EQ(exitCode, 0);
  // The text form has no header: its 1156 lines match the 1156 pins that GetDevicePinCount reports
  // for kind 42 below.
  EXPECT_EQ(lines.size(), 1156u);
  // Kind 47 is one past 46, the last kind the list verb prints. The run prints nothing and exits
  // with 1.
  EXPECT_TRUE(Quillhost({"pins", "47"}, &exitCode).empty());
  EXPECT_EQ(exitCode, 1);
}

TEST(PinsVerbTest, CallProbesOfPinsAndStandards) {
  struct TCase {
    std::vector<std::string> Args;
    std::string Output;
  };
  // A '/' sends the following DISPID to the object returned by the call before it, and i4: marks a
  // 32-bit integer argument. Pin index 1156, equal to the pin count, returns no object, while 1155
  // below returns a pin.
  const TCase cases[] = {
      {{"call", "42", DispIdText(DeviceInformationId::GetDevicePinCount)}, "VT_I4 1156\n"},
      {{"call", "42", DispIdText(DeviceInformationId::GetDevicePin), "i4:1156"}, "VT_DISPATCH null\n"},
      {{"call", "0", DispIdText(DeviceInformationId::GetDevicePin), "i4:1", "/",
        DispIdText(DevicePinId::GetUniqueDifferentialID)},
       "VT_BSTR \"14|1|\"\n"},
      {{"call", "0", DispIdText(DeviceInformationId::GetDevicePin), "i4:2", "/",
        DispIdText(DevicePinId::GetUniqueDifferentialID)},
       "VT_BSTR \"14|1|\"\n"},
      {{"call", "0", DispIdText(DeviceInformationId::GetIOStandard), "i4:25", "/",
        DispIdText(DeviceIOStandardId::GetDriveCount)},
       "VT_I4 5\n"},
      {{"call", "0", DispIdText(DeviceInformationId::GetIOStandard), "i4:25", "/",
        DispIdText(DeviceIOStandardId::GetDriveStrength), "i4:4"},
       "VT_BSTR \"24mA\"\n"},
      {{"call", "0", DispIdText(DeviceInformationId::GetIOStandard), "i4:37"}, "VT_DISPATCH null\n"},
  };
  for (const TCase& c : cases) {
    // A failure is labelled with the first DISPID text, which several cases share.
    SCOPED_TRACE(c.Args[2]);
    EXPECT_EQ(Quillhost(c.Args), c.Output);
  }
  EXPECT_TRUE(Quillhost({"call", "42", DispIdText(DeviceInformationId::GetDevicePin), "i4:1155", "/",
                         DispIdText(DevicePinId::GetPinNumber)})
                  .starts_with("VT_BSTR \""));
}

}  // namespace
