#include <gtest/gtest.h>

#include "commands/disk/disk_command.h"
#include "commands/disk/load_animation.h"
#include "disk_test_support.h"
#include "formats/screen_image.h"

namespace celwheel {
namespace {

using namespace celwheel::testing;

using LoadTest = DiskDirectoryTest;

// Opens the load chooser: the disk mode box with "2" (Load) and "5".
const std::string kToChooser = kToDiskCommand + "2 5 ";

// The screen while the chooser waited for its last key: the run stops there when the keys run out.
bool chooserShows(const GraphicsMemory& memory, std::string_view field) {
  return showsText(memory, 7, 23, "Load As:") && showsText(memory, 7, 32, field);
}

// The image bytes a file puts on the screen.
ImageBytes imageOf(const Bytes& file) {
  const Result<std::span<const std::uint8_t>> image = screenImageBytes(file);
  EXPECT_TRUE(image);
  GraphicsMemory memory;
  if (image) memory.load(*image);
  return memory.bytes();
}

// A picture unlike the work screen: byte i is i mod 251.
Bytes markerFile() {
  ImageBytes image{};
  for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint8_t>(i % 251);
  return encodeScreenImage(image);
}

TEST(LoadChooser, ChoiceWrapsAtBothEnds) {
  struct Case {
    int choice;
    int count;
    const char* key;
    int expected;
  };
  const Case cases[] = {
      {1, 3, "2", 2}, {3, 3, "6", 1},    {1, 3, "4", 3}, {2, 3, "8", 1},
      {1, 1, "2", 1}, {1, 1, "4", 1},    {2, 3, "5", 2}, {2, 3, "x", 2},
      {7, 3, "5", 1}, {7, 3, "\x1b", 1}, {7, 3, "4", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(choiceAfterKey(c.choice, c.count, c.key), c.expected)
        << c.choice << " of " << c.count << " key " << c.key;
  }
}

TEST_F(LoadTest, TheChooserStepsThroughThreeNames) {
  writeBytes("cwl-pics.dat", fixture("three-names.dat"));
  struct Case {
    const char* keys;
    const char* field;  // 8 columns: a shorter name leaves no trace of a longer one
  };
  const Case cases[] = {
      {"", "walk    "},  {"2", "jump    "},   {"2 2", "run     "},         {"2 2 2", "walk    "},
      {"4", "run     "}, {"8 8", "jump    "}, {"x <F1> <Up>", "walk    "},
  };
  for (const Case& c : cases) {
    const FinishedRun run = runKeys(std::string(kToChooser) + c.keys);
    EXPECT_TRUE(chooserShows(run.memory(), c.field)) << "after \"" << c.keys << '"';
  }
}

TEST_F(LoadTest, LoadsTheChosenPictureAndRemembersTheChoice) {
  writeBytes("cwl-pics.dat", fixture("three-names.dat"));
  writeBytes("walk.cwl", fixture("classic.cwl"));
  writeBytes("jump.cwl", markerFile());
  // Load jump, draw nothing, then open the chooser again: it shows jump; Esc after choosing run
  // keeps jump for the next time.
  const FinishedRun run = runKeys(std::string(kToChooser) + "2 5 <F1> 5 2 5 2 <Esc> <F1> 5 2 5 ");
  EXPECT_TRUE(chooserShows(run.memory(), "jump    "));
  EXPECT_EQ(run.state().loadChoice, 2);
  ASSERT_GE(run.timedBoxes.size(), 1u);
  const GraphicsMemory& loadedBox = run.timedBoxes[0];
  EXPECT_TRUE(showsText(loadedBox, 13, 13, "Animation Loaded"));
  EXPECT_EQ(loadedBox.pixel(93, 93), 3);
}

// Tool mode offers, after the catalogue's names, every other NAME.cwl of the folder that a name
// entry could have named, so a file copied into the folder can be loaded; the classic offers the
// catalogue alone.
TEST_F(LoadTest, ToolModeAlsoOffersTheFolderFilesTheCatalogueDoesNotList) {
  writeBytes("cwl-pics.dat", bytesOf(" 2 \r\nwalk\r\nJUMP\r\n"));
  writeBytes("walk.cwl", fixture("classic.cwl"));
  writeBytes("jump.cwl", fixture("classic.cwl"));
  writeBytes("WALK.CWL", fixture("classic.cwl"));  // listed already, whatever the letter case
  writeBytes("Run.CWL", markerFile());
  writeBytes("run2.cwl", fixture("classic.cwl"));
  for (const char* notOffered : {"toolongname.cwl", "a-b.cwl", ".cwl", "notes.txt", "a.cwl.bak"}) {
    writeBytes(notOffered, fixture("classic.cwl"));
  }
  std::filesystem::create_directory("dir.cwl");
  struct Case {
    EditorMode mode;
    const char* keys;
    const char* field;
  };
  const Case cases[] = {
      {EditorMode::Tools, "", "walk    "},      {EditorMode::Tools, "2", "JUMP    "},
      {EditorMode::Tools, "2 2", "run     "},   {EditorMode::Tools, "2 2 2", "run2    "},
      {EditorMode::Tools, "2*4", "walk    "},   {EditorMode::Tools, "4", "run2    "},
      {EditorMode::Classic, "2 2", "walk    "}, {EditorMode::Classic, "4", "JUMP    "},
  };
  for (const Case& c : cases) {
    const FinishedRun run = runKeys(std::string(kToChooser) + c.keys, {}, c.mode);
    EXPECT_TRUE(chooserShows(run.memory(), c.field))
        << (c.mode == EditorMode::Tools ? "tools" : "classic") << " after \"" << c.keys << '"';
  }
  // Chosen, the file not in the catalogue loads like any other; the catalogue is not changed.
  const FinishedRun loaded = runKeys(std::string(kToChooser) + "2 2 5", {}, EditorMode::Tools);
  EXPECT_EQ(loaded.withoutArrow().bytes(), imageOf(markerFile()));
  EXPECT_EQ(readBytes("cwl-pics.dat"), bytesOf(" 2 \r\nwalk\r\nJUMP\r\n"));
}

TEST_F(LoadTest, ToolModeLoadsFromAFolderWithoutACatalogue) {
  writeBytes("jump.cwl", markerFile());
  const FinishedRun tools = runKeys(std::string(kToChooser) + "<Enter>", {}, EditorMode::Tools);
  EXPECT_EQ(tools.withoutArrow().bytes(), imageOf(markerFile()));
  const FinishedRun classic = runKeys(kToChooser);
  EXPECT_FALSE(chooserShows(classic.memory(), "jump    "));
  ASSERT_EQ(classic.timedBoxes.size(), 1u);
  EXPECT_TRUE(showsRefusal(classic.timedBoxes[0], kNothingToLoad));
  EXPECT_FALSE(std::filesystem::exists("cwl-pics.dat"));
}

TEST_F(LoadTest, TheScreenAfterLoadingIsThePicture) {
  writeBytes("cwl-pics.dat", bytesOf(" 1 \r\nwalk\r\n"));
  struct Case {
    const char* context;
    Bytes file;
  };
  Bytes longLength = markerFile();
  longLength[5] = 0xFF;
  longLength[6] = 0xFF;
  longLength.insert(longLength.end(), 300, 0xAA);
  const Case cases[] = {
      {"written by this program", markerFile()},
      {"classic: 16392 bytes ending in char 26", fixture("classic.cwl")},
      {"length word above 16384", longLength},
  };
  for (const Case& c : cases) {
    writeBytes("walk.cwl", c.file);
    // The background and palette in force stay: change both first.
    const FinishedRun run = runKeys(afterTitle(runSlot(kBackgroundSlot) + "6 5 6*4 5 2 5 5"));
    EXPECT_EQ(run.withoutArrow().bytes(), imageOf(c.file)) << c.context;
    EXPECT_EQ(run.run->display.background(), 1) << c.context;
    EXPECT_EQ(run.run->display.palette(), 0) << c.context;
    EXPECT_EQ(run.state().cursorX, 160) << c.context;
  }
}

TEST_F(LoadTest, AShortLengthWordReplacesOnlyItsBytes) {
  writeBytes("cwl-pics.dat", bytesOf(" 1 \r\nwalk\r\n"));
  Bytes file = markerFile();
  file[5] = 100;
  file[6] = 0;
  file.resize(7 + 100);
  writeBytes("walk.cwl", file);
  const FinishedRun reference = runKeys(afterTitle(toolbarAt(kDiskSlot) + "<Esc>"));
  const FinishedRun run = runKeys(std::string(kToChooser) + "5");
  ImageBytes expected = reference.withoutArrow().bytes();
  std::copy(file.begin() + 7, file.end(), expected.begin());
  EXPECT_EQ(run.withoutArrow().bytes(), expected);
}

// Each refusal: the box says why, the toolbar takes keys again ("6" moves its pointer to slot 23,
// Esc closes it), and the screen is as if only the toolbar had been opened and closed.
TEST_F(LoadTest, RefusalsLeaveTheScreenAsItWas) {
  struct Case {
    const char* context;
    std::optional<Bytes> catalogue;  // nullopt: no catalogue file at all
    const char* keys;                // in the chooser, if it opens
    DiskMessage message;
  };
  const Case cases[] = {
      {"no catalogue", std::nullopt, "", kNothingToLoad},
      {"count 0", fixture("count-zero.dat"), "", kNothingToLoad},
      {"negative count", fixture("count-negative.dat"), "", kNothingToLoad},
      {"count larger than its names", fixture("count-too-large.dat"), "", kCatalogueDamagedOnLoad},
      {"count not whole", fixture("count-fraction.dat"), "", kCatalogueDamagedOnLoad},
      {"picture missing", bytesOf(" 1 \r\nmissing\r\n"), "5", kAnimationMissing},
      {"picture shorter than its length word", bytesOf(" 1 \r\nshort\r\n"), "5", kAnimationDamaged},
      {"picture is a directory", bytesOf(" 1 \r\nfolder\r\n"), "5", kAnimationUnreadable},
      {"path into the parent", fixture("unsafe-names.dat"), "5", kNameNotPlain},
      {"hidden name", fixture("unsafe-names.dat"), "2 5", kNameNotPlain},
      {"path into a folder", fixture("unsafe-names.dat"), "2 2 5", kNameNotPlain},
      {"control character", fixture("unsafe-names.dat"), "2 2 2 5", kNameNotPlain},
      {"empty name", fixture("unsafe-names.dat"), "4 5", kNameNotPlain},
  };
  writeBytes("short.cwl", fixture("short.cwl"));
  std::filesystem::create_directory("folder.cwl");
  std::filesystem::create_directory("sub");
  writeBytes("sub/walk.cwl", markerFile());
  writeBytes(".hidden.cwl", markerFile());
  const FinishedRun reference = runKeys(afterTitle(toolbarAt(kDiskSlot) + "6 <Esc>"));
  for (const Case& c : cases) {
    std::filesystem::remove("cwl-pics.dat");
    if (c.catalogue) writeBytes("cwl-pics.dat", *c.catalogue);
    const FinishedRun run = runKeys(std::string(kToChooser) + c.keys + " 6 <Esc>");
    ASSERT_EQ(run.timedBoxes.size(), 1u) << c.context;
    EXPECT_TRUE(showsRefusal(run.timedBoxes[0], c.message)) << c.context;
    EXPECT_EQ(run.state().toolbarSlot, 23) << c.context;
    EXPECT_EQ(describeDifferences(reference.memory(), run.memory()), "") << c.context;
    EXPECT_EQ(std::filesystem::exists("cwl-pics.dat"), c.catalogue.has_value()) << c.context;
  }
}

TEST_F(LoadTest, ACatalogueLargerThanAnyIsDamaged) {
  writeOversizedCatalogue();
  writeBytes("walk.cwl", markerFile());
  const FinishedRun run = runKeys(std::string(kToChooser) + "6 <Esc>");
  ASSERT_EQ(run.timedBoxes.size(), 1u);
  EXPECT_TRUE(showsRefusal(run.timedBoxes[0], kCatalogueDamagedOnLoad));
  EXPECT_EQ(run.state().toolbarSlot, 23);
}

TEST_F(LoadTest, ClassicUpperCaseAndCutNamesAreFound) {
  struct Case {
    const char* context;
    const char* catalogueFile;
    const char* catalogue;
    const char* imageFile;
  };
  const Case cases[] = {
      {"upper-case files", "CWL-PICS.DAT", " 1 \r\nwalk\r\n\x1a", "WALK.CWL"},
      {"a name cut to eight characters", "cwl-pics.dat", " 1 \r\nabcdefghij\r\n", "ABCDEFGH.CWL"},
      {"bare line feeds", "cwl-pics.dat", "1\nwalk\n", "walk.cwl"},
  };
  for (const Case& c : cases) {
    for (const auto& entry : std::filesystem::directory_iterator("."))
      std::filesystem::remove(entry.path());
    writeBytes(c.catalogueFile, bytesOf(c.catalogue));
    writeBytes(c.imageFile, fixture("classic.cwl"));
    const FinishedRun run = runKeys(std::string(kToChooser) + "5");
    EXPECT_EQ(run.withoutArrow().bytes(), imageOf(fixture("classic.cwl"))) << c.context;
  }
}

TEST_F(LoadTest, TheChooserShowsEightCharactersOfALongName) {
  writeBytes("cwl-pics.dat", bytesOf(" 2 \r\nabcdefghijklmnopqrstuvwxyz\r\nrun\r\n"));
  const FinishedRun run = runKeys(std::string(kToChooser));
  EXPECT_TRUE(chooserShows(run.memory(), "abcdefgh"));
  // Column 40 is the box's right border area: untouched by the name.
  const FinishedRun boxOnly = runKeys(std::string(kToChooser) + "2");
  EXPECT_EQ(regionPixels(run.memory(), {312, 48, 319, 55}),
            regionPixels(boxOnly.memory(), {312, 48, 319, 55}));
}

TEST_F(LoadTest, ACatalogueOf600Names) {
  std::string catalogue = " 600 \r\n";
  for (int i = 1; i <= 600; ++i) catalogue += "n" + std::to_string(i) + "\r\n";
  writeBytes("cwl-pics.dat", bytesOf(catalogue));
  writeBytes("n600.cwl", markerFile());
  const FinishedRun chooser = runKeys(std::string(kToChooser) + "4");
  EXPECT_TRUE(chooserShows(chooser.memory(), "n600    "));
  const FinishedRun loaded = runKeys(std::string(kToChooser) + "4 5");
  EXPECT_EQ(loaded.state().loadChoice, 600);
  EXPECT_EQ(loaded.withoutArrow().bytes(), imageOf(markerFile()));
}

// A read fault that no real file gives on demand, through the seam: refused, nothing changed.
TEST_F(LoadTest, AnUnreadablePictureThroughTheFileSeam) {
  writeBytes("cwl-pics.dat", bytesOf(" 1 \r\nwalk\r\n"));
  writeBytes("walk.cwl", markerFile());
  ScriptedRun run("2 5 5");
  openToolbarOnDiskSlot(run);
  const GraphicsMemory before = run.memory();
  TimedBoxWatch watch(run);
  FaultyFiles files;
  files.readFaults = {{"walk.cwl", Cause::Unreadable}};
  EXPECT_EQ(runDiskCommand(*run.editor, files), Ending::ResumeToolbar);
  ASSERT_EQ(watch.screens.size(), 1u);
  EXPECT_TRUE(showsRefusal(watch.screens[0], kAnimationUnreadable));
  EXPECT_EQ(describeDifferences(before, run.memory()), "");
}

// A file named on the command line: after the title the work screen shows it exactly as loading it
// through the catalogue would, boxes included, or the same refusal; the catalogue is not touched
// and the editor goes on (then "<F1> 6" moves the toolbar pointer to slot 2).
TEST_F(LoadTest, AFileNamedAtStartShowsAsLoadingShowsIt) {
  Bytes shortLength = markerFile();
  shortLength[5] = 100;
  shortLength[6] = 0;
  shortLength.resize(7 + 100);
  struct Case {
    const char* context;
    std::optional<Bytes> file;  // nullopt: gone by the time it is opened
    std::optional<DiskMessage> refusal;
  };
  const Case cases[] = {
      {"written by this program", markerFile(), std::nullopt},
      {"classic: 16392 bytes ending in char 26", fixture("classic.cwl"), std::nullopt},
      {"short length word", shortLength, std::nullopt},
      {"shorter than its length word", fixture("short.cwl"), kAnimationDamaged},
      {"too short for its header", bytesOf("\xFD\x00"), kAnimationDamaged},
      {"gone", std::nullopt, kAnimationMissing},
  };
  const Bytes catalogue = bytesOf(" 1 \r\nwalk\r\n");
  const FinishedRun workScreen = runKeys("<Enter>");
  for (const Case& c : cases) {
    writeBytes("cwl-pics.dat", catalogue);
    std::filesystem::remove("walk.cwl");
    if (c.file) writeBytes("walk.cwl", *c.file);
    const FinishedRun opened = runKeys("<Enter>", "walk.cwl");
    EXPECT_EQ(runKeys("<Enter> <F1> 6", "walk.cwl").state().toolbarSlot, 2) << c.context;
    EXPECT_EQ(readBytes("cwl-pics.dat"), catalogue) << c.context;
    ASSERT_EQ(opened.timedBoxes.size(), 1u) << c.context;
    if (c.refusal) {
      EXPECT_TRUE(showsRefusal(opened.timedBoxes[0], *c.refusal)) << c.context;
      EXPECT_EQ(describeDifferences(workScreen.memory(), opened.memory()), "") << c.context;
      continue;
    }
    const FinishedRun loaded = runKeys(std::string(kToChooser) + "5");
    ASSERT_EQ(loaded.timedBoxes.size(), 1u) << c.context;
    EXPECT_EQ(describeDifferences(loaded.timedBoxes[0], opened.timedBoxes[0]), "") << c.context;
    EXPECT_EQ(describeDifferences(loaded.memory(), opened.memory()), "") << c.context;
  }
}

}  // namespace
}  // namespace celwheel
