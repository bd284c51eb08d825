// quillhost ui KIND pins --design FILE: the panel linked to a described design writes each
// period's pin values onto it, printed as the live texts and highlights the host received.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"
#include "support/TestSupport.h"

using testing_support::BinDir;
using testing_support::RunProgram;

namespace {

constexpr int kPeriods = 6;

std::string Design(const char* order) {
  return std::string(R"(project FPGAPROJECT /d/fpga/Counter.PrjFpg
  configuration Board_A7
  document SCH /d/fpga/Top.SchDoc top
    port DATA[3:0] OUTPUT net=DATA[3:0] )") +
         order + R"(
      parameter FPGA_PINNUM = AL34,AM34,AJ33,AJ34
    port SHORT[3:0] OUTPUT net=SHORT
      parameter FPGA_PINNUM = AK33,AL33,AN33
    net DATA[3:0]
      wire DATA_BUS
      bit 0 DATA0
      bit 1 DATA1
      bit 2 DATA2
      bit 3 DATA3
    net DATA0
    net DATA1
    net DATA2
    net DATA3
    net SHORT
      wire SHORT_WIRE
project PCBPROJECT /d/board/Board.PrjPcb
  document SCH /d/board/Board.SchDoc top compiled
    component U1 libref=XC7A200T-2LFFG1156E source=/d/fpga/Counter.PrjFpg
      pin AN34 net=LED
      pin AP34 net=POWER
    net LED
      wire W2
    net POWER
      object GND
      object VCC
  document PCB /d/board/Board.PcbDoc
    net LED board=2 id=PCB-LED
    component U1 libref=XC7A200T-2LFFG1156E
      pin AN34 net=LED
)";
}

// The output of a run whose four DATA balls count up one a period and AN34 toggles each period.
std::string RunCounter(const std::string& designFile) {
  std::string command = BinDir() + "/quillhost";
  const char* balls[] = {"AL34", "AM34", "AJ33", "AJ34"};
  for (int bit = 0; bit < 4; ++bit)
    command += std::string(" --pin '") + balls[bit] + "=counter 100 " + std::to_string(bit) + "'";
  command += " --pin 'AN34=counter 100 0' ui 46 pins --design '" + designFile + "' --live " + std::to_string(kPeriods);
  int exitCode = -1;
  const std::string output = RunProgram({"/bin/sh", "-c", command + " 2>&1"}, &exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  return output;
}

// The last live text or highlight written on `object` in each period ("t=MS" line to the next).
std::map<int, std::string> LastWrites(const std::string& output, const std::string& prefix) {
  std::map<int, std::string> last;
  std::istringstream in(output);
  int period = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("t=", 0) == 0) ++period;
    else if (period > 0 && line.rfind(prefix, 0) == 0) last[period] = line.substr(prefix.size());
  }
  return last;
}

std::string Hex4(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", value);
  return text;
}

int Reversed4(int value) {
  return ((value & 1) << 3) | ((value & 2) << 1) | ((value & 4) >> 1) | ((value & 8) >> 3);
}

struct TOrderCase {
  const char* Order;
  bool Reversed;
};

class QuillhostUiPinsDesign : public ::testing::TestWithParam<TOrderCase> {};

TEST_P(QuillhostUiPinsDesign, TheBusWireCountsInHexadecimalInThePortsBitOrder) {
  testing_support::TTempFolder folder;
  const std::string output = RunCounter(folder.Write("board.design", Design(GetParam().Order)));
  const std::map<int, std::string> bus = LastWrites(output, "SCH Top.SchDoc DATA_BUS ");
  for (int period = 1; period <= kPeriods; ++period) {
    const int count = period % 16;
    EXPECT_EQ(bus.count(period) ? bus.at(period) : "<none>", Hex4(GetParam().Reversed ? Reversed4(count) : count))
        << "period " << period << "\n"
        << output;
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, QuillhostUiPinsDesign,
                         ::testing::Values(TOrderCase{"ascending", false}, TOrderCase{"descending", true}));

TEST(QuillhostUiPinsDesignLinks, TheBoardNetFollowsItsPinAndShortOrPowerOnlyNetsGetNothing) {
  testing_support::TTempFolder folder;
  const std::string output = RunCounter(folder.Write("board.design", Design("ascending")));
  const std::map<int, std::string> board = LastWrites(output, "PCB Board.PcbDoc LED ");
  for (int period = 1; period <= kPeriods; ++period)
    EXPECT_EQ(board.count(period) ? board.at(period) : "<none>", period % 2 == 1 ? "2" : "1") << "period " << period;
  // A port whose pin list is shorter than its width links nothing; a net of only GND and VCC
  // objects is not linked on a schematic.
  EXPECT_EQ(output.find("SHORT_WIRE"), std::string::npos) << output;
  EXPECT_EQ(output.find(" POWER "), std::string::npos) << output;
  EXPECT_EQ(output.find("Board.SchDoc AP34"), std::string::npos) << output;
}

}  // namespace
