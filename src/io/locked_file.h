#pragma once
// A file held under an exclusive flock(2) for as long as its LockedFile lives, so that a second
// program can tell a file in use from one left behind: the kernel drops the lock when the holder
// ends, however it ends. A file is only ever shown under its name whole and locked: it is written
// under a temporary name first and then linked or renamed into place.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace celwheel {

class LockedFile {
 public:
  LockedFile(LockedFile&& other) noexcept;
  LockedFile& operator=(LockedFile&& other) noexcept;
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;
  ~LockedFile();

  enum class Taken { Locked, InUse, Missing, Failed };
  struct Opened;

  // Opens an existing file and takes its lock without waiting: InUse while another program holds
  // it. A file replaced or removed while the lock was taken counts as it is now.
  static Opened lockExisting(const std::string& path);

  // Makes `path` holding `bytes`, locked before it appears; fails with EEXIST when `path` exists.
  static std::optional<LockedFile> create(const std::string& path,
                                          std::span<const std::uint8_t> bytes, int& errorNumber);

  // Adds `bytes` at the end in one write; false with errorNumber set when they did not all go.
  bool append(std::span<const std::uint8_t> bytes, int& errorNumber);
  // Replaces the contents whole (a new file renamed over this one) and keeps the lock. Flushing it
  // to the disk is the caller's, as for appends.
  bool replace(std::span<const std::uint8_t> bytes, int& errorNumber);
  // At most `limit` bytes from the start.
  [[nodiscard]] std::optional<std::vector<std::uint8_t>> read(std::size_t limit) const;
  // Gives the file another name in the same folder, still locked; false when that fails.
  bool rename(const std::string& newPath);
  // Removes the file and lets go of it.
  void remove();

  // A descriptor of the file of its own, for flushing it from another thread; -1 on failure.
  [[nodiscard]] int duplicate() const;
  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  LockedFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void close();

  int fd_ = -1;
  std::string path_;
};

// Flushes a descriptor from LockedFile::duplicate to the disk and closes it.
void flushAndClose(int fd);

struct LockedFile::Opened {
  Taken taken = Taken::Failed;
  std::optional<LockedFile> file;  // for Locked
};

}  // namespace celwheel
