// The catalogue as the host reads it through the exported drivers: the 47 parts, their
// distinguishing facts, and the framework defaults of the operations the catalogue does not
// answer.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "host/contract/QuillDriver.h"
#include "support/TestSupport.h"

using namespace testing_support;

namespace {

// Invokes an operation with no arguments and converts the BSTR result to UTF-8. A wrong status or
// type is reported at the call, with the operation id, and the test goes on.
std::string Text(IDispatch* d, TDispId id) {
  auto r = Invoke(d, id);
  EXPECT_EQ(r.Status, S_OK) << id;
  EXPECT_EQ(r.Value.Type(), VT_BSTR) << id;
  return BstrToUtf8(r.Value.Raw().bstrVal);
}

// Same pattern for VT_I4 results, passing any given arguments through.
std::int32_t Number(IDispatch* d, TDispId id, std::vector<TVariant> args = {}) {
  auto r = Invoke(d, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK) << id;
  EXPECT_EQ(r.Value.Type(), VT_I4) << id;
  return r.Value.Raw().lVal;
}

// For VT_BOOL results, any nonzero boolVal, such as VARIANT_TRUE, reads as true.
bool Flag(IDispatch* d, TDispId id, std::vector<TVariant> args = {}) {
  auto r = Invoke(d, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK) << id;
  EXPECT_EQ(r.Value.Type(), VT_BOOL) << id;
  return r.Value.Raw().boolVal != 0;
}

// Every part number must agree with what its driver reports about base, speed grade,
// package and temperature grade, and the BSDL file and IDCODE follow from base and package.
TEST(CatalogueTest, EveryPartAnswersTheFactsItsPartNumberEncodes) {
  // Keyed by the first two letters of the package code, e.g. "CS" from "CSG324".
  const std::map<std::string, std::string> typeNames{{"CS", "CSBGA"}, {"FB", "FBGA"}, {"FF", "FFBGA"},
                                                     {"FG", "FGBGA"}, {"FT", "FTBGA"}, {"SB", "SBGA"}};
  // Keyed by the last character of the part number.
  const std::map<std::string, std::string> gradeNames{{"C", "Commercial"}, {"E", "Extended"}, {"I", "Industrial"}};
  std::set<std::string> names;
  // Drivers are indexed 0 to 46; the distinct-name count at the end shows that no two of them
  // report the same part.
  for (std::int32_t kind = 0; kind < 47; ++kind) {
    SCOPED_TRACE(kind);
    auto driver = LoadedPlugin().Driver(kind);
    IDispatch* d = driver.Get();
    const std::string name = Text(d, DeviceInformationId::GetDeviceName);
    // XC7A<size>T-<speed><package><temperature>, e.g. XC7A100T-2LCSG324E.
    const auto dash = name.find('-');
    ASSERT_NE(dash, std::string::npos) << name;
    names.insert(name);
    const std::string base = name.substr(0, dash);
    const std::string rest = name.substr(dash + 1);
    // Traced for "XC7A100T-2LCSG324E": dash is 8 and rest is "2LCSG324E", so speedLength is 2 and
    // speed is "2L". The package code is then rest.substr(2, 6), which is "CSG324", and temp is
    // "E". Every speed grade other than 2L is taken as a single character.
    const std::size_t speedLength = rest.compare(0, 2, "2L") == 0 ? 2 : 1;
    const std::string speed = rest.substr(0, speedLength);
    const std::string pkg = rest.substr(speedLength, rest.size() - speedLength - 1);
    const std::string temp = rest.substr(rest.size() - 1);
    // Only two base sizes are accepted; big selects which of the paired expected numbers applies,
    // and each of those numbers follows from the base alone.
    ASSERT_TRUE(base == "XC7A100T" || base == "XC7A200T") << name;
    const bool big = base == "XC7A200T";
    // Cast to unsigned so the value is compared with the unsigned literals without a
    // signed-to-unsigned conversion.
    EXPECT_EQ(static_cast<std::uint32_t>(Number(d, DeviceInformationId::GetIdCode)), big ? 0x03636093u : 0x03631093u);
    EXPECT_EQ(Text(d, DeviceInformationId::GetBaseName), base);
    EXPECT_EQ(Number(d, DeviceInformationId::GetEquivalentGatesForBase), big ? 215360 : 101440);
    EXPECT_EQ(Number(d, DeviceInformationId::GetMaxIOForBase), big ? 500 : 300);
    EXPECT_EQ(Text(d, DeviceInformationId::GetPackageId), pkg);
    EXPECT_EQ(Text(d, DeviceInformationId::GetPackageName), pkg);
    EXPECT_EQ(Text(d, DeviceInformationId::GetPackageTypeId), pkg.substr(0, 2));
    EXPECT_EQ(Text(d, DeviceInformationId::GetPackageTypeName), typeNames.at(pkg.substr(0, 2)));
    // The description must contain the package code without its third letter, in parentheses:
    // "CSG324" gives "(CS324)", in the same form as "(SB484)" in TellingRows.
    EXPECT_NE(Text(d, DeviceInformationId::GetPackageDescription).find("(" + pkg.substr(0, 2) + pkg.substr(3) + ")"),
              std::string::npos);
    EXPECT_EQ(Text(d, DeviceInformationId::GetTemperatureGradeId), temp);
    EXPECT_EQ(Text(d, DeviceInformationId::GetTemperatureGradeName), gradeNames.at(temp));
    EXPECT_EQ(Text(d, DeviceInformationId::GetTemperatureGradeDescription), gradeNames.at(temp) + " Grade");
    EXPECT_EQ(Text(d, DeviceInformationId::GetSpeedGradeId), speed);
    EXPECT_EQ(Text(d, DeviceInformationId::GetSpeedGradeName), speed);
    EXPECT_EQ(Text(d, DeviceInformationId::GetSpeedGradeDescription), "Speed Grade " + speed);
    EXPECT_EQ(Text(d, DeviceInformationId::GetOptionDesignatorId), "G");
    EXPECT_EQ(Text(d, DeviceInformationId::GetOptionDesignatorName), "G");
    EXPECT_EQ(Text(d, DeviceInformationId::GetOptionDesignatorDescription), "Pb-Free");
    // E.g. XC7A100T with CSG324 gives XC7A100T_CSG324.bsd.
    EXPECT_EQ(Text(d, DeviceInformationId::GetBSDLFilename), base + "_" + pkg + ".bsd");
    EXPECT_EQ(Text(d, DeviceInformationId::GetFamilyName), "Artix7");
    EXPECT_EQ(Text(d, DeviceInformationId::GetFamilyDescription), "Artix7 FPGA");
    EXPECT_EQ(Text(d, DeviceInformationId::GetLibraryName), "Xilinx Artix-7.IntLib");
    EXPECT_EQ(Number(d, DeviceInformationId::GetInstructionLength), 6);
    EXPECT_EQ(Number(d, DeviceInformationId::GetDSPMultiplierCount), big ? 740 : 240);
    EXPECT_EQ(Number(d, DeviceInformationId::GetClockManagerCount), big ? 10 : 6);
    EXPECT_EQ(Number(d, DeviceInformationId::GetMemorySize), big ? 13140 : 4860);
    EXPECT_TRUE(Flag(d, DeviceInformationId::GetTerminationSupport));
    EXPECT_EQ(Number(d, DeviceInformationId::GetGlobalClockCount), 32);
    EXPECT_EQ(Number(d, DeviceInformationId::GetConfigMemorySize), big ? 77845216 : 30606304);
    EXPECT_EQ(Text(d, DeviceInformationId::GetDeviceDisplayName), name);
  }
  // 47 distinct names over 47 drivers means no two drivers report the same part.
  EXPECT_EQ(names.size(), 47u);
  EXPECT_EQ(names.count("XC7A200T-3FFG1156E"), 0u);  // that grade is not offered in FFG1156
}

// Spot checks of single drivers for texts the loop above does not derive from the part number,
// such as package dimensions and package type descriptions. Index 46 is the last driver, and index
// 4 carries the two-character speed grade.
TEST(CatalogueTest, TellingRows) {
  auto d46 = LoadedPlugin().Driver(46);
  EXPECT_EQ(Text(d46.Get(), DeviceInformationId::GetDeviceName), "XC7A200T-2LFFG1156E");
  EXPECT_EQ(Text(d46.Get(), DeviceInformationId::GetPackageDimensions), "35 x 35 mm");
  EXPECT_EQ(Text(d46.Get(), DeviceInformationId::GetPackageTypeDescription), "Lidless Ball Grid Array");
  auto d24 = LoadedPlugin().Driver(24);
  EXPECT_EQ(Text(d24.Get(), DeviceInformationId::GetPackageTypeDescription), "Flip-Chip Lidless Ball Grid Array");
  EXPECT_EQ(Text(d24.Get(), DeviceInformationId::GetPackageDescription),
            "484-Ball Flip-Chip Lidless Ball Grid Array 0.8 mm Pitch (SB484)");
  auto d4 = LoadedPlugin().Driver(4);
  EXPECT_EQ(Text(d4.Get(), DeviceInformationId::GetSpeedGradeId), "2L");
  EXPECT_EQ(Text(d4.Get(), DeviceInformationId::GetSpeedGradeDescription), "Speed Grade 2L");
  EXPECT_EQ(Text(d4.Get(), DeviceInformationId::GetTemperatureGradeName), "Extended");
}

// Drivers 0 and 40 must return the same pointer for index 0, so the standards are shared objects
// rather than copies made per driver.
TEST(CatalogueTest, TheSharedIOStandardObjectsAreHandedOutByEveryDriver) {
  auto a = LoadedPlugin().Driver(0);
  auto b = LoadedPlugin().Driver(40);
  // 37 standards means the valid indices are 0 to 36.
  EXPECT_EQ(Number(a.Get(), DeviceInformationId::GetIOStandardCount), 37);
  auto first = Invoke(a.Get(), DeviceInformationId::GetIOStandard, {TVariant(std::int32_t{0})});
  auto same = Invoke(b.Get(), DeviceInformationId::GetIOStandard, {TVariant(std::int32_t{0})});
  ASSERT_EQ(first.Value.Type(), VT_DISPATCH);
  EXPECT_EQ(first.Value.Raw().pdispVal, same.Value.Raw().pdispVal);
  EXPECT_EQ(Text(first.Value.Raw().pdispVal, DeviceIOStandardId::GetDisplayName), "Bus LVDS 2.5V");
  auto last = Invoke(a.Get(), DeviceInformationId::GetIOStandard, {TVariant(std::int32_t{36})});
  EXPECT_EQ(Text(last.Value.Raw().pdispVal, DeviceIOStandardId::GetParamName), "SSTL18II");
  // Out-of-range indices on either side still succeed with a VT_DISPATCH result, but its pointer
  // is null.
  for (std::int32_t index : {37, -1}) {
    auto none = Invoke(a.Get(), DeviceInformationId::GetIOStandard, {TVariant(index)});
    ASSERT_EQ(none.Value.Type(), VT_DISPATCH);
    EXPECT_EQ(none.Value.Raw().pdispVal, nullptr);
  }
}

// Operations the catalogue leaves to the framework answer the framework's fixed defaults.
TEST(CatalogueTest, DriverOperationsWithoutBehaviourAnswerTheirDefaults) {
  auto driver = LoadedPlugin().Driver(0);
  IDispatch* d = driver.Get();
  // Shared integer argument for every case that takes an index.
  const TVariant zero(std::int32_t{0});
  // Each expected text is a type letter, then the value: s for BSTR, b for VT_BOOL, i for VT_I4, l
  // for VT_I8, and d for an object pointer, which is given only as null or object.
  const struct {
    TDispId id;
    std::vector<TVariant> args;
    const char* expected;  // type and value as text
  } cases[] = {
      {DeviceInformationId::GetVendorPrimitiveLibraryName, {}, "s:"},
      {DeviceInformationId::GetDownloadFileExtensions, {}, "s:"},
      {DeviceInformationId::GetDeviceParameter, {TVariant("X")}, "s:"},
      {QuillDriverId::Finalize, {}, "b:0"},
      {QuillDriverId::SaveProcessorState, {}, "b:0"},
      {QuillDriverId::SetProcessorRegisterValue, {zero, zero}, "b:0"},
      {QuillDriverId::GetProcessorRegisterValue, {zero}, "i:0"},
      {QuillDriverId::GetProcessorRegisterWidth, {zero}, "i:0"},
      {QuillDriverId::GetProcessorRegisterName, {zero}, "s:"},
      {QuillDriverId::GetProcessorRegisterCount, {}, "i:0"},
      {QuillDriverId::GetRegisterIndex_PC, {}, "i:-1"},
      {QuillDriverId::GetRegisterIndex_SP, {}, "i:-1"},
      {QuillDriverId::GetSoftBreakpointAddressByteAlign, {}, "i:1"},
      {QuillDriverId::GetMemorySpaceWidth, {zero}, "i:0"},
      {QuillDriverId::GetMemorySpaceKind, {zero}, "i:0"},
      {QuillDriverId::GetMemorySpaceBytesPerUnit, {zero}, "i:1"},
      {QuillDriverId::GetMemorySpaceName, {zero}, "s:"},
      {QuillDriverId::GetMemorySpaceShortName, {zero}, "s:"},
      {QuillDriverId::GetMemorySpaceCount, {}, "i:0"},
      {QuillDriverId::GetMemorySpace_Program, {}, "i:-1"},
      {QuillDriverId::InitDownload, {zero}, "b:1"},
      {QuillDriverId::FinishDownload, {zero}, "b:1"},
      {QuillDriverId::RunDiagnostic, {}, "b:1"},
      {QuillDriverId::LittleEndian, {}, "b:0"},
      {QuillDriverId::CoreGen_OutputExtension, {}, "s:.EDN"},
      {QuillDriverId::ProcessorIsUsingReducedInstructionSet, {}, "b:0"},
      {QuillDriverId::Flash_Reset, {}, "b:0"},
      {QuillDriverId::Flash_Program, {TVariant("f")}, "i:0"},
      {QuillDriverId::SetProcessorRegisterWideValue, {zero, TVariant("1")}, "b:0"},
      {QuillDriverId::GetProcessorRegisterWideValue, {zero}, "s:0"},
      {QuillDriverId::ShowConfiguration, {}, "b:1"},
      {QuillDriverId::InvalidateResources, {}, "b:0"},
      {QuillDriverId::EPM_InititateTest, {}, "b:0"},
      {QuillDriverId::EPM_GetTestResult, {zero}, "i:-1"},
      {QuillDriverId::Flash_ResetForBitStream, {}, "b:0"},
      {QuillDriverId::AddSoftBreakpoint, {zero, TVariant(std::int64_t{0})}, "i:0"},
      {QuillDriverId::RemoveSoftBreakpoint, {zero, TVariant(std::int64_t{0}), zero}, "b:0"},
      {QuillDriverId::GetMemorySpaceLength, {zero}, "l:0"},
      {QuillDriverId::CustomCoreGenerator, {zero}, "d:null"},
      {QuillDriverId::GetQuillDevice, {}, "d:null"},
      {QuillDriverId::GetRackViewer, {}, "d:null"},
      {QuillDriverId::ConfigureFpgaProject, {TVariant(static_cast<IDispatch*>(nullptr))}, "b:0"},
  };
  // Each case passes the arguments listed with it, and ASSERT ends the test at the first call
  // whose status is not S_OK.
  for (const auto& c : cases) {
    auto r = Invoke(d, c.id, c.args);
    ASSERT_EQ(r.Status, S_OK) << c.id;
    std::string got;
    switch (r.Value.Type()) {
      case VT_BSTR: got = "s:" + BstrToUtf8(r.Value.Raw().bstrVal); break;
      case VT_BOOL: got = std::string("b:") + (r.Value.Raw().boolVal ? "1" : "0"); break;
      case VT_I4: got = "i:" + std::to_string(r.Value.Raw().lVal); break;
      case VT_I8: got = "l:" + std::to_string(r.Value.Raw().llVal); break;
      case VT_DISPATCH: got = r.Value.Raw().pdispVal ? "d:object" : "d:null"; break;
      // Any other result type is printed as vt: followed by its number, so a wrong type shows up
      // in the failure message instead of being read as a value.
      default: got = "vt:" + std::to_string(r.Value.Type());
    }
    EXPECT_EQ(got, c.expected) << c.id;
  }
  // Operations without a result leave the result untouched.
  for (QuillDriverId id : {QuillDriverId::ShowAboutDialog, QuillDriverId::Flash_Configure,
                           QuillDriverId::ShowCurrentSensePanel, QuillDriverId::CustomAction_Execute}) {
    std::vector<TVariant> args;
    // CustomAction_Execute is the only one of the four that is given an argument.
    if (id == QuillDriverId::CustomAction_Execute) args.push_back(zero);
    // VT_EMPTY shows that the call left the result variant as Invoke created it.
    EXPECT_EQ(Invoke(d, id, args).Value.Type(), VT_EMPTY) << DispIdOf(id);
  }
}

TEST(CatalogueTest, CustomActionStateReportsAAndCFalseAndLeavesB) {
  auto driver = LoadedPlugin().Driver(0);
  // a and c start true, so reading false afterwards proves the operation wrote to them.
  VARIANT_BOOL a = VARIANT_TRUE, b = VARIANT_FALSE, c = VARIANT_TRUE;
  // Six arguments: an integer, three VT_BOOL cells passed by reference for the operation to write
  // into, and two more integers.
  std::vector<TVariant> args(6);
  args[0] = TVariant(std::int32_t{0});
  VARIANT_BOOL* cells[] = {&a, &b, &c};
  for (std::size_t i = 0; i < 3; ++i) {
    args[i + 1].Ptr()->vt = VT_BOOL | VT_BYREF;
    args[i + 1].Ptr()->pboolVal = cells[i];
  }
  args[4] = TVariant(std::int32_t{0});
  args[5] = TVariant(std::int32_t{0});
  ASSERT_EQ(Invoke(driver.Get(), QuillDriverId::CustomAction_GetState, args).Status, S_OK);
  EXPECT_EQ(a, VARIANT_FALSE);
  EXPECT_EQ(b, VARIANT_TRUE);
  EXPECT_EQ(c, VARIANT_FALSE);
}

}  // namespace
