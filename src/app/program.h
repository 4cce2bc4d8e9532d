#pragma once
// The command line: the window by default, `--keys FILE` for a scripted run without a window,
// `export ...` to write an animation as GIF or PNG.
namespace celwheel {

// Exit status: 0 after the exit command, a closed window or an exhausted script; 1 when no window
// can be opened; 2 for bad options or an unreadable key script.
int runProgram(int argc, char** argv);

}  // namespace celwheel
