// Which options apply: the device lists held against the names the host's device manager
// gives for a device, the tool list by its own rule, and the conditional default values.
#include <gtest/gtest.h>

#include "host/contract/DeviceInformation.h"
#include "host/contract/Workspace.h"
#include "options/OptionApplicability.h"
#include "support/HostFixture.h"
#include "support/TestSupport.h"
#include "tests/options/OptionFixture.h"

namespace {

using options_testing::Lines;
using options_testing::TOptionFiles;
using Strings = std::vector<std::string>;

struct TListCase {
  Strings List;
  const char* Value;
  bool Holds;
};

class DeviceListTest : public ::testing::TestWithParam<TListCase> {};

TEST_P(DeviceListTest, HoldsByTheFirstEqualEntryOrWhenEveryEntryExcludes) {
  EXPECT_EQ(option_rules::DeviceListHolds(GetParam().List, GetParam().Value), GetParam().Holds);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DeviceListTest,
    ::testing::Values(TListCase{{}, "Artix7", true}, TListCase{{"!Spartan3"}, "Artix7", true},
                      TListCase{{"!Spartan3"}, "SPARTAN3", false}, TListCase{{"Kintex7", "!Artix7"}, "Kintex7", true},
                      TListCase{{"Kintex7", "!Artix7"}, "Artix7", false},
                      TListCase{{"Kintex7", "!Artix7"}, "Virtex7", false},
                      TListCase{{"artix7", "!Artix7"}, "Artix7", true},  // the first equal entry decides
                      TListCase{{"!Artix7", "Artix7"}, "Artix7", false}, TListCase{{"Artix7"}, "Kintex7", false}));

class ToolListTest : public ::testing::TestWithParam<TListCase> {};

TEST_P(ToolListTest, ExclamationAnywhereMakesUnlistedVersionsHold) {
  EXPECT_EQ(option_rules::ToolListHolds(GetParam().List, GetParam().Value), GetParam().Holds);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ToolListTest,
    ::testing::Values(TListCase{{}, "14.7", true}, TListCase{{"14.7", "!14.6"}, "14.7", true},
                      TListCase{{"14.7", "!14.6"}, "13.4", true}, TListCase{{"14.7", "!14.6"}, "14.6", false},
                      TListCase{{"14.7"}, "14.7", true}, TListCase{{"14.7"}, "14.6", false},
                      TListCase{{"2018.3"}, "2018.3", true}, TListCase{{"!10.1"}, "10.1", false},
                      TListCase{{"a!b"}, "14.7", true}));  // a "!" anywhere in the text counts

// With the plug-in's catalogue in the host's device manager, the device lists are held
// against the family, base name, package and speed grade of the device named.
class DeviceApplicabilityTest : public testing_support::THostTest {
 protected:
  DeviceApplicabilityTest() { Host.DeviceManager().AddCatalogue(testing_support::LoadedPlugin()); }
  TOptionFiles Files;
};

TEST_F(DeviceApplicabilityTest, IdentityComesFromTheHostDeviceManager) {
  const TDeviceIdentity identity = TDeviceIdentity::Lookup("xc7a200t-2fbg676c");
  ASSERT_TRUE(identity.Known);
  EXPECT_EQ(identity.Family, "Artix7");
  EXPECT_EQ(identity.BaseName, "XC7A200T");
  EXPECT_EQ(identity.Package, "FBG676");
  EXPECT_EQ(identity.SpeedGrade, "2");
  EXPECT_FALSE(TDeviceIdentity::Lookup("XC6SLX9-2TQG144C").Known);
  EXPECT_EQ(Host.Log().Count("DeviceManager", DeviceManagerId::DeviceInformation), 2u);
}

TEST_F(DeviceApplicabilityTest, DeviceListsDecideWhichOptionsGiveText) {
  const auto options = Files.Load(R"(<section id="S">
<option id="All"><flag>all</flag><default_value>True</default_value></option>
<option id="Not Artix"><flag>na</flag><default_value>True</default_value><device_family>!Artix7</device_family></option>
<option id="Kintex Only"><flag>k</flag><default_value>True</default_value><device_family>Kintex7, !Artix7</device_family></option>
<option id="Big Parts"><flag>big</flag><default_value>True</default_value><device_base_name>XC7A200T</device_base_name></option>
<option id="Not CSG324"><flag>p</flag><default_value>True</default_value><device_package>!CSG324</device_package></option>
<option id="Fast Grades"><flag>fast</flag><default_value>True</default_value><device_speedgrade>2,3</device_speedgrade></option>
</section>)");
  std::vector<std::string> lines;
  options->GetLines(false, lines, "XC7A100T-1CSG324C", "");
  EXPECT_EQ(lines, Strings{"-all"});
  options->GetLines(false, lines, "XC7A200T-2FBG676C", "");
  EXPECT_EQ(lines, (Strings{"-all", "-big", "-p", "-fast"}));
  // A device the manager does not know passes every device list.
  options->GetLines(false, lines, "NoSuchDevice", "");
  EXPECT_EQ(lines, (Strings{"-all", "-na", "-k", "-big", "-p", "-fast"}));
}

TEST_F(DeviceApplicabilityTest, SetAsksForTheDeviceOncePerLines) {
  const auto options = Files.Load(R"(<command pos="head">$a.Value $b.Value</command><section id="S">
<option id="A"><kind>string</kind><flag>a</flag><default_value>1</default_value></option>
<option id="B"><kind>string</kind><flag>b</flag><default_value>2</default_value></option></section>)");
  Host.Log().Clear();
  std::vector<std::string> lines;
  options->GetLines(true, lines, "XC7A100T-1CSG324C", "14.7");
  EXPECT_EQ(lines, Strings{"1 2"});
  EXPECT_EQ(Host.Log().Count("DeviceManager", DeviceManagerId::DeviceInformation), 1u);
}

// A conditional default: candidate entries tried in order; value and lists carry over.
constexpr const char* kConditionalDefault = R"(<section id="S"><option id="Clock"><kind>string</kind>
<default_value>before</default_value>
<default_value>
<entry><default_value>for Kintex</default_value><device_family>Kintex7</device_family></entry>
<entry><default_value>for old tools</default_value><device_family></device_family><tool_version>10.1
11.1</tool_version></entry>
<entry><device_family>Artix7</device_family></entry>
</default_value></option></section>)";

struct TDefaultCase {
  const char* Device;
  const char* Tool;
  const char* Default;
};

class ConditionalDefaultTest : public DeviceApplicabilityTest, public ::testing::WithParamInterface<TDefaultCase> {};

TEST_P(ConditionalDefaultTest, FirstHoldingEntryGivesTheDefault) {
  const auto options = Files.Load(kConditionalDefault, GetParam().Device, GetParam().Tool);
  EXPECT_EQ(options->GetOption("Clock")->DefaultValue, GetParam().Default);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ConditionalDefaultTest,
    ::testing::Values(TDefaultCase{"XC7A100T-1CSG324C", "11.1", "for old tools"},
                      // The third entry keeps the second's tool list and value: it holds for
                      // an Artix-7 part only with an old tool, so a new tool finds no entry.
                      TDefaultCase{"XC7A100T-1CSG324C", "14.7", "before"},
                      // A device the manager does not know passes every family list.
                      TDefaultCase{"Unknown", "14.7", "for Kintex"}));

}  // namespace
