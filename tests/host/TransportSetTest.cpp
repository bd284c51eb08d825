/*
 * Checks TTransportSet, which carries a set of up to 32 bytes to a host transport object as eight
 * 32-bit words, lowest byte first, and back again, copying only its own size on load. A simulated
 * transport object keeps the words it was given so the tests can read or preset them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "host/TransportSet.h"
#include "hostsim/SimExternalForms.h"
#include "support/HostFixture.h"

class TransportSets : public testing_support::THostTest {
 protected:
  TComPtr<TSimSetTransport> Transport = MakeObject<TSimSetTransport>(Host.Client().LogPtr());
};

TEST_F(TransportSets, ASetMakesTheRoundTripThroughTheHost) {
  for (std::size_t size : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{32}}) {
    TTransportSet out(size);
    ASSERT_TRUE(out.Owner());
    // Each byte differs, so a swapped or dropped byte fails the compare.
    for (std::size_t i = 0; i < size; ++i) out.Set()[i] = static_cast<std::uint8_t>(0xA0 + i);
    out.StoreTo(Transport->AsDispatch());
    TTransportSet back(size);
    back.LoadFrom(Transport->AsDispatch());
    EXPECT_EQ(std::memcmp(out.Set(), back.Set(), size), 0) << size;
  }
}

TEST_F(TransportSets, TheSetTravelsAsEightWordsLowestElementFirst) {
  std::uint8_t bytes[3] = {0x01, 0x80, 0x7F};
  TTransportSet(bytes, sizeof bytes).StoreTo(Transport->AsDispatch());
  // Bytes 01, 80, 7F fill word 0 from its low end: 0x007F8001.
  EXPECT_EQ(Transport->Words().Words[0], 0x007F8001u);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(Transport->Words().Words[i], 0u);
}

TEST_F(TransportSets, LoadingTakesOnlyTheBytesOfTheSetsSize) {
  TSetWords words;
  words.Words[0] = 0x44332211;
  words.Words[1] = 0x88776655;
  Transport->SetWords(words);
  std::uint8_t bytes[6] = {0, 0, 0, 0, 0, 0xEE};
  // Five bytes come from 11 22 33 44 of word 0 and 55 of word 1; the sixth keeps 0xEE.
  TTransportSet(bytes, 5).LoadFrom(Transport->AsDispatch());
  EXPECT_EQ((std::vector<int>(bytes, bytes + 6)), (std::vector<int>{0x11, 0x22, 0x33, 0x44, 0x55, 0xEE}));
}

TEST_F(TransportSets, RefusedSizesAndObjects) {
  // 33 bytes would pass 32, the most that eight words hold.
  EXPECT_THROW(TTransportSet(33), std::invalid_argument);
  TTransportSet set(2);
  auto notATransport = MakeObject<TSimDragObject>(Host.Client().LogPtr());
  EXPECT_THROW(set.LoadFrom(notATransport->AsDispatch()), EQuillError);
  EXPECT_THROW(set.StoreTo(static_cast<IUnknown*>(nullptr)), EQuillError);
}
