/*
 * Lets the user pick between saving and loading by giving the shared chooser a step rule and a way
 * to show a value. The chooser works on the editor's own diskMode, which is where the disk command
 * reads the choice.
 */
#include "commands/disk/disk_mode_box.h"

#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "dialogs/key_legends.h"
#include "dialogs/message_box.h"
#include "layout/dialog_geometry.h"

namespace celwheel {

int diskModeAfterKey(int diskMode, const KeyString& key) {
  if (isForwardKey(key)) return kDiskModeLoad;
  if (isBackKey(key)) return kDiskModeSave;
  return diskMode;
}

DialogOutcome chooseDiskMode(Editor& editor) {
  openMessageBox(editor, kDiskModeBoxInside, kBoxBorder, kChooserKeys,
                 {{kBoxTextRow, kDiskModeLabelColumn, "Disk Mode:"}});
  const Chooser box{
      .step = diskModeAfterKey,
      .show =
          [&](int mode) {
            // Modes count from 0 but the name table from 1: Save (0) asks for entry 1, Load (1)
            // for entry 2.
            const std::string_view name = editor.tables.diskModeName(mode + 1);
            editor.display().writeText(kBoxTextRow, kDiskModeValueColumn, name);
            showBoxValue(editor, kChooserKeys, "Disk Mode:", name);
          },
      .pointed = pickShownValueInside(kDiskModeBoxInside),
  };
  const DialogOutcome outcome = runChooser(editor, editor.state.diskMode, box);
  if (outcome != DialogOutcome::HostStopped) closeMessageBox(editor, kDiskModeBoxInside);
  return outcome;
}

}  // namespace celwheel
