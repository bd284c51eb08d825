// Pin objects and the driver's pin operations, called by DISPID on the loaded plug-in as the
// host calls them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/DevicePinData.h"
#include "devices/DevicePinSets.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "host/contract/JTag.h"
#include "host/contract/SupportService.h"
#include "support/TestSupport.h"

using testing_support::Invoke;
using testing_support::LoadedPlugin;

namespace {

// Each call returns a separate driver for the kind; the pin identity test below relies on this.
TComPtr<IDispatch> Driver(std::int32_t kind) { return LoadedPlugin().Driver(kind); }

// Returns the converted value even when an expectation fails, so a wrong status or type shows as a
// failure and the test goes on.
std::int32_t IntOf(IDispatch* target, TDispId id, std::vector<TVariant> args = {}) {
  auto r = Invoke(target, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK) << id;
  EXPECT_EQ(r.Value.Type(), VT_I4) << id;
  return VariantToInt32(r.Value.Raw());
}
std::string TextOf(IDispatch* target, TDispId id, std::vector<TVariant> args = {}) {
  auto r = Invoke(target, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK) << id;
  EXPECT_EQ(r.Value.Type(), VT_BSTR) << id;
  return VariantToString(r.Value.Raw());
}
bool BoolOf(IDispatch* target, TDispId id, std::vector<TVariant> args = {}) {
  auto r = Invoke(target, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK) << id;
  EXPECT_EQ(r.Value.Type(), VT_BOOL) << id;
  return VariantToBool(r.Value.Raw());
}
// Gives null when the answer is not an object, so callers can ASSERT_NE on it before using the
// pin.
IDispatch* ObjectOf(IDispatch* target, TDispId id, std::vector<TVariant> args = {}) {
  auto r = Invoke(target, id, std::move(args));
  EXPECT_EQ(r.Status, S_OK) << id;
  EXPECT_EQ(r.Value.Type(), VT_DISPATCH) << id;
  return r.Value.Type() == VT_DISPATCH ? r.Value.Raw().pdispVal : nullptr;  // pins outlive the VARIANT
}

// Walks pin indices from 0 to the driver's pin count, two calls per pin, and returns the first pin
// whose number equals the ball text; with no match it records a failure and returns null.
IDispatch* PinByBall(IDispatch* driver, const std::string& ball) {
  const std::int32_t count = IntOf(driver, DeviceInformationId::GetDevicePinCount);
  for (std::int32_t i = 0; i < count; ++i) {
    IDispatch* pin = ObjectOf(driver, DeviceInformationId::GetDevicePin, {TVariant(i)});
    if (TextOf(pin, DevicePinId::GetPinNumber) == ball) return pin;
  }
  ADD_FAILURE() << "no pin " << ball;
  return nullptr;
}

TEST(DevicePinTest, DriverCountsComeFromItsPinSet) {
  // Every device kind must report the four counts of its pin-set row, so driver and table cannot
  // drift apart.
  for (std::int32_t kind = 0; kind < kDeviceKindCount; ++kind) {
    SCOPED_TRACE(kind);
    TComPtr<IDispatch> driver = Driver(kind);
    const TPinSetParameters& set = PinSetParameters(kDevices[static_cast<std::size_t>(kind)].PinSet);
    EXPECT_EQ(IntOf(driver.Get(), DeviceInformationId::GetDevicePinCount), set.PinCount);
    EXPECT_EQ(IntOf(driver.Get(), DeviceInformationId::GetDeviceIOCount), set.IOCount);
    EXPECT_EQ(IntOf(driver.Get(), DeviceInformationId::GetDiffPairCount), set.DiffCount);
    EXPECT_EQ(IntOf(driver.Get(), DeviceInformationId::GetHighSpeedDiffPairCount), set.HSpeedDiffCount);
  }
  // A fixed number checks the table itself, not only that driver and table agree.
  EXPECT_EQ(IntOf(Driver(42).Get(), DeviceInformationId::GetDevicePinCount), 1156);
}

TEST(DevicePinTest, PinIndexOutsideTheTableGivesAnEmptyResult) {
  TComPtr<IDispatch> driver = Driver(42);
  // With 1156 pins the last valid index is 1155; one past it, a negative index and the largest int
  // all give S_OK with a null object rather than an error.
  EXPECT_NE(ObjectOf(driver.Get(), DeviceInformationId::GetDevicePin, {TVariant(std::int32_t{1155})}), nullptr);
  for (std::int32_t index : {1156, -1, 0x7FFFFFFF}) {
    SCOPED_TRACE(index);
    auto r = Invoke(driver.Get(), DeviceInformationId::GetDevicePin, {TVariant(index)});
    EXPECT_EQ(r.Status, S_OK);
    EXPECT_EQ(r.Value.Type(), VT_DISPATCH);
    EXPECT_EQ(r.Value.Raw().pdispVal, nullptr);
  }
  // An absent argument is the one case here that fails the call.
  EXPECT_EQ(Invoke(driver.Get(), DeviceInformationId::GetDevicePin).Status, E_UNEXPECTED)
      << "a missing index fails the call";
}

TEST(DevicePinTest, PinsAreCreatedOnceAndOwnedByTheirDriver) {
  TComPtr<IDispatch> driver = Driver(0);
  IDispatch* first = ObjectOf(driver.Get(), DeviceInformationId::GetDevicePin, {TVariant(std::int32_t{0})});
  IDispatch* again = ObjectOf(driver.Get(), DeviceInformationId::GetDevicePin, {TVariant(std::int32_t{0})});
  // Asking twice for the same index gives the same pointer, so pins are made once per driver and
  // kept.
  EXPECT_EQ(first, again);
  EXPECT_NE(first, ObjectOf(Driver(0).Get(), DeviceInformationId::GetDevicePin, {TVariant(std::int32_t{0})}))
      << "each driver owns its own pins";
  // AddRef and Release both answer (ULONG)-1, so no count is tracked and the five releases below,
  // more than were ever added, leave the pin alive.
  EXPECT_EQ(first->AddRef(), static_cast<ULONG>(-1));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(first->Release(), static_cast<ULONG>(-1));
  EXPECT_EQ(TextOf(first, DevicePinId::GetPinNumber), "R11") << "releasing references does not free a pin";
}

TEST(DevicePinTest, PinAnswersItsServiceOnly) {
  IDispatch* pin = ObjectOf(Driver(0).Get(), DeviceInformationId::GetDevicePin, {TVariant(std::int32_t{0})});
  // The service name matches without case, and a pin claims only the pin service.
  EXPECT_TRUE(BoolOf(pin, SupportServiceId::SupportsService, {TVariant("devicepin")}));
  EXPECT_FALSE(BoolOf(pin, SupportServiceId::SupportsService, {TVariant("DeviceIOStandard")}));
  EXPECT_FALSE(BoolOf(pin, SupportServiceId::SupportsService, {TVariant("DeviceInformation")}));
  // DISPIDs of other interfaces are refused with E_NOTIMPL rather than answered.
  EXPECT_EQ(Invoke(pin, DeviceIOStandardId::GetDriveStrength).Status, E_NOTIMPL);
  EXPECT_EQ(Invoke(pin, JTagDeviceId::GetBSDLEntity).Status, E_NOTIMPL);
}

// One row of the CS324 table read back through every pin DISPID.
struct TPinAnswers {
  const char* Ball;
  const char* Bank;
  const char* Pair;
  std::vector<DevicePinId> TrueFlags;  // of the flag getters
  // How many I/O standards the pin lists: 19 for single-ended I/O, 37 for pair members, 0 for pins
  // that are not I/O.
  std::int32_t StandardCount;
  // Bank, pair id and clock-pair id joined by '|': bank 14, pair 1 and no clock pair give 14|1|.
  const char* UniqueId;
  bool Positive, Negative;
};

TEST(DevicePinTest, EveryDispIdOfTellingPins) {
  using enum DevicePinId;
  // All 16 flag getters are read on every pin, so any flag not listed in a row's TrueFlags must
  // answer false.
  const std::vector<DevicePinId> flagIds{
      GetIsIOPin,          GetIsCLKPin,       GetIsVREFPin,      GetIsSpecialPin,
      GetIsInputOnlyPin,   GetIsDCIP_Pin,     GetIsDCIN_Pin,     GetIsDiffP_Pin,
      GetIsDiffN_Pin,      GetIsHDiffP_Pin,   GetIsHDiffN_Pin,   GetIsTransmitDiffPin,
      GetIsReceiveDiffPin, GetIsClkDiffP_Pin, GetIsClkDiffN_Pin, GetIsDLLPin};
  // Rows cover a single-ended I/O pin, both members of one pair, clock and DLL pins, a non-I/O pin
  // of bank 0 and a pin with no bank.
  const TPinAnswers pins[] = {
      {"R11", "14", "", {GetIsIOPin, GetIsClkDiffN_Pin}, 19, "14||", false, true},
      {"K17", "14", "1", {GetIsIOPin, GetIsSpecialPin, GetIsDiffP_Pin, GetIsClkDiffN_Pin}, 37, "14|1|", true, true},
      {"K18", "14", "1", {GetIsIOPin, GetIsSpecialPin, GetIsDiffN_Pin, GetIsClkDiffN_Pin}, 37, "14|1|", false, true},
      {"L16", "14", "3", {GetIsIOPin, GetIsCLKPin, GetIsSpecialPin, GetIsDiffN_Pin, GetIsClkDiffN_Pin}, 37, "14|3|",
       false, true},
      {"N15", "14", "11", {GetIsIOPin, GetIsCLKPin, GetIsDiffP_Pin, GetIsClkDiffN_Pin, GetIsDLLPin}, 37, "14|11|",
       true, true},
      {"E11", "0", "", {GetIsClkDiffN_Pin}, 0, "0||", false, true},
      {"F8", "", "", {GetIsClkDiffN_Pin}, 0, "||", false, true},
  };
  TComPtr<IDispatch> driver = Driver(0);
  for (const TPinAnswers& expected : pins) {
    SCOPED_TRACE(expected.Ball);
    IDispatch* pin = PinByBall(driver.Get(), expected.Ball);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(TextOf(pin, DevicePinId::GetIOBank), expected.Bank);
    for (DevicePinId id : flagIds) {
      const bool set = std::find(expected.TrueFlags.begin(), expected.TrueFlags.end(), id) != expected.TrueFlags.end();
      EXPECT_EQ(BoolOf(pin, id), set) << "DISPID " << DispIdOf(id);
    }
    EXPECT_EQ(IntOf(pin, DevicePinId::GetIOStandardCount), expected.StandardCount);
    // No row of this table has a clock-pair id.
    EXPECT_EQ(TextOf(pin, DevicePinId::GetClkDifferentialId), "");
    EXPECT_EQ(TextOf(pin, DevicePinId::GetUniqueDifferentialID), expected.UniqueId);
    EXPECT_EQ(TextOf(pin, DevicePinId::GetDifferentialId), expected.Pair);
    EXPECT_EQ(BoolOf(pin, DevicePinId::GetIsPosPinOfDiffPair), expected.Positive);
    EXPECT_EQ(BoolOf(pin, DevicePinId::GetIsNegPinOfDiffPair), expected.Negative) << "bit 14 is set on every pin";
  }
}

TEST(DevicePinTest, PinStandardsAreTheSharedObjectsInIdOrder) {
  TComPtr<IDispatch> driver = Driver(0);
  IDispatch* single = PinByBall(driver.Get(), "R11");
  ASSERT_NE(single, nullptr);
  // A single-ended pin lists standard ids 18 to 36 in order, so its index 0 is HSTLI (id 18) and
  // its last index 18 is SSTL18II (id 36), 19 in all.
  IDispatch* first = ObjectOf(single, DevicePinId::GetIOStandard, {TVariant(std::int32_t{0})});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(TextOf(first, DeviceIOStandardId::GetParamName), "HSTLI");
  // The object is compared with one fetched from a second driver, so the standard objects are
  // shared across drivers, not only reused within one.
  EXPECT_EQ(first, ObjectOf(Driver(0).Get(), DeviceInformationId::GetIOStandard, {TVariant(std::int32_t{sHSTLI})}))
      << "the driver's shared object";
  EXPECT_EQ(TextOf(ObjectOf(single, DevicePinId::GetIOStandard, {TVariant(std::int32_t{18})}),
                   DeviceIOStandardId::GetParamName),
            "SSTL18II");
  // Index 19 equals the count and -1 is negative; both give null.
  for (std::int32_t index : {19, -1})
    EXPECT_EQ(ObjectOf(single, DevicePinId::GetIOStandard, {TVariant(index)}), nullptr);

  // A pair member lists all 37 ids from 0, so its first standard is BLVDS25 and index 37 is
  // already past the end.
  IDispatch* paired = PinByBall(driver.Get(), "K17");
  EXPECT_EQ(TextOf(ObjectOf(paired, DevicePinId::GetIOStandard, {TVariant(std::int32_t{0})}),
                   DeviceIOStandardId::GetParamName),
            "BLVDS25");
  EXPECT_EQ(ObjectOf(paired, DevicePinId::GetIOStandard, {TVariant(std::int32_t{37})}), nullptr);
  // F8 lists no standards, so even index 0 gives null.
  EXPECT_EQ(ObjectOf(PinByBall(driver.Get(), "F8"), DevicePinId::GetIOStandard, {TVariant(std::int32_t{0})}), nullptr);
}

TEST(DevicePinTest, TransceiverPairOfTheFGG484Part) {
  // Both members of this transceiver pair carry bank 216 and pair 2 in their unique id, are not
  // I/O pins and list no standards; B6 is the high-speed positive member and A6 the negative.
  TComPtr<IDispatch> driver = Driver(12);
  for (const char* ball : {"B6", "A6"}) {
    SCOPED_TRACE(ball);
    IDispatch* pin = PinByBall(driver.Get(), ball);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(TextOf(pin, DevicePinId::GetUniqueDifferentialID), "216|2|");
    EXPECT_FALSE(BoolOf(pin, DevicePinId::GetIsIOPin));
    EXPECT_EQ(IntOf(pin, DevicePinId::GetIOStandardCount), 0);
  }
  EXPECT_TRUE(BoolOf(PinByBall(driver.Get(), "B6"), DevicePinId::GetIsHDiffP_Pin));
  EXPECT_TRUE(BoolOf(PinByBall(driver.Get(), "B6"), DevicePinId::GetIsPosPinOfDiffPair));
  EXPECT_TRUE(BoolOf(PinByBall(driver.Get(), "A6"), DevicePinId::GetIsHDiffN_Pin));
}

// The pair answers follow the virtual flags, so a subclass that changes a flag changes them.
class TPinWithoutClockFlag : public TDevicePinData {
 public:
  using TDevicePinData::TDevicePinData;
  // Turning this flag off removes the negative answer that every row of the table otherwise gives.
  bool GetIsClkDiffN_Pin() override { return false; }
  // FDCIP lets a test switch this flag after construction.
  bool GetIsDCIP_Pin() override { return FDCIP; }
  // Feeds the third field of the unique id.
  std::string GetClkDifferentialId() override { return "7"; }
  bool FDCIP = false;
};

TEST(DevicePinTest, PairAnswersFollowTheVirtualFlags) {
  // Row 0 of the CS324 table is R11: single-ended, only bit 14 of the pair flags.
  std::unique_ptr<TPinWithoutClockFlag> pin(NewUncounted<TPinWithoutClockFlag>(ePinSet_XC7A100TCS324, 0));
  // With the clock flag forced off and no pair flags on R11, the pin is neither member of a pair.
  EXPECT_FALSE(pin->GetIsNegPinOfDiffPair());
  EXPECT_FALSE(pin->GetIsPosPinOfDiffPair());
  pin->FDCIP = true;
  // The DCIP flag alone makes the pin positive. The unique id joins bank 14, the empty pair id and
  // the overridden clock id 7 into 14||7.
  EXPECT_TRUE(pin->GetIsPosPinOfDiffPair());
  EXPECT_EQ(pin->GetUniqueDifferentialID(), "14||7");
}

TEST(DevicePinTest, FrameworkPinBaseAnswersNothing) {
  class TBarePin : public TQuillAbstractDevicePin {};
  // The framework base has no pin table, so every field of its unique id is empty and it lists no
  // standards; its pin number still comes back as a BSTR through dispatch.
  std::unique_ptr<TBarePin> pin(NewUncounted<TBarePin>());
  EXPECT_EQ(pin->GetUniqueDifferentialID(), "||");
  EXPECT_FALSE(pin->GetIsPosPinOfDiffPair());
  EXPECT_FALSE(pin->GetIsNegPinOfDiffPair());
  EXPECT_EQ(pin->GetIOStandardCount(), 0);
  EXPECT_FALSE(pin->GetIOStandard(0));
  EXPECT_EQ(Invoke(pin->AsDispatch(), DevicePinId::GetPinNumber).Value.Type(), VT_BSTR);
}

TEST(DevicePinTest, APinOutsideItsTableAnswersNothing) {
  for (std::int32_t index : {256, -1}) {
    // Index 256 and -1 lie outside the table, and each getter gives its empty answer.
    std::unique_ptr<TDevicePinData> pin(NewUncounted<TDevicePinData>(ePinSet_XC7A100TFT256, index));
    EXPECT_EQ(pin->GetPinNumber(), "");
    EXPECT_FALSE(pin->GetIsClkDiffN_Pin());
    EXPECT_EQ(pin->GetIOStandardCount(), 0);
    EXPECT_EQ(pin->GetUniqueDifferentialID(), "||");
  }
}

}  // namespace
