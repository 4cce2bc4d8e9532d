/*
 * Checks on real files, links, pipes and descriptors what an atomic write may replace, what it
 * must refuse, and what a refused or killed write leaves behind. The tests use relative paths and
 * compare the folder's whole list of names, so a stray temporary file fails them as surely as
 * wrong contents. Where another user's links or rights matter, root plants the link or a child
 * process gives up root; tests that must plant a link skip that part for other users.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "io/atomic_file.h"
#include "io/open_folder.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;

using AtomicFileTest = testing::TempDirectoryTest;

const std::vector<std::uint8_t> kNewBytes = {'n', 'e', 'w'};

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream lives for this one statement, so the bytes are flushed and the file closed before the
// caller goes on.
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
  // The link cases look at both ends: the link must still be a link, and its target must be as it
  // was, so neither replacing the link nor writing through it passes.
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
    // This also shows that `make` worked: had mkfifo failed, is_fifo would be false here.
    EXPECT_TRUE(c.untouched()) << c.context;
    EXPECT_EQ(directoryNames(), (std::vector<std::string>{"elsewhere", "out"})) << c.context;
    // Removes a link itself and not its target, so the pipe and the device stay for the cases that
    // follow.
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
  // One entry means that no temporary file was left beside the link's target, where the list of
  // the current folder would not show it.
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
    // The file that can be written comes first and the one in a folder that does not exist second,
    // so the failure comes from the second while the first must still hold "old".
    const FileToWrite files[] = {{"snap.cwl", kNewBytes}, {"missing/snap.png", picture}};
    const Result<void> written = writeFilesTogether(files);
    ASSERT_FALSE(written);
    EXPECT_TRUE(written.problem().text.starts_with("missing/snap.png: ")) << written.problem().text;
    EXPECT_EQ(contents("snap.cwl"), "old");
    EXPECT_EQ(directoryNames(), std::vector<std::string>{"snap.cwl"});
  }
  // The first file is the same as before, but its partner's folder exists now, so both are
  // written.
  const FileToWrite files[] = {{"snap.cwl", kNewBytes}, {"snap.png", picture}};
  EXPECT_TRUE(writeFilesTogether(files));
  EXPECT_EQ(contents("snap.cwl"), "new");
  EXPECT_EQ(contents("snap.png"), "png");
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"snap.cwl", "snap.png"}));
}

constexpr uid_t kNobody = 65534;

// A link at `at` as another user would plant it: made here, then given to nobody, which needs root.
void plantLink(const std::string& to, const std::string& at) {
  fs::create_symlink(to, at);
  // lchown changes the link itself, where chown would follow it and give away the target. A failed
  // assertion ends this helper but not the test that called it.
  ASSERT_EQ(::lchown(at.c_str(), kNobody, kNobody), 0) << at;
}

// A team folder: anyone may write it, and it is not sticky, so the kernel guards no link in it.
void makeTeamFolder(const std::string& name) {
  fs::create_directory(name);
  // The mode given at creation is cut by the umask, so the folder gets its open mode from chmod
  // afterwards.
  ASSERT_EQ(::chmod(name.c_str(), 02777), 0);
}

TEST_F(AtomicFileTest, ALinkInTheFolderPartIsFollowedOnlyWhenTheUsersOwn) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  fs::create_directory("private");
  ASSERT_EQ(::chmod("private", 0700), 0);
  writeText("private/precious.png", "precious");
  makeTeamFolder("shared");
  plantLink("../private", "shared/sub");
  // A link's text is read from the folder it lies in: shared/via leads to shared/sub, and that by
  // ../private to private.
  plantLink("sub", "shared/via");  // a chain of links reaching the planted one

  // An existing file, a new name and a name behind two links: the refusal must not depend on
  // whether the file is there.
  for (const char* path : {"shared/sub/precious.png", "shared/sub/new.png", "shared/via/x.png"}) {
    const Result<void> checked = checkReplaceable(path);
    ASSERT_FALSE(checked) << path;
    const Result<void> written = writeFileAtomically(path, kNewBytes);
    ASSERT_FALSE(written) << path;
    // The early check and the write must give the same reason, so a user reads one message
    // whichever of them refuses.
    EXPECT_EQ(written.problem().text, checked.problem().text) << path;
  }
  EXPECT_EQ(checkReplaceable("shared/sub/precious.png").problem().text,
            "shared/sub is a link owned by another user, not followed");
  EXPECT_EQ(contents("private/precious.png"), "precious");
  // Still one entry: neither new.png, x.png nor a temporary file got through the links.
  EXPECT_EQ(std::distance(fs::directory_iterator("private"), fs::directory_iterator()), 1);

  // The user's own link (or root's) is followed, in any part.
  ASSERT_EQ(::lchown("shared/sub", ::geteuid(), ::getegid()), 0);
  // The path below goes through both links, so both must change owner before it can be followed.
  ASSERT_EQ(::lchown("shared/via", ::geteuid(), ::getegid()), 0);
  EXPECT_TRUE(writeFileAtomically("shared/via/precious.png", kNewBytes));
  EXPECT_EQ(contents("private/precious.png"), "new");
}

// An output is checked before a long run and written after it; the write walks the path again.
TEST_F(AtomicFileTest, AFolderSwappedForALinkAfterTheCheckIsRefusedAtTheWrite) {
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  fs::create_directory("private");
  makeTeamFolder("shared");
  fs::create_directory("shared/late");
  // At this moment shared/late is a real folder, so the check passes; the swap comes after it.
  ASSERT_TRUE(checkReplaceable("shared/late/race.cwl"));
  fs::remove("shared/late");
  plantLink("../private", "shared/late");
  const FileToWrite files[] = {{"shared/late/race.cwl", kNewBytes},
                               {"shared/late/race.png", kNewBytes}};
  const Result<void> written = writeFilesTogether(files);
  ASSERT_FALSE(written);
  // writeFilesTogether puts the failing file's path before the reason, which itself names the link
  // that stopped the walk.
  EXPECT_EQ(written.problem().text,
            "shared/late/race.cwl: shared/late is a link owned by another user, not followed");
  EXPECT_TRUE(fs::is_empty("private"));
}

TEST_F(AtomicFileTest, MadeFoldersAreTheUsersAloneAndPlantedLinksStopTheWalk) {
  const Result<OpenFolder> made = OpenFolder::make("state/celwheel");
  ASSERT_TRUE(made) << made.problem().text;
  for (const char* folder : {"state", "state/celwheel"}) {
    // The mask leaves out the set-id and sticky bits. Both levels are tested because the parent is
    // made on the way and must be as closed as the last folder.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
  }
  EXPECT_TRUE(OpenFolder::make("state/celwheel"));  // made already: used as it is
  if (::geteuid() != 0) GTEST_SKIP() << "planting a link as another user needs root";
  fs::create_directory("elsewhere");
  makeTeamFolder("shared");
  plantLink("../elsewhere", "shared/state");
  const Result<OpenFolder> refused = OpenFolder::make("shared/state/celwheel");
  ASSERT_FALSE(refused);
  // The message names the link where the walk stopped, not the whole path asked for.
  EXPECT_EQ(refused.problem().text, "shared/state is a link owned by another user, not followed");
  EXPECT_TRUE(fs::is_empty("elsewhere"));
}

// Without unnamed files (NFS, SMB, FAT) the new file has a name while its bytes go in: a writer
// killed part way (here by the file-size limit) leaves it for another user to read, unless it
// was as closed as the file it replaces from the start.
TEST_F(AtomicFileTest, ANamedNewFileIsNoMoreOpenThanTheOldOneWhileItIsWritten) {
  writeText("secret.cwl", "old");
  ASSERT_EQ(::chmod("secret.cwl", 0600), 0);
  // Well above the 4096 bytes the child may write, so the write is sure to be cut short.
  const std::vector<std::uint8_t> picture(16391, 'x');
  const pid_t child = ::fork();
  if (child == 0) {
    // An ignored signal is inherited through fork, and then the write would merely fail; the
    // default action makes sure the child is killed.
    std::signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    (void)writeFileAtomically("secret.cwl", picture, NewFile::Named);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child that got past the write would reach _exit and end without a signal, which fails here.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "killed part way";
  const std::vector<std::string> names = directoryNames();
  ASSERT_EQ(names.size(), 2u);
  // The leftover is taken to come first, as "." sorts before "s".
  const std::string& temporary = names[0];
  EXPECT_TRUE(temporary.starts_with(".secret.cwl.celwheel-")) << temporary;
  // The write that crosses the limit stores the bytes up to it, and the attempt to go on brings
  // the signal, so exactly 4096 are there.
  EXPECT_EQ(fs::file_size(temporary), 4096u);
  EXPECT_EQ(fs::status(temporary).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // The old file keeps its contents because the new one takes its name only when whole.
  EXPECT_EQ(contents("secret.cwl"), "old");

  // Written whole, it has the old file's mode.
  ASSERT_TRUE(writeFileAtomically("secret.cwl", picture, NewFile::Named));
  EXPECT_EQ(fs::status("secret.cwl").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::file_size("secret.cwl"), picture.size());
}

TEST_F(AtomicFileTest, APathToAnOpenDescriptorIsWrittenThere) {
  writeText("log.txt", "first\n");
  // With O_APPEND the bytes go to the end: "first\n", then "new" from the atomic write, then
  // "last\n" from the test.
  const int fd = ::open("log.txt", O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  const std::string path = "/dev/fd/" + std::to_string(fd);
  EXPECT_TRUE(checkReplaceable(path));
  EXPECT_TRUE(writeFileAtomically(path, kNewBytes));
  // The descriptor must still work after the write. Had log.txt been replaced by a new file, this
  // line would go to the old one and be missing below.
  EXPECT_EQ(::write(fd, "last\n", 5), 5);
  ::close(fd);
  EXPECT_EQ(contents("log.txt"), "first\nnewlast\n") << "the file the descriptor is open on stays";

  // The same file through a descriptor open for reading: its path is writable, but the descriptor
  // is what counts.
  const int reading = ::open("log.txt", O_RDONLY);
  ASSERT_GE(reading, 0);
  const Result<void> refused =
      writeFileAtomically("/proc/self/fd/" + std::to_string(reading), kNewBytes);
  ::close(reading);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.problem().text,
            "descriptor " + std::to_string(reading) + " is not open for writing");
  // A path under /proc that does not stand for a descriptor is refused by the check already.
  const Result<void> proc = checkReplaceable("/proc/self/comm");
  ASSERT_FALSE(proc);
  EXPECT_EQ(proc.problem().text, "a file of /proc, not replaced");
  EXPECT_EQ(contents("log.txt"), "first\nnewlast\n");
}

// What checkReplaceable says of `path`, asked as a user without root's rights: root may write any
// folder, so as root the question is asked in a child that has become nobody.
std::string replaceableAsAUser(const std::string& path) {
  const auto ask = [&] {
    const Result<void> checked = checkReplaceable(path);
    return checked ? std::string() : checked.problem().text;
  };
  // Any other user already lacks root's rights and can ask directly, without a child.
  if (::geteuid() != 0) return ask();
  int answer[2];
  if (::pipe(answer) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(answer[0]);
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    const std::string text = ask();
    // An empty answer, meaning replaceable, writes 0 bytes and still counts as sent.
    const bool sent =
        ::write(answer[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(sent ? 0 : 2);
  }
  ::close(answer[1]);
  std::string text;
  char buffer[256];
  // read gives 0 when the child has ended, because the parent closed its own writing end above;
  // left open, it would keep this loop waiting.
  for (ssize_t got = 0; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, got);
  ::close(answer[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Without the status, a child that failed before writing would give an empty text and pass for
  // "replaceable".
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? text : "the child failed";
}

TEST_F(AtomicFileTest, AFolderTheUserMayNotWriteIsRefusedUpFront) {
  fs::create_directory("open");
  fs::create_directory("closed");
  // The asking user must reach the folders from here.
  fs::permissions(".", fs::perms::others_exec, fs::perm_options::add);
  fs::permissions("open", fs::perms::all);
  // Mode 0555 lets the folder be listed and entered but not written, so the missing write right is
  // what is refused.
  ASSERT_EQ(::chmod("closed", 0555), 0);
  EXPECT_EQ(replaceableAsAUser("open/out.gif"), "");
  EXPECT_EQ(replaceableAsAUser("closed/out.gif"), "folder closed is not writable");
  // The check leaves nothing behind beside the two folders.
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"closed", "open"}));
  ASSERT_EQ(::chmod("closed", 0755), 0);
}

}  // namespace
}  // namespace celwheel
