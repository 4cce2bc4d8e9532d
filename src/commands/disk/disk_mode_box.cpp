#include "commands/disk/disk_mode_box.h"

#include "dialogs/message_box.h"

namespace celwheel {

int diskModeAfterKey(int diskMode, const KeyString& key) {
  if (key == "2" || key == "6") return kDiskModeLoad;
  if (key == "4" || key == "8") return kDiskModeSave;
  return diskMode;
}

DiskChoice chooseDiskMode(Editor& editor) {
  EditorState& state = editor.state;
  openMessageBox(editor, kDiskModeBoxInside, kBoxBorder, {{7, 25, "Disk Mode:"}});
  const int entryMode = state.diskMode;
  for (;;) {
    editor.display().writeText(7, 36, editor.tables.diskModeName(state.diskMode + 1));
    const KeyEvent event = editor.platform.waitKey();
    if (event.quit()) return DiskChoice::HostStopped;
    state.keyString = event.key;
    state.diskMode = diskModeAfterKey(state.diskMode, state.keyString);
    if (state.keyString == "5") break;
    if (state.keyString == escKey()) {
      state.diskMode = entryMode;
      break;
    }
  }
  closeMessageBox(editor, kDiskModeBoxInside);
  if (state.keyString == escKey()) return DiskChoice::Cancelled;
  return state.diskMode == kDiskModeLoad ? DiskChoice::Load : DiskChoice::Save;
}

}  // namespace celwheel
