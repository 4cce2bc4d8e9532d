#include "cli/command_options.h"

#include "cli/command_names.h"
#include "encoding/ascii_case.h"

namespace celwheel {

namespace {

// An option name within this many edits of one the command has is taken for a misspelling.
constexpr int kMisspeltOptionEdits = 2;

// "--tool" for "--tools": the nearest long option, when it is near enough.
std::string nearestOption(const CLI::App& app, std::string_view word) {
  const std::string_view name = word.substr(0, word.find('='));
  std::string best;
  int bestEdits = kMisspeltOptionEdits + 1;
  for (const CLI::Option* option : app.get_options()) {
    for (const std::string& longName : option->get_lnames()) {
      const std::string candidate = "--" + longName;
      const int edits = editDistance(name, candidate);
      if (edits < bestEdits) {
        best = candidate;
        bestEdits = edits;
      }
    }
  }
  return best;
}

// "x.gif" alone for "--gif x.gif": the options whose file ends as the word does.
std::vector<std::string> optionsForFile(const CLI::App& app, std::string_view word) {
  std::vector<std::string> named;
  const std::size_t dot = word.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return named;
  const std::string suffix = lowerAscii(word.substr(dot));
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_lnames().empty()) continue;
    if (lowerAscii(option->get_type_name()).ends_with(suffix)) {
      named.push_back("--" + option->get_lnames().front() + " " + std::string(word));
    }
  }
  return named;
}

// What the user may have meant by an argument the command did not expect; empty when nothing is
// near.
std::string meantInstead(const CLI::App& app, const std::string& extra) {
  if (extra.starts_with("--")) return nearestOption(app, extra);
  if (extra.starts_with('-')) return {};
  const std::vector<std::string> options = optionsForFile(app, extra);
  std::string meant;
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (i > 0) meant += i + 1 == options.size() ? " or " : ", ";
    meant += options[i];
  }
  return meant;
}

}  // namespace

Result<std::optional<HelpAsked>> parseCommandLine(CLI::App& app, int argc,
                                                  const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return std::optional<HelpAsked>(HelpAsked{app.help()});
  } catch (const CLI::ParseError& e) {
    return Problem{Cause::Refused, describeParseError(app, e) + " (try --help)"};
  }
  return std::optional<HelpAsked>();
}

std::string describeParseError(const CLI::App& app, const CLI::ParseError& error) {
  if (dynamic_cast<const CLI::ExtrasError*>(&error) == nullptr) return error.what();
  return describeUnexpected(app, app.remaining());
}

std::string describeUnexpected(const CLI::App& app, const std::vector<std::string>& extras) {
  std::string message = extras.size() > 1 ? "The following arguments were not expected:"
                                          : "The following argument was not expected:";
  for (const std::string& extra : extras) message += " " + extra;
  for (const std::string& extra : extras) {
    if (const std::string meant = meantInstead(app, extra); !meant.empty()) {
      message += "; did you mean " + meant + "?";
      break;
    }
  }
  return message;
}

}  // namespace celwheel
