// The stand-in tools run one after the other over a small netlist, as the build flow runs
// them: each writes the files the next reads, the reports in the release's layout, a
// configuration stream the simulated part accepts and a PROM file of that stream.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "StandInTools.h"
#include "host/contract/QuillDriver.h"
#include "hostsim/SimArtix7Bench.h"
#include "hostsim/SimBitstream.h"
#include "support/TestSupport.h"

namespace {

using TConfig = TSimArtix7ConfigLogic;

// Adds the bit-file stage on top of the shared translate, map, route and time chain.
class VendorToolsChain : public TStandInTools {
 protected:
  // bitgen over the routed counter with the settings of a command file, as the flow runs it.
  void GenerateBitstream(const std::string& settings, const std::string& output = "counter.bit") const {
    // The settings reach bitgen through a command file given with -f, one or more switches per
    // line, after a leading -w.
    Write("counter.ut", "-w\n# settings of the bit-file stage\n" + settings + "\n");
    // The map stage's .pcf is passed along with the routed design; output defaults to counter.bit.
    RunOk("bitgen", {"-intstyle", "ise", "-f", "{}/counter.ut", "{}/counter.ncd", "{}/" + output, "{}/counter_map.pcf"});
  }
};

TEST_F(VendorToolsChain, EachToolWritesTheFilesOfItsStage) {
  TranslateMapRouteAndTime();
  // With -b the text form counter.rbt is written beside counter.bit, which is why it is among the
  // expected files.
  GenerateBitstream("-g StartUpClk:Cclk\n-b");
  // With -s the PROM file is named counter_0.mcs rather than counter.mcs, as the expected list
  // shows.
  RunOk("promgen", {"-w", "-p", "mcs", "-c", "FF", "-o", "{}/counter.mcs", "-s", "2048", "-u", "0000", "{}/counter.bit", "-spi"});
  for (const char* file : {"counter.ngd", "counter.bld", "counter_map.ncd", "counter_map.pcf", "counter_map.mrp", "counter_map.map",
                           "counter.ncd", "counter.par", "counter.twr", "counter.twx", "counter.bit", "counter.rbt",
                           "counter.bgn", "counter.drc", "counter_0.mcs", "counter.prm"})
    EXPECT_TRUE(Exists(file)) << file;
  EXPECT_NE(ReadText("counter.bld").find("NGDBUILD done."), std::string::npos);
  EXPECT_NE(ReadText("counter.par").find("PAR done!"), std::string::npos);
}

// The stages run each tool in the input's folder with bare file names, through the console runner.
TEST_F(VendorToolsChain, BareFileNamesAreTakenInTheWorkingFolder) {
  // The tool runs through quillhost exec with --cwd set to the test folder, so the bare names
  // resolve there; the runner prefixes each output line with "NEW\t" and ends with "EXIT\t" and
  // the exit code.
  const std::string out = testing_support::RunProgram({testing_support::BinDir() + "/quillhost", "exec", "--cwd", FFolder.Path(),
                                                       "--", Program("ngdbuild"), "-uc", "counter.ucf", "-p", FPart,
                                                       "counter.edf", "counter.ngd"});
  EXPECT_NE(out.find("NEW\tNGDBUILD done.\n"), std::string::npos) << out;
  EXPECT_TRUE(out.ends_with("EXIT\t0\n")) << out;
  EXPECT_TRUE(Exists("counter.ngd"));
  EXPECT_TRUE(Exists("counter.bld"));
}

// The figures of the report follow the netlist: 4 flip-flops, 4 LUTs, 6 placed ports, a clock buffer.
TEST_F(VendorToolsChain, TheMapReportCountsTheNetlistInTheReleaseLayout) {
  TranslateMapRouteAndTime();
  const std::string report = ReadText("counter_map.mrp");
  // The header must open the report, so only starts_with is checked, not a search.
  EXPECT_TRUE(report.starts_with("Release 14.7 - Map P.20131013 (lin64)\nXilinx Mapping Report File for Design '")) << report;
  // The figures end in column 50, as in the release's reports.
  for (const std::string row : {"  Number of Slice Registers:                     4 out of 126,800    0%",
                                "  Number of Slice LUTs:                          4 out of  63,400    0%",
                                "  Number of occupied Slices:                     1 out of  15,850    0%",
                                "  Number of bonded IOBs:                         6 out of     210    2%",
                                "    Number of LOCed IOBs:                        6 out of       6  100%",
                                "  Number of BUFG/BUFGCTRLs:                      1 out of      32    3%"})
    EXPECT_NE(report.find("\n" + row + "\n"), std::string::npos) << row << "\n" << report;
  // Each line is looked up as part of the whole report; the leading and trailing newlines make it
  // match a whole line.
  for (const char* line : {"Design Summary\n--------------\nNumber of errors:      0\n", "\nSection 3 - Informational\n",
                           "\nINFO:Pack:1650 - Map created a placed design.\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line;
}

TEST_F(VendorToolsChain, TheTimingReportCarriesTheConstraintAndTheDesignStatistics) {
  TranslateMapRouteAndTime();
  const std::string report = ReadText("counter.twr");
  // The 2.226 ns minimum period here is the same figure the next test uses to make a 1 ns
  // constraint fail.
  for (const char* line : {"\nTiming constraint: TS_clk = PERIOD TIMEGRP \"clk\" 10 ns HIGH 50%;\n", "\n 0 timing errors detected.",
                           "\nAll constraints were met.\n", "\nDesign statistics:\n   Minimum period:   2.226ns{1}   (Maximum frequency: 449.236MHz)\n",
                           "\nDevice,package,speed:     xc7a100t,csg324,C,-1 (PRODUCTION 1.10 2013-10-13)\n"})
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
}

TEST_F(VendorToolsChain, APeriodShorterThanTheDesignsPathIsReportedAsTimingErrors) {
  std::string ucf = kCounterUcf;
  // Replaces the first "10 ns" of the counter's constraints, the clock period, with "1 ns", below
  // the 2.226 ns minimum period.
  ucf.replace(ucf.find("10 ns"), 5, "1 ns");
  Write("counter.ucf", ucf);
  TranslateMapRouteAndTime();
  // trce runs once more on its own so its console output can be checked; the chain's run does not
  // keep its output.
  const std::string out = RunOk("trce", {"-v", "3", "{}/counter.ncd", "-o", "{}/counter.twr", "{}/counter_map.pcf"});
  EXPECT_NE(out.find("\nCRITICAL WARNING:Timing:3223 - Timing constraint TS_clk = PERIOD TIMEGRP \"clk\" 1\n"
                     "   ns HIGH 50%; is not met: the minimum period is 2.226ns.\n"),
            std::string::npos)
      << out;
  const std::string report = ReadText("counter.twr");
  EXPECT_NE(report.find("\n 4 timing errors detected."), std::string::npos) << report;
  EXPECT_NE(report.find("\n1 constraint not met.\n"), std::string::npos) << report;
}

TEST_F(VendorToolsChain, WithoutConstraintsTheTimingReportSaysSo) {
  // An empty constraints file leaves the design with no period constraint at all.
  Write("counter.ucf", "");
  TranslateMapRouteAndTime();
  const std::string report = ReadText("counter.twr");
  EXPECT_NE(report.find("\nINFO:Timing:2698 - No timing constraints found, doing default enumeration.\n"), std::string::npos);
  EXPECT_EQ(report.find("Timing constraint:"), std::string::npos);
}

// A long message is broken at blanks over lines of at most 80 columns, each continuation
// indented by three blanks, as the vendor's tools print them.
TEST_F(VendorToolsChain, LongMessagesWrapOverIndentedContinuationLines) {
  // Without constraints the ports have no location or I/O standard, which is what brings bitgen's
  // PhysDesignRules:2452 warning.
  Write("counter.ucf", "");
  TranslateMapRouteAndTime();
  const std::string out = RunOk("bitgen", {"-w", "{}/counter.ncd"});
  EXPECT_NE(out.find("\nWARNING:PhysDesignRules:2452 - The IOB rst is either not constrained (LOC) to a\n"
                     "   specific location and/or has an undefined I/O Standard (IOSTANDARD). This\n"
                     "   condition may seriously affect the device and will generate a DRC error in\n"
                     "   bitstream creation. It should be corrected by properly specifying the pin\n"
                     "   location and I/O Standard.\n"),
            std::string::npos)
      << out;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // Only lines that open or continue a message are held to 80 columns; other output lines are
    // not checked.
    const bool messageLine = line.starts_with("WARNING:") || line.starts_with("INFO:") || line.starts_with("   ");
    EXPECT_TRUE(!messageLine || line.size() <= 80u) << line;
  }
  EXPECT_NE(out.find("\nDRC detected 0 errors and 6 warnings."), std::string::npos) << out;
}

// The counter's reset input drives nothing: map and par say so with the messages the real
// tools print for it.
TEST_F(VendorToolsChain, AnInputThatDrivesNothingIsReportedByMapAndPar) {
  // ngdbuild runs without -uc, so the warning comes from the netlist alone, not from the
  // constraints.
  RunOk("ngdbuild", {"-p", FPart, "{}/counter.edf", "{}/counter.ngd"});
  const std::string map = RunOk("map", {"-o", "{}/counter_map.ncd", "{}/counter.ngd"});
  EXPECT_NE(map.find("\nWARNING:PhysDesignRules:367 - The signal <rst_IBUF> is incomplete. The signal\n"
                     "   does not drive any load pins in the design.\n"),
            std::string::npos)
      << map;
  // The same warning must also be listed in the map report's warnings section.
  EXPECT_NE(ReadText("counter_map.mrp").find("\nSection 2 - Warnings\n--------------------\nWARNING:PhysDesignRules:367 - "),
            std::string::npos);
  const std::string par = RunOk("par", {"-w", "{}/counter_map.ncd", "{}/counter.ncd", "{}/counter_map.pcf"});
  EXPECT_NE(par.find("\nWARNING:Par:288 - The signal rst_IBUF has no load.  PAR will not attempt to\n"
                     "   route this signal.\n"),
            std::string::npos)
      << par;
}

// A part name as given on -p and the single form expected on the "Part:" line of the .ngd.
struct TPartForm {
  const char* Given;
  const char* Written;
};

class VendorToolsPartName : public TStandInTools, public ::testing::WithParamInterface<TPartForm> {};

// The part may be written in each of the vendor's forms; the design files carry one form.
TEST_P(VendorToolsPartName, EveryFormNamesThePart) {
  RunOk("ngdbuild", {"-p", GetParam().Given, "{}/counter.edf", "{}/counter.ngd"});
  EXPECT_NE(ReadText("counter.ngd").find(std::string("\nPart: ") + GetParam().Written + "\n"), std::string::npos)
      << ReadText("counter.ngd");
}

// The cases cover the lowercase canonical form, uppercase with the speed grade ahead of the
// package, no dash between device and package, a 2L grade kept as is, a leading "1l" grade written
// as "-1L", and a bare device with no package or grade.
INSTANTIATE_TEST_SUITE_P(Forms, VendorToolsPartName,
                         ::testing::Values(TPartForm{"xc7a100t-csg324-1", "xc7a100t-csg324-1"},
                                           TPartForm{"XC7A100T-1CSG324", "xc7a100t-csg324-1"},
                                           TPartForm{"xc7a100tcsg324-3", "xc7a100t-csg324-3"},
                                           TPartForm{"xc7a200t-fbg676-2L", "xc7a200t-fbg676-2L"},
                                           TPartForm{"xc7a200t-1lffg1156", "xc7a200t-ffg1156-1L"},
                                           TPartForm{"xc7a100t", "xc7a100t-csg324"}));

// Settings go to bitgen's command file, Part replaces FPart, Kind selects the plugin's driver,
// TextForm programs from the .rbt instead of the .bit, and Clock and UserCode are what the
// configured part must report.
struct TStreamCase {
  const char* Settings;
  const char* Part;
  int Kind;
  bool TextForm;
  TConfig::TStartupClock Clock;
  std::uint32_t UserCode;
};

class VendorToolsStream : public VendorToolsChain, public ::testing::WithParamInterface<TStreamCase> {};

// The stream configures the simulated part of the design's device, with the start-up clock
// and user code asked for; the text form carries the same stream.
TEST_P(VendorToolsStream, ConfiguresThePartAsAsked) {
  const TStreamCase& c = GetParam();
  // Set before the chain runs so every tool is given this part.
  FPart = c.Part;
  TranslateMapRouteAndTime();
  GenerateBitstream(c.Settings);
  const std::string file = Path(c.TextForm ? "counter.rbt" : "counter.bit");
  // The bench must be attached before the driver is invoked and detached at the end.
  TSimArtix7Bench bench(testing_support::LoadedPlugin().Driver(c.Kind));
  bench.Attach();
  const auto programmed = testing_support::Invoke(bench.Driver(), QuillDriverId::ProgramDevice, {TVariant(file)});
  ASSERT_EQ(programmed.Status, S_OK);
  EXPECT_TRUE(bench.Part().Configured()) << bench.Part().Config().WhyNotConfigured();
  EXPECT_EQ(bench.Part().Config().StartupClock(), c.Clock);
  const auto userCode = testing_support::Invoke(bench.Driver(), QuillDriverId::ReadUserCode);
  // lVal is read back as unsigned 32 bits, so all-ones compares equal to 0xFFFFFFFF, the value
  // expected when no UserID is given.
  EXPECT_EQ(static_cast<std::uint32_t>(userCode.Value.Raw().lVal), c.UserCode);
  bench.Detach();
}

// Cases: default clock with no user code, JTAG clock with a hex UserID, lowercase switches on one
// line with -b and a UserID without 0x still read as 0x12345678, and a 200T part with driver kind
// 46.
INSTANTIATE_TEST_SUITE_P(
    Settings, VendorToolsStream,
    ::testing::Values(TStreamCase{"-g StartUpClk:Cclk", "xc7a100t-csg324-1", 0, false, TConfig::eStartupClock_CCLK, 0xFFFFFFFFu},
                      TStreamCase{"-g StartUpClk:JtagClk\n-g UserID:0xA5A5F00D", "xc7a100t-csg324-1", 0, false,
                                  TConfig::eStartupClock_JTAG, 0xA5A5F00Du},
                      TStreamCase{"-g startupclk:jtagclk -g UserID:12345678 -b", "xc7a100t-csg324-1", 0, true,
                                  TConfig::eStartupClock_JTAG, 0x12345678u},
                      TStreamCase{"-g UserID:0xCAFE0001", "xc7a200t-fbg484-1", 46, false, TConfig::eStartupClock_CCLK, 0xCAFE0001u}));

// Intel-hex records with valid checksums, an extended address record at each 64 KB boundary,
// holding the bit file's configuration data with every byte's bits mirrored.
TEST_F(VendorToolsChain, ThePromFileHoldsTheMirroredConfigurationData) {
  TranslateMapRouteAndTime();
  GenerateBitstream("-g StartUpClk:Cclk");
  // DataOffset skips the bit file's header, so data holds only the configuration bytes the PROM is
  // expected to carry.
  const std::vector<std::uint8_t> bit = simbitstream::ReadFile(Path("counter.bit"));
  const std::vector<std::uint8_t> data(bit.begin() + static_cast<std::ptrdiff_t>(simbitstream::DataOffset(bit)), bit.end());
  // Two start addresses: 0, and 0xFFF0, which makes the data cross a 64 KB boundary so an extended
  // address record must appear mid-file.
  for (const std::uint32_t start : {0x0u, 0xFFF0u}) {
    char address[16];
    // promgen's -u takes the address in hexadecimal without "0x", e.g. "FFF0".
    std::snprintf(address, sizeof address, "%X", start);
    RunOk("promgen", {"-w", "-p", "mcs", "-c", "FF", "-o", "{}/counter.mcs", "-s", "2048", "-u", address, "{}/counter.bit", "-spi"});
    std::map<std::uint32_t, std::uint8_t> memory;
    std::uint32_t upper = 0;
    std::string last;
    std::istringstream records(ReadText("counter_0.mcs"));  // with -s, the first PROM's file
    for (std::string record; std::getline(records, record);) {
      ASSERT_EQ(record.front(), ':');
      std::vector<std::uint8_t> bytes;
      // Byte pairs are read after the colon; the i + 1 < size test drops an odd trailing
      // character.
      for (std::size_t i = 1; i + 1 < record.size(); i += 2) bytes.push_back(static_cast<std::uint8_t>(std::stoul(record.substr(i, 2), nullptr, 16)));
      std::uint8_t sum = 0;
      // In Intel hex the bytes of a record, checksum included, sum to 0 modulo 256.
      for (const std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
      EXPECT_EQ(sum, 0) << record;
      // Record layout: bytes[0] is the data length, bytes[1..2] the 16-bit offset, bytes[3] the
      // record type, and data starts at bytes[4].
      const std::uint32_t offset = (bytes[1] << 8) | bytes[2];
      // A type 4 record sets the upper 16 address bits; e.g. upper 0x0001 with offset 0x0010 puts
      // a data byte at 0x10010.
      if (bytes[3] == 4) upper = (bytes[4] << 8) | bytes[5];
      // A repeated address would overwrite its entry, so the size check below also catches
      // duplicates.
      if (bytes[3] == 0)
        for (std::size_t i = 0; i < bytes[0]; ++i) memory[(upper << 16) + offset + static_cast<std::uint32_t>(i)] = bytes[4 + i];
      last = record;
    }
    // The file must end with the end-of-file record.
    EXPECT_EQ(last, ":00000001FF");
    ASSERT_EQ(memory.size(), data.size());
    // The map is ordered by address, so begin() is the lowest address written, which must equal
    // the -u start.
    EXPECT_EQ(memory.begin()->first, start);
    std::size_t i = 0;
    // Walking the map in address order pairs the i-th lowest address with data[i].
    for (const auto& [at, byte] : memory) {
      std::uint8_t mirrored = 0;
      // Bit b moves to bit 7 - b; e.g. 0x01 becomes 0x80 and 0xA0 becomes 0x05.
      for (int b = 0; b < 8; ++b) mirrored = static_cast<std::uint8_t>(mirrored | (((data[i] >> b) & 1u) << (7 - b)));
      ASSERT_EQ(byte, mirrored) << "at " << at;
      ++i;
    }
  }
}

}  // namespace
