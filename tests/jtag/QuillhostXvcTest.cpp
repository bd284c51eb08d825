// quillhost on both ends of an XVC cable, run as a user runs it: `serve-xvc` in one process,
// `--cable xvc:HOST:PORT` verbs in another.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

#include "JTagFixture.h"
#include "XvcTestSupport.h"
#include "hostsim/SimXvcServer.h"

namespace {

// Poll timeout in milliseconds, so a stalled child ends a read after 60 seconds, not forever.
constexpr int kGenerousMs = 60000;

// A program running beside the test, its standard output and error read through pipes.
class TChildProcess {
 public:
  // argv[0] must be the program's path, as execv does not search PATH.
  explicit TChildProcess(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int out[2];
    int err[2];
    // Both pipe ends are close-on-exec. The copies dup2 makes on descriptors 1 and 2 do not keep
    // that flag, so only those survive exec.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    FPid = ::fork();
    // In the child, output and error go to the pipes. Exit code 127 marks a failed exec.
    if (FPid == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      ::execv(args[0], args.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // Once the parent has closed its write ends, reads reach end of file when the child's copies
    // close.
    FOut = out[0];
    FErr = err[0];
  }
  // A child still running is killed and reaped. Wait sets FPid to -1, so this only happens once.
  ~TChildProcess() {
    if (FPid > 0) {
      ::kill(FPid, SIGKILL);
      Wait();
    }
  }

  // The first line the program writes on standard error ("" when it ends without one).
  std::string FirstErrorLine() {
    // Reads until standard error holds a newline, or until both pipes end or go quiet.
    while (FError.find('\n') == std::string::npos && ReadSome(kGenerousMs)) {
    }
    return FError.substr(0, FError.find('\n'));
  }
  void Interrupt() const { ::kill(FPid, SIGINT); }
  // Waits for the program to end and returns its exit code.
  int Wait() {
    // Both pipes are drained before waitpid, so the child does not block on a full pipe.
    while (ReadSome(kGenerousMs)) {
    }
    int status = 0;
    ::waitpid(FPid, &status, 0);
    FPid = -1;
    // A child ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& Output() const { return FOutput; }
  const std::string& Error() const { return FError; }

 private:
  // False once both pipes are at their end (or nothing came for `timeoutMs`).
  bool ReadSome(int timeoutMs) {
    // Closed pipes have descriptor -1, which poll skips.
    pollfd entries[2] = {{FOut, POLLIN, 0}, {FErr, POLLIN, 0}};
    if (FOut < 0 && FErr < 0) return false;
    // A timeout or a poll error ends reading.
    if (::poll(entries, 2, timeoutMs) <= 0) return false;
    ReadInto(entries[0], FOut, FOutput);
    ReadInto(entries[1], FErr, FError);
    return true;
  }
  static void ReadInto(const pollfd& entry, int& fd, std::string& text) {
    // POLLHUP is read too, so the final empty read reveals end of file.
    if (fd < 0 || (entry.revents & (POLLIN | POLLHUP)) == 0) return;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      return;
    }
    ::close(fd);
    fd = -1;
  }

  pid_t FPid = -1;
  int FOut = -1;
  int FErr = -1;
  std::string FOutput;
  std::string FError;
};

class QuillhostXvc : public TJTagFixture {
 protected:
  static std::string Quillhost() { return testing_support::BinDir() + "/quillhost"; }
  // The port in serve-xvc's first line: "xvc: serving ... on 127.0.0.1:PORT, ...".
  static std::string PortOf(const std::string& line) {
    const std::size_t colon = line.find("127.0.0.1:");
    if (colon == std::string::npos) return {};
    const std::size_t start = colon + 10;
    return line.substr(start, line.find(',', start) - start);
  }
  std::string SampleOrMade() const {
    const std::string sample = SamplePath("snake_top_vivado2019_7a100t.bit");
    // With no sample, a made stream of 100 frames is used instead.
    return !sample.empty() ? sample : WriteFile("made.bit", simbitstream::Build({.FrameCount = 100}));
  }
};

class QuillhostXvcLayouts : public QuillhostXvc, public ::testing::WithParamInterface<const char*> {};

TEST_P(QuillhostXvcLayouts, VerbsOnTheCableConfigureThePartAServerServes) {
  // Port 0 lets the server choose, and its first error line gives the port.
  TChildProcess server({Quillhost(), "--chain", GetParam(), "serve-xvc", "0", "--port", "0"});
  const std::string port = PortOf(server.FirstErrorLine());
  ASSERT_FALSE(port.empty()) << server.Error();
  const std::string file = SampleOrMade();
  const std::string bits = std::to_string(std::filesystem::file_size(file) * 8);
  TChildProcess client({Quillhost(), "--cable", "xvc:127.0.0.1:" + port, "state", "0", "+", "program", "0", file,
                        "+", "state", "0", "+", "usercode", "0"});
  EXPECT_EQ(client.Wait(), 0) << client.Error();
  // The client's joined verbs configure the part over the cable.
  EXPECT_EQ(client.Output(), "state=1\nbits=" + bits + " state=2\nstate=2\nusercode=0xFFFFFFFF\n");
  server.Interrupt();
  EXPECT_EQ(server.Wait(), 0) << server.Error();
  // On the interrupt the server exits 0 and prints the served part's state, 2 once configured.
  EXPECT_EQ(server.Output(), "state=2\n") << server.Error();
}

INSTANTIATE_TEST_SUITE_P(Chains, QuillhostXvcLayouts, ::testing::Values("1:0", "3:2"),
                         [](const auto& info) { return std::string(info.param[0] == '1' ? "PartAlone" : "PartLastOfThree"); });

// Another programmer on the served chain: openFPGALoader's XVC cable configures the part.
TEST_F(QuillhostXvc, OpenFpgaLoaderConfiguresThePartServeXvcServes) {
  REQUIRE_OPENFPGALOADER();
  const std::string sample = SamplePath("snake_top_vivado2019_7a100t.bit");
  if (sample.empty()) GTEST_SKIP() << "samples folder absent";
  TChildProcess server({Quillhost(), "serve-xvc", "0", "--port", "0"});
  const std::string port = PortOf(server.FirstErrorLine());
  ASSERT_FALSE(port.empty()) << server.Error();
  // The loader first detects the served chain and must name the xc7a100 model.
  TChildProcess detect({loader, "-c", "xvc-client", "--ip", "127.0.0.1", "--port", port, "--detect"});
  EXPECT_EQ(detect.Wait(), 0) << detect.Error();
  EXPECT_NE(detect.Output().find("model  xc7a100"), std::string::npos) << detect.Output();
  TChildProcess program({loader, "-c", "xvc-client", "--ip", "127.0.0.1", "--port", port, "--quiet", "-m", sample});
  EXPECT_EQ(program.Wait(), 0) << program.Output() << program.Error();
  server.Interrupt();
  EXPECT_EQ(server.Wait(), 0) << server.Error();
  EXPECT_EQ(server.Output(), "state=2\n") << server.Error();
}


TEST_F(QuillhostXvc, AServerGoneMidProgramIsAClearFailureAndTheClientEnds) {
  TSimJTagChain chain;
  TSimArtix7& part = chain.Add(std::make_unique<TSimArtix7>(0x03631093u));
  TSimXvcServer::TOptions options;
  options.VectorLength = 256;
  TSimXvcServer server(chain, options);
  // Registered as the chain's observer, TStopServerAfter stops the server partway through
  // programming.
  TStopServerAfter stop(server, 20000);
  chain.SetObserver(&stop);
  // The server runs on its own thread so the client can connect while the test waits.
  std::thread serving([&] { server.Serve(); });
  const std::string file = SampleOrMade();
  TChildProcess client({Quillhost(), "--cable", "xvc:127.0.0.1:" + std::to_string(server.Port()), "state", "0", "+",
                        "program", "0", file, "+", "state", "0"});
  // The client exits with 1, after printing only its first state line.
  EXPECT_EQ(client.Wait(), 1);
  // The serving thread is joined only after the client has ended.
  serving.join();
  EXPECT_EQ(client.Output(), "state=1\n");
  EXPECT_NE(client.Error().find("quillhost: cable: the XVC server 127.0.0.1:" + std::to_string(server.Port())),
            std::string::npos)
      << client.Error();
  EXPECT_FALSE(part.Configured());
}

TEST_F(QuillhostXvc, ACableAndAChainLayoutAreNotGivenTogether) {
  TChildProcess client({Quillhost(), "--cable", "xvc:127.0.0.1:1", "--chain", "3:1", "state", "0"});
  EXPECT_NE(client.Wait(), 0);
  // The error must say that one option excludes the other, naming no other cause.
  EXPECT_NE(client.Error().find("excludes"), std::string::npos) << client.Error();
}

}  // namespace
