#pragma once
// How a picture command (export, import) ends when it cannot do its work, with the same exit
// statuses and wording for both.
#include <string>
#include <string_view>

namespace celwheel {

// The options, an input or the output were refused, and nothing was written.
inline constexpr int kCommandRefused = 2;
// The work was done but writing it failed.
inline constexpr int kCommandWriteFailed = 1;

// Prints "celwheel COMMAND: MESSAGE" as one line on standard error, with the message's control
// characters escaped (paths and arguments are the user's own), and returns kCommandRefused.
int refuseCommand(std::string_view command, std::string_view message);

}  // namespace celwheel
