// celwheel import on the command line: bad input refused, --replace and --name, the help.
#include <gtest/gtest.h>

#include "import_test_support.h"

namespace celwheel {
namespace {

using namespace import_tests;

// ---- bad input ----

TEST_F(ImportTest, BadInputGetsOneLineStatusTwoAndNothingWritten) {
  // The test's inputs come first, each spoiled in one way. ok.png fits a 59 x 59 panel exactly;
  // big.png is one column too wide; strip.png is 118 x 50, so square cells as high as the sheet
  // leave 18 columns over.
  writeArgbPng("ok.png", 59, 59, cornerFrame(59, 59, 0xFF000000));
  writeArgbPng("big.png", 60, 59, cornerFrame(60, 59, 0xFF000000));
  writeArgbPng("strip.png", 118, 50, cornerFrame(118, 50, 0xFF000000));
  const std::string png = readText("ok.png");
  // Half of a good PNG starts like a real picture, so the refusal has to come from the data ending
  // early, not from an unknown file type.
  writeText("cut.png", png.substr(0, png.size() / 2));
  writeText("text.png", "not a picture\n");
  writeGif("ok.gif", 10, 10, {0x000000, 0xAAAAAA},
           {GifFrame{0, 0, 10, 10, std::vector<std::uint8_t>(100, 1)}});
  const std::string gif = readText("ok.gif");
  writeText("cut.gif", gif.substr(0, gif.size() - 8));
  // One-pixel GIFs made by hand, which no encoder would write: without any colour table, and with
  // a pixel of index 3 in a table of two.
  const std::string oneImage = std::string("\x2C\0\0\0\0\x01\0\x01\0\0\x02", 11);
  // The explicit lengths matter: the bytes hold zeros, and a string built from the bare literal
  // would end at the first one. The 13 bytes are the six of the signature and the seven of the
  // screen descriptor.
  writeText("nocolour.gif", std::string("GIF89a\x01\0\x01\0\0\0\0", 13) + oneImage +
                                std::string("\x02\x44\x01\0\x3B", 5));
  writeText("outside.gif", std::string("GIF89a\x01\0\x01\0\x80\0\0", 13) +
                               std::string("\0\0\0\xFF\xFF\xFF", 6) + oneImage +
                               std::string("\x02\x5C\x01\0\x3B", 5));
  // Layouts for ok.png (59 x 59).
  const auto layout = [](const std::string& frames) { return R"({"frames": )" + frames + "}"; };
  const std::string oneFrame = R"({"frame": {"x": 0, "y": 0, "w": 59, "h": 59}})";
  writeText("ok.json", layout("[" + oneFrame + "]"));
  // x 1 plus width 59 ends at column 60, one past the picture's 59. This layout keys its frames by
  // name, where the others use an array.
  writeText("outside.json", layout(R"({"a": {"frame": {"x": 1, "y": 0, "w": 59, "h": 59}}})"));
  writeText("negative.json", layout(R"([{"frame": {"x": -1, "y": 0, "w": 1, "h": 1}}])"));
  writeText("empty-frame.json", layout(R"([{"frame": {"x": 0, "y": 0, "w": 0, "h": 59}}])"));
  // The numbers would fit, but x is a string, and a string is not taken for a number.
  writeText("words.json", layout(R"([{"frame": {"x": "0", "y": 0, "w": 59, "h": 59}}])"));
  writeText("rotated.json",
            layout(R"([{"frame": {"x": 0, "y": 0, "w": 59, "h": 59}, "rotated": true}])"));
  // It claims to be trimmed but gives neither spriteSourceSize nor sourceSize, so there is no
  // telling where the frame lay in its source.
  writeText("trimmed.json",
            layout(R"([{"frame": {"x": 0, "y": 0, "w": 59, "h": 59}, "trimmed": true}])"));
  // The frame itself fits ok.png; only the sheet size in meta, 118 x 59 against 59 x 59, shows
  // that the JSON belongs to another picture.
  writeText("other-size.json",
            R"({"frames": [)" + oneFrame + R"(], "meta": {"size": {"w": 118, "h": 59}}})");
  writeText("no-frames.json", R"({"meta": {}})");
  writeText("none.json", layout("[]"));
  writeText("broken.json", layout("[" + oneFrame));
  // A valid one-pixel frame with its comma, 36 bytes, so the two long layouts below can be refused
  // only for how many frames they list.
  const std::string small = R"({"frame":{"x":0,"y":0,"w":1,"h":1}},)";
  std::string many;
  // The loop includes 10000 and so lists 10001 frames.
  for (int i = 0; i <= 10000; ++i) many += small;
  // Drops the comma after the last frame; left in, it would make the JSON malformed and the case
  // would no longer test the count.
  many.pop_back();
  writeText("many.json", layout("[" + many + "]"));
  std::string million;
  // Reserves about 36 MB at once, so the million appends do not keep moving the string.
  million.reserve(small.size() * 1000000);
  for (int i = 0; i < 1000000; ++i) million += small;
  million.pop_back();
  writeText("million.json", layout("[" + million + "]"));
  million.clear();
  fs::create_directory("dir.cwl");
  // Nobody writes to these pipes, so a plain blocking open for reading would hang. The cases that
  // name them also check that the import comes back at all.
  ASSERT_EQ(mkfifo("pipe.cwl", 0600), 0);
  ASSERT_EQ(mkfifo("pipe.png", 0600), 0);
  writeText("cwl-pics.dat", " 3 \r\nwalk\r\n");  // promises more names than it holds
  // Every file's name and bytes: a refusal changes none of them.
  auto contents = [] {
    // Directories and pipes are recorded by name with empty contents; reading a pipe here would
    // block the test itself.
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : directoryNames()) {
      files.emplace_back(name, fs::is_regular_file(name) ? readText(name) : "");
    }
    return files;
  };
  // Taken once, after the last input is written and before the first run. A file added to the
  // inputs later must be written above this line, or each case would report a change.
  const auto before = contents();

  std::string fourteen;
  for (int i = 0; i < kPanelCount; ++i) fourteen += "ok.png ";
  // Frames past the fourteenth are left out with a note when they are good pictures, but a missing
  // file or a directory in fifteenth place still refuses the whole import.
  const std::string pastThePanels[] = {"--frames " + fourteen + "missing.png out.cwl",
                                       "--frames " + fourteen + "ok.png . out.cwl"};
  // No case may write anything, so they can share one folder and one snapshot. Several turn on a
  // single step: --at 1,0 pushes a frame that already fills its panel one column out, and --crop
  // 60,0 starts just past big.png's last column, 59.
  const std::string cases[] = {
      pastThePanels[0],
      pastThePanels[1],
      "--sheet missing.png out.cwl",
      "--sheet text.png out.cwl",
      "--sheet cut.png out.cwl",
      "--sheet pipe.png out.cwl",
      "--sheet . out.cwl",
      "--sheet ok.png --cell 60x59 out.cwl",
      "--sheet strip.png out.cwl",
      "--sheet strip.png --cell 0x50 out.cwl",
      "--sheet strip.png --cell 59 out.cwl",
      "--sheet big.png out.cwl",
      "--sheet big.png --cell 60x59 --crop 60,0 out.cwl",
      "--sheet big.png --fit --crop 0,0 out.cwl",
      "--sheet ok.png --at 1,0 out.cwl",
      "--sheet ok.png --at 59,0 out.cwl",
      "--sheet ok.png --at 1 out.cwl",
      "--sheet ok.png --exact out.cwl --background 1",
      "--sheet ok.png --palette 2 out.cwl",
      "--sheet ok.png --background 16 out.cwl",
      "--gif cut.gif out.cwl",
      "--gif nocolour.gif out.cwl",
      "--gif outside.gif out.cwl",
      "--gif ok.png out.cwl",
      "--frames ok.png big.png out.cwl",
      "--frames ok.png missing.png out.cwl",
      "--frames out.cwl",
      "--frames ok.png big.png",  // OUT.cwl forgotten: big.png must not be overwritten
      "--sheet ok.png out.png",
      "--sheet ok.png .cwl",
      "--sheet ok.png --gif ok.gif out.cwl",
      "--sheet ok.png ok.png out.cwl",
      "--gif ok.gif --cell 10x10 out.cwl",
      "out.cwl",
      "--sheet ok.png",
      "--sheet ok.png dir.cwl",
      "--sheet ok.png pipe.cwl",
      "--sheet ok.png no-such-dir/out.cwl",
      "--sheet ok.png --name walk out.cwl",
      "--sheet ok.png --name Walk Walk.cwl",
      "--sheet ok.png --name walking12 walking12.cwl",
      "--sheet ok.png --name walk walk.cwl",  // the catalogue is damaged
      "--sheet ok.png --json missing.json out.cwl",
      "--sheet ok.png --json outside.json out.cwl",
      "--sheet ok.png --json negative.json out.cwl",
      "--sheet ok.png --json empty-frame.json out.cwl",
      "--sheet ok.png --json words.json out.cwl",
      "--sheet ok.png --json rotated.json out.cwl",
      "--sheet ok.png --json trimmed.json out.cwl",
      "--sheet ok.png --json other-size.json out.cwl",
      "--sheet ok.png --json no-frames.json out.cwl",
      "--sheet ok.png --json none.json out.cwl",
      "--sheet ok.png --json broken.json out.cwl",
      "--sheet ok.png --json many.json out.cwl",
      "--sheet ok.png --json million.json out.cwl",
      "--sheet ok.png --json ok.png out.cwl",
      "--sheet ok.png --json ok.json --cell 59x59 out.cwl",
      "--gif ok.gif --json ok.json out.cwl",
  };
  for (const std::string& args : cases) {
    const RunResult run = runCelwheel("import " + args);
    EXPECT_EQ(run.status, 2) << args;
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the message begins with the prefix.
    EXPECT_EQ(run.err.rfind("celwheel import: ", 0), 0u) << args << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
    EXPECT_EQ(run.out, "") << args;
    // EXPECT_TRUE rather than EXPECT_EQ, which on a failure would print the files' bytes, the
    // million frames among them.
    EXPECT_TRUE(contents() == before) << args;
  }
  // The snapshot holds only this directory's name, so a file left inside it would not show there.
  EXPECT_TRUE(fs::is_empty("dir.cwl"));
  EXPECT_EQ(readText("cwl-pics.dat"), " 3 \r\nwalk\r\n");

  // The same program writes the file when the input is good.
  const RunResult good = runCelwheel("import --sheet ok.png out.cwl");
  EXPECT_EQ(good.status, 0) << good.err;
  EXPECT_TRUE(readScreen("out.cwl"));
  const RunResult laidOut = runCelwheel("import --sheet ok.png --json ok.json laid.cwl");
  EXPECT_EQ(laidOut.status, 0) << laidOut.err;
  EXPECT_TRUE(readScreen("laid.cwl"));
}

// An existing animation is replaced only with --replace: without it the import is refused, says
// how to go on, and leaves the file and the catalogue as they were.
TEST_F(ImportTest, AnExistingAnimationIsReplacedOnlyWhenAsked) {
  writeArgbPng("ok.png", 59, 59, cornerFrame(59, 59, 0xFF000000));
  // These four bytes stand for the user's work: finding them again after the refusal shows that
  // the file was not even emptied.
  writeText("walk.cwl", "mine");
  RunResult run = runCelwheel("import --sheet ok.png --name walk walk.cwl");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "celwheel import: walk.cwl exists; add --replace to replace it\n");
  EXPECT_EQ(readText("walk.cwl"), "mine");
  EXPECT_FALSE(fs::exists("cwl-pics.dat"));
  run = runCelwheel("import --sheet ok.png --name walk --replace walk.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(readScreen("walk.cwl"));
  EXPECT_EQ(readText("cwl-pics.dat"), " 1 \r\nwalk\r\n");
}

// ---- --name lists the animation as a save does ----

TEST_F(ImportTest, NameIsListedInTheCatalogueOfTheOutputsFolder) {
  writeArgbPng("ok.png", 59, 59, cornerFrame(59, 59, 0xFF000000));
  fs::create_directory("anims");

  // No catalogue yet: the import creates it, as the first save does.
  RunResult run = runCelwheel("import --sheet ok.png --name walk anims/walk.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readText("anims/cwl-pics.dat"), " 1 \r\nwalk\r\n");
  EXPECT_TRUE(readScreen("anims/walk.cwl"));
  EXPECT_FALSE(fs::exists("cwl-pics.dat")) << "the catalogue of OUT's folder, not ours";

  // A second name is appended; an existing one is not listed twice.
  run = runCelwheel("import --sheet ok.png --name jump anims/jump.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  run = runCelwheel("import --sheet ok.png --name walk --replace anims/walk.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  // walk keeps its first place although it was imported again after jump, and the count stays at
  // 2.
  EXPECT_EQ(readText("anims/cwl-pics.dat"), " 2 \r\nwalk\r\njump\r\n");

  // A catalogue found under another case keeps its name, as saving keeps it.
  writeText("CWL-PICS.DAT", " 1 \r\nrun\r\n");
  run = runCelwheel("import --sheet ok.png --name hop hop.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readText("CWL-PICS.DAT"), " 2 \r\nrun\r\nhop\r\n");
  // Where file names are case-sensitive, a second catalogue in lower case would split the list in
  // two.
  EXPECT_FALSE(fs::exists("cwl-pics.dat"));
}

// Imports into one folder at the same moment each add their name to the catalogue in turn.
TEST_F(ImportTest, ImportsAtTheSameMomentListEveryName) {
  writeArgbPng("ok.png", 59, 59, cornerFrame(59, 59, 0xFF000000));
  fs::create_directory("anims");
  std::string command;
  std::vector<std::string> names;
  for (char letter = 'a'; letter < 'a' + 20; ++letter) {
    names.push_back(std::string("cat") + letter);
    // The trailing & puts each import in the background, so the shell starts all twenty, cata to
    // catt, without waiting for one to finish.
    command += std::string(CELWHEEL_BINARY) + " import --sheet ok.png --name " + names.back() +
               " anims/" + names.back() + ".cwl >/dev/null & ";
  }
  // A bare wait returns 0 whatever the imports returned, so this only shows that the shell ran; a
  // failed import shows up as a name missing below.
  ASSERT_EQ(std::system((command + "wait").c_str()), 0);
  const std::string catalogue = readText("anims/cwl-pics.dat");
  EXPECT_TRUE(catalogue.starts_with(" 20 \r\n")) << catalogue;
  for (const std::string& name : names) {
    // The line ends on both sides make this match a whole catalogue line, not part of a longer
    // name.
    EXPECT_NE(catalogue.find("\n" + name + "\r\n"), std::string::npos)
        << name << " in " << catalogue;
  }
}

// A program that keeps the folder held too long makes the next give up with what to do.
TEST_F(ImportTest, ACatalogueHeldTooLongIsReportedNotWaitedForEndlessly) {
  fs::create_directory("anims");
  // held has to live to the end of the test, because the child's attempt must meet a folder that
  // is still taken.
  const Result<FolderLock> held = FolderLock::take("anims", std::chrono::milliseconds(0));
  ASSERT_TRUE(held) << held.problem().text;
  const pid_t child = fork();
  if (child == 0) {
    const Result<FolderLock> second = FolderLock::take("anims", std::chrono::milliseconds(50));
    // The child answers through its exit status, since a failed expectation in it would not reach
    // the parent's results. _exit also skips destructors, so the child's copy of held is not
    // destroyed, and the rest of the test run is not repeated in the child.
    _exit(!second && second.problem().text ==
                         "another program is changing the folder's files; try again"
              ? 0
              : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second holder gave up";
}

// Compares two ways to the same screen: the file the import wrote, read directly, and the editor's
// screen after loading that animation by its catalogue name.
TEST_F(ImportTest, TheEditorLoadsAnImportLikeASavedAnimation) {
  std::string names;
  for (int i = 1; i <= 3; ++i) {
    std::vector<Argb> pixels = cornerFrame(30, 20, 0xFF000000);
    // One light grey pixel, a column further right in each frame, makes the three frames differ,
    // so swapped or repeated panels would show.
    pixels[pixelIndex(i, 10, 30)] = 0xFFAAAAAA;
    writeArgbPng("f" + std::to_string(i) + ".png", 30, 20, pixels);
    names += "f" + std::to_string(i) + ".png ";
  }
  const RunResult run = runCelwheel("import --frames " + names + "--name walk walk.cwl");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto imported = readScreen("walk.cwl");
  ASSERT_TRUE(imported);

  // Disk command, "Load", then the first name of the catalogue.
  const testing::FinishedRun loaded = testing::runKeys(testing::kToDiskCommand + "2 5 5");
  // The arrow belongs to the running editor and not to the animation, so it is taken off before
  // comparing.
  EXPECT_EQ(testing::describeDifferences(*imported, loaded.withoutArrow()), "");
}

// ---- the man page and the help keep up with the options ----

TEST(ImportHelp, ListsEveryOption) {
  const std::string help = [] {
    std::string text;
    FILE* pipe = popen("'" CELWHEEL_BINARY "' import --help", "r");
    // Empty text makes each search below fail with its option's name.
    if (pipe == nullptr) return text;
    char buffer[4096];
    // fread returns 0 only at the end or on an error, so help longer than the buffer is gathered
    // piece by piece.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    pclose(pipe);
    return text;
  }();
  // This list is kept by hand: an option added to the program is checked here only once it is
  // added to the list.
  for (const char* option : {"--sheet", "--cell", "--gif", "--frames", "--at", "--crop",
                             "--palette", "--background", "--exact", "--name"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace celwheel
