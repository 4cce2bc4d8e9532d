#pragma once
// The editor: its one state record, the fixed tables, the block buffers, and the platform objects
// it is given. Every command works on this and nothing else.
#include "app/editor_state.h"
#include "app/fixed_tables.h"
#include "platform/block.h"
#include "platform/platform.h"

namespace celwheel {

inline constexpr int kCellSize = 59;  // inside of a panel or of the edit cell

struct BlockBuffers {
  Block cursorArrow{7, 7};
  Block toolbarSave{241, 41};
  Block msgBoxSave{230, 21};
  Block copyBuffer{kCellSize, kCellSize};
  Block playbackCellSave{kCellSize, kCellSize};
  Block playbackFrame{kCellSize, kCellSize};
};

struct Editor {
  explicit Editor(Platform& p) : platform(p), tables(FixedTables::load()) {}

  Platform& platform;
  EditorState state;
  FixedTables tables;
  BlockBuffers buffers;

  [[nodiscard]] Graphics& graphics() { return platform.graphics(); }
  [[nodiscard]] Display& display() { return platform.display(); }
};

// How the program ended, for the exit status and the snapshot.
enum class RunEnd { ExitCommand, HostStopped };

// Runs the whole program from the title screen until the exit command or the host stops it.
RunEnd runEditor(Editor& editor);

}  // namespace celwheel
