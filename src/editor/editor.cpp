/*
 * Makes the editor own its files; currentDirectory_ must be initialised before files_ points
 * there.
 */
#include "editor/editor.h"

namespace celwheel {

Editor::Editor(Platform& p)
    : platform(p),
      tables(FixedTables::load()),
      currentDirectory_(std::make_unique<CurrentDirectoryFiles>()),
      files_(currentDirectory_.get()) {}

}  // namespace celwheel
