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

AtomicWriteFailure describe(const char* what, int error) {
  return {error, std::string(what) + ": " + std::strerror(error)};
}

// The file to replace: `path` itself, or the regular file a symbolic link at `path` leads to.
// nullopt, with `failure` set, when there is something at `path` that must not be replaced.
std::optional<std::string> replaceableTarget(const std::string& path,
                                             std::optional<AtomicWriteFailure>& failure) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return path;  // nothing there yet (or the write says why)
  if (S_ISREG(info.st_mode)) return path;
  if (!S_ISLNK(info.st_mode)) {
    failure = AtomicWriteFailure{0, "not a regular file"};
    return std::nullopt;
  }
  if (::stat(path.c_str(), &info) != 0) {
    failure = AtomicWriteFailure{0, "a link to nothing"};
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    failure = AtomicWriteFailure{0, "a link to something not a regular file"};
    return std::nullopt;
  }
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr),
                                                             &std::free);
  if (!resolved) {
    failure =
        AtomicWriteFailure{errno, std::string("cannot follow the link: ") + std::strerror(errno)};
    return std::nullopt;
  }
  return std::string(resolved.get());
}

}  // namespace

void letWritesPastTheFileSizeLimitFail() {
  std::signal(SIGXFSZ, SIG_IGN);
}

std::string writeFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const auto failure = writeFileAtomicallyReporting(path, bytes);
  return failure ? failure->description : std::string();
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

  std::optional<AtomicWriteFailure> prepare(const std::string& requested,
                                            std::span<const std::uint8_t> bytes) {
    std::optional<AtomicWriteFailure> refused;
    const std::optional<std::string> replaced = replaceableTarget(requested, refused);
    if (!replaced) return refused;
    target_ = *replaced;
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
    return std::nullopt;
  }

  std::optional<AtomicWriteFailure> commit() {
    if (::rename(temp_.c_str(), target_.c_str()) != 0)
      return describe("cannot replace the file", errno);
    temp_.clear();
    // Flush the directory so the rename itself survives a crash.
    const int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
      ::fsync(dirFd);
      ::close(dirFd);
    }
    return std::nullopt;
  }

 private:
  std::string target_;
  std::filesystem::path dir_;
  std::string temp_;
};

}  // namespace

std::optional<AtomicWriteFailure> writeFileAtomicallyReporting(
    const std::string& path, std::span<const std::uint8_t> bytes) {
  PreparedFile file;
  if (auto failure = file.prepare(path, bytes)) return failure;
  return file.commit();
}

std::optional<std::pair<std::string, AtomicWriteFailure>> writeFilesTogether(
    std::span<const FileToWrite> files) {
  std::vector<PreparedFile> prepared(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto failure = prepared[i].prepare(files[i].path, files[i].bytes))
      return std::pair{files[i].path, *failure};
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto failure = prepared[i].commit()) return std::pair{files[i].path, *failure};
  }
  return std::nullopt;
}

std::optional<std::string> whyNotReplaceable(const std::string& path) {
  std::optional<AtomicWriteFailure> refused;
  if (replaceableTarget(path, refused)) return std::nullopt;
  return refused->description;
}

}  // namespace celwheel
