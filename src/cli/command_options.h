#pragma once
// What parsing the options of a picture command (export, import) gives: run with these options,
// or show the help; a command line that cannot be used is a problem, its one-line refusal.
#include <CLI/CLI.hpp>
#include <string>
#include <variant>
#include <vector>

#include "result/result.h"

namespace celwheel {

// CLI11's words for a malformed command line, except that arguments it did not expect are listed
// in the order they were given (CLI11 lists them last first).
std::string describeParseError(const CLI::App& app, const CLI::ParseError& error);
// The same for arguments that a command takes as its own but finds it did not expect.
std::string describeUnexpected(const CLI::App& app, const std::vector<std::string>& extras);

// --help was given: the text to show, and nothing else is done.
struct HelpAsked {
  std::string text;
};

// A command line that can be used: its options, or the help.
template <typename Options>
using CommandLine = std::variant<Options, HelpAsked>;

// Parses argv with `app`: the help when asked for it, otherwise nothing (the caller then checks
// what CLI11 cannot), or the refusal of a malformed command line.
Result<std::optional<HelpAsked>> parseCommandLine(CLI::App& app, int argc, const char* const* argv);

}  // namespace celwheel
