#pragma once
// What parsing the options of a picture command (export, import) gives: run with these options,
// or the help was shown, or a one-line refusal.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace celwheel {

enum class ParseOutcome { Run, HelpShown, Refused };

// CLI11's words for a malformed command line, except that arguments it did not expect are listed
// in the order they were given (CLI11 lists them last first).
std::string describeParseError(const CLI::App& app, const CLI::ParseError& error);
// The same for arguments that a command takes as its own but finds it did not expect.
std::string describeUnexpected(const CLI::App& app, const std::vector<std::string>& extras);

template <typename Options>
struct ParsedOptions {
  ParseOutcome outcome = ParseOutcome::Refused;
  Options options;
  std::string message;  // the help text, or the one-line reason for refusing
};

// Parses argv with `app`. On --help or a malformed command line, fills in `parsed` and returns
// false; the caller then checks what CLI11 cannot and sets the outcome to Run.
template <typename Options>
bool parseCommandLine(CLI::App& app, int argc, const char* const* argv,
                      ParsedOptions<Options>& parsed) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    parsed.outcome = ParseOutcome::HelpShown;
    parsed.message = app.help();
    return false;
  } catch (const CLI::ParseError& e) {
    parsed.message = describeParseError(app, e) + " (try --help)";
    return false;
  }
  return true;
}

}  // namespace celwheel
