#include "session/key_cards.h"

#include <array>
#include <span>
#include <string_view>

#include "session/onion_skin.h"

namespace celwheel {

namespace {

struct KeyCard {
  std::string_view title;
  std::span<const std::string_view> lines;
};

constexpr int kTitleRow = 2;
constexpr int kFirstLineRow = 4;
constexpr int kLastRow = 23;
constexpr int kColumn = 2;
constexpr std::string_view kGoBack = "Any key goes back.";

constexpr std::array<std::string_view, 9> kPenLines = {
    "1-9       move; the pen plots",
    "+  -      pen down, pen up",
    "F1        the toolbar: tools and more",
    "/ Ctrl+Z  undo",
    "* Ctrl+Y  redo",
    "O         onion skin on and off:",
    "          the panel picked last in red,",
    "          the one before it in blue",
    "F2        this card",
};

constexpr std::array<std::string_view, 9> kShapeLines = {
    "1-9       move the cursor, no plotting",
    "5         fix a point where it stands;",
    "          the last point draws",
    "Esc       drop the points; with none,",
    "          the plain pen again",
    "+  -      pen down, pen up",
    "/  *      undo, redo",
    "O         onion skin on and off",
    "F1        the toolbar",
};

constexpr std::array<std::string_view, 6> kFillLines = {
    "1-9       move the cursor",  "5         fill the region of the colour",
    "          under the cursor", "Esc       the plain pen again",
    "/  *      undo, redo",       "F1        the toolbar",
};

constexpr std::array<std::string_view, 7> kLettersLines = {
    "letters, blanks and signs",
    "          type at the cursor",
    "1-9       move the cursor",
    "Backspace take back the last character",
    "Enter Esc end: the plain pen again",
    "Ctrl+Z    undo   Ctrl+Y  redo",
    "F1        the toolbar",
};

constexpr std::array<std::string_view, 9> kStampLines = {
    "1-9       move the cursor",
    "5         fix a corner; the second",
    "          takes hold of the region",
    "1-9       the region follows the cursor",
    "5         stamp it",
    "Esc       let go; with nothing held,",
    "          the plain pen again",
    "/  *      undo, redo",
    "F1        the toolbar",
};

constexpr std::array<std::string_view, 8> kMirrorLines = {
    "1-9       move the cursor",          "5         fix a corner; the second",
    "          takes hold of the region", "4  6      flip it left and right",
    "8  2      flip it top and bottom",   "5         put it down so",
    "Esc       leave it as it was",       "F1        the toolbar",
};

constexpr std::array<std::string_view, 17> kToolbarLines = {
    "2  6      the next slot",
    "4  8      the slot before",
    "5         choose",
    "Esc       close the toolbar",
    "",
    " 1 pencil           13 copy a region",
    " 2 brush: pen size  14 move a region",
    " 3 letters          15 mirror a region",
    " 4 filled triangle  16 pen colour",
    " 5 line             17 background",
    " 6 box              18 palette",
    " 7 circle           19 play panels",
    " 8 triangle         20 redo",
    " 9 dashed line      21 undo",
    "10 fill             22 save, load",
    "11 drop: cell>panel 23 clear",
    "12 lift: panel>cell 24 quit",
};

KeyCard cardOfTool(ToolKind tool) {
  switch (tool) {
    case ToolKind::Pen:
      return {"DRAWING", kPenLines};
    case ToolKind::Letters:
      return {"LETTERS", kLettersLines};
    case ToolKind::FilledTriangle:
      return {"FILLED TRIANGLE: THREE POINTS", kShapeLines};
    case ToolKind::Line:
      return {"LINE: TWO POINTS", kShapeLines};
    case ToolKind::Box:
      return {"BOX: TWO CORNERS", kShapeLines};
    case ToolKind::Circle:
      return {"CIRCLE: THE CENTRE, A RIM POINT", kShapeLines};
    case ToolKind::Triangle:
      return {"TRIANGLE: THREE POINTS", kShapeLines};
    case ToolKind::DashedLine:
      return {"DASHED LINE: TWO POINTS", kShapeLines};
    case ToolKind::Fill:
      return {"FILL", kFillLines};
    case ToolKind::CopyRegion:
      return {"COPY A REGION", kStampLines};
    case ToolKind::MoveRegion:
      return {"MOVE A REGION", kStampLines};
    case ToolKind::MirrorRegion:
      return {"MIRROR A REGION", kMirrorLines};
  }
  return {"DRAWING", kPenLines};
}

}  // namespace

void showKeyCard(Editor& editor, KeyCardPlace place) {
  const KeyCard card = place == KeyCardPlace::Toolbar ? KeyCard{"THE TOOLBAR", kToolbarLines}
                                                      : cardOfTool(editor.tools.active);
  Display& display = editor.display();
  Keyboard& keyboard = editor.platform.keyboard();
  const ImageBytes kept = display.memory().bytes();
  const std::optional<GhostOverlay> ghosts = display.ghosts();
  const bool trap = keyboard.trapOn();
  // The trap goes off so that F1 too only closes the card.
  keyboard.setTrap(false);
  display.setGhosts(std::nullopt);
  display.clearScreen();
  display.writeText(kTitleRow, kColumn, card.title);
  int row = kFirstLineRow;
  for (const std::string_view line : card.lines) display.writeText(row++, kColumn, line);
  display.writeText(kLastRow, kColumn, kGoBack);
  editor.platform.present();
  editor.platform.waitKey();
  display.memory().bytes() = kept;
  display.setGhosts(ghosts);
  keyboard.setTrap(trap);
}

}  // namespace celwheel
