#include "io/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace celwheel {

namespace {

Problem describe(const char* what, int error) {
  const bool full = error == ENOSPC || error == EFBIG || error == EDQUOT;
  return {full ? Cause::DiskFull : Cause::Unwritable,
          std::string(what) + ": " + std::strerror(error)};
}

// The file to replace: `path` itself, or the regular file a symbolic link at `path` leads to; a
// problem when there is something at `path` that must not be replaced.
Result<std::string> replaceableTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return path;  // nothing there yet (or the write says why)
  if (S_ISREG(info.st_mode)) return path;
  if (!S_ISLNK(info.st_mode)) return Problem{Cause::Unwritable, "not a regular file"};
  if (::stat(path.c_str(), &info) != 0) return Problem{Cause::Unwritable, "a link to nothing"};
  if (!S_ISREG(info.st_mode)) {
    return Problem{Cause::Unwritable, "a link to something not a regular file"};
  }
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) return describe("cannot follow the link", errno);
  return std::string(resolved.get());
}

}  // namespace

void letWritesPastTheFileSizeLimitFail() {
  std::signal(SIGXFSZ, SIG_IGN);
}

namespace {

// A temporary file written and flushed beside its target, not yet renamed over it; removed unless
// committed.
class PreparedFile {
 public:
  PreparedFile() = default;
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;
  ~PreparedFile() {
    if (!temp_.empty()) ::unlink(temp_.c_str());
  }

  Result<void> prepare(const std::string& requested, std::span<const std::uint8_t> bytes) {
    Result<std::string> replaced = replaceableTarget(requested);
    if (!replaced) return std::move(replaced).problem();
    target_ = std::move(*replaced);
    const std::filesystem::path target(target_);
    dir_ = target.has_parent_path() ? target.parent_path() : ".";
    std::string name = ".";
    name.append(target.filename().string()).append(".XXXXXX");
    std::string temp = (dir_ / name).string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) return describe("cannot create a temporary file", errno);
    temp_ = temp;

    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        const int error = n < 0 ? errno : ENOSPC;
        ::close(fd);
        return describe("cannot write", error);
      }
      written += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file private; give it the mode a plain create would have.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(fd, 0666 & ~mask) != 0 || ::fsync(fd) != 0) {
      const int error = errno;
      ::close(fd);
      return describe("cannot flush", error);
    }
    if (::close(fd) != 0) return describe("cannot close", errno);
    return {};
  }

  Result<void> commit() {
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
      return describe("cannot replace the file", errno);
    temp_.clear();
    // Flush the directory so the rename itself survives a crash.
    const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
    return {};
  }

 private:
  std::string target_;
  std::filesystem::path dir_;
  std::string temp_;
};

}  // namespace

Result<void> writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  PreparedFile file;
  if (Result<void> prepared = file.prepare(path, bytes); !prepared) return prepared;
  return file.commit();
}

Result<void> writeFilesTogether(std::span<const FileToWrite> files) {
  std::vector<PreparedFile> prepared(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (Result<void> done = prepared[i].prepare(files[i].path, files[i].bytes); !done)
      return std::move(done).problem().after(files[i].path + ": ");
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (Result<void> done = prepared[i].commit(); !done)
      return std::move(done).problem().after(files[i].path + ": ");
  }
  return {};
}

Result<void> checkReplaceable(const std::string& path) {
  Result<std::string> target = replaceableTarget(path);
  if (!target) return std::move(target).problem();
  return {};
}

}  // namespace celwheel
