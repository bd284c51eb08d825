// The synthetic descriptions built beside quillhost: made from the plug-in's own pin tables, they
// serve every ball the drivers serve, equal what the vendor's package files give where those
// are at hand, and the generator refuses a pin table that lacks a ball it must name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/contract/BSDL.h"
#include "host/contract/DeviceInformation.h"
#include "host/contract/DevicePin.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::Invoke;
using testing_support::LoadedPlugin;
using testing_support::RunProgram;
using testing_support::SharedDir;
using testing_support::SourceDir;

namespace {

// The eight description files the build must produce. SetUp treats the first one as the sign that
// any were built, the vendor test compares each one, and the entity test expects exactly this many
// distinct file names across all drivers.
const char* const kDescriptions[] = {
    "XC7A100T_CSG324.bsd", "XC7A100T_FTG256.bsd", "XC7A100T_FGG484.bsd", "XC7A100T_FGG676.bsd",
    "XC7A200T_SBG484.bsd", "XC7A200T_FBG484.bsd", "XC7A200T_FBG676.bsd", "XC7A200T_FFG1156.bsd",
};

// The build writes its generated descriptions under the test binaries' directory. The entity test
// points ARTIX7_BSDL_PATH here so the drivers read these files.
fs::path BuiltFolder() { return fs::path(testing_support::BinDir()) / "synthetic-bsdl"; }

// Reads raw bytes so the vendor comparison is exact. A file that cannot be opened streams nothing
// and yields an empty string, which the vendor test rejects before comparing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Returns a pointer only when the result is VT_DISPATCH; any other result type gives an empty
// pointer, so callers can assert on it. The call status is not checked here, and neither Int nor
// Text checks it.
TComPtr<IDispatch> Object(IDispatch* d, TDispId id, std::vector<TVariant> args = {}) {
  const auto r = Invoke(d, id, std::move(args));
  return r.Value.Type() == VT_DISPATCH ? TComPtr<IDispatch>(r.Value.Raw().pdispVal) : TComPtr<IDispatch>();
}
std::int32_t Int(IDispatch* d, TDispId id) { return VariantToInt32(Invoke(d, id).Value.Raw()); }
std::string Text(IDispatch* d, TDispId id) { return VariantToString(Invoke(d, id).Value.Raw()); }

// A scratch folder per test, removed afterwards.
class SyntheticBSDL : public testing::Test {
 protected:
  // Each scratch folder joins the process id and the test name, so separate tests and separate
  // runs never share one. Calling remove_all before create_directories clears anything left behind
  // by an earlier run with the same id.
  void SetUp() override {
    if (!fs::exists(BuiltFolder() / kDescriptions[0]))
      GTEST_SKIP() << "no synthetic BSDL files were built (no Python 3 at configure time)";
    FTemp = fs::temp_directory_path() / ("artix7_synthetic_" + std::to_string(::getpid()) + "_" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(FTemp);
    fs::create_directories(FTemp);
  }
  void TearDown() override {
    // The entity test sets this variable. Unsetting it here keeps it out of later tests, even when
    // an assertion ended the test early.
    unsetenv("ARTIX7_BSDL_PATH");
    // FTemp stays empty when SetUp skipped, so nothing is removed then.
    if (!FTemp.empty()) fs::remove_all(FTemp);
  }

  // Runs the generator through env so that python3 is looked up on PATH, with -B so it writes no
  // bytecode caches. The caller's arguments follow the script path. The program's output is
  // returned and its exit status goes into exitCode.
  static std::string Generate(const std::vector<std::string>& arguments, int& exitCode) {
    std::vector<std::string> argv{"/usr/bin/env", "python3", "-B", SourceDir() + "/hostsim/synthetic_bsdl.py"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(argv, &exitCode);
  }

  fs::path FTemp;
};

TEST_F(SyntheticBSDL, VendorPackageFilesGiveTheSameFiles) {
  const fs::path vendor = fs::path(SharedDir()) / "vendor";
  if (SharedDir().empty() || !fs::is_directory(vendor / "packages"))
    GTEST_SKIP() << "the vendor files (../shared/vendor) are not present";
  int exitCode = -1;
  // The output text is ignored; only the exit status and the written files are checked.
  Generate({"--vendor", vendor.string(), FTemp.string()}, exitCode);
  ASSERT_EQ(exitCode, 0);
  for (const char* name : kDescriptions) {
    SCOPED_TRACE(name);
    const std::string fromVendor = ReadFile(FTemp / name);
    ASSERT_FALSE(fromVendor.empty());
    EXPECT_TRUE(fromVendor == ReadFile(BuiltFolder() / name))
        << "the pin tables and the package files disagree; compare " << (FTemp / name) << " with "
        << (BuiltFolder() / name);
  }
}

// Every package pin a driver serves is a scan pin of its entity, and no other ball is.
TEST_F(SyntheticBSDL, TheEntityHasExactlyTheDriversBalls) {
  // The final argument 1 overwrites any value already in the environment.
  setenv("ARTIX7_BSDL_PATH", BuiltFolder().c_str(), 1);
  std::set<std::string> described;
  for (std::int32_t kind = 0; kind < LoadedPlugin().DriverCount(); ++kind) {
    TComPtr<IDispatch> driver = LoadedPlugin().Driver(kind);
    if (!driver) continue;
    const std::string file = Text(driver.Get(), DeviceInformationId::GetBSDLFilename);
    // Several drivers can name the same description file. Only the first driver per file is
    // checked, and the set's final size counts the distinct files.
    if (!described.insert(file).second) continue;
    SCOPED_TRACE(file);
    TComPtr<IDispatch> entity = Object(driver.Get(), DeviceInformationId::GetBSDLEntity);
    ASSERT_TRUE(entity);
    std::set<std::string> served, scanned;
    // Both sides are collected into sets, so their order does not matter.
    const std::int32_t pins = Int(driver.Get(), DeviceInformationId::GetDevicePinCount);
    for (std::int32_t i = 0; i < pins; ++i)
      served.insert(Text(Object(driver.Get(), DeviceInformationId::GetDevicePin, {TVariant(i)}).Get(),
                         DevicePinId::GetPinNumber));
    const std::int32_t scanPins = Int(entity.Get(), BSDLEntityId::GetPinCount);
    for (std::int32_t i = 0; i < scanPins; ++i)
      scanned.insert(
          Text(Object(entity.Get(), BSDLEntityId::GetPin, {TVariant(i)}).Get(), ScanPinId::GetPinNumber));
    EXPECT_EQ(scanned, served);
    // The count check catches duplicates that the set comparison hides; for example, two scan pins
    // both named A1 collapse into one set entry but still count twice here.
    EXPECT_EQ(scanPins, pins);
  }
  EXPECT_EQ(described.size(), std::size(kDescriptions));
}

// A pin table that lost the configuration clock's ball cannot give a description.
TEST_F(SyntheticBSDL, APinTableWithoutAConfigurationBallIsRefused) {
  const fs::path devices = FTemp / "devices";
  fs::create_directories(devices);
  // Copies every DevicePinSet_ source into the scratch folder and alters only one of them. The
  // rfind call at position 0 is a prefix test.
  for (const auto& entry : fs::directory_iterator(fs::path(SourceDir()) / "devices")) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("DevicePinSet_", 0) != 0) continue;
    std::string text = ReadFile(entry.path());
    if (name == "DevicePinSet_XC7A100TCS324.cpp") {
      // The row is found by its indentation and leading quote. The assertion fails the test if the
      // table's layout changes so that nothing would be removed.
      const std::size_t row = text.find("    {\"E9\",");
      ASSERT_NE(row, std::string::npos);
      // Erases from the row's start through its newline inclusive: a row at offset 100 whose
      // newline is at 140 loses 41 characters.
      text.erase(row, text.find('\n', row) + 1 - row);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // generator runs.
    std::ofstream(devices / name, std::ios::binary) << text;
  }
  int exitCode = -1;
  Generate({devices.string(), (FTemp / "out").string()}, exitCode);
  // Only a nonzero exit status is required; the message is not inspected.
  EXPECT_NE(exitCode, 0);
}

}  // namespace
