#pragma once
// The files of the current directory as the disk commands see them: found by name (the classic
// platform's disks hold upper-case names), read whole, written atomically. DiskFiles is the seam
// through which tests put a full disk or an unreadable file in the way.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "io/bounded_file.h"
#include "result/result.h"

namespace celwheel {

class DiskFiles {
 public:
  virtual ~DiskFiles() = default;
  // The name under which `name` exists in the current directory: the exact name, else the first
  // (in byte order) whose letters match it in either case; nullopt when there is none.
  virtual std::optional<std::string> find(std::string_view name) = 0;
  // Reads at most `limit` bytes: a longer file is cut there or refused as TooLarge, as `past` says.
  // Only a regular file can be read, so a directory or a pipe of that name is Unreadable rather
  // than a hang.
  virtual Result<std::vector<std::uint8_t>> read(const std::string& name, std::size_t limit,
                                                 PastLimit past) = 0;
  // Replaces the file whole or leaves the old one untouched: a temporary file, flushed, renamed.
  // A problem's cause is DiskFull or Unwritable.
  virtual Result<void> write(const std::string& name, std::span<const std::uint8_t> bytes) = 0;
  // The names of the folder's regular files (links to them included), in byte order; empty when
  // the folder cannot be read.
  virtual std::vector<std::string> fileNames() = 0;

  // While a hold lives, no other program changes the catalogue, so that reading it, adding a name
  // and writing it again lose no name another adds at the same moment. Files with nothing to hold
  // (the page holds its folder itself) give no hold.
  class Hold {
   public:
    virtual ~Hold() = default;
  };
  virtual Result<std::unique_ptr<Hold>> holdCatalogue() { return std::unique_ptr<Hold>(); }
};

// The process's current directory, or the folder given (names are then taken within it).
class CurrentDirectoryFiles final : public DiskFiles {
 public:
  CurrentDirectoryFiles() = default;
  explicit CurrentDirectoryFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
  std::optional<std::string> find(std::string_view name) override;
  Result<std::vector<std::uint8_t>> read(const std::string& name, std::size_t limit,
                                         PastLimit past) override;
  Result<void> write(const std::string& name, std::span<const std::uint8_t> bytes) override;
  std::vector<std::string> fileNames() override;
  // The folder locked (folder_lock.h), waiting a few seconds at most for another program.
  Result<std::unique_ptr<Hold>> holdCatalogue() override;

 private:
  std::filesystem::path folder_;  // empty: the current directory
};

// Of a folder's entries, the one that `find` gives when `name` itself is not there: the first in
// byte order whose letters match it in either case.
std::optional<std::string> firstMatchIgnoringCase(const std::vector<std::string>& entries,
                                                  std::string_view name);

// A name that may be used as a file name here: not empty, no path separator, no leading dot, no
// control character. Catalogue names are checked with this before any file is opened.
bool isPlainFileName(std::string_view name);

// The file of an animation: NAME.cwl; failing that, the classic platform cut names to eight
// characters for the file, so a longer name is tried as its first eight. nullopt when neither
// exists.
std::optional<std::string> findAnimationFile(DiskFiles& files, std::string_view name);

// A name the name entry can give: 1 to 8 small letters, or in tool mode digits as well.
bool isEnterableName(std::string_view name);

// The animations of the folder beside the catalogue: every NAME.cwl (either suffix in any case)
// whose NAME, folded to small letters, is an enterable name; folded, sorted, each once.
std::vector<std::string> folderAnimationNames(DiskFiles& files);

inline constexpr std::string_view kAnimationExtension = ".cwl";
inline constexpr std::size_t kClassicNameLength = 8;

}  // namespace celwheel
