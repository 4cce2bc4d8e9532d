// Where the real binary works: a folder or a file named on the command line, its own folder for
// the desktop menu, and the names of the snapshot files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "support/program_run.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;
using testing::runBinary;

// Draws a few pixels and saves them as "walk".
constexpr const char* kSaveWalk = "<Enter> 6 6 3 3 3 - 2 2 + 9 <F1> 4 4 4 5 5 walk 5";

class OpenPathTest : public testing::TempDirectoryTest {
 protected:
  static void write(const fs::path& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
  }
  static std::string read(const fs::path& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
};

// The editor's files go to the folder named, or to the folder of the file named; the key file and
// the snapshot stay named from where it was started.
TEST_F(OpenPathTest, WorksInTheFolderNamedOrTheFolderOfTheFileNamed) {
  write("save.keys", kSaveWalk);
  fs::create_directories("art/old");
  const auto r = runBinary("--keys save.keys --snapshot shot art");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(namesIn("art"), (std::set<std::string>{"cwl-pics.dat", "old", "walk.cwl"}));
  EXPECT_EQ(namesIn("."), (std::set<std::string>{"art", "save.keys", "shot.cwl", "shot.png"}));

  // Open walk from a folder holding no catalogue and save it again as "jump": the picture saved is
  // the one opened, and the catalogue of the file's folder lists it.
  fs::rename("art/walk.cwl", "art/old/walk.cwl");
  write("resave.keys", "<Enter> <F1> 4 4 4 5 5 jump 5");
  const auto again = runBinary("--keys resave.keys art/old/walk.cwl");
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(read("art/old/jump.cwl"), read("art/old/walk.cwl"));
  EXPECT_EQ(read("art/old/cwl-pics.dat"), " 1 \r\njump\r\n");
  EXPECT_EQ(read("art/cwl-pics.dat"), " 1 \r\nwalk\r\n");
}

// One line and status 2 before anything runs: no window, no snapshot, no file anywhere.
TEST_F(OpenPathTest, APathThatIsNoFolderOrFileIsRefused) {
  write("run.keys", "<Enter>");
  struct Case {
    const char* path;
    const char* says;
  };
  const Case cases[] = {
      {"missing", "missing: no such file or folder"},
      {"missing/walk.cwl", "missing/walk.cwl: no such file or folder"},
      {"/dev/null", "/dev/null: neither a folder nor a regular file"},
      {"''", "the PATH is empty"},
  };
  for (const Case& c : cases) {
    const auto r = runBinary(std::string("--keys run.keys --snapshot shot ") + c.path);
    EXPECT_EQ(r.status, 2) << c.path;
    EXPECT_EQ(r.output, std::string("celwheel: ") + c.says + "\n") << c.path;
    EXPECT_EQ(namesIn("."), std::set<std::string>{"run.keys"}) << c.path;
  }
  // Without --keys too: the refusal comes before any window is tried.
  const auto windowed = runBinary("missing");
  EXPECT_EQ(windowed.status, 2);
  EXPECT_EQ(windowed.output, "celwheel: missing: no such file or folder\n");
}

// --own-folder: ~/CELWHEEL, made on first use and used as it is afterwards; a PATH goes first.
TEST_F(OpenPathTest, TheOwnFolderIsMadeOnFirstUse) {
  write("save.keys", kSaveWalk);
  write("jump.keys", "<Enter> <F1> 4 4 4 5 5 jump 5");
  fs::create_directory("home");
  const std::string home = "HOME=" + (fs::current_path() / "home").string() + " ";
  for (const char* keys : {"save.keys", "jump.keys"}) {
    const auto r = runBinary("--version >/dev/null; " + home + CELWHEEL_BINARY +
                             " --own-folder --keys " + keys);
    ASSERT_EQ(r.status, 0) << keys << ": " << r.output;
  }
  EXPECT_EQ(namesIn("home/CELWHEEL"),
            (std::set<std::string>{"cwl-pics.dat", "jump.cwl", "walk.cwl"}));
  EXPECT_EQ(read("home/CELWHEEL/cwl-pics.dat"), " 2 \r\nwalk\r\njump\r\n");

  fs::create_directory("art");
  const auto withPath = runBinary("--version >/dev/null; " + home + CELWHEEL_BINARY +
                                  " --own-folder --keys save.keys art");
  ASSERT_EQ(withPath.status, 0) << withPath.output;
  EXPECT_TRUE(fs::exists("art/walk.cwl"));

  struct Case {
    const char* environment;
    const char* says;
  };
  write("home/file", "");
  fs::create_directory("dangling");
  fs::create_symlink("nowhere", "dangling/CELWHEEL");
  const Case cases[] = {
      {"HOME=$PWD/dangling", "CELWHEEL: it is a link to nowhere, which does not exist"},
      {"env -u HOME", "--own-folder needs HOME to name the home folder"},
      {"HOME=home", "--own-folder needs HOME to name the home folder"},
      {"HOME=$PWD/home/file", "Not a directory"},
  };
  for (const Case& c : cases) {
    const auto r = runBinary(std::string("--version >/dev/null; ") + c.environment + " " +
                             CELWHEEL_BINARY + " --own-folder --keys save.keys");
    EXPECT_EQ(r.status, 1) << c.environment << ": " << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.environment << ": " << r.output;
  }
}

TEST_F(OpenPathTest, SnapshotNamesLoseTheirOwnSuffix) {
  write("run.keys", "<Enter>");
  struct Case {
    const char* out;
    std::set<std::string> files;
  };
  const Case cases[] = {
      {"title.png", {"title.png", "title.cwl"}},
      {"title.cwl", {"title.png", "title.cwl"}},
      {"title", {"title.png", "title.cwl"}},
      {"title.gif", {"title.gif.png", "title.gif.cwl"}},
      {"title.png.png", {"title.png.png", "title.png.cwl"}},
      {".png", {".png.png", ".png.cwl"}},
      {"sub/.cwl", {"sub/.cwl.png", "sub/.cwl.cwl"}},
  };
  fs::create_directory("sub");
  for (const Case& c : cases) {
    const auto r = runBinary(std::string("--keys run.keys --snapshot ") + c.out);
    ASSERT_EQ(r.status, 0) << c.out << ": " << r.output;
    for (const std::string& file : c.files) {
      EXPECT_TRUE(fs::exists(file)) << c.out << " wrote no " << file;
      fs::remove(file);
    }
    EXPECT_EQ(namesIn("."), (std::set<std::string>{"run.keys", "sub"})) << c.out;
    EXPECT_TRUE(fs::is_empty("sub")) << c.out;
  }
}

}  // namespace
}  // namespace celwheel
