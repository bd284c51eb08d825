// quillhost's --stimulus and --pin options: a good stimulus is taken without a word, a bad one
// stops the run with the file, line and text (or the option) named, never a crash.
#include <gtest/gtest.h>

#include "host/contract/DeviceInformation.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

using testing_support::BinDir;
using testing_support::DispIdText;

namespace {

// quillhost's standard output and standard error together.
std::string QuillhostAndErrors(const std::string& args, int* exitCode) {
  return testing_support::RunProgram({"/bin/sh", "-c", "'" + BinDir() + "/quillhost' " + args + " 2>&1"}, exitCode);
}

const std::string kName = " call 0 " + DispIdText(DeviceInformationId::GetDeviceName);

TEST(QuillhostStimulus, AGoodStimulusLetsTheVerbsRun) {
  testing_support::TTempFolder folder;
  const std::string file = folder.Write("s.txt", "# balls\nA1 1\nB2 clock 200\n\nC3 counter 100 2\n");
  int exitCode = -1;
  EXPECT_EQ(QuillhostAndErrors("--stimulus '" + file + "' --pin D4=0 --pin 'E5=clock 50'" + kName, &exitCode),
            "VT_BSTR \"XC7A100T-1CSG324C\"\n");
  EXPECT_EQ(exitCode, 0);
}

TEST(QuillhostStimulus, ABadStimulusIsNamedAndStopsTheRun) {
  testing_support::TTempFolder folder;
  const std::string file = folder.Write("bad.txt", "A1 1\nB2 clock\n");
  struct TCase {
    std::string Args;
    std::string Message;
  } cases[] = {
      {"--stimulus '" + file + "'", "quillhost: " + file + ":2: not a pin stimulus"},
      {"--stimulus '" + folder.Path() + "none.txt'", "quillhost: cannot read the pin stimulus file"},
      {"--pin A1=2", "quillhost: --pin takes BALL="},
      {"--pin 'B2=counter 100'", "'B2=counter 100'"},
  };
  for (const TCase& c : cases) {
    int exitCode = 0;
    const std::string output = QuillhostAndErrors(c.Args + kName, &exitCode);
    EXPECT_NE(output.find(c.Message), std::string::npos) << c.Args << "\n" << output;
    EXPECT_EQ(output.find("VT_BSTR"), std::string::npos) << c.Args;
    EXPECT_EQ(exitCode, 1) << c.Args;
  }
}

}  // namespace
