#pragma once
// The editor: its one state record, the fixed tables, the block buffers, and the platform objects
// and files it is given. Every command works on this and nothing else.
#include <memory>

#include "editor/editor_mode.h"
#include "editor/editor_state.h"
#include "editor/history.h"
#include "editor/key_bindings.h"
#include "editor/tool_mode_state.h"
#include "files/disk_files.h"
#include "layout/dialog_geometry.h"
#include "layout/fixed_tables.h"
#include "layout/screen_layout.h"
#include "machine/block.h"
#include "machine/platform.h"

namespace celwheel {

// Each buffer is as large as the areas it saves, so a capture into it always fits.
struct BlockBuffers {
  Block cursorArrow{kCursorArrowArea.width(), kCursorArrowArea.height()};
  Block toolbarSave{kToolbarArea.width(), kToolbarArea.height()};
  Block msgBoxSave{kLargestBox.width(), kLargestBox.height()};
  Block copyBuffer{kCellSize, kCellSize};  // a panel's inside or the edit cell's
  Block playbackCellSave{kEditCellInside.width(), kEditCellInside.height()};
  Block playbackFrame{kCellSize, kCellSize};  // a panel's inside
  // Under "Leave Without Saving?", which opens over other boxes.
  Block leaveQuestionSave{withBorder(kLongQuestionInside).width(),
                          withBorder(kLongQuestionInside).height()};
};

// Every box a dialog opens, with its border, fits the block saved under it; a box that did not
// would leave itself on the screen when it closed. The edit cell fits the copy buffer.
constexpr bool everyBoxFitsTheBlockUnderBoxes() {
  for (const Rect inside : kBoxInsides) {
    if (withBorder(inside).width() > kLargestBox.width() ||
        withBorder(inside).height() > kLargestBox.height())
      return false;
  }
  return true;
}
static_assert(everyBoxFitsTheBlockUnderBoxes());
static_assert(kEditCellInside.width() <= kCellSize && kEditCellInside.height() <= kCellSize);

struct Editor {
  // On the files of the current directory (editor.cpp, so that a host that gives its own files
  // links none of the current directory's).
  explicit Editor(Platform& p);
  // On the files a host keeps elsewhere; they outlive the editor.
  Editor(Platform& p, DiskFiles& f) : platform(p), tables(FixedTables::load()), files_(&f) {}

  Platform& platform;
  EditorState state;
  FixedTables tables;
  BlockBuffers buffers;
  ToolModeState toolMode;
  // The keys in force; tool mode alone reads the ones keys.conf can change.
  KeyBindings keys;
  History history;
  // Where the editor is, as last told to the host: the legend's pattern of keys (a constant) and
  // what the place says; the key card of a box or prompt is made of them.
  std::string_view placeKeys;
  std::string placeSays;

  [[nodiscard]] EditorMode mode() const { return mode_; }
  [[nodiscard]] const ModeRules& rules() const { return rulesFor(mode_); }
  // The one way the mode changes, at the start or mid-session (the page's switch): every rule of
  // the new mode holds from the next key on, undo keeping included.
  void setMode(EditorMode mode) {
    mode_ = mode;
    history.keepOnly(undoKeeping());
    // The classic program has one tool, the plain pen a pixel wide.
    if (!rules().toolSlots) toolMode = ToolModeState{};
  }
  [[nodiscard]] UndoKeeping undoKeeping() const {
    return rules().keepsUndo ? UndoKeeping::Kept : UndoKeeping::None;
  }
  [[nodiscard]] Graphics& graphics() { return platform.graphics(); }
  [[nodiscard]] Display& display() { return platform.display(); }
  // What the disk command saves to and loads from.
  [[nodiscard]] DiskFiles& files() { return *files_; }

 private:
  EditorMode mode_ = EditorMode::Classic;
  std::unique_ptr<DiskFiles> currentDirectory_;  // when no files are given
  DiskFiles* files_ = nullptr;
};

}  // namespace celwheel
