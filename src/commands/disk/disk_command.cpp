/*
 * Runs the disk dialogs in sequence: the mode box leaves its choice in the editor's state, a load
 * starts at once, and a save first needs a name. A dialog that does not go on ends the command
 * there, before anything is saved.
 */
#include "commands/disk/disk_command.h"

#include "commands/disk/disk_mode_box.h"
#include "commands/disk/load_animation.h"
#include "commands/disk/name_entry.h"
#include "commands/disk/save_animation.h"

namespace celwheel {

Ending diskCommand(Editor& editor) {
  return runDiskCommand(editor, editor.files());
}

Ending runDiskCommand(Editor& editor, DiskFiles& files) {
  const DialogOutcome mode = chooseDiskMode(editor);
  if (mode != DialogOutcome::Accepted) return endingUnlessStopped(mode, Ending::ResumeToolbar);
  if (editor.state.diskMode == kDiskModeLoad) return loadAnimation(editor, files);
  const NameEntryResult name = enterName(editor);
  if (name.outcome != DialogOutcome::Accepted)
    return endingUnlessStopped(name.outcome, Ending::ResumeToolbar);
  // A held value is already the finished ending; an empty one means go on.
  if (const auto declined = replacingDeclined(editor, files, name.animationName)) return *declined;
  return saveAnimation(editor, files, name.animationName);
}

}  // namespace celwheel
