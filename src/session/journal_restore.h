#pragma once
// At the start, after the title key: the journals that earlier programs in this work folder left
// behind. One holding unsaved work is offered in the box "Restore Unsaved Work?"; Yes puts its
// picture back, and in tool mode its history, so undo goes on across the crash; No discards it. A
// journal that cannot be trusted is kept aside with a one-line note and never used.
#include <memory>

#include "editor/editor.h"
#include "files/journal_shelf.h"

namespace celwheel {

enum class RestoreOutcome { Restored, NothingRestored, HostStopped };

struct Restore {
  RestoreOutcome outcome = RestoreOutcome::NothingRestored;
  // The journal taken over, once restored: kept until the program's own journal holds its work.
  std::unique_ptr<LeftJournal> taken;
};

Restore offerRestore(Editor& editor, JournalShelf& journals);

}  // namespace celwheel
