#pragma once
// The program's standard streams as the system gives them.

namespace celwheel {

// Called first: a Windows window program has no console of its own, so it takes the one it was
// started from for export, import and --help; its output is written byte for byte there as on
// POSIX, where nothing needs doing.
void prepareConsole();

}  // namespace celwheel
