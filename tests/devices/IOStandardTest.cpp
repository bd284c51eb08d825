// The 37 shared I/O-standard objects: their table, their DISPIDs, and their lifetime.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/DeviceIOStandards.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "host/contract/SupportService.h"
#include "support/TestSupport.h"

using testing_support::Invoke;
using testing_support::LoadedPlugin;

namespace {

// Expected answers of one standard. Differential is checked against the table directly, since no
// DISPID used here reads it.
struct TStandardRow {
  const char* DisplayName;
  const char* ParamName;
  bool Differential;
  // Slew and drive values in the order their index DISPIDs return them; empty when the count is 0.
  std::vector<std::string> Slews;
  std::vector<std::string> Drives;
};

// Shared value lists reused by many rows.
const std::vector<std::string> kSlowFast{"SLOW", "FAST"};
const std::vector<std::string> kNone{};
const std::vector<std::string> k4To12{"4mA", "8mA", "12mA"};
const std::vector<std::string> k4To16{"4mA", "8mA", "12mA", "16mA"};
const std::vector<std::string> k4To24{"4mA", "8mA", "12mA", "16mA", "24mA"};

// In TDeviceIOStandardID order.
const std::vector<TStandardRow> kExpected{
    {"Bus LVDS 2.5V", "BLVDS25", true, kNone, kNone},
    {"DHSTL Class I", "DHSTLI", true, kSlowFast, kNone},
    {"DHSTL 1.8V Class I", "DHSTL18I", true, kSlowFast, kNone},
    {"DHSTL Class II", "DHSTLII", true, kSlowFast, kNone},
    {"DHSTL 1.8V Class II", "DHSTL18II", true, kSlowFast, kNone},
    {"Differential 1.2-V HSUL", "DHSUL12", true, kSlowFast, kNone},
    {"Differential Mobile DDR", "DMobile_DDR", true, kSlowFast, kNone},
    {"Differential 1.35-V SSTL", "DSSTL135", true, kSlowFast, kNone},
    {"Differential 1.35V SSTL R", "DSSTL135_R", true, kSlowFast, kNone},
    {"DSSTL 1.5V", "DSSTL15", true, kSlowFast, kNone},
    {"Differential 1.5V SSTL R", "DSSTL15_R", true, kSlowFast, kNone},
    {"Differential SSTL 1.8V Class I", "DSSTL18I", true, kSlowFast, kNone},
    {"Differential SSTL 1.8V Class II", "DSSTL18II", true, kSlowFast, kNone},
    {"LVDS", "LVDS", true, kNone, kNone},
    {"Mini LVDS 2.5V", "MiniLVDS25", true, kNone, kNone},
    {"PPDS 2.5V", "PPDS25", true, kNone, kNone},
    {"RSDS 2.5V", "RSDS25", true, kNone, kNone},
    {"TMDS 3.3V", "TMDS33", true, kNone, kNone},
    {"HSTL Class I", "HSTLI", true, kSlowFast, kNone},
    {"HSTL Class I 1.8V", "HSTLI_18", false, kSlowFast, kNone},
    {"HSTL Class II", "HSTLII", true, kSlowFast, kNone},
    {"HSTL Class II 1.8V", "HSTLII_18", false, kSlowFast, kNone},
    {"1.2-V HSUL", "HSUL12", false, kSlowFast, kNone},
    {"LVCMOS 1.2V", "LVCMOS12", false, kSlowFast, k4To12},
    {"LVCMOS 1.5V", "LVCMOS15", false, kSlowFast, k4To16},
    {"LVCMOS 1.8V", "LVCMOS18", false, kSlowFast, k4To24},
    {"LVCMOS 2.5V", "LVCMOS25", false, kSlowFast, k4To16},
    {"LVCMOS 3.3V", "LVCMOS33", false, kSlowFast, k4To16},
    {"LVTTL 3.3V", "LVTTL33", false, kSlowFast, k4To24},
    {"Mobile DDR", "Mobile_DDR", false, kSlowFast, kNone},
    {"PCI 33Mhz 3.3V", "PCI33_3", false, kNone, kNone},
    {"SSTL-135", "SSTL135", false, kSlowFast, kNone},
    {"SSTL135_R", "SSTL135_R", false, kSlowFast, kNone},
    {"SSTL 1.5V", "SSTL15", false, kSlowFast, kNone},
    {"SSTL15_R", "SSTL15_R", false, kSlowFast, kNone},
    {"SSTL18 Class I", "SSTL18I", false, kSlowFast, kNone},
    {"SSTL18 Class II", "SSTL18II", false, kSlowFast, kNone},
};

// Returns the converted text even when the status or type expectation fails, so the loop keeps
// checking the other rows.
std::string TextOf(IDispatch* target, TDispId id, std::vector<TVariant> args = {}) {
  auto r = Invoke(target, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK);
  EXPECT_EQ(r.Value.Type(), VT_BSTR);
  return VariantToString(r.Value.Raw());
}
// Takes no arguments, unlike TextOf, since only the count getters use it.
std::int32_t IntOf(IDispatch* target, TDispId id) {
  auto r = Invoke(target, id);
  EXPECT_EQ(r.Status, S_OK);
  EXPECT_EQ(r.Value.Type(), VT_I4);
  return VariantToInt32(r.Value.Raw());
}
// Gives null when the answer is not an object, so callers can ASSERT_NE before using it.
IDispatch* StandardOf(IDispatch* driver, std::int32_t index) {
  auto r = Invoke(driver, DeviceInformationId::GetIOStandard, {TVariant(index)});
  EXPECT_EQ(r.Status, S_OK);
  EXPECT_EQ(r.Value.Type(), VT_DISPATCH);
  return r.Value.Type() == VT_DISPATCH ? r.Value.Raw().pdispVal : nullptr;  // shared: outlives the VARIANT
}

TEST(IOStandardTest, EveryStandardAnswersItsRowThroughItsDispIds) {
  TComPtr<IDispatch> driver = LoadedPlugin().Driver(0);
  // Both counts are asserted first, so the loop's ids are valid indices into the expected table.
  ASSERT_EQ(IntOf(driver.Get(), DeviceInformationId::GetIOStandardCount), 37);
  ASSERT_EQ(kExpected.size(), 37u);
  for (std::int32_t id = 0; id < 37; ++id) {
    const TStandardRow& row = kExpected[static_cast<std::size_t>(id)];
    SCOPED_TRACE(row.ParamName);
    IDispatch* standard = StandardOf(driver.Get(), id);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(TextOf(standard, DeviceIOStandardId::GetDisplayName), row.DisplayName);
    EXPECT_EQ(TextOf(standard, DeviceIOStandardId::GetParamName), row.ParamName);
    EXPECT_EQ(kIOStandards[static_cast<std::size_t>(id)].Differential, row.Differential);
    ASSERT_EQ(IntOf(standard, DeviceIOStandardId::GetSlewCount), static_cast<std::int32_t>(row.Slews.size()));
    for (std::size_t i = 0; i < row.Slews.size(); ++i)
      EXPECT_EQ(TextOf(standard, DeviceIOStandardId::GetSlewValue, {TVariant(static_cast<std::int32_t>(i))}),
                row.Slews[i]);
    ASSERT_EQ(IntOf(standard, DeviceIOStandardId::GetDriveCount), static_cast<std::int32_t>(row.Drives.size()));
    for (std::size_t i = 0; i < row.Drives.size(); ++i)
      EXPECT_EQ(TextOf(standard, DeviceIOStandardId::GetDriveStrength, {TVariant(static_cast<std::int32_t>(i))}),
                row.Drives[i]);
    // Out-of-range indices give an empty string with S_OK: the count itself, -1, and 3, which is
    // past the two slew values of any row.
    for (std::int32_t outside : {static_cast<std::int32_t>(row.Slews.size()), -1, 3})
      EXPECT_EQ(TextOf(standard, DeviceIOStandardId::GetSlewValue, {TVariant(outside)}), "");
    // 21 lies past the five drive values of the longest list.
    for (std::int32_t outside : {static_cast<std::int32_t>(row.Drives.size()), -1, 21})
      EXPECT_EQ(TextOf(standard, DeviceIOStandardId::GetDriveStrength, {TVariant(outside)}), "");
  }
}

// Worked edges: this standard has five drives, so index 4 is 24mA and 5 is empty; LVDS has neither
// slews nor drives.
TEST(IOStandardTest, LVCMOS18AndLVDSEdgeCases) {
  IDispatch* lvcmos18 = StandardOf(LoadedPlugin().Driver(0).Get(), sLVCMOS18);
  EXPECT_EQ(IntOf(lvcmos18, DeviceIOStandardId::GetDriveCount), 5);
  EXPECT_EQ(TextOf(lvcmos18, DeviceIOStandardId::GetDriveStrength, {TVariant(std::int32_t{4})}), "24mA");
  EXPECT_EQ(TextOf(lvcmos18, DeviceIOStandardId::GetDriveStrength, {TVariant(std::int32_t{5})}), "");
  EXPECT_EQ(IntOf(lvcmos18, DeviceIOStandardId::GetSlewCount), 2);
  EXPECT_EQ(TextOf(lvcmos18, DeviceIOStandardId::GetSlewValue, {TVariant(std::int32_t{1})}), "FAST");
  IDispatch* lvds = StandardOf(LoadedPlugin().Driver(0).Get(), sLVDS);
  EXPECT_EQ(IntOf(lvds, DeviceIOStandardId::GetSlewCount), 0);
  EXPECT_EQ(IntOf(lvds, DeviceIOStandardId::GetDriveCount), 0);
}

TEST(IOStandardTest, DriverIndicesOutsideTheSetGiveAnEmptyResult) {
  // This kind still indexes the full 37-entry list: 0 and 36 are its ends, and 37, -1 and 64 give
  // null.
  TComPtr<IDispatch> driver = LoadedPlugin().Driver(46);
  EXPECT_EQ(TextOf(StandardOf(driver.Get(), 0), DeviceIOStandardId::GetParamName), "BLVDS25");
  EXPECT_EQ(TextOf(StandardOf(driver.Get(), 36), DeviceIOStandardId::GetParamName), "SSTL18II");
  for (std::int32_t index : {37, -1, 64}) EXPECT_EQ(StandardOf(driver.Get(), index), nullptr) << index;
}

TEST(IOStandardTest, EveryDriverHandsOutTheSameObjectsForTheWholeLoad) {
  IDispatch* first = StandardOf(LoadedPlugin().Driver(0).Get(), 13);
  // Id 13, LVDS, is fetched from four drivers and must be the same pointer each time.
  for (std::int32_t kind : {1, 24, 46}) EXPECT_EQ(StandardOf(LoadedPlugin().Driver(kind).Get(), 13), first);
  // The host may take and drop references at will: the object stays.
  for (int i = 0; i < 10; ++i) {
    // Release and AddRef both answer (ULONG)-1, so no count is tracked.
    EXPECT_EQ(first->Release(), static_cast<ULONG>(-1));
    EXPECT_EQ(first->AddRef(), static_cast<ULONG>(-1));
  }
  // Ten more releases than adds leave the object still answering below.
  for (int i = 0; i < 10; ++i) first->Release();
  EXPECT_EQ(TextOf(first, DeviceIOStandardId::GetParamName), "LVDS");
  // The service name matches without case; the standard claims only its own service and refuses
  // pin DISPIDs with E_NOTIMPL.
  auto supports = Invoke(first, SupportServiceId::SupportsService, {TVariant("deviceiostandard")});
  EXPECT_EQ(supports.Status, S_OK);
  EXPECT_TRUE(VariantToBool(supports.Value.Raw()));
  EXPECT_FALSE(VariantToBool(Invoke(first, SupportServiceId::SupportsService, {TVariant("DevicePin")}).Value.Raw()));
  EXPECT_EQ(Invoke(first, DevicePinId::GetPinNumber).Status, E_NOTIMPL);
}

TEST(IOStandardTest, FrameworkStandardBaseAnswersFromTheGenericList) {
  class TGenericStandard : public TQuillAbstractDeviceIOStandard {
   public:
    std::int32_t FIndex = 0;

   protected:
    // The base reads every answer from the generic list at this index, so changing FIndex changes
    // all of them.
    std::int32_t StandardIndex() override { return FIndex; }
  };
  std::unique_ptr<TGenericStandard> standard(NewUncounted<TGenericStandard>());
  EXPECT_EQ(standard->GetDisplayName(), "LVTTL 1.5V");
  EXPECT_EQ(standard->GetParamName(), "LVTTL15");
  standard->FIndex = 1;
  EXPECT_EQ(standard->GetDisplayName(), "LVTTL 1.8V");
  // A negative index gives empty names and zero slews and drives rather than an entry of the list.
  standard->FIndex = -1;
  EXPECT_EQ(standard->GetParamName(), "");
  EXPECT_EQ(standard->GetSlewCount(), 0);
  EXPECT_EQ(standard->GetDriveCount(), 0);
  EXPECT_EQ(standard->GetSlewValue(0), "");
  EXPECT_EQ(standard->GetDriveStrength(0), "");
}

}  // namespace
