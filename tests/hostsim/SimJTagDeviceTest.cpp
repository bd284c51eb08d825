// The chain devices the simulated chain object hands out: one per position, answering with the
// driver's facts at the part's position and with the device's own description elsewhere.
#include "hostsim/SimJTagDevice.h"

#include <gtest/gtest.h>

#include "host/HostObject.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/JTag.h"
#include "hostsim/SimArtix7Bench.h"
#include "support/TestSupport.h"

namespace {

// Each test builds a bench from a loaded driver, a chain length and the part's position in the
// chain; the kind argument picks which of the plug-in's drivers is used.
class SimJTagDevice : public ::testing::Test {
 protected:
  TSimArtix7Bench& Bench(int length, int position, int kind = 0) {
    // A new call replaces any earlier bench; Channel and DeviceAt need a bench built first.
    FBench = std::make_unique<TSimArtix7Bench>(testing_support::LoadedPlugin().Driver(kind), length, position);
    return *FBench;
  }
  TComPtr<IDispatch> DeviceAt(std::int32_t index) const {
    return THostObject(Channel()).Call<TComPtr<IDispatch>>(JTagChannelId::GetDevice, index);
  }

  IDispatch* Channel() const { return &FBench->Channel(); }

  std::unique_ptr<TSimArtix7Bench> FBench;
};

TEST_F(SimJTagDevice, EachPositionHasOneDeviceKeptByTheChainObject) {
  Bench(3, 1);
  const auto first = DeviceAt(0);
  const auto part = DeviceAt(1);
  ASSERT_TRUE(first);
  ASSERT_TRUE(part);
  EXPECT_NE(first.Get(), part.Get());
  // Asking again for the same position returns the same object, and positions outside the chain
  // give a null pointer.
  EXPECT_EQ(DeviceAt(1).Get(), part.Get());
  EXPECT_FALSE(DeviceAt(3));
  EXPECT_FALSE(DeviceAt(-1));
}

TEST_F(SimJTagDevice, ThePartsDeviceAnswersWithItsDriversFacts) {
  Bench(3, 1);
  // The part's device passes on its driver's id code, name and BSDL entity, and hands out the
  // driver itself as its device information.
  const THostObject driver(TComPtr<IDispatch>(FBench->Driver()));
  const THostObject device(DeviceAt(1));
  EXPECT_EQ(device.Call<std::uint32_t>(JTagDeviceId::GetIdentifier1),
            driver.Call<std::uint32_t>(DeviceInformationId::GetIdCode));
  // The second identifier is zero even for the part.
  EXPECT_EQ(device.Call<std::int32_t>(JTagDeviceId::GetIdentifier2), 0);
  EXPECT_EQ(device.Call<std::string>(JTagDeviceId::GetDeviceName),
            driver.Call<std::string>(DeviceInformationId::GetDeviceName));
  EXPECT_EQ(device.Call<TComPtr<IDispatch>>(JTagDeviceId::GetDeviceInformation).Get(), FBench->Driver());
  EXPECT_EQ(device.Call<TComPtr<IDispatch>>(JTagDeviceId::GetBSDLEntity).Get(),
            driver.Call<TComPtr<IDispatch>>(DeviceInformationId::GetBSDLEntity).Get());
}

TEST_F(SimJTagDevice, ABypassingDeviceHasNoDriverAndNamesItself) {
  Bench(2, 1);
  // A position other than the part's has no identifier, BSDL entity or device information, and
  // takes its name from the chain device's description.
  const THostObject device(DeviceAt(0));
  EXPECT_EQ(device.Call<std::int32_t>(JTagDeviceId::GetIdentifier1), 0);
  EXPECT_FALSE(device.Call<TComPtr<IDispatch>>(JTagDeviceId::GetBSDLEntity));
  EXPECT_FALSE(device.Call<TComPtr<IDispatch>>(JTagDeviceId::GetDeviceInformation));
  EXPECT_EQ(device.Call<std::string>(JTagDeviceId::GetDeviceName), FBench->Chain().Device(0).Describe());
}

TEST_F(SimJTagDevice, EveryCallIsRecordedInTheHostsLog) {
  const auto log = std::make_shared<THostEventLog>();
  // Here the bench gets a log of its own, with a one-device chain whose part is at position zero.
  FBench = std::make_unique<TSimArtix7Bench>(testing_support::LoadedPlugin().Driver(0), 1, 0, log);
  const THostObject device(DeviceAt(0));
  device.Call<std::string>(JTagDeviceId::GetDeviceName);
  device.Call(JTagDeviceId::Refresh);
  device.Call<std::int32_t>(JTagDeviceId::GetIdentifier2);
  // Lines filtered by "JTagDevice" show each call on the device in the order it was made, refresh
  // included.
  EXPECT_EQ(log->Lines({"JTagDevice"}),
            (std::vector<std::string>{testing_support::LoggedCall("JTagDevice", JTagDeviceId::GetDeviceName),
                                      testing_support::LoggedCall("JTagDevice", JTagDeviceId::Refresh),
                                      testing_support::LoggedCall("JTagDevice", JTagDeviceId::GetIdentifier2)}));
}

}  // namespace
