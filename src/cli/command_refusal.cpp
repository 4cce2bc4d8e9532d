/*
 * Reports a refusal and returns its status; ending the program is left to the caller.
 */
#include "cli/command_refusal.h"

#include <iostream>

#include "io/printable_text.h"

namespace celwheel {

int refuseCommand(std::string_view command, std::string_view message) {
  std::cerr << "celwheel " << command << ": " << printableText(message) << "\n";
  return kCommandRefused;
}

}  // namespace celwheel
