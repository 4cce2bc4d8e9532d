/*
 * Checks reading and writing of the name catalogue, a count followed by that many names, along
 * with the list type that holds the names. A table pins what the reader accepts and what it
 * reports as damaged, exact byte strings pin the writer, and round trips send the writer's output
 * back through the reader. Most of these tests compare through NameList, so the last one tests
 * that type directly against a plain vector of strings.
 */
#include <gtest/gtest.h>

#include "disk_test_support.h"
#include "formats/catalogue.h"

namespace celwheel {
namespace {

using testing::Bytes;
using testing::bytesOf;
using testing::fixture;

using Names = NameList;

TEST(Catalogue, ReadsItemsByTheClassicRules) {
  struct Case {
    const char* context;
    Bytes file;
    bool sound;
    Names names;
  };
  // The count is of names, not lines: count 2 with the single line "walk,jump" gives two names. It
  // also sets how far the reader goes, so count 1 followed by walk and jump gives walk alone,
  // while a count larger than the names present fails the whole reading. An empty file and a
  // negative count are sound and list nothing.
  const Case cases[] = {
      {"as written", bytesOf(" 2 \r\nwalk\r\njump\r\n"), true, {"walk", "jump"}},
      {"digit 0 alone", fixture("count-zero.dat"), true, {}},
      {"quotes and blanks", fixture("quoted-blanks.dat"), true, {"walk", "jump"}},
      {"comma ends a name", bytesOf("2\r\nwalk,jump\r\n"), true, {"walk", "jump"}},
      {"comma kept in quotes", bytesOf("1\r\n\"a,b\"\r\n"), true, {"a,b"}},
      {"LF inside a name dropped", bytesOf("1\r\nwa\nlk\r\n"), true, {"walk"}},
      {"inner blanks kept", bytesOf("1\r\n  my walk  \r\n"), true, {"my walk"}},
      {"last name without line end", bytesOf("1\r\nwalk"), true, {"walk"}},
      {"names past the count ignored", bytesOf("1\r\nwalk\r\njump\r\n"), true, {"walk"}},
      {"char 26 ends the file", fixture("classic-eof.dat"), true, {"walk", "jump"}},
      {"char 26 cuts a name", bytesOf("2\r\nwalk\r\nju\x1amp\r\n"), true, {"walk", "ju"}},
      {"bare line feeds", fixture("bare-lf.dat"), true, {"walk", "jump"}},
      {"empty line is an empty name", bytesOf("2\r\n\r\nwalk\r\n"), true, {"", "walk"}},
      {"whole count with fraction zero", bytesOf("1.0\r\nwalk\r\n"), true, {"walk"}},
      {"negative count lists nothing", fixture("count-negative.dat"), true, {}},
      {"empty file lists nothing", bytesOf(""), true, {}},
      {"count larger than its names", fixture("count-too-large.dat"), false, {}},
      {"count not whole", fixture("count-fraction.dat"), false, {}},
      {"count not a number", bytesOf("walk\r\n"), false, {}},
      {"sign without digits", bytesOf("-\r\n"), false, {}},
      {"count beyond any integer", bytesOf("99999999999999999999999999\r\nwalk\r\n"), false, {}},
  };
  for (const Case& c : cases) {
    const Result<NameList> reading = readCatalogue(c.file);
    EXPECT_EQ(reading.ok(), c.sound) << c.context;
    if (!reading) {
      EXPECT_EQ(reading.problem().cause, Cause::Damaged) << c.context;
    }
    // A failed reading is compared as an empty list, which is why the unsound rows expect {}.
    EXPECT_EQ(reading ? *reading : NameList(), c.names) << c.context;
  }
}

// The count line has a blank on both sides of the number and is written even for an empty list, as
// " 0 \r\n".
TEST(Catalogue, WritesTheExactBytes) {
  EXPECT_EQ(writeCatalogue({"walk"}), bytesOf("\x20\x31\x20\x0D\x0A\x77\x61\x6C\x6B\x0D\x0A"));
  EXPECT_EQ(writeCatalogue({"walk", "jump"}),
            bytesOf("\x20\x32\x20\x0D\x0A\x77\x61\x6C\x6B\x0D\x0A\x6A\x75\x6D\x70\x0D\x0A"));
  EXPECT_EQ(writeCatalogue({}), bytesOf(" 0 \r\n"));
}

TEST(Catalogue, WhatIsReadIsWrittenSoItReadsBackTheSame) {
  const Bytes files[] = {
      fixture("quoted-blanks.dat"),
      bytesOf("3\r\n\"a,b\"\r\n\"  lead\"\r\n\"trail  \"\r\n"),
      fixture("unsafe-names.dat"),
  };
  // Names are compared rather than bytes, because the writer may lay out the same names
  // differently from the file they came from. The assertions come before the dereferences, which
  // need a reading that succeeded.
  for (const Bytes& file : files) {
    const Result<NameList> first = readCatalogue(file);
    ASSERT_TRUE(first);
    const Result<NameList> second = readCatalogue(writeCatalogue(*first));
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first) << std::string(file.begin(), file.end());
  }
  // Quotes are needed here: unquoted, a,b would read back as two names and the blanks before lead
  // would be lost.
  EXPECT_EQ(writeCatalogue({"a,b", "  lead"}), bytesOf(" 2 \r\n\"a,b\"\r\n\"  lead\"\r\n"));
}

TEST(Catalogue, AnyNumberOfNamesSurvivesARewrite) {
  Names names;
  for (int i = 0; i < 2000; ++i) names.push_back("n" + std::to_string(i));
  const Result<NameList> reading = readCatalogue(writeCatalogue(names));
  ASSERT_TRUE(reading);
  EXPECT_EQ(*reading, names);
}

TEST(Catalogue, NameListsGiveBackEveryNameByPlaceAndInOrder) {
  // Lengths around the one-byte and two-byte length marks, empty names, and a NUL inside a name.
  std::vector<std::string> source;
  // Seven lengths with fifteen copies give 105 names. The copies use the letters a to o, so among
  // the non-empty names one handed back from the wrong place does not match.
  for (const std::size_t length : {0u, 1u, 8u, 127u, 128u, 300u, 16384u})
    for (int copy = 0; copy < 15; ++copy)
      source.push_back(std::string(length, static_cast<char>('a' + copy)) +
                       (copy == 3 ? "\0x" : ""));
  NameList names;
  for (const std::string& name : source) names.push_back(name);
  ASSERT_EQ(names.size(), source.size());
  for (std::size_t i = 0; i < source.size(); ++i) EXPECT_EQ(names[i], source[i]) << i;
  EXPECT_TRUE(std::equal(names.begin(), names.end(), source.begin(), source.end()));
  EXPECT_TRUE(names.contains(source.back()));
  EXPECT_FALSE(names.contains("absent"));
  // Clearing the copy must leave the original full: if the two shared their contents, both would
  // now be empty and the last check would fail.
  NameList fewer = names;
  fewer.clear();
  EXPECT_TRUE(fewer.empty());
  EXPECT_NE(fewer, names);
}

}  // namespace
}  // namespace celwheel
