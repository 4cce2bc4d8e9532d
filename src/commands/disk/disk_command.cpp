#include "commands/disk/disk_command.h"

#include "commands/disk/disk_mode_box.h"
#include "commands/disk/load_animation.h"
#include "commands/disk/name_entry.h"
#include "commands/disk/save_animation.h"

namespace celwheel {

Ending diskCommand(Editor& editor) {
  CurrentDirectoryFiles files;
  return runDiskCommand(editor, files);
}

Ending runDiskCommand(Editor& editor, DiskFiles& files) {
  switch (chooseDiskMode(editor)) {
    case DiskChoice::HostStopped:
      return Ending::HostStopped;
    case DiskChoice::Cancelled:
      return Ending::ResumeToolbar;
    case DiskChoice::Load:
      return loadAnimation(editor, files);
    case DiskChoice::Save:
      break;
  }
  const NameEntryResult name = enterName(editor);
  switch (name.kind) {
    case NameEntryResult::Kind::HostStopped:
      return Ending::HostStopped;
    case NameEntryResult::Kind::Cancelled:
      return Ending::ResumeToolbar;
    case NameEntryResult::Kind::Accepted:
      break;
  }
  return saveAnimation(editor, files, name.animationName);
}

}  // namespace celwheel
