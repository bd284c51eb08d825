// Finding a description file: the library path of a bare name, and the file itself, its copy
// in the temporary folder, or that copy extracted from an archive beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bsdl/BSDLEntity.h"
#include "host/HostFolders.h"
#include "support/TempFolder.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::RunProgram;
using testing_support::TTempFolder;

namespace {

TEST(BSDLFileLookup, DetermineFullPathPlacesBareNamesInTheLibrary) {
  const std::string name = "XC7A100T_CSG324.bsd";
  // A bare name is placed under <library>/BSDL/<vendor>/<family>/. An empty library argument falls
  // back to PluginLibraryFolder(), which is joined with no extra separator.
  EXPECT_EQ(TBSDLEntity::DetermineFullPath(name, "Xilinx", "Artix7", ""),
            PluginLibraryFolder() + "BSDL/Xilinx/Artix7/" + name);
  EXPECT_EQ(TBSDLEntity::DetermineFullPath(name, "Xilinx", "Artix7", "/lib"), "/lib/BSDL/Xilinx/Artix7/" + name);
  // A trailing slash on the library does not produce a doubled separator.
  EXPECT_EQ(TBSDLEntity::DetermineFullPath(name, "Xilinx", "Artix7", "/lib/"), "/lib/BSDL/Xilinx/Artix7/" + name);
  // Drive, UNC, absolute and drive-relative names are all returned unchanged.
  for (const char* full : {"C:\\bsdl\\x.bsd", "\\\\server\\share\\x.bsd", "/opt/bsdl/x.bsd", "D:x.bsd"})
    EXPECT_EQ(TBSDLEntity::DetermineFullPath(full, "Xilinx", "Artix7", "/lib"), full);
}

// Each test gets its own library folder. TMPDIR is redirected into a private folder, so temporary
// copies land where the test can see them.
class BSDLFileLookupFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* previous = std::getenv("TMPDIR");
    // The previous TMPDIR value is saved so TearDown can restore it.
    savedTmp = previous != nullptr ? previous : "";
    fs::create_directories(temp.Path() + "tmp");
    setenv("TMPDIR", (temp.Path() + "tmp").c_str(), 1);
    // Only the folder of the library file is created, not the file itself; each test decides which
    // files exist.
    source = library.Path() + "BSDL/Xilinx/Artix7/XC7A100T_CSG324.bsd";
    fs::create_directories(fs::path(source).parent_path());
  }
  void TearDown() override {
    if (savedTmp.empty()) unsetenv("TMPDIR");
    else setenv("TMPDIR", savedTmp.c_str(), 1);
  }
  std::string TempCopy(const std::string& name = "XC7A100T_CSG324.bsd") const {
    // The path a copy named `name` would have in the redirected temporary folder.
    return IncludeTrailing(temp.Path() + "tmp") + name;
  }
  static std::string IncludeTrailing(std::string s) { return s.back() == '/' ? s : s + "/"; }
  static std::string Read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    // Reads the whole file as bytes.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // An archive beside the source file, made by Debian's zip from the given files.
  void DebianZip(const std::string& archive, const std::vector<std::pair<std::string, std::string>>& files) {
    TTempFolder staging;
    std::string list;
    for (const auto& [name, content] : files) {
      staging.Write(name, content);
      list += " '" + name + "'";
    }
    int code = -1;
    // The files are written in a separate staging folder and zipped with -j, so the archive stores
    // bare names. Each name is quoted for the shell.
    RunProgram({"/bin/sh", "-c", "cd '" + staging.Path() + "' && /usr/bin/zip -qj '" + archive + "'" + list}, &code);
    ASSERT_EQ(code, 0) << "Debian's zip is needed";
  }

  TTempFolder temp, library;
  std::string source, savedTmp;
};

TEST_F(BSDLFileLookupFiles, AnArchiveIsExtractedOnceAndItsCopyFoundAfterwards) {
  const std::string archive = library.Path() + "BSDL/Xilinx/Artix7/XC7A100T_CSG324.Zip";
  // The archive sits beside the missing library file and has ".Zip" as its extension.
  DebianZip(archive, {{"XC7A100T_CSG324.bsd", "entity XC7A100T_CSG324 is"}, {"readme.txt", "x"}});
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), TempCopy());
  EXPECT_EQ(Read(TempCopy()), "entity XC7A100T_CSG324 is");
  // Every member is extracted, not only the description that was asked for.
  EXPECT_TRUE(fs::exists(TempCopy("readme.txt")));  // every file of the archive is extracted
  // The second look-up finds the copy without opening the archive (now unreadable).
  std::ofstream(archive, std::ios::trunc) << "garbage";
  // The copy from the first look-up is found before the archive, so the now-broken archive is
  // never read.
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), TempCopy());
}

TEST_F(BSDLFileLookupFiles, TheFileItselfWinsOverATemporaryCopy) {
  std::ofstream(source) << "library file";
  std::ofstream(TempCopy()) << "temporary copy";
  // The library file is checked first; after it is removed, the temporary copy is found.
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), source);
  fs::remove(source);
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), TempCopy());
}

TEST_F(BSDLFileLookupFiles, AnArchiveWithoutTheFileGivesNothingButLeavesItsFiles) {
  const std::string archive = library.Path() + "BSDL/Xilinx/Artix7/XC7A100T_CSG324.zip";  // Python's, lower case
  int code = -1;
  // The member sits in a subfolder of the archive and does not match the requested name.
  RunProgram({"/usr/bin/python3", "-c",
              "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\nz.writestr('sub/other.bsd','o')\nz.close()\n",
              archive},
             &code);
  ASSERT_EQ(code, 0);
  // Because the wanted name is missing, the look-up returns an empty path.
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), "");
  // The member is still extracted, directly into the temporary folder, without its subfolder.
  EXPECT_EQ(Read(TempCopy("other.bsd")), "o");
}

TEST_F(BSDLFileLookupFiles, NamesFindTheirFilesWhateverTheCase) {
  const std::string folder = library.Path() + "BSDL/Xilinx/Artix7/";
  std::ofstream(TempCopy("xc7a100t_csg324.BSD")) << "temporary copy";
  // The returned path keeps the file's own spelling, not the requested one.
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), TempCopy("xc7a100t_csg324.BSD"));
  std::ofstream(folder + "Xc7a100t_Csg324.bsd") << "library file";
  // Once a library file exists in any case, it takes priority over the temporary copy.
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), folder + "Xc7a100t_Csg324.bsd");
}

TEST_F(BSDLFileLookupFiles, AnArchiveAndItsMemberMayBeSpeltInAnyCase) {
  DebianZip(library.Path() + "BSDL/Xilinx/Artix7/XC7A100T_CSG324.ZIP", {{"xc7a100t_csg324.bsd", "entity"}});
  // The archive ends in ".ZIP" and its member is in lower case. The copy keeps the member's
  // spelling.
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), TempCopy("xc7a100t_csg324.bsd"));
}

TEST_F(BSDLFileLookupFiles, MissingFilesGiveAnEmptyPath) {
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(source), "");
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(""), "");
  // An empty name and a path to a folder both give an empty result.
  EXPECT_EQ(TBSDLEntity::FindFullBSDLPath(library.Path()), "");
}

TEST_F(BSDLFileLookupFiles, QuillhostPrintsThePathOrExitsWithOne) {
  const std::string quillhost = testing_support::BinDir() + "/quillhost";
  int code = -1;
  // When nothing is found, the command prints nothing and exits with code 1.
  EXPECT_EQ(RunProgram({quillhost, "bsdl-path", "Xilinx", "Artix7", "XC7A100T_CSG324.bsd", "--library", library.Path()},
                       &code),
            "");
  EXPECT_EQ(code, 1);
  std::ofstream(source) << "library file";
  // When the file exists, the command prints the path followed by a newline and exits with code 0.
  EXPECT_EQ(RunProgram({quillhost, "bsdl-path", "Xilinx", "Artix7", "XC7A100T_CSG324.bsd", "--library", library.Path()},
                       &code),
            source + "\n");
  EXPECT_EQ(code, 0);
}

}  // namespace
