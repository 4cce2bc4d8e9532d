// Runs of the program with a journal: restored after a kill, kept aside when damaged, one per
// program, marked clean by saving and loading.
#include <gtest/gtest.h>

#include "journal_test_support.h"

namespace celwheel {
namespace {

using namespace journal_tests;

// A session of strokes, DROP, CLR and undo, killed at fixed keys (in the drawing loop, and with the
// toolbar open): the next start offers the work back, Yes gives the picture the history had last
// seen before the kill, and in tool mode undo goes on from there as it would have without the
// crash.
TEST_F(JournalTest, AKilledRunIsRestored) {
  KeyPlan plan;
  plan.keys("6*6 2*5 - 4*3 + 7*4").slot(testing::kDropSlot).keys("6 5");
  plan.keys("3*5 <Ctrl+Z> 9*2").slot(testing::kClearSlot).keys("5 1*8 <Ctrl+Z>");
  const std::vector<std::string> tokens = scriptTokens(plan.text());
  for (const EditorMode mode : {EditorMode::Tools, EditorMode::Classic}) {
    for (const std::size_t killAt :
         {std::size_t{8}, std::size_t{22}, std::size_t{30}, std::size_t{36}, std::size_t{43},
          std::size_t{60}, tokens.size()}) {
      const std::string context = std::string(mode == EditorMode::Tools ? "tools" : "classic") +
                                  ", killed at key " + std::to_string(killAt);
      runKilled(plan.text(), killAt, mode);
      ASSERT_EQ(journalFiles().size(), 1u) << context;
      const std::string taken = firstKeys(tokens, killAt - 1);
      ScriptedRun before(taken);
      before.editor->setMode(mode);
      before.run();
      const ImageBytes expected = before.editor->history.settled();

      const auto restored = run("<Enter> 5", mode);
      EXPECT_EQ(restored->pictureWithoutArrow(), expected) << context;
      EXPECT_EQ(restored->editor->history.unsaved(), expected != workScreen()) << context;
      const bool inDrawingLoop = before.pictureWithoutArrow() == expected;
      if (mode == EditorMode::Tools && inDrawingLoop && restored->editor->history.unsaved()) {
        // That run kept the restored work in its own journal: restored again, undo goes on.
        ScriptedRun uncrashed(taken + " <Ctrl+Z>*2");
        uncrashed.editor->setMode(mode);
        uncrashed.run();
        const auto undone = run("<Enter> 5 <Ctrl+Z>*2", mode);
        EXPECT_EQ(undone->pictureWithoutArrow(), uncrashed.pictureWithoutArrow())
            << context << ": undo across the crash";
      }
      clearJournals();
    }
  }
}

// A journal that cannot be trusted is renamed aside with a note and the editor starts as usual; one
// cut inside its last record is restored up to the record before.
TEST_F(JournalTest, DamagedTruncatedAndForeignJournalsAreKeptAside) {
  const std::string drawn = "<Enter> 6*8 2*3";
  run(drawn);
  const Bytes written = testing::readBytes(journalPath());
  const std::string journalName = journalFiles().at(0);
  const std::size_t headerBytes = encodeJournalHeader(fs::current_path().string()).size();
  JournalBytes foreign = encodeJournalHeader("/some/other/folder");
  foreign.insert(foreign.end(), written.begin() + static_cast<std::ptrdiff_t>(headerBytes),
                 written.end());
  struct Case {
    const char* context;
    Bytes bytes;
  };
  Bytes damaged = written;
  damaged[headerBytes + 100] ^= 0xFF;  // the base's picture
  const Case cases[] = {
      {"a byte of the base damaged", damaged},
      {"cut inside the base", {written.begin(), written.begin() + 5000}},
      {"cut inside the header", {written.begin(), written.begin() + 9}},
      {"empty", {}},
      {"another folder's", Bytes(foreign.begin(), foreign.end())},
      {"not a journal", testing::bytesOf("hello")},
  };
  const std::string aside =
      journalName.substr(0, journalName.size() - std::string(".journal").size()) +
      ".journal.damaged";
  for (const Case& c : cases) {
    clearJournals();
    testing::writeBytes(journalDirectory() / journalName, c.bytes);
    const auto started = run("<Enter> 5");
    EXPECT_EQ(started->pictureWithoutArrow(), workScreen()) << c.context;
    EXPECT_NE(notes().find("not used, kept as"), std::string::npos) << c.context << ": " << notes();
    EXPECT_EQ(std::count(notes().begin(), notes().end(), '\n'), 1) << c.context;
    EXPECT_EQ(journalFiles(), std::vector<std::string>{aside}) << c.context;
    EXPECT_EQ(testing::readBytes(journalDirectory() / aside), c.bytes) << c.context;
  }

  clearJournals();
  testing::writeBytes(journalDirectory() / journalName, {written.begin(), written.end() - 3});
  ScriptedRun shorter("<Enter> 6*8 2*2");
  shorter.run();
  const auto restored = run("<Enter> 5");
  EXPECT_EQ(restored->pictureWithoutArrow(), shorter.pictureWithoutArrow());
  EXPECT_EQ(notes(), "");
}

// A journal held by a running program is never offered: a second program in the same folder keeps
// its own, and each is offered once its program has gone.
TEST_F(JournalTest, TwoProgramsOnOneFolderKeepAJournalEach) {
  run("<Enter> 6*8");
  ASSERT_EQ(journalFiles().size(), 1u);
  const ImageBytes first = run("<Enter> <Esc>")->pictureWithoutArrow();  // offered, Esc is No
  EXPECT_EQ(first, workScreen());
  EXPECT_TRUE(journalFiles().empty());

  run("<Enter> 6*8");
  const fs::path held = journalPath();
  const Result<OpenFolder> folder = OpenFolder::open(held.parent_path().string());
  ASSERT_TRUE(folder);
  auto running = LockedFile::lockExisting(*folder, held.filename().string());
  ASSERT_TRUE(running.file);
  const auto second = run("<Enter> 5 2*8");  // no box: 5 does nothing, then a line down
  ScriptedRun downOnly("<Enter> 2*8");
  downOnly.run();
  EXPECT_EQ(second->pictureWithoutArrow(), downOnly.pictureWithoutArrow());
  ASSERT_EQ(journalFiles().size(), 2u);
  EXPECT_TRUE(fs::exists(held));

  ScriptedRun across("<Enter> 6*8");
  across.run();
  running.file.reset();  // the first program ends
  // Newest first: the second program's work, then the first's.
  EXPECT_EQ(run("<Enter> 5")->pictureWithoutArrow(), downOnly.pictureWithoutArrow());
  EXPECT_EQ(journalFiles().size(), 2u);  // that run's own, and the first program's
  // No to the newest, and the first program's is offered next.
  EXPECT_EQ(run("<Enter> 2 5 5")->pictureWithoutArrow(), across.pictureWithoutArrow());
  EXPECT_EQ(journalFiles().size(), 1u);
}

// Saving and loading mark the journal clean: a run that ends with nothing unsaved leaves none, and
// one killed just after saving offers nothing.
TEST_F(JournalTest, SavingAndLoadingMarkItClean) {
  KeyPlan saved;
  saved.keys("6*8").slot(testing::kDiskSlot).keys("5 walk <Enter>");
  run(saved.text());
  EXPECT_TRUE(journalFiles().empty()) << "saved at the end";

  KeyPlan more = saved;
  more.keys("2*5");
  const ImageBytes drawnAfter = run(more.text())->pictureWithoutArrow();
  ASSERT_EQ(journalFiles().size(), 1u);
  const auto restored = run("<Enter> 5");
  EXPECT_EQ(restored->pictureWithoutArrow(), drawnAfter);
  EXPECT_EQ(restored->editor->history.name(), "walk");
  clearJournals();

  KeyPlan undone = saved;
  undone.keys("<Ctrl+Z>");
  run(undone.text());
  EXPECT_EQ(journalFiles().size(), 1u) << "undo after saving is unsaved work";
  clearJournals();

  KeyPlan loaded = more;
  loaded.slot(testing::kDiskSlot).keys("2 5 5");
  run(loaded.text());
  EXPECT_TRUE(journalFiles().empty()) << "loaded at the end";

  const std::vector<std::string> tokens = scriptTokens(saved.text() + " 2*3");
  runKilled(saved.text() + " 2*3", tokens.size() - 2, EditorMode::Tools);  // just after saving
  ASSERT_EQ(journalFiles().size(), 1u);
  EXPECT_EQ(run("<Enter> 5")->pictureWithoutArrow(), workScreen()) << "nothing was offered";
  EXPECT_TRUE(journalFiles().empty());
}

// Killed while "Animation Saved" or "Animation Loaded" is shown: the journal said clean first,
// so the next start offers nothing, and the picture it starts with is the plain work screen.
// (Tool mode, whose save needs no catalogue to be there; the classic save goes the same way.)
TEST_F(JournalTest, AKillWhileSavedOrLoadedIsShownOffersNothing) {
  KeyPlan saved;
  saved.keys("6*8").slot(testing::kDiskSlot).keys("5 walk <Enter>");
  KeyPlan reloaded = saved;
  reloaded.keys("2*5").slot(testing::kDiskSlot).keys("2 5 5");
  for (const auto& [keys, box] : {std::pair{saved.text(), 1}, std::pair{reloaded.text(), 2}}) {
    runKilledInBox(keys, box, EditorMode::Tools);
    ASSERT_EQ(journalFiles().size(), 1u) << "box " << box;
    const auto next = run("<Enter> 5");
    EXPECT_EQ(next->pictureWithoutArrow(), workScreen()) << "box " << box << ": nothing offered";
    EXPECT_TRUE(journalFiles().empty()) << "box " << box;
  }
}

// Orphans are read one at a time and no further than any journal goes; one that another user
// owns (planted in a folder they may write, under the name a journal of this folder would have)
// is neither offered nor removed.
TEST_F(JournalTest, OnlyTheUsersOwnJournalsAreReadAndOnlySoFar) {
  const bool asRoot = ::geteuid() == 0;
  fs::path foreign;
  if (asRoot) {
    run("<Enter> 2*8");  // a journal of this folder, then given to another user
    foreign = journalPath();
    foreign.replace_filename(foreign.filename().string() + ".tmp");
    fs::rename(journalPath(), foreign);
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
  } else {
    std::cout << "[ SKIPPED  ] the journal of another user: giving a file away needs root\n";
  }
  ScriptedRun drawn("<Enter> 6*8");
  drawn.run();
  run("<Enter> 6*8");
  const fs::path own = journalDirectory() / journalFiles().front();
  std::string stem = own.filename().string();
  stem.resize(stem.size() - std::string(".1.journal").size());
  const fs::path oversized = journalDirectory() / (stem + ".2.journal");
  testing::writeBytes(oversized, testing::readBytes(own));
  fs::resize_file(oversized, kJournalReadLimit + 1);  // sparse: no disk is spent on it
  const auto now = fs::file_time_type::clock::now();
  fs::last_write_time(own, now - std::chrono::seconds(20));
  fs::last_write_time(oversized, now - std::chrono::seconds(10));
  if (asRoot) {
    const fs::path planted = journalDirectory() / (stem + ".3.journal");
    fs::rename(foreign, planted);
    foreign = planted;
    fs::last_write_time(foreign, now);  // the newest, offered first if it were taken
  }

  const auto restored = run("<Enter> 5");
  EXPECT_EQ(restored->pictureWithoutArrow(), drawn.pictureWithoutArrow()) << "the user's own";
  EXPECT_NE(notes().find("cannot be read whole (larger than " + std::to_string(kJournalReadLimit) +
                         " bytes)"),
            std::string::npos)
      << notes();
  EXPECT_TRUE(fs::exists(journalDirectory() / (stem + ".2.journal.damaged"))) << "kept aside";
  if (asRoot) {
    EXPECT_TRUE(fs::exists(foreign)) << "left as it is";
  }
}

// A file shorter than the memory puts in only what it holds, so the rest of the screen is still
// the user's work: nothing is marked saved, and the journal stays.
TEST_F(JournalTest, ALoadOfAShortFileLeavesTheWorkUnsaved) {
  std::string hundred("\xFD\x00\xB8\x00\x00\x64\x00", 7);  // a header of 100 bytes
  hundred.append(100, '\x55');
  const std::pair<const char*, std::string> files[] = {
      {"a header of 100 bytes", hundred},
      {"7 bytes of zeros", std::string(7, '\0')},
  };
  KeyPlan loaded;
  loaded.keys("6*20").slot(testing::kDiskSlot).keys("2 5 5");
  for (const auto& [context, bytes] : files) {
    clearJournals();
    testing::writeBytes("short.cwl", testing::bytesOf(bytes));
    const auto after = run(loaded.text());
    EXPECT_TRUE(after->editor->history.unsaved()) << context;
    EXPECT_EQ(after->editor->history.name(), "") << context;
    EXPECT_EQ(journalFiles().size(), 1u) << context;
    fs::remove("short.cwl");
  }
}

// Yes puts back the cursor, the pen (up or down, its colour and size) and the panels as they were,
// in both modes; the first keys after it go on from there.
TEST_F(JournalTest, ARestorePutsBackTheCursorAndThePen) {
  testing::ToolKeys tools;
  tools.colour(1).choose(testing::kBrushSlot).keys("6*8 - 3*4").choose(testing::kDropSlot);
  tools.keys("6 5 7*2");
  const std::pair<EditorMode, std::string> sessions[] = {
      {EditorMode::Tools, "<Enter> " + tools.text()},
      {EditorMode::Classic, "<Enter> 6*8 - 3*4"},
  };
  for (const auto& [mode, keys] : sessions) {
    clearJournals();
    const auto left = run(keys, mode);
    const JournalPlace expected = placeOf(*left->editor);
    ASSERT_EQ(journalFiles().size(), 1u) << keys;
    const auto restored = run("<Enter> 5", mode);
    EXPECT_EQ(placeOf(*restored->editor), expected) << keys;
    const auto goneOn = run("<Enter> 5 + 2*3", mode);
    ScriptedRun uncrashed(keys + " + 2*3");
    uncrashed.editor->setMode(mode);
    uncrashed.run();
    EXPECT_EQ(goneOn->pictureWithoutArrow(), uncrashed.pictureWithoutArrow()) << keys;
  }
  EXPECT_EQ(placeOf(*run("<Enter> 2 5")->editor), placeOf(*ScriptedRun("").editor))
      << "after No the editor starts where it always does";
}

// The box opens on Yes; 2 or 6 give No, 4 or 8 Yes, 5 accepts, Esc is No. No discards the journal.
TEST_F(JournalTest, TheRestoreBoxAnswers) {
  struct Case {
    const char* keys;
    bool restored;
  };
  const Case cases[] = {
      {"5", true},     {"2 5", false},   {"6 5", false},     {"2 4 5", true},
      {"6 8 5", true}, {"<Esc>", false}, {"4 <Esc>", false}, {"a <F1> 5", true},
  };
  ScriptedRun drawnRun("<Enter> 6*8 3*4");
  drawnRun.run();
  const ImageBytes drawn = drawnRun.pictureWithoutArrow();
  for (const Case& c : cases) {
    clearJournals();
    run("<Enter> 6*8 3*4");
    const auto answered = run(std::string("<Enter> ") + c.keys);
    EXPECT_EQ(answered->pictureWithoutArrow(), c.restored ? drawn : workScreen()) << c.keys;
    // After No nothing is left to offer; after Yes the run's own journal holds the work.
    EXPECT_EQ(journalFiles().size(), c.restored ? 1u : 0u) << c.keys;
  }
}

}  // namespace
}  // namespace celwheel
