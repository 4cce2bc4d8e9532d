#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "io/bounded_file.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;

using BoundedFileTest = testing::TempDirectoryTest;

std::string streamed(const std::string& path, std::size_t limit, ReadStatus& status) {
  std::string text;
  status = streamBoundedFile(path, limit, [&text](std::span<const char> chunk) {
    text.append(chunk.begin(), chunk.end());
    return true;
  });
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
    ReadOutcome outcome;
    std::string bytes;
  };
  const Case cases[] = {
      {"six", 6, PastLimit::Refuse, ReadOutcome::Read, "abcdef"},
      {"six", 5, PastLimit::Refuse, ReadOutcome::TooLarge, ""},
      {"six", 4, PastLimit::Cut, ReadOutcome::Read, "abcd"},
      {"huge", 1000, PastLimit::Refuse, ReadOutcome::TooLarge, ""},
      {"huge", 3, PastLimit::Cut, ReadOutcome::Read, std::string(3, '\0')},
      {"none", 10, PastLimit::Cut, ReadOutcome::Missing, ""},
      {"dir", 10, PastLimit::Cut, ReadOutcome::NotRegular, ""},
      {"pipe", 10, PastLimit::Cut, ReadOutcome::NotRegular, ""},
      {"/dev/zero", 10, PastLimit::Cut, ReadOutcome::NotRegular, ""},
  };
  for (const Case& c : cases) {
    const BoundedFile file = readBoundedFile(c.path, c.limit, c.past);
    EXPECT_EQ(file.status.outcome, c.outcome) << c.path << " " << c.limit;
    EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.end()), c.bytes)
        << c.path << " " << c.limit;
  }
}

TEST_F(BoundedFileTest, StreamsComeFromFilesAndPipesUpToTheLimit) {
  std::ofstream("six", std::ios::binary) << "abcdef";
  fs::create_directory("dir");
  ReadStatus status;
  EXPECT_EQ(streamed("six", 6, status), "abcdef");
  EXPECT_EQ(status.outcome, ReadOutcome::Read);
  EXPECT_EQ(streamed("six", 5, status), "");
  EXPECT_EQ(status.outcome, ReadOutcome::TooLarge) << "a file's size is known before reading";
  streamed("dir", 100, status);
  EXPECT_EQ(status.outcome, ReadOutcome::NotRegular);
  streamed("/dev/zero", 100, status);
  EXPECT_EQ(status.outcome, ReadOutcome::NotRegular);

  // A pipe has no size: it is read until it ends or passes the limit.
  ASSERT_EQ(mkfifo("pipe", 0600), 0);
  std::signal(SIGPIPE, SIG_IGN);  // a reader that stops early ends the writer's write, not the test
  for (const auto& [sent, limit, outcome] :
       {std::tuple{std::string(100000, 'x'), std::size_t{100000}, ReadOutcome::Read},
        std::tuple{std::string(100001, 'x'), std::size_t{100000}, ReadOutcome::TooLarge}}) {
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
    EXPECT_EQ(status.outcome, outcome) << sent.size();
    EXPECT_EQ(text.size(), std::min(sent.size(), limit)) << sent.size();
  }
}

}  // namespace
}  // namespace celwheel
