// Interop with a programmer that is not ours: openFPGALoader's XVC cable detects and configures
// the simulated part served over XVC, with its own sequence (JPROGRAM, INIT polled through the
// instruction capture, CFG_IN, JSTART, the DONE check).
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "JTagFixture.h"
#include "XvcTestSupport.h"
#include "hostsim/SimXvcServer.h"

namespace {

constexpr std::uint32_t kXc7a100t = 0x03631093u;

class OpenFpgaLoaderInterop : public TJTagFixture {
 protected:
  // Runs openFPGALoader's XVC cable against `chain` served on a free loopback port; returns its
  // output, the exit code in `exitCode`.
  std::string RunOpenFpgaLoader(const std::string& loader, TSimJTagChain& chain, const std::vector<std::string>& args,
                                int& exitCode) {
    TSimXvcServer server(chain, {});
    std::thread serving([&] { server.Serve(); });
    std::vector<std::string> argv = {loader, "-c", "xvc-client", "--ip", "127.0.0.1", "--port",
                                     std::to_string(server.Port())};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string out = testing_support::RunProgram(argv, &exitCode);
    server.Finish();
    serving.join();
    return out;
  }
};

TEST_F(OpenFpgaLoaderInterop, DetectListsTheXc7a100t) {
  REQUIRE_OPENFPGALOADER();
  TSimJTagChain chain;
  chain.Add(std::make_unique<TSimArtix7>(kXc7a100t));
  int exitCode = -1;
  const std::string out = RunOpenFpgaLoader(loader, chain, {"--detect"}, exitCode);
  EXPECT_EQ(exitCode, 0) << out;
  EXPECT_NE(out.find("idcode 0x3631093"), std::string::npos) << out;  // printed without the revision
  EXPECT_NE(out.find("xc7a100"), std::string::npos) << out;
  EXPECT_NE(out.find("irlength 6"), std::string::npos) << out;
}

TEST_F(OpenFpgaLoaderInterop, TheSampleBitstreamConfiguresThePart) {
  REQUIRE_OPENFPGALOADER();
  const std::string sample = SamplePath("snake_top_vivado2019_7a100t.bit");
  if (sample.empty()) GTEST_SKIP() << "samples folder absent";
  TSimJTagChain chain;
  TSimArtix7& part = chain.Add(std::make_unique<TSimArtix7>(kXc7a100t));
  int exitCode = -1;
  const std::string out = RunOpenFpgaLoader(loader, chain, {"-m", sample}, exitCode);
  EXPECT_EQ(exitCode, 0) << out;
  EXPECT_TRUE(part.Configured()) << part.Config().WhyNotConfigured() << "\n" << out;
  EXPECT_EQ(part.InstructionCapture() & 0x20u, 0x20u);  // DONE
  EXPECT_GE(part.JProgramCount(), 1);
}

// A stream for another part: openFPGALoader refuses it, or the part's IDCODE check does.
TEST_F(OpenFpgaLoaderInterop, AStreamForTheXc7a35tLeavesThePartUnconfigured) {
  REQUIRE_OPENFPGALOADER();
  const std::string sample = SamplePath("prjxraydb_basys3_swbut_7a35t.bit");
  if (sample.empty()) GTEST_SKIP() << "samples folder absent";
  TSimJTagChain chain;
  TSimArtix7& part = chain.Add(std::make_unique<TSimArtix7>(kXc7a100t));
  int exitCode = -1;
  const std::string out = RunOpenFpgaLoader(loader, chain, {"-m", sample}, exitCode);
  EXPECT_FALSE(part.Configured()) << out;
  EXPECT_TRUE(exitCode != 0 || part.Config().WhyNotConfigured().find("IDCODE") != std::string::npos)
      << exitCode << " " << part.Config().WhyNotConfigured() << "\n" << out;
}

}  // namespace
