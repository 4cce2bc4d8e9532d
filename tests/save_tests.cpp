/*
 * Plays key scripts that draw a little and save under a name, then checks the bytes left in the
 * folder, the timed boxes and the final screen. Each test first lays out the catalogue,
 * cwl-pics.dat, and any old picture, because the outcome depends on what the save finds there. A
 * picture that cannot be written leaves the catalogue alone and returns to the toolbar; a
 * catalogue that cannot be read or updated still leaves the new picture and goes on to drawing.
 * The failures are forced in two ways: by a limit on file size around a whole run, and by a file
 * layer that reports chosen causes.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/disk/disk_command.h"
#include "disk_test_support.h"
#include "formats/catalogue.h"
#include "formats/screen_image.h"
#include "support/full_disk.h"

namespace celwheel {
namespace {

using namespace celwheel::testing;

using SaveTest = DiskDirectoryTest;

// Draws a few pixels in the edit cell, then saves under `name`, accepted by `accept`.
std::string saveKeys(std::string_view name, std::string_view accept = "5") {
  // The drawing keys are repeated word for word in the tests that build a reference screen, so a
  // change here must be made there too. The trailing blank lets callers append more keys.
  return "<Enter> 6 6 3 3 3 - 2 2 + 9 " + runSlot(kDiskSlot) + "5 " + std::string(name) + " " +
         std::string(accept) + " ";
}

bool showsSavedBox(const GraphicsMemory& memory) {
  return memory.pixel(93, 93) == 3 && showsText(memory, 13, 13, "Animation Saved");
}

// Gives 0 when the file cannot be examined. Comparing the number before and after a save shows
// whether a new file took the old one's place, which equal bytes would hide.
ino_t inodeOf(const char* name) {
  struct stat info {};
  return ::stat(name, &info) == 0 ? info.st_ino : 0;
}

TEST_F(SaveTest, WalkIntoACatalogueHoldingZero) {
  writeBytes("cwl-pics.dat", fixture("count-zero.dat"));
  const FinishedRun run = runKeys(saveKeys("W a L k"));

  // The name was typed as "W a L k" but is stored in lower case, both here and in the picture's
  // file name. The count goes from zero to one.
  EXPECT_EQ(readBytes("cwl-pics.dat"), bytesOf("\x20\x31\x20\x0D\x0A\x77\x61\x6C\x6B\x0D\x0A"));
  const Bytes image = readBytes("walk.cwl");
  // Seven header bytes followed by 16384 bytes of screen memory.
  ASSERT_EQ(image.size(), 16391u);
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 7),
            (Bytes{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
  // The picture is the screen the drawing loop comes back to, less the arrow: no toolbar, no box.
  EXPECT_TRUE(std::equal(image.begin() + 7, image.end(), run.withoutArrow().bytes().begin()));
  // The comparison above only shows that file and screen agree, which they would also do if the
  // drawing keys had left no mark.
  EXPECT_NE(run.withoutArrow().pixel(162, 100), 0) << "the drawing is in the picture";

  ASSERT_EQ(run.timedBoxes.size(), 1u);
  EXPECT_TRUE(showsSavedBox(run.timedBoxes[0]));
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"cwl-pics.dat", "walk.cwl"}));
}

TEST_F(SaveTest, TheCatalogueAfterSaving) {
  std::string sixHundred = " 600 \r\n";
  for (int i = 1; i <= 600; ++i) sixHundred += "name" + std::to_string(i) + "\r\n";
  // substr(5) drops the five characters " 600 " and keeps the line end after them, so only the
  // count changes and one name is added.
  std::string sixHundredAndWalk = " 601 " + sixHundred.substr(5) + "walk\r\n";
  struct Case {
    const char* context;
    // Without a value, no catalogue exists when the save starts.
    std::optional<Bytes> catalogue;
    Bytes expected;
    const char* name = "walk";
  };
  const Case cases[] = {
      {"missing: the first save creates it", std::nullopt, bytesOf(" 1 \r\nwalk\r\n")},
      {"empty file", bytesOf(""), bytesOf(" 1 \r\nwalk\r\n")},
      {"appended after the others", bytesOf(" 1 \r\njump\r\n"), bytesOf(" 2 \r\njump\r\nwalk\r\n")},
      {"quotes and blanks come out bare", fixture("quoted-blanks.dat"),
       bytesOf(" 3 \r\nwalk\r\njump\r\nrun\r\n"), "run"},
      {"letter case differs: a new name", bytesOf(" 1 \r\nWALK\r\n"),
       bytesOf(" 2 \r\nWALK\r\nwalk\r\n")},
      {"negative count starts afresh", fixture("count-negative.dat"), bytesOf(" 1 \r\nwalk\r\n")},
      {"bare line feeds", fixture("bare-lf.dat"), bytesOf(" 3 \r\nwalk\r\njump\r\nrun\r\n"), "run"},
      {"classic end-of-file character", fixture("classic-eof.dat"),
       bytesOf(" 3 \r\nwalk\r\njump\r\nrun\r\n"), "run"},
      {"600 names, every one kept", bytesOf(sixHundred), bytesOf(sixHundredAndWalk)},
  };
  for (const Case& c : cases) {
    // Clears what the case before left, so that the missing-catalogue case really has none.
    // Removing a file that is not there is no error.
    std::filesystem::remove("cwl-pics.dat");
    if (c.catalogue) writeBytes("cwl-pics.dat", *c.catalogue);
    const FinishedRun run = runKeys(saveKeys(c.name));
    EXPECT_EQ(readBytes("cwl-pics.dat"), c.expected) << c.context;
    EXPECT_EQ(readBytes(std::string(c.name) + ".cwl").size(), 16391u) << c.context;
  }
}

// Saving under a name already listed must neither add it a second time nor raise the count. The
// inode number is taken after the files are laid out and just before the run.
TEST_F(SaveTest, SavingAListedNameReplacesThePictureOnly) {
  writeBytes("cwl-pics.dat", bytesOf(" 2 \r\nwalk\r\njump\r\n"));
  writeBytes("walk.cwl", bytesOf("old picture"));
  const ino_t catalogue = inodeOf("cwl-pics.dat");
  const FinishedRun run = runKeys(saveKeys("walk"));
  EXPECT_EQ(readBytes("cwl-pics.dat"), bytesOf(" 2 \r\nwalk\r\njump\r\n"));
  EXPECT_EQ(inodeOf("cwl-pics.dat"), catalogue) << "the catalogue must not be rewritten";
  EXPECT_EQ(readBytes("walk.cwl").size(), 16391u);
}

// Tool mode asks before a save replaces an existing file, with the keys of the other
// confirmations; the classic replaces it at once (above).
TEST_F(SaveTest, ToolModeAsksBeforeReplacingAnExistingAnimation) {
  const Bytes old = bytesOf("old picture");
  // What the screen shows with the toolbar open on the disk slot, as No and Esc must leave it.
  const GraphicsMemory toolbarOpen = [] {
    // Uses the same drawing keys as the save script but stops at the toolbar, so a refused
    // replacement can be compared with it pixel for pixel.
    const FinishedRun run = runKeys("<Enter> 6 6 3 3 3 - 2 2 + 9 " + toolbarAt(kDiskSlot));
    return run.memory();
  }();
  struct Case {
    const char* answer;
    bool replaced;
  };
  // Yes is chosen at first, so 5 or Enter replaces at once. 2 or Right goes to No, "6 4" goes
  // there and back to Yes, and Esc refuses from either choice.
  const Case cases[] = {
      {"5", true},        {"<Enter>", true},          {"6 4 5", true},
      {"2 5", false},     {"<Right> <Enter>", false}, {"<Esc>", false},
      {"4 <Esc>", false},
  };
  for (const Case& c : cases) {
    // The file and its entry are in capitals while the name is typed in lower case, so the
    // question must come from a match that ignores case.
    writeBytes("cwl-pics.dat", bytesOf(" 1 \r\nWALK\r\n"));
    writeBytes("WALK.CWL", old);
    // This script ends at the unanswered question, so the screen shows it and the old file must be
    // intact. The run below can then start from the same folder and replay everything with the
    // answer added.
    const FinishedRun asked = runKeys(saveKeys("walk", "<Enter>"), {}, EditorMode::Tools);
    EXPECT_TRUE(showsText(asked.memory(), 7, 9, "Replace Existing Animation? Yes"));
    EXPECT_EQ(asked.memory().pixel(61, 45), 3);
    EXPECT_EQ(readBytes("WALK.CWL"), old) << "nothing is written before the answer";

    const FinishedRun run = runKeys(saveKeys("walk", "<Enter>") + c.answer, {}, EditorMode::Tools);
    // The old content is 11 bytes long, so the size alone tells whether the picture was replaced.
    EXPECT_EQ(readBytes("WALK.CWL").size() == 16391u, c.replaced) << c.answer;
    EXPECT_EQ(directoryNames(), (std::vector<std::string>{"WALK.CWL", "cwl-pics.dat"})) << c.answer;
    if (c.replaced) {
      ASSERT_EQ(run.timedBoxes.size(), 1u) << c.answer;
      EXPECT_TRUE(showsSavedBox(run.timedBoxes[0])) << c.answer;
      // The question is not part of the picture.
      const Bytes image = readBytes("WALK.CWL");
      // The question stood on the screen just before the save, so the file would differ here if
      // the picture had been taken with it still showing.
      EXPECT_TRUE(std::equal(image.begin() + 7, image.end(), run.withoutArrow().bytes().begin()))
          << c.answer;
    } else {
      // A refusal must put back everything the name entry and the question covered, with the
      // pointer still on the disk slot.
      EXPECT_EQ(describeDifferences(toolbarOpen, run.memory()), "") << c.answer;
      EXPECT_EQ(run.state().toolbarSlot, kDiskSlot);
    }
  }
}

// Tool mode's name entry takes digits, so Enter accepts the whole name; a new name asks nothing.
TEST_F(SaveTest, ToolModeNamesTakeDigitsAndEnterAccepts) {
  writeBytes("cwl-pics.dat", fixture("count-zero.dat"));
  const FinishedRun run = runKeys(saveKeys("walk5", "<Enter>"), {}, EditorMode::Tools);
  ASSERT_EQ(run.timedBoxes.size(), 1u);
  EXPECT_TRUE(showsSavedBox(run.timedBoxes[0]));
  EXPECT_EQ(readBytes("cwl-pics.dat"), bytesOf(" 1 \r\nwalk5\r\n"));
  EXPECT_EQ(readBytes("walk5.cwl").size(), 16391u);

  // The classic program takes the 5 as the accept key and ignores Enter.
  std::filesystem::remove("cwl-pics.dat");
  // Both files go, so the listing below can only show what the classic run writes. The 5 that the
  // script builder adds at the end arrives after the name has been accepted and does not affect
  // the listing.
  std::filesystem::remove("walk5.cwl");
  runKeys(saveKeys("walk5 <Enter>"));
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"cwl-pics.dat", "walk.cwl"}));
}

TEST_F(SaveTest, ClassicUpperCaseFilesAreRewrittenUnderTheirOwnNames) {
  writeBytes("CWL-PICS.DAT", bytesOf(" 1 \r\nJUMP\r\n\x1a"));
  writeBytes("WALK.CWL", fixture("classic.cwl"));
  const FinishedRun run = runKeys(saveKeys("walk"));
  // The new entry is written as typed, in lower case, and the end-of-file character after the old
  // list is gone from the rewritten one. The listing below shows that no second file appeared
  // under a lower-case name.
  EXPECT_EQ(readBytes("CWL-PICS.DAT"), bytesOf(" 2 \r\nJUMP\r\nwalk\r\n"));
  EXPECT_EQ(readBytes("WALK.CWL").size(), 16391u);
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"CWL-PICS.DAT", "WALK.CWL"}));
}

TEST_F(SaveTest, ADamagedCatalogueIsKeptAndThePictureStillSaved) {
  struct Case {
    const char* context;
    std::optional<Bytes> catalogue;  // nullopt: a directory stands in its place
    DiskMessage message;
  };
  // Three kinds of wrong count give the same message as damage, while a directory in the
  // catalogue's place counts as unreadable.
  const Case cases[] = {
      {"count larger than its names", fixture("count-too-large.dat"), kCatalogueDamagedOnSave},
      {"count not whole", fixture("count-fraction.dat"), kCatalogueDamagedOnSave},
      {"count not a number", bytesOf("walk\r\njump\r\n"), kCatalogueDamagedOnSave},
      {"unreadable", std::nullopt, kCatalogueUnreadableOnSave},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("cwl-pics.dat");
    // With the picture of the case before removed, its size further down proves that this case
    // saved one.
    std::filesystem::remove("walk.cwl");
    if (c.catalogue) {
      writeBytes("cwl-pics.dat", *c.catalogue);
    } else {
      std::filesystem::create_directory("cwl-pics.dat");
    }
    // "6" after the box: the drawing loop moves the cursor, so the save ended there.
    const FinishedRun run = runKeys(saveKeys("walk") + "6");
    if (c.catalogue) {
      EXPECT_EQ(readBytes("cwl-pics.dat"), *c.catalogue) << c.context;
    }
    EXPECT_EQ(readBytes("walk.cwl").size(), 16391u) << c.context;
    ASSERT_EQ(run.timedBoxes.size(), 1u) << c.context;
    EXPECT_TRUE(showsRefusal(run.timedBoxes[0], c.message)) << c.context;
    EXPECT_EQ(run.state().cursorX, 167) << c.context;  // 166 when the drawing stopped
  }
}

TEST_F(SaveTest, ACatalogueLargerThanAnyIsDamagedAndKept) {
  writeOversizedCatalogue();
  const FinishedRun run = runKeys(saveKeys("jump") + "6");
  ASSERT_EQ(run.timedBoxes.size(), 1u);
  EXPECT_TRUE(showsRefusal(run.timedBoxes[0], kCatalogueDamagedOnSave));
  // The catalogue is one byte over the limit. Its size and opening bytes stand for the whole,
  // which spares reading it all back.
  EXPECT_EQ(std::filesystem::file_size("cwl-pics.dat"), kCatalogueSizeLimit + 1);
  std::ifstream in("cwl-pics.dat", std::ios::binary);
  std::string start(kOversizedCatalogueStart.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  EXPECT_EQ(start, kOversizedCatalogueStart);
  EXPECT_EQ(readBytes("jump.cwl").size(), 16391u);
}

// Nothing could be written: the box says why, the toolbar takes keys again ("6" moves its pointer,
// Esc closes it), and the screen is the same as after opening and closing the toolbar alone.
TEST_F(SaveTest, AFullDiskForTheImageChangesNothing) {
  writeBytes("cwl-pics.dat", fixture("count-zero.dat"));
  writeBytes("walk.cwl", bytesOf("old picture"));
  const std::string keys = saveKeys("walk") + "6 <Esc>";
  // A picture needs 16391 bytes and cannot fit in 4096, but the short catalogue could. Its
  // unchanged bytes therefore show that the save stopped at the picture. The callback hands back a
  // number for the first check that failed, and the message below tells what it means.
  const int status = runOnFullDisk(4096, [&] {
    const FinishedRun run = runKeys(keys);
    const FinishedRun reference =
        runKeys("<Enter> 6 6 3 3 3 - 2 2 + 9 " + toolbarAt(kDiskSlot) + "6 <Esc>");
    if (run.timedBoxes.size() != 1 || !showsRefusal(run.timedBoxes[0], kSaveDiskFull)) return 1;
    if (run.state().toolbarSlot != 23) return 2;
    if (!describeDifferences(reference.memory(), run.memory()).empty()) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0) << "1: no refusal box, 2: not back at the toolbar, 3: screen changed";
  EXPECT_EQ(readBytes("cwl-pics.dat"), fixture("count-zero.dat"));
  EXPECT_EQ(readBytes("walk.cwl"), bytesOf("old picture"));
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"cwl-pics.dat", "walk.cwl"}));
}

TEST_F(SaveTest, AFullDiskForTheCatalogueKeepsItWhole) {
  // A catalogue longer than a picture, so the picture fits under the limit and the catalogue not.
  NameList names;
  // Every name has eight characters, from n1000000 to n1001999, and takes ten bytes with its line
  // end. The list comes to a little over 20000 bytes, so a limit of 18000 lies between it and the
  // 16391 of a picture.
  for (int i = 0; i < 2000; ++i) names.push_back("n" + std::to_string(1000000 + i));
  const Bytes catalogue = writeCatalogue(names);
  ASSERT_GT(catalogue.size(), 18000u);
  writeBytes("cwl-pics.dat", catalogue);
  const int status = runOnFullDisk(18000, [] {
    const FinishedRun run = runKeys(saveKeys("walk"));
    return run.timedBoxes.size() == 1 && showsRefusal(run.timedBoxes[0], kCatalogueDiskFull) ? 0
                                                                                             : 1;
  });
  EXPECT_EQ(status, 0) << "the box must say the list was not updated";
  EXPECT_EQ(readBytes("cwl-pics.dat"), catalogue);
  // The picture stays although its name could not be listed.
  EXPECT_EQ(readBytes("walk.cwl").size(), 16391u);
  EXPECT_EQ(directoryNames(), (std::vector<std::string>{"cwl-pics.dat", "walk.cwl"}));
}

TEST_F(SaveTest, FaultsThroughTheFileSeam) {
  struct Case {
    const char* context;
    // Each map goes from a file name to the cause that reading or writing that file reports, and
    // files not named in it have no fault set.
    std::map<std::string, Cause> writeFaults;
    std::map<std::string, Cause> readFaults;
    Ending ending;
    DiskMessage message;
  };
  const Case cases[] = {
      {"picture: disk full",
       {{"walk.cwl", Cause::DiskFull}},
       {},
       Ending::ResumeToolbar,
       kSaveDiskFull},
      {"picture: cannot write",
       {{"walk.cwl", Cause::Unwritable}},
       {},
       Ending::ResumeToolbar,
       kSaveCannotWrite},
      {"catalogue: disk full",
       {{"cwl-pics.dat", Cause::DiskFull}},
       {},
       Ending::DrawingLoop,
       kCatalogueDiskFull},
      {"catalogue: cannot write",
       {{"cwl-pics.dat", Cause::Unwritable}},
       {},
       Ending::DrawingLoop,
       kCatalogueCannotWrite},
      {"catalogue: cannot read",
       {},
       {{"cwl-pics.dat", Cause::Unreadable}},
       Ending::DrawingLoop,
       kCatalogueUnreadableOnSave},
  };
  for (const Case& c : cases) {
    // The last check of each pass asks whether this file exists, so one left by an earlier case
    // would mislead it.
    std::filesystem::remove("walk.cwl");
    writeBytes("cwl-pics.dat", bytesOf(" 1 \r\njump\r\n"));
    // The script holds only the keys for the disk command itself, because the toolbar is opened
    // separately and the command is then called directly. That makes its Ending visible, which a
    // full run would not show.
    ScriptedRun run("5 walk 5");
    openToolbarOnDiskSlot(run);
    // Taken with the toolbar open and before the command draws anything. The watch must also be in
    // place before the command runs, or the box would be missed.
    const GraphicsMemory before = run.memory();
    TimedBoxWatch watch(run);
    FaultyFiles files;
    files.writeFaults = c.writeFaults;
    files.readFaults = c.readFaults;

    EXPECT_EQ(runDiskCommand(*run.editor, files), c.ending) << c.context;
    ASSERT_EQ(watch.screens.size(), 1u) << c.context;
    EXPECT_TRUE(showsRefusal(watch.screens[0], c.message)) << c.context;
    // After a failed picture the screen is as it was with the toolbar open. After a failed
    // catalogue the toolbar is closed as well, since drawing goes on.
    const GraphicsMemory expected =
        c.ending == Ending::ResumeToolbar ? before : withToolbarClosed(before, *run.editor);
    EXPECT_EQ(describeDifferences(expected, run.memory()), "") << c.context;
    EXPECT_EQ(readBytes("cwl-pics.dat"), bytesOf(" 1 \r\njump\r\n")) << c.context;
    // The picture exists exactly in the cases where only the catalogue failed.
    EXPECT_EQ(std::filesystem::exists("walk.cwl"), c.ending == Ending::DrawingLoop) << c.context;
  }
}

}  // namespace
}  // namespace celwheel
