// The committed pin tables are exactly what the generator makes from the vendor files, and the
// generator refuses data that disagrees with its cross-check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::RunProgram;
using testing_support::SharedDir;
using testing_support::SourceDir;

namespace {

// The seven files the generator writes for the eight pin sets. The first test also checks that the
// output folder holds exactly this many entries, so any extra file the generator makes fails it.
const char* const kTables[] = {
    "DevicePinSet_XC7A100TCS324.cpp", "DevicePinSet_XC7A100TFG484.cpp",  "DevicePinSet_XC7A100TFG676.cpp",
    "DevicePinSet_XC7A100TFT256.cpp", "DevicePinSet_XC7A200TFB676.cpp",  "DevicePinSet_XC7A200TFF1156.cpp",
    "DevicePinSet_XC7A200TFB484.cpp",  // also XC7A200TSB484: the two packages derive the same rows
};

// Reads the whole file as raw bytes, so line endings take part in the comparison. A file that
// cannot be opened yields an empty string, which the first test rejects before comparing.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class PinTableGeneratorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (SharedDir().empty() || !fs::is_directory(fs::path(SharedDir()) / "vendor"))
      GTEST_SKIP() << "the vendor files (../shared/vendor) are not present";
    // The process id and the test name keep parallel runs, and the two tests here, from sharing
    // one folder.
    FTemp = fs::temp_directory_path() / ("artix7_pins_" + std::to_string(::getpid()) + "_" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left in a folder of the same name by an earlier run, so the entry count in
    // the first test sees only this run's output.
    fs::remove_all(FTemp);
    fs::create_directories(FTemp);
  }
  void TearDown() override {
    // FTemp stays empty when SetUp skipped before assigning it, and then nothing is removed.
    if (!FTemp.empty()) fs::remove_all(FTemp);
  }

  // Runs the Python generator. -B stops it from writing bytecode caches into the source tree. The
  // code starts at -1, so a run that stores no code cannot pass as 0.
  int Generate(const fs::path& vendor, const fs::path& out) {
    int exitCode = -1;
    RunProgram({"/usr/bin/env", "python3", "-B", SourceDir() + "/tools/generate_pin_tables.py", "--vendor",
                vendor.string(), "--out", out.string()},
               &exitCode);
    return exitCode;
  }

  fs::path FTemp;
};

TEST_F(PinTableGeneratorTest, RegeneratedTablesEqualTheCommittedOnes) {
  ASSERT_EQ(Generate(fs::path(SharedDir()) / "vendor", FTemp), 0);
  for (const char* name : kTables) {
    SCOPED_TRACE(name);
    const std::string generated = ReadFile(FTemp / name);
    ASSERT_FALSE(generated.empty());
    EXPECT_TRUE(generated == ReadFile(fs::path(SourceDir()) / "devices" / name))
        << "devices/" << name << " differs from the generator's output: rerun tools/generate_pin_tables.py";
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(FTemp), fs::directory_iterator()), std::ssize(kTables));
}

// A copy of the vendor folder in which one cross-check row names another bank.
TEST_F(PinTableGeneratorTest, DisagreementWithTheCrossCheckStopsTheGenerator) {
  const fs::path vendor = FTemp / "vendor";
  // std::filesystem copies permissions along with the files. Owner write is added to the folder
  // and to every entry so the test can rewrite the CSV, and TearDown can delete the copy, even
  // when the shared originals are read-only.
  fs::copy(fs::path(SharedDir()) / "vendor", vendor, fs::copy_options::recursive);
  fs::permissions(vendor, fs::perms::owner_write, fs::perm_options::add);
  for (const auto& entry : fs::recursive_directory_iterator(vendor))
    fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add);
  const fs::path check = vendor / "prjxray_package_pins" / "xc7a100tcsg324_package_pins.csv";
  std::string rows = ReadFile(check);
  // Moves ball R11 from bank 14 to bank 15 in the cross-check data only. The pin-table tests
  // expect R11 in bank 14.
  const std::string row = "R11,14,";
  const auto at = rows.find(row);
  ASSERT_NE(at, std::string::npos);
  rows.replace(at, row.size(), "R11,15,");
  std::ofstream(check, std::ios::binary | std::ios::trunc) << rows;

  const fs::path out = FTemp / "out";
  // The generator must exit with 1, and it must not even create the output folder.
  EXPECT_EQ(Generate(vendor, out), 1);
  EXPECT_FALSE(fs::exists(out)) << "nothing is written when a package disagrees";
}

}  // namespace
