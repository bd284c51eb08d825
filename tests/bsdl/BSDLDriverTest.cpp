// GetBSDLEntity of the loaded plug-in's drivers, without and with the synthetic descriptions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "bsdl/Device_Artix7_Bsdl.h"
#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "support/TestSupport.h"

using testing_support::DispIdText;
using testing_support::Invoke;
using testing_support::LoadedPlugin;

namespace {

// Invokes the call and returns the result only when it is VT_DISPATCH, and an empty pointer
// otherwise. A status other than S_OK is recorded as a test failure, but the value is still
// returned so the test can continue.
TComPtr<IDispatch> Object(IDispatch* d, TDispId id, std::vector<TVariant> args = {}) {
  const auto r = Invoke(d, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK);
  return r.Value.Type() == VT_DISPATCH ? TComPtr<IDispatch>(r.Value.Raw().pdispVal) : TComPtr<IDispatch>();
}
std::int32_t Int(IDispatch* d, TDispId id, std::vector<TVariant> args = {}) {
  const auto r = Invoke(d, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK);
  // A failed status is recorded, and the value is still converted with VariantToInt32.
  return VariantToInt32(r.Value.Raw());
}
// Unlike Object and Int, this helper checks no status and only converts whatever value came back.
std::string Text(IDispatch* d, TDispId id) { return VariantToString(Invoke(d, id).Value.Raw()); }

// The synthetic descriptions are generated next to the test binaries, and the driver is pointed at
// them through ARTIX7_BSDL_PATH.
std::string SyntheticFolder() { return testing_support::BinDir() + "/synthetic-bsdl"; }

// The driver's first package pin: the first user-I/O ball of its pin table.
std::string FirstUserIOBall(IDispatch* driver) {
  // Asks for pin index 0 and reads its number. The caller asserts that the result is not empty
  // before using it.
  return Text(Object(driver, DeviceInformationId::GetDevicePin, {TVariant(std::int32_t{0})}).Get(),
              DevicePinId::GetPinNumber);
}

TEST(BSDLDriver, WithoutAnyFileTheEntityIsNil) {
  // If kind 0 has built-in rows, the entity would exist without any file, so this test has nothing
  // to check.
  if (HasBuiltInRows(0)) GTEST_SKIP() << "the CSG324 description has built-in rows";
  // Clears the search path, so the driver can only fail to find XC7A100T_CSG324.bsd.
  unsetenv("ARTIX7_BSDL_PATH");
  TComPtr<IDispatch> driver = LoadedPlugin().Driver(0);
  const auto r = Invoke(driver.Get(), DeviceInformationId::GetBSDLEntity);
  EXPECT_EQ(r.Status, S_OK);
  // A missing entity arrives as a VT_DISPATCH holding null, not as an empty variant.
  EXPECT_EQ(r.Value.Type(), VT_DISPATCH);
  EXPECT_EQ(r.Value.Raw().pdispVal, nullptr);
  // The file name is still reported even though no file was found.
  EXPECT_EQ(Text(driver.Get(), DeviceInformationId::GetBSDLFilename), "XC7A100T_CSG324.bsd");
}

class SyntheticDescriptions : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skips the fixture's tests when the generated description is absent.
    if (!std::filesystem::exists(SyntheticFolder() + "/XC7A100T_CSG324.bsd"))
      GTEST_SKIP() << "no synthetic BSDL files were built (no Python 3 at configure time)";
    // The final argument 1 overwrites any value already set, so the driver reads these files.
    setenv("ARTIX7_BSDL_PATH", SyntheticFolder().c_str(), 1);
  }
  // Unsetting the variable keeps a later test, such as WithoutAnyFileTheEntityIsNil, from seeing
  // this folder.
  void TearDown() override { unsetenv("ARTIX7_BSDL_PATH"); }
};

TEST_F(SyntheticDescriptions, CSG324EntityThroughTheDriver) {
  TComPtr<IDispatch> driver = LoadedPlugin().Driver(0);
  TComPtr<IDispatch> entity = Object(driver.Get(), DeviceInformationId::GetBSDLEntity);
  ASSERT_TRUE(entity);
  // The boundary length and the cell count agree, so all 989 cells of the register were built.
  EXPECT_EQ(Int(entity.Get(), BSDLEntityId::GetBoundaryLength), 989);
  EXPECT_EQ(Int(entity.Get(), BSDLEntityId::GetBoundaryCellCount), 989);
  EXPECT_EQ(Int(entity.Get(), BSDLEntityId::GetPinCount), 324);
  EXPECT_EQ(Text(Object(entity.Get(), BSDLEntityId::GetPin_TDI).Get(), ScanPinId::GetPinNumber), "E11");
  // The description has no TRST pin, so its getter yields a null object.
  EXPECT_FALSE(Object(entity.Get(), BSDLEntityId::GetPin_TRST));
  EXPECT_EQ(Int(entity.Get(), BSDLEntityId::GetInstruction_SAMPLE), 1);
  // -1 is the value a newly created entity reports for every instruction.
  EXPECT_EQ(Int(entity.Get(), BSDLEntityId::GetInstruction_IDCODE), -1);
  TComPtr<IDispatch> cell1 = Object(entity.Get(), BSDLEntityId::GetBoundaryCell, {TVariant(std::int32_t{1})});
  EXPECT_EQ(Text(cell1.Get(), BoundaryCellId::GetPortId), "CCLK_E9");
  EXPECT_EQ(Int(cell1.Get(), BoundaryCellId::GetControlCellNumber), 0);
  // The link runs both ways: cell 1 names 0 as its control cell, and cell 0's target is cell 1.
  EXPECT_EQ(Int(Object(Object(entity.Get(), BSDLEntityId::GetBoundaryCell, {TVariant(std::int32_t{0})}).Get(),
                       BoundaryCellId::GetTargetCell)
                    .Get(),
                BoundaryCellId::GetCellNumber),
            1);
  const std::string ball = FirstUserIOBall(driver.Get());
  ASSERT_FALSE(ball.empty());
  // Cells 15 and 16 both belong to the first user-I/O ball. The port id is "IO_" followed by the
  // ball, and the cell's pin object reports the ball itself.
  for (std::int32_t n : {15, 16}) {
    TComPtr<IDispatch> cell = Object(entity.Get(), BSDLEntityId::GetBoundaryCell, {TVariant(n)});
    EXPECT_EQ(Text(cell.Get(), BoundaryCellId::GetPortId), "IO_" + ball);
    EXPECT_EQ(Text(Object(cell.Get(), BoundaryCellId::GetPin).Get(), ScanPinId::GetPinNumber), ball);
  }
  // Cell 15 of that pair is controlled by cell 14.
  EXPECT_EQ(Int(Object(entity.Get(), BSDLEntityId::GetBoundaryCell, {TVariant(std::int32_t{15})}).Get(),
                BoundaryCellId::GetControlCellNumber),
            14);
}

TEST_F(SyntheticDescriptions, FFG1156EntityThroughTheDriver) {
  // Kind 46 is the highest kind the factory accepts, and it reads the 1156-ball description.
  TComPtr<IDispatch> entity = Object(LoadedPlugin().Driver(46).Get(), DeviceInformationId::GetBSDLEntity);
  ASSERT_TRUE(entity);
  EXPECT_EQ(Int(entity.Get(), BSDLEntityId::GetBoundaryCellCount), 1658);
  EXPECT_EQ(Int(entity.Get(), BSDLEntityId::GetPinCount), 1156);
  EXPECT_EQ(Text(Object(entity.Get(), BSDLEntityId::GetPin_TCK).Get(), ScanPinId::GetPinNumber), "AE12");
}

// Two drivers of the same kind each build their own entity. Repeated calls on one driver return
// that driver's same object.
TEST_F(SyntheticDescriptions, OneEntityPerDriver) {
  TComPtr<IDispatch> first = LoadedPlugin().Driver(0);
  TComPtr<IDispatch> second = LoadedPlugin().Driver(0);
  TComPtr<IDispatch> a = Object(first.Get(), DeviceInformationId::GetBSDLEntity);
  EXPECT_EQ(Object(first.Get(), DeviceInformationId::GetBSDLEntity), a);
  TComPtr<IDispatch> b = Object(second.Get(), DeviceInformationId::GetBSDLEntity);
  EXPECT_TRUE(b);
  EXPECT_NE(a, b);
}

TEST_F(SyntheticDescriptions, QuillhostShowsTheEntity) {
  int exitCode = -1;
  const std::string quillhost = testing_support::BinDir() + "/quillhost";
  // Runs quillhost as a separate process: it calls GetBSDLEntity on driver 0, then
  // GetBoundaryLength on what that returns, and prints the variant type and value.
  const std::string out = testing_support::RunProgram(
      {quillhost, "--bsdl-dir", SyntheticFolder(), "call", "0", DispIdText(DeviceInformationId::GetBSDLEntity), "/",
       DispIdText(BSDLEntityId::GetBoundaryLength)},
      &exitCode);
  EXPECT_EQ(out, "VT_I4 989\n");
  const std::string listing =
      testing_support::RunProgram({quillhost, "--bsdl-dir", SyntheticFolder(), "bsdl", "0"}, &exitCode);
  EXPECT_EQ(exitCode, 0);
  // The surrounding newlines make the search match a whole listing line for cell 1, with its
  // fields in file order.
  EXPECT_NE(listing.find("\n  1 (BC_2, CCLK_E9, output3, X, 0, 1, Z)\n"), std::string::npos) << listing;
  // The balls follow the header in the same order as the names, so TDI is E11, as the entity test
  // above also shows.
  EXPECT_NE(listing.find("TDI TDO TMS TCK   E11 E13 E12 E10"), std::string::npos);
}

}  // namespace
