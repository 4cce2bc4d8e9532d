#pragma once
// A file held under an exclusive flock(2) for as long as its LockedFile lives, so that a second
// program can tell a file in use from one left behind: the kernel drops the lock when the holder
// ends, however it ends. A file is only ever shown under its name whole and locked: it is written
// under a temporary name first and then linked or renamed into place. Every step goes through the
// folder held open (open_folder.h), and only the user's own files are taken.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "io/open_folder.h"
#include "result/result.h"

namespace celwheel {

class LockedFile {
 public:
  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&& other) noexcept;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile();

  // Foreign: the file belongs to another user (who may have planted it), and is left alone.
  enum class Taken { Locked, InUse, Missing, Foreign, Failed };
  struct Opened;

  // Opens the existing file `name` of `folder` and takes its lock without waiting: InUse while
  // another program holds it. A file replaced or removed while the lock was taken counts as it is
  // now. A link is never followed.
  static Opened lockExisting(const OpenFolder& folder, const std::string& name);

  // Makes `name` in `folder` holding `bytes`, locked before it appears; nullopt when `name`
  // exists already.
  static Result<std::optional<LockedFile>> create(const OpenFolder& folder, const std::string& name,
                                                  std::span<const std::uint8_t> bytes);

  // Adds `bytes` at the end in one write; a problem says why they did not all go.
  Result<void> append(std::span<const std::uint8_t> bytes);
  // Replaces the contents whole (a new file renamed over this one) and keeps the lock. Flushing it
  // to the disk is the caller's, as for appends.
  Result<void> replace(std::span<const std::uint8_t> bytes);
  // At most `limit` bytes from the start.
  [[nodiscard]] Result<std::vector<std::uint8_t>> read(std::size_t limit) const;
  [[nodiscard]] Result<std::size_t> size() const;
  // Gives the file another name in the same folder, still locked, never replacing a file of that
  // name; false when the name is taken or the renaming fails.
  bool rename(const std::string& newName);
  // Removes the file and lets go of it.
  void remove();

  // A descriptor of the file of its own, for flushing it from another thread; -1 on failure.
  [[nodiscard]] int duplicate() const;
  // The folder's path and the name, for messages.
  [[nodiscard]] std::string path() const;
  [[nodiscard]] const std::string& name() const { return name_; }

 private:
  LockedFile(int fd, OpenFolder folder, std::string name)
      : fd_(fd), folder_(std::move(folder)), name_(std::move(name)) {}
  void close();

  int fd_ = -1;
  OpenFolder folder_;
  std::string name_;
};

// Flushes a descriptor from LockedFile::duplicate to the disk and closes it.
void flushAndClose(int fd);

struct LockedFile::Opened {
  Taken taken = Taken::Failed;
  std::optional<LockedFile> file;  // for Locked
};

}  // namespace celwheel
