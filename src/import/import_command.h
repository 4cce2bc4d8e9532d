#pragma once
// `celwheel import`: options, the pictures, the frames placed and mapped, the screen image file.
#include "import/import_options.h"

namespace celwheel {

// argv[0] is "import". Exit status 0 when the file is written or help is shown; 2, after a one-line
// message and with nothing written, when the options, an input or the output is refused; 1 when a
// write was tried and failed (the message says why).
int runImportCommand(int argc, char** argv);

// The import of options already parsed (the web page gives its own), with the same exit status and
// message.
int runImport(const ImportOptions& options);

}  // namespace celwheel
