// The screenshot's name, which the window and the page share, and the window's screenshot never
// replacing a file.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "hosts/window/window_screenshot.h"
#include "io/screenshot_name.h"
#include "machine/display.h"
#include "support/temp_directory.h"

namespace celwheel {
namespace {

// std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11. The
// fields not set here, such as the weekday, stay zero.
std::tm moment(int year, int month, int day, int hour, int minute, int second) {
  std::tm at{};
  at.tm_year = year - 1900;
  at.tm_mon = month - 1;
  at.tm_mday = day;
  at.tm_hour = hour;
  at.tm_min = minute;
  at.tm_sec = second;
  return at;
}

// Attempt 0 adds no suffix, and single digits are padded: 2 January, 3:04:05 gives 0102-030405.
TEST(ScreenshotName, IsTheLocalTimeToTheSecondWithTheAttemptAfterTheFirst) {
  const struct {
    std::tm at;
    int attempt;
    const char* name;
  } cases[] = {
      {moment(2026, 12, 22, 15, 30, 12), 0, "celwheel-20261222-153012.png"},
      {moment(2026, 12, 22, 15, 30, 12), 1, "celwheel-20261222-153012-1.png"},
      {moment(2027, 1, 2, 3, 4, 5), 0, "celwheel-20270102-030405.png"},
      {moment(1999, 12, 31, 23, 59, 59), 999, "celwheel-19991231-235959-999.png"},
  };
  for (const auto& c : cases) EXPECT_EQ(screenshotFileName(c.at, c.attempt), c.name);
}

TEST(WindowScreenshot, TakesTheNextNameAndLeavesAFileOfTheFirstAsItWas) {
  const testing::TemporaryDirectory directory;
  const std::tm at = moment(2026, 12, 22, 15, 30, 12);
  const std::filesystem::path taken = directory.path() / screenshotFileName(at, 0);
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // the screenshot is saved.
  std::ofstream(taken) << "kept";
  Display display;
  display.setGraphicsMode();

  const Result<std::string> saved = saveScreenshot(display, directory.path(), at);

  ASSERT_TRUE(saved) << saved.problem().text;
  // Attempt 0 is taken, so the result must be the name of attempt 1, without the directory.
  EXPECT_EQ(*saved, screenshotFileName(at, 1));
  EXPECT_TRUE(std::filesystem::is_regular_file(directory.path() / *saved));
  std::ifstream kept(taken);
  // Reading the text back shows that the first file was neither replaced nor emptied.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
}

}  // namespace
}  // namespace celwheel
