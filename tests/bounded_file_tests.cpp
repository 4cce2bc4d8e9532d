#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "io/bounded_file.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;

using BoundedFileTest = testing::TempDirectoryTest;

// "read", or the problem's text.
std::string told(const Result<void>& result) {
  return result ? "read" : result.problem().text;
}

std::string streamed(const std::string& path, std::size_t limit, std::string& status) {
  std::string text;
  status = told(streamBoundedFile(path, limit, [&text](std::span<const char> chunk) {
    text.append(chunk.begin(), chunk.end());
    return true;
  }));
  return text;
}

TEST_F(BoundedFileTest, WholeFilesAreReadOnlyWhenRegularAndWithinTheLimit) {
  std::ofstream("six", std::ios::binary) << "abcdef";
  fs::create_directory("dir");
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  // Far larger than the limit but holding no data: the size alone must refuse it.
  std::ofstream("huge").close();
  ASSERT_EQ(truncate("huge", off_t{1} << 40), 0);
  struct Case {
    const char* path;
    std::size_t limit;
    PastLimit past;
    std::optional<Cause> cause;  // nullopt when read
    std::string told;            // the bytes read, or the problem's text
  };
  const Case cases[] = {
      {"six", 6, PastLimit::Refuse, std::nullopt, "abcdef"},
      {"six", 5, PastLimit::Refuse, Cause::TooLarge, "larger than 5 bytes"},
      {"six", 4, PastLimit::Cut, std::nullopt, "abcd"},
      {"huge", 1000, PastLimit::Refuse, Cause::TooLarge, "larger than 1000 bytes"},
      {"huge", 3, PastLimit::Cut, std::nullopt, std::string(3, '\0')},
      {"none", 10, PastLimit::Cut, Cause::Missing, "no such file"},
      {"dir", 10, PastLimit::Cut, Cause::Unreadable, "not a regular file"},
      {"pipe", 10, PastLimit::Cut, Cause::Unreadable, "not a regular file"},
      {"/dev/zero", 10, PastLimit::Cut, Cause::Unreadable, "not a regular file"},
  };
  for (const Case& c : cases) {
    const Result<std::vector<std::uint8_t>> file = readBoundedFile(c.path, c.limit, c.past);
    EXPECT_EQ(file ? std::nullopt : std::optional(file.problem().cause), c.cause)
        << c.path << " " << c.limit;
    EXPECT_EQ(file ? std::string(file->begin(), file->end()) : file.problem().text, c.told)
        << c.path << " " << c.limit;
  }
}

TEST_F(BoundedFileTest, StreamsComeFromFilesAndPipesUpToTheLimit) {
  std::ofstream("six", std::ios::binary) << "abcdef";
  fs::create_directory("dir");
  std::string status;
  EXPECT_EQ(streamed("six", 6, status), "abcdef");
  EXPECT_EQ(status, "read");
  EXPECT_EQ(streamed("six", 5, status), "");
  EXPECT_EQ(status, "larger than 5 bytes") << "a file's size is known before reading";
  streamed("dir", 100, status);
  EXPECT_EQ(status, "not a regular file");
  streamed("/dev/zero", 100, status);
  EXPECT_EQ(status, "not a regular file");

  // A pipe has no size: it is read until it ends or passes the limit.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);  // a reader that stops early ends the writer's write, not the test
  for (const auto& [sent, limit, outcome] :
       {std::tuple{std::string(100000, 'x'), std::size_t{100000}, std::string("read")},
        std::tuple{std::string(100001, 'x'), std::size_t{100000},
                   std::string("larger than 100000 bytes")}}) {
    std::thread writer([text = sent] {
      // Opened only once the reader has it open, so a reader that refused the pipe cannot leave
      // this thread waiting for ever.
      int fd = -1;
      for (int tries = 0; fd < 0 && tries < 1000; ++tries) {
        fd = ::open("pipe", O_WRONLY | O_NONBLOCK);
        if (fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (fd < 0) return;
      ::fcntl(fd, F_SETFL, 0);
      (void)::write(fd, text.data(), text.size());
      ::close(fd);
    });
    const std::string text = streamed("pipe", limit, status);
    writer.join();
    EXPECT_EQ(status, outcome) << sent.size();
    EXPECT_EQ(text.size(), std::min(sent.size(), limit)) << sent.size();
  }
}

}  // namespace
}  // namespace celwheel
