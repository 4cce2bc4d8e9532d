#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "io/atomic_file.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;

using AtomicFileTest = testing::TempDirectoryTest;

const std::vector<std::uint8_t> kNewBytes = {'n', 'e', 'w'};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST_F(AtomicFileTest, OnlyARegularFileIsReplaced) {
  struct Case {
    const char* context;
    std::function<void()> make;       // puts something at "out" (and beside it)
    std::function<bool()> untouched;  // what is there afterwards when refused
  };
  fs::create_directory("elsewhere");
  writeText("elsewhere/old.png", "old");
  ASSERT_EQ(mkfifo("elsewhere/pipe", 0600), 0);
  const Case cases[] = {
      {"a FIFO", [] { mkfifo("out", 0600); }, [] { return fs::is_fifo("out"); }},
      {"a directory", [] { fs::create_directory("out"); }, [] { return fs::is_directory("out"); }},
      {"a link to a FIFO", [] { fs::create_symlink("elsewhere/pipe", "out"); },
       [] { return fs::is_symlink("out") && fs::is_fifo("elsewhere/pipe"); }},
      {"a link to nothing", [] { fs::create_symlink("elsewhere/none", "out"); },
       [] { return fs::is_symlink("out") && !fs::exists("elsewhere/none"); }},
      {"a link to a character device", [] { fs::create_symlink("/dev/null", "out"); },
       [] { return fs::is_symlink("out") && fs::is_character_file("/dev/null"); }},
  };
  for (const Case& c : cases) {
    c.make();
    const Result<void> written = writeFileAtomically("out", kNewBytes);
    EXPECT_FALSE(written) << c.context;
    EXPECT_TRUE(c.untouched()) << c.context;
    EXPECT_EQ(directoryNames(), (std::vector<std::string>{"elsewhere", "out"})) << c.context;
    fs::remove("out");
  }
  EXPECT_EQ(contents("elsewhere/old.png"), "old");
}

TEST_F(AtomicFileTest, ALinkToARegularFileIsWrittenThrough) {
  fs::create_directory("elsewhere");
  writeText("elsewhere/old.png", "old");
  fs::create_symlink("elsewhere/old.png", "out.png");
  EXPECT_TRUE(writeFileAtomically("out.png", kNewBytes));
  EXPECT_TRUE(fs::is_symlink("out.png"));
  EXPECT_EQ(contents("elsewhere/old.png"), "new");
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"elsewhere", "out.png"}));
  EXPECT_EQ(std::distance(fs::directory_iterator("elsewhere"), fs::directory_iterator()), 1);

  // A plain file and a new name are written as before.
  writeText("plain.png", "old");
  EXPECT_TRUE(writeFileAtomically("plain.png", kNewBytes));
  EXPECT_EQ(contents("plain.png"), "new");
  EXPECT_TRUE(writeFileAtomically("fresh.png", kNewBytes));
  EXPECT_EQ(contents("fresh.png"), "new");
}

TEST_F(AtomicFileTest, FilesWrittenTogetherAreAllWrittenOrNone) {
  writeText("snap.cwl", "old");
  const std::vector<std::uint8_t> picture = {'p', 'n', 'g'};
  {
    const FileToWrite files[] = {{"snap.cwl", kNewBytes}, {"missing/snap.png", picture}};
    const Result<void> written = writeFilesTogether(files);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.problem().text.starts_with("missing/snap.png: ")) << written.problem().text;
    EXPECT_EQ(contents("snap.cwl"), "old");
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"snap.cwl"});
  }
  const FileToWrite files[] = {{"snap.cwl", kNewBytes}, {"snap.png", picture}};
  EXPECT_TRUE(writeFilesTogether(files));
  EXPECT_EQ(contents("snap.cwl"), "new");
  EXPECT_EQ(contents("snap.png"), "png");
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"snap.cwl", "snap.png"}));
}

// What checkReplaceable says of `path`, asked as a user without root's rights: root may write any
// folder, so as root the question is asked in a child that has become nobody.
std::string replaceableAsAUser(const std::string& path) {
  const auto ask = [&] {
    const Result<void> checked = checkReplaceable(path);
    return checked ? std::string() : checked.problem().text;
  };
  if (::geteuid() != 0) return ask();
  int answer[2];
  if (::pipe(answer) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(answer[0]);
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    const std::string text = ask();
    const bool sent =
        ::write(answer[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(sent ? 0 : 2);
  }
  ::close(answer[1]);
  std::string text;
  char buffer[256];
  for (ssize_t got = 0; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, got);
  ::close(answer[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the child failed";
}

TEST_F(AtomicFileTest, AFolderTheUserMayNotWriteIsRefusedUpFront) {
  fs::create_directory("open");
  fs::create_directory("closed");
  // The asking user must reach the folders from here.
  fs::permissions(".", fs::perms::others_exec, fs::perm_options::add);
  fs::permissions("open", fs::perms::all);
  ASSERT_EQ(::chmod("closed", 0555), 0);
  EXPECT_EQ(replaceableAsAUser("open/out.gif"), "");
  EXPECT_EQ(replaceableAsAUser("closed/out.gif"), "folder closed is not writable");
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"closed", "open"}));
  ASSERT_EQ(::chmod("closed", 0755), 0);
}

}  // namespace
}  // namespace celwheel
