#pragma once
// Folders reached from a path one part at a time, so that no link another user planted is
// followed. In a folder others may write (a team folder made 2777 without the sticky bit, where
// the kernel's own guard of links does not hold) anyone can put `sub -> private` in the way of a
// path; a link, in any part of a path, is therefore followed only when it is owned by the user or
// by root. What is then done in the folder goes through the folder held open, so the folder that
// was checked is the folder written, however its name is changed meanwhile.
//
// This is the one place that walks a path; the file system's own form of it sits in a file of its
// own (open_folder.cpp for POSIX), behind this interface, and what both forms share in
// open_folder_common.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "result/result.h"

namespace celwheel {

#if defined(_WIN32)
using NativeFolder = void*;  // a HANDLE
#else
using NativeFolder = int;  // a descriptor
#endif

// The most links followed in one path, as the kernel's own limit.
inline constexpr int kMostLinksInAPath = 40;

class OpenFolder {
 public:
  OpenFolder() = default;
  OpenFolder(OpenFolder&& other) noexcept;
  OpenFolder& operator=(OpenFolder&& other) noexcept;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder();

  // The folder `path` names ("" and "." the current one). A problem's text says which part failed
  // and why: "folder gone does not exist" (cause Missing), "in.png is not a folder", "shared/sub
  // is a link owned by another user, not followed" (cause Refused), or the system's reason.
  static Result<OpenFolder> open(const std::string& path);
  // The same, making each part that does not exist yet, open to the user alone.
  static Result<OpenFolder> make(const std::string& path);
  // The folder `path` names from this one, as a link's text is read (an absolute path from the
  // root); `links` is how many links the walk may still follow, and is counted down.
  [[nodiscard]] Result<OpenFolder> openWithin(std::string_view path, int& links) const;
  // This folder held open a second time, for a holder of its own.
  [[nodiscard]] Result<OpenFolder> reopened() const;

  [[nodiscard]] bool isOpen() const;
  // The path it was reached by, for messages.
  [[nodiscard]] const std::string& path() const { return path_; }
  [[nodiscard]] NativeFolder native() const { return handle_; }

 private:
  OpenFolder(NativeFolder handle, std::string path)
      : handle_(handle), open_(true), path_(std::move(path)) {}
  static Result<OpenFolder> walk(const OpenFolder* from, std::string_view path, bool make,
                                 int& links);
  void close();

  NativeFolder handle_{};
  bool open_ = false;
  std::string path_;
};

struct FolderEntry {
  std::string name;
  std::int64_t changed = 0;  // when it last changed, in nanoseconds of the system's clock
};
// The entries of `folder` whose names start with `prefix` (links and folders too, as they are).
std::vector<FolderEntry> entriesStartingWith(const OpenFolder& folder, const std::string& prefix);

// Whether a link owned by `owner` may be followed: it is the user's own or root's.
bool ownerMayBeTrusted(unsigned owner);

}  // namespace celwheel
