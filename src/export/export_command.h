#pragma once
// `celwheel export`: options, the screen image file, the frames, the output file.
namespace celwheel {

// argv[0] is "export". Exit status 0 when the file is written or help is shown; 2, after a one-line
// message and with no output file written, for bad options, a bad input file or a failed write.
int runExportCommand(int argc, char** argv);

}  // namespace celwheel
