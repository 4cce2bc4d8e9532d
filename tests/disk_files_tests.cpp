/*
 * Checks the disk layer against a real directory: which names count as plain, how a wanted name is
 * matched to a file, how a read is cut or refused, and what a failed write leaves behind. Apart
 * from the name check, the tests run in the fixture's empty directory, so a full listing shows
 * just what the test made. Steps inside a test build on one another, because files written earlier
 * stay in place for the later lookups.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "disk_test_support.h"
#include "files/disk_files.h"
#include "support/full_disk.h"

namespace celwheel {
namespace {

using testing::Bytes;
using testing::bytesOf;
using testing::readBytes;
using testing::writeBytes;

using DiskFilesTest = testing::DiskDirectoryTest;

TEST(DiskFiles, PlainNamesOnly) {
  struct Case {
    const char* name;
    bool plain;
  };
  const Case cases[] = {
      {"walk", true},
      {"my walk", true},
      {"walk.cwl", true},
      {"a..b", true},
      {"", false},
      {".hidden", false},
      {"..", false},
      {"../walk", false},
      {"sub/walk", false},
      {"/etc/x", false},
      {"dos\\walk", false},
      {"\x07"
       "bell",
       false},
      {"tab\tname", false},
      {"del\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isPlainFileName(c.name), c.plain) << '"' << c.name << '"';
}

TEST_F(DiskFilesTest, FindsTheExactNameFirstThenAnyLetterCase) {
  CurrentDirectoryFiles files;
  EXPECT_EQ(files.find("walk.cwl"), std::nullopt);
  writeBytes("WALK.CWL", bytesOf("upper"));
  EXPECT_EQ(files.find("walk.cwl"), "WALK.CWL");
  // Both names now match when case is ignored. 'A' (0x41) sorts before 'a' (0x61), so WALK.CWL
  // still wins. On a file system that ignores case the names would be one file and this step would
  // mean nothing.
  writeBytes("Walk.cwl", bytesOf("mixed"));
  EXPECT_EQ(files.find("walk.cwl"), "WALK.CWL") << "several matches: the first in byte order";
  writeBytes("walk.cwl", bytesOf("exact"));
  EXPECT_EQ(files.find("walk.cwl"), "walk.cwl");
  EXPECT_EQ(files.find("walk.cw"), std::nullopt);
}

TEST_F(DiskFilesTest, AnimationFilesByNameThenByTheirFirstEightCharacters) {
  CurrentDirectoryFiles files;
  writeBytes("ABCDEFGH.CWL", bytesOf("cut"));
  // The wanted name has ten characters. Its first eight, abcdefgh, with the extension added match
  // ABCDEFGH.CWL once case is ignored.
  EXPECT_EQ(findAnimationFile(files, "abcdefghij"), "ABCDEFGH.CWL");
  EXPECT_EQ(findAnimationFile(files, "abcdefgh"), "ABCDEFGH.CWL");
  // Cutting works on the wanted name alone: seven characters must not match a file whose name
  // merely begins with them.
  EXPECT_EQ(findAnimationFile(files, "abcdefg"), std::nullopt);
  writeBytes("abcdefghij.cwl", bytesOf("whole"));
  EXPECT_EQ(findAnimationFile(files, "abcdefghij"), "abcdefghij.cwl");
}

TEST_F(DiskFilesTest, ReadFaults) {
  CurrentDirectoryFiles files;
  const auto read = [&files](const std::string& name, std::size_t limit = 100,
                             PastLimit past = PastLimit::Cut) {
    return files.read(name, limit, past);
  };
  EXPECT_EQ(read("none.cwl").problem().cause, Cause::Missing);
  std::filesystem::create_directory("dir.cwl");
  EXPECT_EQ(read("dir.cwl").problem().cause, Cause::Unreadable);
  // Opening a pipe that has no writer normally blocks, so a reader that opened it like a plain
  // file would hang the test here.
  ASSERT_EQ(mkfifo("pipe.cwl", 0600), 0);
  EXPECT_EQ(read("pipe.cwl").problem().cause, Cause::Unreadable) << "must not wait on a pipe";
  writeBytes("walk.cwl", bytesOf("abcdef"));
  const Result<Bytes> contents = read("walk.cwl");
  ASSERT_TRUE(contents);
  EXPECT_EQ(*contents, bytesOf("abcdef"));
  EXPECT_EQ(read("walk.cwl", 4).value(), bytesOf("abcd"));
  // Six bytes against a limit of six is not past the limit, so Refuse still returns the whole
  // file; with a limit of five it fails.
  EXPECT_EQ(read("walk.cwl", 6, PastLimit::Refuse).value(), bytesOf("abcdef"));
  EXPECT_EQ(read("walk.cwl", 5, PastLimit::Refuse).problem().cause, Cause::TooLarge);
  // Permissions do not hold back the superuser, so this part means something only for others.
  if (geteuid() != 0) {
    std::filesystem::permissions("walk.cwl", std::filesystem::perms::none);
    EXPECT_EQ(read("walk.cwl").problem().cause, Cause::Unreadable);
  }
}

TEST_F(DiskFilesTest, AFullDiskLeavesTheOldFileWholeAndNoTemporaryFile) {
  writeBytes("walk.cwl", bytesOf("old picture"));
  const int status = testing::runOnFullDisk(100, [] {
    CurrentDirectoryFiles files;
    const Bytes big(1000, 0x55);
    const Result<void> written = files.write("walk.cwl", big);
    // The lambda reports through its return value: 0 for a write that failed with DiskFull, 1 for
    // a success or another cause.
    return !written && written.problem().cause == Cause::DiskFull ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << "the write must report a full disk";
  EXPECT_EQ(readBytes("walk.cwl"), bytesOf("old picture"));
  // The listing must hold this one name, which also catches a temporary file under whatever name
  // it was given.
  EXPECT_EQ(directoryNames(), std::vector<std::string>{"walk.cwl"});
}

TEST_F(DiskFilesTest, WritingOverADirectoryIsRefused) {
  std::filesystem::create_directory("walk.cwl");
  CurrentDirectoryFiles files;
  const Result<void> written = files.write("walk.cwl", bytesOf("x"));
  ASSERT_FALSE(written);
  EXPECT_EQ(written.problem().cause, Cause::Unwritable);
  EXPECT_TRUE(std::filesystem::is_directory("walk.cwl"));
  EXPECT_EQ(directoryNames(), std::vector<std::string>{"walk.cwl"});
}

}  // namespace
}  // namespace celwheel
