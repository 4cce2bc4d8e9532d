#pragma once
// `celwheel export`: options, the screen image file, the frames, the output file.
#include "export/export_options.h"

namespace celwheel {

// argv[0] is "export". Exit status 0 when the file is written or help is shown; 2, after a one-line
// message and with nothing written, when the options, an input or the output is refused; 1 when a
// write was tried and failed (the message says why).
int runExportCommand(int argc, char** argv);

// The export of options already parsed (the web page gives its own), with the same exit status and
// message.
int runExport(const ExportOptions& options);

}  // namespace celwheel
