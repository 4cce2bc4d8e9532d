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
    CatalogueCondition condition;
    Names names;
  };
  const Case cases[] = {
      {"as written",
       bytesOf(" 2 \r\nwalk\r\njump\r\n"),
       CatalogueCondition::Sound,
       {"walk", "jump"}},
      {"digit 0 alone", fixture("count-zero.dat"), CatalogueCondition::Sound, {}},
      {"quotes and blanks",
       fixture("quoted-blanks.dat"),
       CatalogueCondition::Sound,
       {"walk", "jump"}},
      {"comma ends a name",
       bytesOf("2\r\nwalk,jump\r\n"),
       CatalogueCondition::Sound,
       {"walk", "jump"}},
      {"comma kept in quotes", bytesOf("1\r\n\"a,b\"\r\n"), CatalogueCondition::Sound, {"a,b"}},
      {"LF inside a name dropped", bytesOf("1\r\nwa\nlk\r\n"), CatalogueCondition::Sound, {"walk"}},
      {"inner blanks kept",
       bytesOf("1\r\n  my walk  \r\n"),
       CatalogueCondition::Sound,
       {"my walk"}},
      {"last name without line end", bytesOf("1\r\nwalk"), CatalogueCondition::Sound, {"walk"}},
      {"names past the count ignored",
       bytesOf("1\r\nwalk\r\njump\r\n"),
       CatalogueCondition::Sound,
       {"walk"}},
      {"char 26 ends the file",
       fixture("classic-eof.dat"),
       CatalogueCondition::Sound,
       {"walk", "jump"}},
      {"char 26 cuts a name",
       bytesOf("2\r\nwalk\r\nju\x1amp\r\n"),
       CatalogueCondition::Sound,
       {"walk", "ju"}},
      {"bare line feeds", fixture("bare-lf.dat"), CatalogueCondition::Sound, {"walk", "jump"}},
      {"empty line is an empty name",
       bytesOf("2\r\n\r\nwalk\r\n"),
       CatalogueCondition::Sound,
       {"", "walk"}},
      {"whole count with fraction zero",
       bytesOf("1.0\r\nwalk\r\n"),
       CatalogueCondition::Sound,
       {"walk"}},
      {"negative count lists nothing",
       fixture("count-negative.dat"),
       CatalogueCondition::Sound,
       {}},
      {"empty file lists nothing", bytesOf(""), CatalogueCondition::Sound, {}},
      {"count larger than its names",
       fixture("count-too-large.dat"),
       CatalogueCondition::Damaged,
       {}},
      {"count not whole", fixture("count-fraction.dat"), CatalogueCondition::Damaged, {}},
      {"count not a number", bytesOf("walk\r\n"), CatalogueCondition::Damaged, {}},
      {"sign without digits", bytesOf("-\r\n"), CatalogueCondition::Damaged, {}},
      {"count beyond any integer",
       bytesOf("99999999999999999999999999\r\nwalk\r\n"),
       CatalogueCondition::Damaged,
       {}},
  };
  for (const Case& c : cases) {
    const CatalogueReading reading = readCatalogue(c.file);
    EXPECT_EQ(reading.condition, c.condition) << c.context;
    EXPECT_EQ(reading.names, c.names) << c.context;
  }
}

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
  for (const Bytes& file : files) {
    const CatalogueReading first = readCatalogue(file);
    ASSERT_EQ(first.condition, CatalogueCondition::Sound);
    const CatalogueReading second = readCatalogue(writeCatalogue(first.names));
    EXPECT_EQ(second.names, first.names) << std::string(file.begin(), file.end());
  }
  EXPECT_EQ(writeCatalogue({"a,b", "  lead"}), bytesOf(" 2 \r\n\"a,b\"\r\n\"  lead\"\r\n"));
}

TEST(Catalogue, AnyNumberOfNamesSurvivesARewrite) {
  Names names;
  for (int i = 0; i < 2000; ++i) names.push_back("n" + std::to_string(i));
  const CatalogueReading reading = readCatalogue(writeCatalogue(names));
  ASSERT_EQ(reading.condition, CatalogueCondition::Sound);
  EXPECT_EQ(reading.names, names);
}

TEST(Catalogue, NameListsGiveBackEveryNameByPlaceAndInOrder) {
  // Lengths around the one-byte and two-byte length marks, empty names, and a NUL inside a name.
  std::vector<std::string> source;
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
  NameList fewer = names;
  fewer.clear();
  EXPECT_TRUE(fewer.empty());
  EXPECT_NE(fewer, names);
}

}  // namespace
}  // namespace celwheel
