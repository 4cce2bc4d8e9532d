#pragma once
// The command line: the window by default, `--keys FILE` for a scripted run without a window, a
// folder to work in or a screen image file to open, `export ...` to write an animation as GIF or
// PNG, `import ...` to make an animation of pictures.
namespace celwheel {

// Exit status: 0 after the exit command, a closed window or an exhausted script; 1 when no window
// can be opened, the own folder cannot be made or the snapshot's write fails; 2 for bad options, an
// unreadable key script, a PATH that is neither a folder nor a regular file or a snapshot that
// could never be written.
int runProgram(int argc, char** argv);

}  // namespace celwheel
