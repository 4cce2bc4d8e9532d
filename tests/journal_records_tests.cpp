// The journal's bytes: records written and read back, cuts and damage found, the first version.
#include <gtest/gtest.h>

#include "journal_test_support.h"

namespace celwheel {
namespace {

using namespace journal_tests;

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

}  // namespace
}  // namespace celwheel
