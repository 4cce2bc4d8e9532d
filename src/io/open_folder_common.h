#pragma once
// What the POSIX and the Windows walks of a path (open_folder.cpp, open_folder_windows.cpp) share:
// a path's parts, the names they show in messages, what they say when a part fails and the checks
// before a link is followed. Each form gives the separators its system takes ("/", or "\\/").
#include <string>
#include <string_view>
#include <vector>

#include "result/result.h"

namespace celwheel::folder_walk {

// The parts of `path` in order, less empty ones and ".".
std::vector<std::string> partsOf(std::string_view path, std::string_view separators);
// `name` in the folder shown as `folder`, as messages show it.
std::string joined(const std::string& folder, const std::string& name, std::string_view separators);

// "folder HERE does not exist".
Problem missing(const std::string& here);
// "HERE is not a folder".
Problem notAFolder(const std::string& here);
// "cannot make HERE: WHY".
Problem cannotMake(const std::string& here, const std::string& why);
// "WHERE: WHY", the system's own reason.
Problem systemProblem(const std::string& where, const std::string& why);

// Whether the link at `here`, owned by a user the walk may trust or not, is followed; `links` is
// how many the walk may still follow, and is counted down.
Result<void> mayFollowLink(const std::string& here, bool ownerTrusted, int& links);

}  // namespace celwheel::folder_walk
