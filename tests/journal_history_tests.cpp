// The history kept in a journal: replays, a stopped journal starting again, places and titles.
#include <gtest/gtest.h>

#include "journal_test_support.h"

namespace celwheel {
namespace {

using namespace journal_tests;

// A history at its start, every change of it kept in a journal in memory.
class JournaledHistory : public ::testing::Test {
 protected:
  void SetUp() override {
    history.begin(picture, UndoKeeping::Kept);
    ASSERT_TRUE(store.replace(history.journalStart("/work")));
    history.keepJournal(store, "/work");
  }

  MemoryStore store;
  History history;
  GraphicsMemory picture;
};

// A moment of full disk stops the journal; once there is room it starts again from a new base,
// so what was drawn meanwhile is kept too, and each turn is told on standard error.
TEST_F(JournaledHistory, AStoppedJournalStartsAgainOnceThereIsRoom) {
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
TEST_F(JournaledHistory, PlacesInARowGoOutAsTheLastOfThem) {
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
TEST_F(JournaledHistory, AReplayedJournalIsTheSameHistory) {
  std::mt19937 random(3);
  store.replaced = 0;  // the start's base
  JournalPlace place;
  const auto moved = [&] {
    place.cursorX = 131 + static_cast<int>(random() % 59);
    place.penDown = static_cast<int>(random() % 2);
    place.panels = {1 + static_cast<int>(random() % 14), static_cast<int>(random() % 15)};
    return place;
  };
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

}  // namespace
}  // namespace celwheel
