#include "cli/command_options.h"

namespace celwheel {

std::string describeParseError(const CLI::App& app, const CLI::ParseError& error) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) == nullptr) return error.what();
  const std::vector<std::string> extras = app.remaining();
  std::string message = extras.size() > 1 ? "The following arguments were not expected:"
                                          : "The following argument was not expected:";
  for (const std::string& extra : extras) message += " " + extra;
  return message;
}

}  // namespace celwheel
