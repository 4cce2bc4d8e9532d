#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_place.h"
#include "editor/history.h"
#include "files/journal_folder.h"
#include "formats/checksum.h"
#include "formats/journal_records.h"
#include "machine/window_title.h"
#include "support/bytes.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"
#include "support/tool_session.h"
#include "support/toolbar_keys.h"

namespace celwheel {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::KeyPlan;
using testing::ScriptedRun;

// ---- the journal's bytes

JournalBase plainBase() {
  JournalBase base;
  base.picture[3] = 7;
  base.cleanPicture[3] = 7;
  base.name = "walk";
  UndoSteps().appendTo(base.undoSteps);
  return base;
}

JournalBytes sampleJournal() {
  JournalBytes bytes = encodeJournalHeader("/work/here");
  appendBaseRecord(bytes, plainBase());
  ImageBytes before{};
  ImageBytes after{};
  after[100] = 1;
  ChangeRuns runs;
  encodeChanges(before, after, RunBytes::After, runs);
  appendChangeRecord(bytes, ChangeKind::StrokeStart, runs);
  appendStepRecord(bytes, JournalRecordType::Undo);
  appendCleanRecord(bytes, "jump");
  return bytes;
}

TEST(JournalRecords, WhatIsWrittenIsReadBack) {
  const JournalBytes bytes = sampleJournal();
  const DecodedJournal journal = decodeJournal(bytes);
  ASSERT_EQ(journal.condition, JournalCondition::Intact);
  EXPECT_EQ(journal.workFolder, "/work/here");
  ASSERT_EQ(journal.records.size(), 4u);
  const auto base = decodeBase(journal.records[0].payload);
  ASSERT_TRUE(base);
  EXPECT_EQ(base->picture, plainBase().picture);
  EXPECT_EQ(base->name, "walk");
  EXPECT_FALSE(base->strokeStart);
  const auto change = decodeChange(journal.records[1].payload);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->kind, ChangeKind::StrokeStart);
  EXPECT_EQ(journal.records[2].type, JournalRecordType::Undo);
  EXPECT_EQ(decodeClean(journal.records[3].payload), "jump");
}

// Every cut and every damaged byte is told apart from a journal written whole: a cut inside the
// last record leaves the records before it, anything else is not trusted.
TEST(JournalRecords, CutsAndDamageAreFound) {
  const JournalBytes bytes = sampleJournal();
  const std::size_t headerBytes = encodeJournalHeader("/work/here").size();
  const std::size_t lastRecordStart = bytes.size() - (5 + 1 + 4 + 4);  // the clean record of "jump"
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const DecodedJournal journal = decodeJournal(std::span(bytes).first(cut));
    if (cut < headerBytes) {
      EXPECT_EQ(journal.condition, JournalCondition::NotJournal) << "cut at " << cut;
    } else if (cut >= lastRecordStart) {
      EXPECT_EQ(journal.condition,
                cut == lastRecordStart ? JournalCondition::Intact : JournalCondition::TornTail)
          << "cut at " << cut;
      EXPECT_EQ(journal.records.size(), 3u) << "cut at " << cut;
    } else {
      // Between two records a cut looks like a shorter journal; it never holds them all.
      EXPECT_LT(journal.records.size(), 4u) << "cut at " << cut;
    }
  }
  // A byte changed anywhere before the last record's length: never read as it was written.
  for (std::size_t at = 0; at < lastRecordStart; at += 37) {
    JournalBytes damaged = bytes;
    damaged[at] ^= 0x10;
    const DecodedJournal journal = decodeJournal(damaged);
    const bool sameAsWritten =
        journal.condition == JournalCondition::Intact && journal.records.size() == 4;
    EXPECT_FALSE(sameAsWritten) << "byte " << at;
  }
  EXPECT_EQ(decodeJournal(testing::bytesOf("CWJRNL03 and more")).condition,
            JournalCondition::NotJournal);
}

// A journal of the first version, with no places, as an earlier program left it: its picture and
// steps come back, the place is the one the editor stands at, and its steps move no panels.
TEST(JournalRecords, AJournalOfTheFirstVersionIsStillRead) {
  JournalBytes bytes = testing::bytesOf("CWJRNL01");
  const std::string folder = "/work/here";
  bytes.push_back(static_cast<std::uint8_t>(folder.size()));
  bytes.push_back(0);
  bytes.insert(bytes.end(), folder.begin(), folder.end());
  const auto check = [&](std::size_t from) {
    const std::uint32_t sum = crc32(std::span(bytes).subspan(from));
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(sum >> (8 * i)));
  };
  check(0);
  ImageBytes clean{};
  ImageBytes drawn{};
  drawn[500] = 0x30;
  const std::size_t base = bytes.size();
  bytes.push_back(static_cast<std::uint8_t>(JournalRecordType::Base));
  const std::uint32_t length = 2 * kImageBytes + 1 + 1 + 4 + 4 + 4 + 5;
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(length >> (8 * i)));
  bytes.insert(bytes.end(), drawn.begin(), drawn.end());
  bytes.insert(bytes.end(), clean.begin(), clean.end());
  bytes.push_back(0);  // no name
  bytes.push_back(0);  // no stroke open
  // One step done: 0x30 at byte 500, as exclusive or.
  for (const std::uint8_t byte : {1, 0, 0, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0xF4, 0x01, 1, 0, 0x30}) {
    bytes.push_back(byte);
  }
  check(base);

  const DecodedJournal journal = decodeJournal(bytes);
  ASSERT_EQ(journal.condition, JournalCondition::Intact);
  EXPECT_EQ(journal.version, 1);
  const JournalPlace standing{
      .cursorX = 150, .cursorY = 90, .penDown = 1, .drawColor = 2, .penSize = 1, .panels = {4, 3}};
  auto history = History::replay(journal, standing);
  ASSERT_TRUE(history);
  EXPECT_EQ(history->settled(), drawn);
  EXPECT_TRUE(history->unsaved());
  EXPECT_EQ(history->place(), standing);
  GraphicsMemory picture;
  picture.replace(drawn);
  JournalPlace place = standing;
  ASSERT_TRUE(history->undo(picture, place));
  EXPECT_EQ(picture.bytes(), clean);
  EXPECT_EQ(place, standing);
  // With a record of the second version in it, it is damaged.
  appendPlaceRecord(bytes, standing);
  EXPECT_EQ(decodeJournal(bytes).condition, JournalCondition::Damaged);
}

// ---- the history kept in a journal

// A journal store in memory, as the page keeps one.
class MemoryStore final : public JournalStore {
 public:
  Result<void> append(std::span<const std::uint8_t> bytes) override {
    if (full) return Problem{Cause::DiskFull, "No space left on device"};
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return {};
  }
  Result<void> replace(std::span<const std::uint8_t> bytes) override {
    ++replaceTries;
    if (full) return Problem{Cause::DiskFull, "No space left on device"};
    bytes_.assign(bytes.begin(), bytes.end());
    ++replaced;
    return {};
  }
  [[nodiscard]] std::size_t size() const override { return bytes_.size(); }
  void remove() override { removed = true; }
  [[nodiscard]] const JournalBytes& bytes() const { return bytes_; }

  int replaced = 0;
  int replaceTries = 0;
  bool removed = false;
  bool full = false;  // no room: every write fails

 private:
  JournalBytes bytes_;
};

// What can be seen of a history from outside: where undo and redo lead, and what is unsaved.
void expectSameHistory(History mine, History theirs, const std::string& context) {
  EXPECT_EQ(theirs.settled(), mine.settled()) << context;
  EXPECT_EQ(theirs.unsaved(), mine.unsaved()) << context;
  EXPECT_EQ(theirs.name(), mine.name()) << context;
  EXPECT_EQ(theirs.place(), mine.place()) << context;
  GraphicsMemory a;
  GraphicsMemory b;
  JournalPlace myPlace = mine.place();
  JournalPlace theirPlace = theirs.place();
  int undone = 0;
  while (mine.undo(a, myPlace)) {
    ASSERT_TRUE(theirs.undo(b, theirPlace)) << context << ": undo " << undone;
    ASSERT_EQ(theirPlace, myPlace) << context << ": undo " << undone;
    ASSERT_EQ(b.bytes(), a.bytes()) << context << ": undo " << undone++;
  }
  EXPECT_FALSE(theirs.undo(b)) << context;
  while (mine.redo(a, myPlace)) {
    ASSERT_TRUE(theirs.redo(b, theirPlace)) << context;
    ASSERT_EQ(theirPlace, myPlace) << context;
  }
  EXPECT_EQ(b.bytes(), a.bytes()) << context;
}

// A moment of full disk stops the journal; once there is room it starts again from a new base,
// so what was drawn meanwhile is kept too, and each turn is told on standard error.
TEST(JournalHistory, AStoppedJournalStartsAgainOnceThereIsRoom) {
  MemoryStore store;
  History history;
  GraphicsMemory picture;
  history.begin(picture, UndoKeeping::Kept);
  ASSERT_TRUE(store.replace(history.journalStart("/work")));
  history.keepJournal(store, "/work");
  int x = 131;
  const auto drawKey = [&] {
    picture.setPixel(x++, 80, 3);
    history.settle(picture, StepKind::Stroke);
    history.flushJournal();  // the program waits for the next key
  };
  ::testing::internal::CaptureStderr();
  drawKey();
  store.full = true;
  store.replaceTries = 0;
  for (int i = 0; i < 300; ++i) drawKey();
  const std::string stopped = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(stopped,
            "celwheel: the journal stopped (No space left on device); unsaved work is not kept "
            "against a crash until it can be written again\n");
  EXPECT_GE(store.replaceTries, 5) << "tried again";
  EXPECT_LE(store.replaceTries, 12) << "each try waits longer, up to 64 keys";

  store.full = false;
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 64; ++i) drawKey();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "celwheel: the journal works again; unsaved work is kept against a crash\n");
  auto replayed = History::replay(decodeJournal(store.bytes()));
  ASSERT_TRUE(replayed);
  expectSameHistory(history, *replayed, "after the disk had room again");

  // Full again at the end of the run: the last try is at the end, and it finds room.
  store.full = true;
  ::testing::internal::CaptureStderr();
  drawKey();
  store.full = false;
  history.endJournal();
  ::testing::internal::GetCapturedStderr();
  replayed = History::replay(decodeJournal(store.bytes()));
  ASSERT_TRUE(replayed);
  EXPECT_EQ(replayed->settled(), history.settled()) << "the last pixel is kept";
}

// Keys that only move the cursor come faster than the program waits for them: of their places only
// the last goes out at the wait, one record where there were many, and a replay stands there.
TEST(JournalHistory, PlacesInARowGoOutAsTheLastOfThem) {
  MemoryStore store;
  History history;
  GraphicsMemory picture;
  history.begin(picture, UndoKeeping::Kept);
  ASSERT_TRUE(store.replace(history.journalStart("/work")));
  history.keepJournal(store, "/work");
  JournalPlace place;
  for (int x = 131; x < 190; ++x) {
    place.cursorX = x;
    history.settle(picture, StepKind::Stroke, place);
  }
  history.flushJournal();
  const DecodedJournal journal = decodeJournal(store.bytes());
  ASSERT_EQ(journal.records.size(), 2u) << "the base and one place";
  EXPECT_EQ(journal.records[1].type, JournalRecordType::Place);
  auto replayed = History::replay(journal);
  ASSERT_TRUE(replayed);
  EXPECT_EQ(replayed->place(), place);

  // A change after places: the place it was made at still goes before it.
  place.cursorX = 150;
  history.settle(picture, StepKind::Stroke, place);
  picture.setPixel(151, 80, 3);
  place.cursorX = 151;
  history.settle(picture, StepKind::Stroke, place);
  place.cursorX = 152;
  history.settle(picture, StepKind::Stroke, place);
  history.flushJournal();
  replayed = History::replay(decodeJournal(store.bytes()));
  ASSERT_TRUE(replayed);
  expectSameHistory(history, *replayed, "a change after places");
}

// A random history of strokes, whole steps, undo, redo, saves and moves of the cursor, the pen
// and the panels, written to a journal that passes its size limit many times: read back at any
// point, it is the same history, places and the panels each step puts back included.
TEST(JournalHistory, AReplayedJournalIsTheSameHistory) {
  std::mt19937 random(3);
  MemoryStore store;
  History history;
  GraphicsMemory picture;
  JournalPlace place;
  const auto moved = [&] {
    place.cursorX = 131 + static_cast<int>(random() % 59);
    place.penDown = static_cast<int>(random() % 2);
    place.panels = {1 + static_cast<int>(random() % 14), static_cast<int>(random() % 15)};
    return place;
  };
  history.begin(picture, UndoKeeping::Kept, place);
  const JournalBytes start = history.journalStart("/work");
  ASSERT_TRUE(store.replace(start));
  store.replaced = 0;
  history.keepJournal(store, "/work");
  for (int i = 0; i < 1500; ++i) {
    const auto pick = random() % 20;
    if (pick < 10) {
      picture.setPixel(131 + static_cast<int>(random() % 59), 71 + static_cast<int>(random() % 59),
                       static_cast<int>(random() % 4));
      history.settle(picture, StepKind::Stroke);
    } else if (pick < 12) {
      history.breakStroke();
    } else if (pick < 14) {
      // A big change, so the journal soon needs a new base.
      for (std::size_t at = 0; at < kImageBytes; ++at) {
        picture.writeByte(at, static_cast<std::uint8_t>(random()));
      }
      history.settle(picture, StepKind::Whole, random() % 2 == 0 ? moved() : place);
    } else if (pick < 15) {
      history.undo(picture, place);
    } else if (pick < 16) {
      history.notePlace(moved());  // as the program waits for a key
    } else if (pick < 18) {
      history.redo(picture, place);
    } else {
      history.markClean("n" + std::to_string(i));
      history.settle(picture, StepKind::Whole);
    }
    if (i % 7 == 0) history.flushJournal();  // the program waits for a key now and then
    if (i % 250 == 249) {
      history.flushJournal();
      auto replayed = History::replay(decodeJournal(store.bytes()));
      ASSERT_TRUE(replayed) << "after " << i;
      expectSameHistory(history, *replayed, "after " + std::to_string(i));
    }
  }
  EXPECT_GT(store.replaced, 1) << "the journal never started afresh";
  EXPECT_LT(store.size(),
            2 * (kRecordsBeforeBaseBytes + history.steps().memoryBytes() + 4 * kImageBytes));
  history.endJournal();
  EXPECT_EQ(store.removed, !history.unsaved());
}

TEST(JournalHistory, TheTitleFollowsTheNameAndTheChanges) {
  History history;
  std::vector<std::pair<std::string, bool>> shown;
  history.onTitleChange = [&](std::string_view name, bool changed) {
    shown.emplace_back(name, changed);
  };
  GraphicsMemory picture;
  history.begin(picture, UndoKeeping::Kept);
  picture.setPixel(140, 80, 3);
  history.settle(picture, StepKind::Stroke);
  history.settle(picture, StepKind::Whole);  // nothing new: nothing shown
  history.markClean("walk");
  history.settle(picture, StepKind::Whole);
  history.undo(picture);
  history.redo(picture);  // back at what walk holds
  const std::vector<std::pair<std::string, bool>> expected = {
      {"", false}, {"", true}, {"walk", false}, {"walk", true}, {"walk", false}};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(windowTitle("", false), "THE CELWHEEL II");
  EXPECT_EQ(windowTitle("", true), "*THE CELWHEEL II");
  EXPECT_EQ(windowTitle("walk", true), "*walk - THE CELWHEEL II");
}

// ---- runs with a journal

// No save of an earlier run is left for this run's save to replace (tool mode would ask).
void forgetSaves() {
  for (const char* saved : {"walk.cwl", "cwl-pics.dat"}) fs::remove(saved);
}

// Each test works in a folder of its own and keeps its journals in another.
class JournalTest : public testing::TempDirectoryTest {
 protected:
  JournalFolder journals() const { return {state_.path(), fs::current_path().string()}; }

  // A run that ends when its keys do; its journal stays when something is unsaved.
  std::unique_ptr<ScriptedRun> run(const std::string& keys, EditorMode mode = EditorMode::Tools) {
    forgetSaves();
    auto run = std::make_unique<ScriptedRun>(keys);
    run->editor->setMode(mode);
    JournalFolder folder = journals();
    run->journals = &folder;
    ::testing::internal::CaptureStderr();
    run->run();
    notes_ = ::testing::internal::GetCapturedStderr();
    run->journals = nullptr;
    return run;
  }

  // The same keys, typed, in a child process killed with SIGKILL as it is handed key `killAt`
  // (from 1), so the journal holds what the keys before it did.
  void runKilled(const std::string& keys, std::uint64_t killAt, EditorMode mode) {
    runKilledWhen(keys, mode, "key " + std::to_string(killAt), [killAt](ScriptHost& host) {
      host.typed = true;
      host.onKey = [killAt](std::uint64_t key) {
        if (key == killAt) raise(SIGKILL);
      };
    });
  }
  // The same, killed as timed box `box` (from 1) is shown: "Animation Saved" or "Loaded".
  void runKilledInBox(const std::string& keys, int box, EditorMode mode) {
    runKilledWhen(keys, mode, "box " + std::to_string(box), [box](ScriptHost& host) {
      host.typed = true;
      host.onDelay = [box, shown = 0](std::int64_t /*steps*/) mutable {
        if (++shown == box) raise(SIGKILL);
      };
    });
  }

  // The files of the journal folder, sorted.
  [[nodiscard]] std::vector<std::string> journalFiles() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(state_.path(), ignored)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  [[nodiscard]] fs::path journalPath(std::size_t index = 0) const {
    return state_.path() / journalFiles().at(index);
  }

  [[nodiscard]] const fs::path& journalDirectory() const { return state_.path(); }
  void clearJournals() const {
    for (const std::string& name : journalFiles()) fs::remove(state_.path() / name);
  }

  [[nodiscard]] const std::string& notes() const { return notes_; }

 private:
  void runKilledWhen(const std::string& keys, EditorMode mode, const std::string& when,
                     const std::function<void(ScriptHost&)>& killer) {
    forgetSaves();
    const pid_t pid = fork();
    if (pid == 0) {
      ScriptedRun child(keys);
      child.editor->setMode(mode);
      JournalFolder folder = journals();
      child.journals = &folder;
      killer(*child.host);
      child.run();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << when;
  }

  testing::TemporaryDirectory state_;
  std::string notes_;
};

ImageBytes workScreen() {
  ScriptedRun run("<Enter>");
  run.run();
  return run.pictureWithoutArrow();
}

// The keys of a script, one token each, so a script can be cut after any key.
std::vector<std::string> scriptTokens(const std::string& text) {
  std::vector<std::string> tokens;
  for (const KeyString& key : testing::validScript(text).expanded()) {
    if (key == "\r") {
      tokens.emplace_back("<Enter>");
    } else if (key == escKey()) {
      tokens.emplace_back("<Esc>");
    } else if (key == functionKey(1)) {
      tokens.emplace_back("<F1>");
    } else if (key.size() == 1 && key[0] >= 1 && key[0] <= 26) {
      tokens.push_back(std::string("<Ctrl+") + static_cast<char>('A' + key[0] - 1) + ">");
    } else {
      tokens.push_back(key);
    }
  }
  return tokens;
}

std::string firstKeys(const std::vector<std::string>& tokens, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += tokens[i] + " ";
  return text;
}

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
TEST_F(JournalTest, AKillWhileSavedOrLoadedIsShownOffersNothing) {
  KeyPlan saved;
  saved.keys("6*8").slot(testing::kDiskSlot).keys("5 walk <Enter>");
  KeyPlan reloaded = saved;
  reloaded.keys("2*5").slot(testing::kDiskSlot).keys("2 5 5");
  // (Tool mode, whose save needs no catalogue to be there; the classic save goes the same way.)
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
