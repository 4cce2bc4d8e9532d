// celwheel export on the command line: bad input refused, empty panels named, the man page.
#include <gtest/gtest.h>

#include "export_test_support.h"

namespace celwheel {
namespace {

using namespace export_tests;

// Runs the real program once for each bad command line and checks three things: the exit status, a
// single line of error text, and a directory that is just as it was before.
TEST_F(ExportTest, BadInputGetsOneLineStatusTwoAndNoFile) {
  std::vector<std::uint8_t> shortFile = encodeScreenImage(memory_.bytes());
  // The header is whole and correct but only 100 bytes of the picture follow it, so the fault
  // shows up only when the length is checked.
  shortFile.resize(kScreenImageHeaderBytes + 100);
  writeBytes("short.cwl", shortFile);
  writeBytes("tiny.cwl", {0xFD, 0x00, 0xB8});
  // A directory under the output's name: the export must neither replace it nor put anything
  // inside.
  fs::create_directory(dir_ / "taken.gif");
  // Pipes on either side: reading must not wait for a writer, and writing must leave them pipes.
  ASSERT_EQ(mkfifo(path("in.fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo(path("out.fifo").c_str(), 0600), 0);
  // The link's target is relative, so it is found from the link's own directory. Writing through
  // it would reach the pipe, and renaming over it would destroy the link.
  fs::create_symlink("out.fifo", dir_ / "link.png");

  struct Case {
    const char* args;
  };
  // A row usually has one thing wrong, so that its refusal can be put down to that. Some sit just
  // past a limit, such as panel 15 where the panels end at 14. Reading /dev/zero to its end would
  // never finish, so that row also needs a bounded read. In the reel rows a good file comes before
  // a bad one, to catch an export that starts writing too early.
  const Case cases[] = {
      {"missing.cwl --gif out.gif"},
      {"short.cwl --gif out.gif"},
      {"tiny.cwl --png out.png"},
      {". --png out.png"},
      {"anim.cwl --gif out.gif --panels 0-3"},
      {"anim.cwl --gif out.gif --panels 3-15"},
      {"anim.cwl --gif out.gif --panels 9-4"},
      {"anim.cwl --sheet out.png --panels 2-x"},
      {"anim.cwl --gif out.gif --frame-ms 19"},
      {"anim.cwl --gif out.gif --frame-ms 655351"},
      {"anim.cwl --gif out.gif --loop -1"},
      {"anim.cwl --gif out.gif --scale 0"},
      {"anim.cwl --gif out.gif --scale 9"},
      {"anim.cwl --png out.png --palette 2"},
      {"anim.cwl --png out.png --background 16"},
      {"anim.cwl --png out.png --colour 3"},
      {"anim.cwl --png out.png --panels 1-2"},
      {"anim.cwl --png out.png --loop 2"},
      {"anim.cwl --png out.png --fit 0"},
      {"anim.cwl --png out.png --fit 4097"},
      {"anim.cwl --gif out.gif --fit 128"},
      {"anim.cwl --gif out.gif --png out.png"},
      {"anim.cwl"},
      {"--gif out.gif"},
      {"anim.cwl --gif no-such-dir/out.gif"},
      {"anim.cwl --gif taken.gif"},
      {"in.fifo --png out.png"},
      {"/dev/zero --png out.png"},
      {"anim.cwl --png out.fifo"},
      {"anim.cwl --gif out.fifo"},
      {"anim.cwl --png link.png"},
      // Times, transparency and the new outputs.
      {"anim.cwl --gif out.gif --frame-ms 100,0"},
      {"anim.cwl --gif out.gif --frame-ms 100,fast"},
      {"anim.cwl --gif out.gif --frame-ms 100,,100"},
      {"anim.cwl --gif out.gif --panels 1-2 --frame-ms 100,100,100"},
      {"anim.cwl --gif out.gif --hold-last 10"},
      {"anim.cwl --sheet out.png --frame-ms 100"},
      {"anim.cwl --png out.png --transparent --fit 100"},
      {"anim.cwl --webp out.gif"},
      {"anim.cwl --apng out.webp"},
      {"anim.cwl --webp out.webp --loop 65536"},
      {"anim.cwl --webp out.webp --fit 100"},
      // Sheets and their layout.
      {"anim.cwl --sheet out.png --columns 0"},
      {"anim.cwl --png out.png --columns 2"},
      {"anim.cwl --gif out.gif --padding 2"},
      {"anim.cwl --sheet out.png --json out.png"},
      {"anim.cwl --gif out.gif --json out.json"},
      {"anim.cwl --sheet out.png --json out.json --fit 100"},
      {"anim.cwl anim.cwl anim.cwl anim.cwl anim.cwl anim.cwl --sheet out.png --scale 8"},
      // Reels: every file is checked before anything is written.
      {"anim.cwl missing.cwl --gif out.gif"},
      {"anim.cwl short.cwl --webp out.webp"},
      {"anim.cwl:1-3 tiny.cwl:2 --sheet out.png --json out.json"},
      {"anim.cwl:3-15 --gif out.gif"},
      {"anim.cwl:4-2 --apng out.png"},
      {"anim.cwl anim.cwl --png out.png"},
      {"anim.cwl:2 --thumbnail out.png"},
  };
  // The error text goes beside the test directory, not into it, or it would appear in the listing
  // checked after each run.
  const fs::path errorFile = dir_.string() + ".err";
  for (const Case& c : cases) {
    const RunResult run = runBinary(dir_, c.args, errorFile);
    EXPECT_EQ(run.status, 2) << c.args;
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the text begins with the prefix.
    EXPECT_EQ(run.errorText.rfind("celwheel export: ", 0), 0u) << c.args << ": " << run.errorText;
    EXPECT_EQ(std::count(run.errorText.begin(), run.errorText.end(), '\n'), 1) << c.args;
    // Nothing written: no output and no temporary file left behind.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, and the expected list is in byte order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"anim.cwl", "in.fifo", "link.png", "out.fifo",
                                               "short.cwl", "taken.gif", "tiny.cwl"}))
        << c.args;
    // The listing shows names alone. These three checks cover what it would miss: a file left
    // inside the directory, and a pipe or link replaced by a plain file of the same name.
    EXPECT_TRUE(fs::is_empty(dir_ / "taken.gif")) << c.args;
    EXPECT_TRUE(fs::is_fifo(dir_ / "out.fifo")) << c.args;
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.png")) << c.args;
  }
  fs::remove(errorFile);

  // The same program writes the file when the input is good.
  const RunResult good = runBinary(dir_, "anim.cwl --gif out.gif --panels 1-3", errorFile);
  fs::remove(errorFile);
  // Without one success, a program that refused everything would pass the whole table.
  EXPECT_EQ(good.status, 0) << good.errorText;
  EXPECT_TRUE(fs::exists(dir_ / "out.gif"));
}

TEST_F(ExportTest, WithoutPanelsTheDrawnOnesGoAndEmptyOnesAreNamed) {
  // Panels 3, 4 and 6 drawn; the rest (and 5 between them) empty.
  GraphicsMemory part = memory_;
  GraphicsMemory empty = memory_;
  for (int panel = 1; panel <= kPanelCount; ++panel) {
    const Rect inside = panelInside(tables_, panel);
    for (int y = inside.y1; y <= inside.y2; ++y) {
      for (int x = inside.x1; x <= inside.x2; ++x) {
        // Both pictures start as copies of the full one and lose just the insides of panels, so
        // their frames stay as in a real file.
        if (panel != 3 && panel != 4 && panel != 6) part.setPixel(x, y, 0);
        empty.setPixel(x, y, 0);
      }
    }
  }
  writeBytes("part.cwl", encodeScreenImage(part.bytes()));
  writeBytes("empty.cwl", encodeScreenImage(empty.bytes()));
  const fs::path errorFile = dir_.string() + ".err";
  struct Case {
    const char* args;
    int frames;  // -1: refused
    const char* warning;
  };
  // Without --panels the range runs from the first drawn panel to the last: 3 to 6 gives four
  // frames, with the empty 5 kept and named in a warning. In the reel row 3-4 adds two frames to
  // those four, making six. An empty panel asked for by number is exported with a warning, but an
  // empty file with no range is refused, even when a drawn file stands beside it.
  const Case cases[] = {
      {"part.cwl --gif out.gif", 4, "celwheel export: warning: panel 5 of part.cwl is empty\n"},
      {"part.cwl --gif out.gif --panels 1-4", 4,
       "celwheel export: warning: panels 1, 2 of part.cwl are empty\n"},
      {"part.cwl --gif out.gif --panels 3-4", 2, ""},
      {"empty.cwl --gif out.gif --panels 2", 1,
       "celwheel export: warning: panel 2 of empty.cwl is empty\n"},
      {"part.cwl:3-4 part.cwl --gif out.gif", 6,
       "celwheel export: warning: panel 5 of part.cwl is empty\n"},
      {"part.cwl empty.cwl --gif out.gif", -1, ""},
      {"empty.cwl --gif out.gif", -1, ""},
      {"empty.cwl --sheet out.png", -1, ""},
  };
  for (const Case& c : cases) {
    // An output left by the row before would make a refused row look as if it had written, or a
    // good row pass on an old file.
    fs::remove(dir_ / "out.gif");
    const RunResult run = runBinary(dir_, c.args, errorFile);
    if (c.frames < 0) {
      EXPECT_EQ(run.status, 2) << c.args;
      // The refusal has to say what is empty and also mention --panels, the way to export such a
      // file all the same.
      EXPECT_NE(run.errorText.find("is empty"), std::string::npos) << c.args << run.errorText;
      EXPECT_NE(run.errorText.find("--panels"), std::string::npos) << c.args << run.errorText;
      EXPECT_FALSE(fs::exists(dir_ / "out.gif") || fs::exists(dir_ / "out.png")) << c.args;
      continue;
    }
    EXPECT_EQ(run.status, 0) << c.args << run.errorText;
    // The whole error text is compared, so a row with no warning also proves that the program
    // printed nothing there.
    EXPECT_EQ(run.errorText, c.warning) << c.args;
    const Gif gif = readGif(path("out.gif"));
    ASSERT_NE(gif, nullptr) << c.args;
    EXPECT_EQ(gif->ImageCount, c.frames) << c.args;
  }
  fs::remove(errorFile);
  // The sheet without --panels holds the same drawn range, side by side.
  ASSERT_EQ(runBinary(dir_, "part.cwl --sheet part.png", errorFile).status, 0);
  fs::remove(errorFile);
  // Panels 3 to 6 in one row at 59 pixels each, with no padding by default, make 236.
  EXPECT_EQ(readIndexedPng(path("part.png")).width, 4 * 59);
}

// The options are collected from the programs' own help texts, so a new option that is missing
// from the man page fails here without any change to this test.
TEST(ManPage, DescribesEveryOptionOfTheProgramTheExportAndTheImport) {
  const fs::path page = CELWHEEL_MAN_PAGE;
  std::ifstream in(page);
  ASSERT_TRUE(in) << page;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // roff writes a minus as "\-".
  const std::string text = std::regex_replace(buffer.str(), std::regex(R"(\\-)"), "-");

  std::set<std::string> options;
  const std::regex option(R"(--[a-z][a-z-]*)");
  for (const char* command : {"", " export", " import"}) {
    const std::string help =
        commandOutput("'" CELWHEEL_BINARY "'" + std::string(command) + " --help");
    for (std::sregex_iterator it(help.begin(), help.end(), option), end; it != end; ++it) {
      // A set, so options shared by several commands count once in the total below.
      options.insert(it->str());
    }
  }
  // The editor's five, the export's ten and the import's six more (--palette, --background,
  // --sheet and --gif are shared).
  EXPECT_GE(options.size(), 21u);
  for (const std::string& name : options) {
    EXPECT_NE(text.find(name), std::string::npos) << name << " is missing from the man page";
  }
}

}  // namespace
}  // namespace celwheel
