#pragma once
// The editor: its one state record, the fixed tables, the block buffers, and the platform objects
// and files it is given. Every command works on this and nothing else.
#include "editor/editor_mode.h"
#include "editor/editor_state.h"
#include "editor/history.h"
#include "editor/tool_state.h"
#include "files/disk_files.h"
#include "layout/fixed_tables.h"
#include "layout/screen_layout.h"
#include "machine/block.h"
#include "machine/platform.h"

namespace celwheel {

struct BlockBuffers {
  Block cursorArrow{7, 7};
  Block toolbarSave{241, 41};
  Block msgBoxSave{254, 21};  // as wide as the widest box, "Replace Existing Animation? Yes"
  Block copyBuffer{kCellSize, kCellSize};
  Block playbackCellSave{kCellSize, kCellSize};
  Block playbackFrame{kCellSize, kCellSize};
  Block leaveQuestionSave{206, 13};  // under "Leave Without Saving?", which opens over other boxes
};

struct Editor {
  // On the files of the current directory.
  explicit Editor(Platform& p) : platform(p), tables(FixedTables::load()) {}
  // On the files a host keeps elsewhere; they outlive the editor.
  Editor(Platform& p, DiskFiles& f) : platform(p), tables(FixedTables::load()), files_(&f) {}

  Platform& platform;
  EditorState state;
  FixedTables tables;
  BlockBuffers buffers;
  EditorMode mode = EditorMode::Classic;
  ToolState tools;
  History history;

  [[nodiscard]] const ModeRules& rules() const { return rulesFor(mode); }
  [[nodiscard]] Graphics& graphics() { return platform.graphics(); }
  [[nodiscard]] Display& display() { return platform.display(); }
  // What the disk command saves to and loads from.
  [[nodiscard]] DiskFiles& files() { return files_ != nullptr ? *files_ : currentDirectory_; }

 private:
  DiskFiles* files_ = nullptr;
  CurrentDirectoryFiles currentDirectory_;
};

}  // namespace celwheel
