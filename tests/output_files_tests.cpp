// What every output of the program (a save, an import, an export, a snapshot) may replace: links
// planted by another user and read-only files are refused, a replaced file keeps its mode, a failed
// write names the reason the same way everywhere, and a killed writer leaves no file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "disk_test_support.h"
#include "support/program_run.h"

namespace celwheel::testing {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::string kSave = kToDiskCommand + "5 walk 5";

class OutputFilesTest : public DiskDirectoryTest {
 protected:
  void SetUp() override {
    DiskDirectoryTest::SetUp();
    fs::copy_file(fs::path(CELWHEEL_FIXTURES) / "disk/classic.cwl", "in.cwl");
    fs::copy_file(fs::path(CELWHEEL_FIXTURES) / "pictures/tiny.png", "in.png");
    writeBytes("run.keys", bytesOf("<Enter>"));
  }
  static mode_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
  }
  // Runs a save in `folder` through the editor and gives back the box it showed, if any.
  static std::vector<GraphicsMemory> saveIn(const fs::path& folder) {
    const fs::path back = fs::current_path();
    fs::current_path(folder);
    FinishedRun run = runKeys(kSave);
    fs::current_path(back);
    return std::move(run.timedBoxes);
  }
};

// The commands that write, each to `out` (a .cwl for import, the snapshot's OUT.cwl and OUT.png).
struct Writer {
  const char* what;
  std::string arguments;
};
std::vector<Writer> writersTo(const std::string& folder) {
  return {
      {"import", "import --sheet in.png " + folder + "/walk.cwl"},
      {"export", "export in.cwl --gif " + folder + "/anim.gif"},
      {"snapshot", "--keys run.keys --snapshot " + folder + "/shot"},
  };
}

TEST_F(OutputFilesTest, LinksPlantedByAnotherUserAreNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  writeBytes("victim", bytesOf("secret"));
  fs::permissions("victim", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 01777), 0);
  for (const char* name : {"walk.cwl", "anim.gif", "shot.cwl", "shot.png"}) {
    const fs::path link = fs::path("shared") / name;
    fs::create_symlink("../victim", link);
    ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
  }

  const std::vector<GraphicsMemory> boxes = saveIn("shared");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(showsRefusal(boxes[0], kSaveCannotWrite));
  for (const Writer& w : writersTo("shared")) {
    const ProgramResult r = runBinary(w.arguments);
    EXPECT_EQ(r.status, 2) << w.what << ": " << r.output;
    EXPECT_NE(r.output.find(": a link owned by another user, not followed\n"), std::string::npos)
        << w.what << ": " << r.output;
  }
  EXPECT_EQ(readBytes("victim"), bytesOf("secret"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator("shared")) {
    EXPECT_TRUE(entry.is_symlink()) << entry.path();
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names.size(), 4u) << "nothing but the links";

  // The user's own link is followed: the file it leads to is replaced and keeps its mode.
  ASSERT_EQ(::lchown("shared/anim.gif", 0, 0), 0);
  const ProgramResult own = runBinary("export in.cwl --gif shared/anim.gif");
  ASSERT_EQ(own.status, 0) << own.output;
  const Bytes replaced = readBytes("victim");
  EXPECT_EQ(Bytes(replaced.begin(), replaced.begin() + std::min<std::size_t>(6, replaced.size())),
            bytesOf("GIF89a"));
  EXPECT_EQ(modeOf("victim"), 0600u);
  EXPECT_TRUE(fs::is_symlink("shared/anim.gif"));
}

// A team folder (2777, not sticky, so the kernel guards no link in it) where another user has put
// `sub -> ../private`, the victim's own folder.
TEST_F(OutputFilesTest, ALinkInTheFolderPartPlantedByAnotherUserIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  fs::create_directory("private");
  ASSERT_EQ(::chmod("private", 0700), 0);
  writeBytes("private/precious.png", bytesOf("precious"));
  fs::create_directory("shared");
  ASSERT_EQ(::chmod("shared", 02777), 0);
  fs::create_symlink("../private", "shared/sub");
  ASSERT_EQ(::lchown("shared/sub", kNobody, kNobody), 0);
  const Writer writers[] = {
      {"export", "export in.cwl --png shared/sub/precious.png"},
      {"import", "import --frames in.png shared/sub/x.cwl"},
      {"snapshot", "--keys run.keys --snapshot shared/sub/snap"},
      {"journal", "--keys run.keys --journal shared/sub"},
  };
  for (const Writer& w : writers) {
    const ProgramResult r = runBinary(w.arguments);
    EXPECT_NE(r.output.find("shared/sub is a link owned by another user, not followed"),
              std::string::npos)
        << w.what << ": " << r.output;
  }
  EXPECT_EQ(readBytes("private/precious.png"), bytesOf("precious"));
  EXPECT_EQ(std::distance(fs::directory_iterator("private"), fs::directory_iterator()), 1);
}

// Standard output redirected to a file: the picture goes out between the lines the shell writes,
// and the file stays the one the shell opened.
TEST_F(OutputFilesTest, APngToStandardOutputGoesWhereStandardOutputGoes) {
  for (const char* path : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
    const std::string command = std::string("{ echo first; ") + CELWHEEL_BINARY +
                                " export in.cwl --png " + path + "; echo last; } > log.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << path;
    const Bytes log = readBytes("log.txt");
    const Bytes png = bytesOf("\x89PNG");
    ASSERT_GT(log.size(), 20u) << path;
    EXPECT_EQ(Bytes(log.begin(), log.begin() + 6), bytesOf("first\n")) << path;
    EXPECT_EQ(Bytes(log.begin() + 6, log.begin() + 10), png) << path;
    EXPECT_EQ(Bytes(log.end() - 5, log.end()), bytesOf("last\n")) << path;
  }
  const std::string readOnly =
      std::string(CELWHEEL_BINARY) + " export in.cwl --png /dev/stdout 1</dev/null 2>err.txt";
  EXPECT_EQ(WEXITSTATUS(std::system(readOnly.c_str())), 2);
  EXPECT_EQ(readBytes("err.txt"), bytesOf("celwheel export: cannot write /dev/stdout: standard "
                                          "output is not open for writing\n"));
}

TEST_F(OutputFilesTest, ReplacedFilesKeepTheirModeAndReadOnlyOnesAreRefused) {
  std::string picture = std::string("\xFD\x00\xB8\x00\x00\x00\x40", 7);
  picture.resize(16391, 'x');
  writeBytes("walk.cwl", bytesOf(picture));
  ASSERT_EQ(::chmod("walk.cwl", 0600), 0);
  const std::vector<GraphicsMemory> saved = saveIn(".");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_FALSE(showsRefusal(saved[0], kSaveCannotWrite));
  EXPECT_NE(readBytes("walk.cwl"), bytesOf(picture));
  EXPECT_EQ(modeOf("walk.cwl"), 0600u);
  EXPECT_EQ(readBytes("cwl-pics.dat"), bytesOf(" 1 \r\nwalk\r\n"));

  // With no write bit a file is refused, root or not; so is a catalogue import would rewrite.
  fs::create_directory("kept");
  for (const char* name : {"walk.cwl", "anim.gif", "shot.cwl", "shot.png"}) {
    writeBytes(fs::path("kept") / name, bytesOf("old"));
    ASSERT_EQ(::chmod((fs::path("kept") / name).c_str(), 0444), 0);
  }
  const std::vector<GraphicsMemory> boxes = saveIn("kept");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(showsRefusal(boxes[0], kSaveCannotWrite));
  std::vector<Writer> writers = writersTo("kept");
  fs::create_directory("listed");
  writeBytes("listed/cwl-pics.dat", bytesOf(" 1 \r\nrun\r\n"));
  ASSERT_EQ(::chmod("listed/cwl-pics.dat", 0444), 0);
  writers.push_back({"import --name", "import --sheet in.png --name walk listed/walk.cwl"});
  for (const Writer& w : writers) {
    const ProgramResult r = runBinary(w.arguments);
    EXPECT_EQ(r.status, 2) << w.what << ": " << r.output;
    EXPECT_NE(r.output.find(": the file is read-only\n"), std::string::npos)
        << w.what << ": " << r.output;
  }
  for (const char* name : {"walk.cwl", "anim.gif", "shot.cwl", "shot.png"}) {
    EXPECT_EQ(readBytes(fs::path("kept") / name), bytesOf("old")) << name;
  }
  EXPECT_EQ(readBytes("listed/cwl-pics.dat"), bytesOf(" 1 \r\nrun\r\n"));
  EXPECT_FALSE(fs::exists("listed/walk.cwl")) << "refused before the picture is written";
}

// One wording, "cannot write PATH: REASON", and one status: 2 when refused before anything is
// written, 1 when a write was tried and failed.
TEST_F(OutputFilesTest, AFailedWriteSaysWhyInOneWording) {
  const std::string here = fs::current_path().string();
  fs::create_symlink("nowhere", "dangling.cwl");
  struct Case {
    std::string arguments;
    std::string says;
  };
  const Case cases[] = {
      {"export in.cwl --png gone/out.png",
       "celwheel export: cannot write gone/out.png: folder gone does not exist\n"},
      {"import --sheet in.png gone/out.cwl",
       "celwheel import: cannot write gone/out.cwl: folder gone does not exist\n"},
      {"--keys run.keys --snapshot gone/shot", "celwheel: cannot write " + here +
                                                   "/gone/shot.cwl: folder " + here +
                                                   "/gone does not exist\n"},
      {"import --sheet in.png dangling.cwl",
       "celwheel import: cannot write dangling.cwl: a link to nothing\n"},
      {"export in.cwl --png in.png/out.png",
       "celwheel export: cannot write in.png/out.png: in.png is not a folder\n"},
  };
  for (const Case& c : cases) {
    const ProgramResult r = runBinary(c.arguments);
    EXPECT_EQ(r.status, 2) << c.arguments;
    EXPECT_EQ(r.output, c.says) << c.arguments;
  }
  EXPECT_FALSE(fs::exists("gone"));
}

TEST_F(OutputFilesTest, KilledSavesLeaveNoFileBehind) {
  // Saves over and over, each a new picture and a rewritten catalogue.
  std::string keys = "<Enter> ";
  for (int i = 0; i < 200; ++i) keys += runSlot(kDiskSlot) + "5 walk 5 6 ";
  writeBytes("save.keys", bytesOf(keys));
  ASSERT_EQ(runBinary("--keys save.keys").status, 0);
  std::mt19937 random(12345);
  for (int i = 0; i < 40; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      execl(CELWHEEL_BINARY, CELWHEEL_BINARY, "--keys", "save.keys", static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 200));
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
  }
  // A temporary whose writer is gone (a child already reaped) is removed at the next start; one
  // whose writer lives is left alone.
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string abandoned = ".walk.cwl.celwheel-" + std::to_string(gone) + "-abc123";
  const std::string live = ".walk.cwl.celwheel-" + std::to_string(getpid()) + "-abc123";
  writeBytes(abandoned, bytesOf("half"));
  writeBytes(live, bytesOf("half"));
  const ProgramResult start = runBinary("--keys run.keys");
  ASSERT_EQ(start.status, 0) << start.output;

  std::vector<std::string> hidden;
  for (const std::string& name : directoryNames()) {
    if (name.front() == '.') hidden.push_back(name);
  }
  EXPECT_EQ(hidden, std::vector<std::string>{live});
  EXPECT_TRUE(fs::exists("walk.cwl"));
  EXPECT_EQ(fs::file_size("walk.cwl"), 16391u);
  EXPECT_EQ(readBytes("cwl-pics.dat"), bytesOf(" 1 \r\nwalk\r\n"));
}

}  // namespace
}  // namespace celwheel::testing
