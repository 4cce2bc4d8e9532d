// What the page's legend names under the pointer: the words of the place the editor waits in, for
// a point of the edit cell, a panel, a slot or an answer, from the same tables as the legends; none
// in the classic program, which takes no pointer, nor while a key card shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/pointed_words.h"
#include "layout/dialog_geometry.h"
#include "layout/screen_layout.h"
#include "support/scripted_run.h"

namespace celwheel {
namespace {

constexpr std::string_view kUnder = "Under the pointer: ";

Point centreOf(Rect r) {
  return {(r.x1 + r.x2) / 2, (r.y1 + r.y2) / 2};
}

struct Waited {
  std::vector<std::string> words;  // at each point, while the program waited for the last key
  std::vector<std::string> says;   // what each place told the host, in order
};

// Runs `keys` and one more key, which the program waits for with everything before it done.
Waited runTo(const std::string& keys, EditorMode mode, const std::vector<Point>& points) {
  testing::ScriptedRun run(testing::afterTitle(keys + " <F10>"));
  run.editor->setMode(mode);
  Waited waited;
  run.host->onKey = [&](std::uint64_t) {
    waited.words.clear();
    for (const Point at : points) waited.words.push_back(wordsUnderPointer(*run.editor, at));
  };
  run.host->onPlace = [&](const Place& place) { waited.says.emplace_back(place.says); };
  run.run();
  return waited;
}

TEST(PointedWords, TheDrawingLoopNamesThePointOfTheCellThePanelAndTheToolbarsStrip) {
  const FixedTables tables = FixedTables::load();
  const std::vector<Point> points = {{kEditCellInside.x1 + 10, kEditCellInside.y1 + 20},
                                     centreOf(panelInside(tables, 6)),
                                     centreOf(panelInside(tables, 14)),
                                     {100, 10},
                                     {0, 199}};
  const Waited waited = runTo("", EditorMode::Tools, points);
  ASSERT_EQ(waited.words.size(), points.size());
  EXPECT_EQ(waited.words[0], std::string(kUnder) + "the edit cell at 10, 20");
  EXPECT_EQ(waited.words[1], std::string(kUnder) + "panel 6");
  EXPECT_EQ(waited.words[2], std::string(kUnder) + "panel 14");
  EXPECT_EQ(waited.words[3],
            std::string(kUnder) + "the toolbar's strip: a press opens the toolbar, as F1");
  EXPECT_EQ(waited.words[4], "");
}

// Each slot under the pointer is named as its legend says it when the keys move there.
TEST(PointedWords, TheToolbarNamesEachSlotAsItsLegendDoes) {
  std::vector<Point> points;
  for (int slot = 1; slot <= kSlotCount; ++slot) points.push_back(centreOf(toolbarSlotCell(slot)));
  points.push_back({160, 150});  // off the toolbar: a press closes it, nothing is named
  const Waited open = runTo("<F1>", EditorMode::Tools, points);
  const Waited walked = runTo("<F1> 6*23", EditorMode::Tools, {});
  // The toolbar tells each slot it comes to, and the last one again at the key that ends the run.
  ASSERT_GE(walked.says.size(), static_cast<std::size_t>(kSlotCount) + 1);
  const std::vector<std::string> legends(walked.says.end() - kSlotCount - 1, walked.says.end() - 1);
  ASSERT_EQ(open.words.size(), points.size());
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    EXPECT_EQ(open.words[static_cast<std::size_t>(slot - 1)],
              std::string(kUnder) + legends[static_cast<std::size_t>(slot - 1)])
        << "slot " << slot;
  }
  EXPECT_EQ(open.words.back(), "");
}

TEST(PointedWords, ThePickerNamesPanelsAndABoxItsAnswer) {
  const FixedTables tables = FixedTables::load();
  const Waited picker =
      runTo("<F1> 6*10 5", EditorMode::Tools, {centreOf(panelInside(tables, 9)), {160, 100}});
  EXPECT_EQ(picker.words, (std::vector<std::string>{std::string(kUnder) + "panel 9", ""}));
  // "Clear Screen?" with its answer: the press in the box takes the answer shown.
  const Waited box =
      runTo("<F1> 4*2 5 6", EditorMode::Tools, {centreOf(kRightBoxInside), {5, 195}});
  ASSERT_FALSE(box.says.empty());
  EXPECT_EQ(box.words, (std::vector<std::string>{std::string(kUnder) + box.says.back(), ""}));
  EXPECT_NE(box.says.back().find("No"), std::string::npos) << box.says.back();
}

TEST(PointedWords, NothingIsNamedInTheClassicProgramNorOverAKeyCard) {
  const std::vector<Point> points = {{kEditCellInside.x1 + 1, kEditCellInside.y1 + 1},
                                     centreOf(toolbarSlotCell(11))};
  for (const char* keys : {"", "<F1>"}) {
    EXPECT_EQ(runTo(keys, EditorMode::Classic, points).words, (std::vector<std::string>{"", ""}))
        << keys;
  }
  EXPECT_EQ(runTo("<F2>", EditorMode::Tools, points).words, (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace celwheel
