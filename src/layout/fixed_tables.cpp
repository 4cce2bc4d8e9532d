/*
 * Keeps the fixed screen tables in one compile-time aggregate, which load copies table by table
 * into the object it returns. Meaning goes by position, so reordering entries changes which slot,
 * panel or key they belong to. The array sizes are fixed by the types: an entry too many does not
 * compile, while one too few leaves an empty or zero entry at the end.
 */
#include "layout/fixed_tables.h"

namespace celwheel {

namespace {

// The constant data the tables are filled from, in the order they are read. The title's box
// characters are code page 437: 201 187 200 188 for the corners, 186 and 205 for the sides.
struct FixedData {
  // In code page 437 each byte is one character, so the three lines must have equal byte lengths
  // for the box to close. In the middle line the blank after \xBA also ends the hex escape, which
  // would otherwise take in a following letter from A to F.
  std::array<std::string_view, 3> titleLines;
  // The position here is not the slot number, because some slots have no string. The seventh
  // string starts at x = 190, inside slot 8's cell (180 to 200), since slot 7's ellipse is drawn
  // without one.
  std::array<std::string_view, kIconStringCount> iconStrings;
  // Each point lies 6 pixels right of and below the corner of its toolbar cell: slot 13 is the
  // first of the second row, with its corner at 40, 20 and its point at 46, 26. Moving the
  // toolbar's area means moving these too.
  std::array<Point, kSlotCount> slots;
  // Corners 64 pixels apart in five columns and three rows, read left to right. The middle place,
  // 130, 70, is left out, so the eighth entry is 194, 70 and a row or column cannot be had by
  // plain division.
  std::array<Point, kPanelCount> panels;
  // Key k is entry k - 1, with y growing downwards: key 9 is entry 8, one right and one up, {1,
  // -1}. Key 5 is no movement.
  std::array<Step, 9> directions;  // for keypad 1..9: 1 is down and left, 9 up and right
  std::array<std::string_view, 2> diskModeNames;
};

// clang-format off
constexpr FixedData kFixedData{
  .titleLines = {{
    "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB",
    "\xBA THE CELWHEEL II \xBA",
    "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC",
  }},
  .iconStrings = {{
    "bm47,3 c1 r6 d3 l6 u3 d10 f3 d1 c2 l5 r10 l5 u1 c1 e3 l6 r3 u7 d7 r3 u7",
    "bm69,3 c1 r1 f1 d4 f1 r2 f1 d2 l1 d4 f1 h1 u4 l3 d4 f1 h1 u4 l3 d4 f1 h1 u4 l3 d4 f1 h1 u4 l1 u2 e1 r2 e1 u4",
    "bm84,10 c1 u5 e2 f2 d2 l4 d3 u5 d2 r7 f1 d1 g1 l3 u3 d6 r4 u2 r3 f1 h1 l3 d5 f1 r2 e1",
    "bm103,3 c3 d14 r14 h14 bm104,5 p3,3",
    "bm123,3 c2 f14",
    "bm143,3 c2 d14 r14 u14 l14",
    "bm190,3 c2 m183,17 r14 m190,3",
    "bm223,3 c3 d14 r14 u14 l14 d12 r1 u1 e1 u1 e2 r1 e1 r2 e1 r2 e1 r1 bm224,4 p3,3",
    "bm243,3 c1 d14 r1 e1 u12 h1 l1 bm247,3 d14 u14 r1 f1 d5 g1 l1 r1 f1 d6 bm252,3 f1 d12 g1 h1 u12 bm255,3 d14 u14 r1 f1 d5 g1 l1",
    "bm263,3 c1 d14 r2 bm267,3 r2 l1 d14 l1 r2 bm271,3 r2 l2 d14 u7 r1 bm275,3 r2 l1 d14",
    "bm43,23 c3 r9 d9 l9 u9 r9 d5 r5 d9 l9 u5",
    "bm63,23 c3 r9 d9 l9 u9 r9 d5 r2 c0 r1 c3 r2 d3 c0 d1 c3 d2 c0 d1 c3 d2 l3 c0 l1 c3 l2 c0 l1 c3 l2 u2 c0 u1 c3 u1",
    "bm83,23 c3 r3 c0 r1 c3 r2 c0 r1 c3 r2 d3 c0 d1 c3 d2 c0 d1 c3 d2 l3 c0 l1 c3 l2 c0 l1 c3 l2 u3 c0 u1 c3 u2 c0 u1 c3 u2 bm92,28 r2 c0 r1 c3 r2 d3 c0 d1 c3 d2 c0 d1 c3 d2 l3 c0 l1 c3 l2 c0 l1 c3 l2 u3 c0 u1 c3 u1",
    "bm123,24 c1 d13 r1 e1 u5 h1 l1 r1 e1 u5 h1 l1 bm127,37 u13 e1 f1 d13 u7 l1 bm133,24 h1 g1 d12 f1 e1 bm135,23 d14 u6 e2 u6 d6 g1 f1 d6",
    "bm145,23 c1 d14 u14 r1 f1 d5 g1 bm149,37 u13 e1 f1 d13 u7 l1 bm153,23 d14 r2",
    "bm168,23 c3 r2 f1 d2 g1 l2 h1 u2 d2 f1 r1 d2 l2 g1 d1 u1 e1 r2 f2 e2 g2 h2 d4 r2 f3 r1 l1 h3 l2 g2 h2 l1",
    "bm183,28 c2 r2 e4 f1 d1 g1 d1 r5 f1 g1 l5 r7 f1 g1 l7 r5 f1 g1 l5 r4 f1 g1 l7 h2 l1",
    "bm204,23 c2 f1 d12 g1 h1 u12 bm208,23 f1 d12 g1 h1 u12 bm211,23 d14 u14 r1 f1 d5 g1 bm217,24 h1 g1 d5 f1 r1 d6 g1 h1",
    "bm223,23 c3 r14 d3 g1 f1 d9 l14 u9 e1 h1 u3 bm225,25 r5 bm229,28 r2 f1 d2 g1 l2 h1 u2 d1 r1 e1 f1 g1 h1 bm230,33 f1 d1 g1 h1 u1",
    "bm247,24 h1 g1 d12 f1 e1 bm249,23 d14 r2 bm253,23 d14 u14 r1 f1 d5 g1 f1 d6",
    "bm264,23 f1 d13 l1 h1 u12 bm267,23 d13 f1 e1 u13 bm271,23 r2 l1 d14 l1 r2 bm275,23 r2 l1 d14",
  }},
  .slots = {{
    {46, 6},
    {66, 6},
    {86, 6},
    {106, 6},
    {126, 6},
    {146, 6},
    {166, 6},
    {186, 6},
    {206, 6},
    {226, 6},
    {246, 6},
    {266, 6},
    {46, 26},
    {66, 26},
    {86, 26},
    {106, 26},
    {126, 26},
    {146, 26},
    {166, 26},
    {186, 26},
    {206, 26},
    {226, 26},
    {246, 26},
    {266, 26},
  }},
  .panels = {{
    {2, 6},
    {66, 6},
    {130, 6},
    {194, 6},
    {258, 6},
    {2, 70},
    {66, 70},
    {194, 70},
    {258, 70},
    {2, 134},
    {66, 134},
    {130, 134},
    {194, 134},
    {258, 134},
  }},
  .directions = {{
    {-1, 1},
    {0, 1},
    {1, 1},
    {-1, 0},
    {0, 0},
    {1, 0},
    {-1, -1},
    {0, -1},
    {1, -1},
  }},
  .diskModeNames = {{"Save", "Load"}},
};
// clang-format on

}  // namespace

FixedTables FixedTables::load() {
  FixedTables tables;
  tables.titleLines_ = kFixedData.titleLines;
  // Only views are copied; the characters are string literals, which last as long as the program.
  tables.iconStrings_ = kFixedData.iconStrings;
  tables.slots_ = kFixedData.slots;
  tables.panels_ = kFixedData.panels;
  tables.directions_ = kFixedData.directions;
  tables.diskModeNames_ = kFixedData.diskModeNames;
  return tables;
}

}  // namespace celwheel
