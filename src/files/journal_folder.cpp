#include "files/journal_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "formats/checksum.h"
#include "io/private_folder.h"
#include "io/utf8_path.h"

namespace celwheel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".journal";
constexpr std::string_view kTemporaryMark = ".journal.new-";
constexpr std::string_view kAsideMark = ".journal.damaged";
constexpr int kMostJournals = 1000;

// The folder's last part in characters that are safe in any file name, short.
std::string readablePart(const std::string& folder) {
  std::string part = utf8FromPath(pathFromUtf8(folder).filename());
  if (part.empty()) part = "root";
  std::string safe;
  for (const char c : part) {
    const auto u = static_cast<unsigned char>(c);
    safe += std::isalnum(u) != 0 || c == '-' || c == '_' ? c : '_';
    if (safe.size() == 32) break;
  }
  return safe;
}

std::string hex(std::uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

fs::file_time_type changed(const fs::path& path) {
  std::error_code ignored;
  return fs::last_write_time(path, ignored);
}

class LeftJournalFile final : public LeftJournal {
 public:
  explicit LeftJournalFile(FoundJournal found) : found_(std::move(found)) {}
  [[nodiscard]] std::string name() const override { return found_.file.path(); }
  [[nodiscard]] const std::optional<std::vector<std::uint8_t>>& bytes() const override {
    return found_.bytes;
  }
  void remove() override { found_.file.remove(); }
  std::optional<std::string> keepAside() override { return JournalFolder::keepAside(found_); }

 private:
  FoundJournal found_;
};

}  // namespace

JournalFolder::JournalFolder(fs::path directory, std::string workFolder)
    : directory_(std::move(directory)), workFolder_(std::move(workFolder)) {}

std::string JournalFolder::stem() const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(workFolder_.data());
  return readablePart(workFolder_) + "-" + hex(crc32({bytes, workFolder_.size()}));
}

std::vector<FoundJournal> JournalFolder::takeOrphans() {
  std::vector<FoundJournal> found;
  std::error_code error;
  const std::string prefix = stem() + ".";
  std::vector<fs::path> journals;
  for (const auto& entry : fs::directory_iterator(directory_, error)) {
    const std::string name = utf8FromPath(entry.path().filename());
    if (!name.starts_with(prefix)) continue;
    if (name.find(kTemporaryMark) != std::string::npos) {
      // A temporary is locked while it is being written; one that is not was left by a crash.
      auto temporary = LockedFile::lockExisting(utf8FromPath(entry.path()));
      if (temporary.file) temporary.file->remove();
    } else if (name.ends_with(kSuffix)) {
      journals.push_back(entry.path());
    }
  }
  std::sort(journals.begin(), journals.end(),
            [](const fs::path& a, const fs::path& b) { return changed(a) > changed(b); });
  for (const fs::path& path : journals) {
    auto opened = LockedFile::lockExisting(utf8FromPath(path));
    if (!opened.file) continue;
    FoundJournal journal{std::move(*opened.file), std::nullopt};
    journal.bytes = journal.file.read(kJournalReadLimit + 1);
    if (journal.bytes && journal.bytes->size() > kJournalReadLimit) journal.bytes.reset();
    found.push_back(std::move(journal));
  }
  return found;
}

std::vector<std::unique_ptr<LeftJournal>> JournalFolder::takeLeft() {
  std::vector<std::unique_ptr<LeftJournal>> left;
  for (FoundJournal& found : takeOrphans()) {
    left.push_back(std::make_unique<LeftJournalFile>(std::move(found)));
  }
  return left;
}

std::optional<std::string> JournalFolder::keepAside(FoundJournal& journal) {
  for (int n = 1; n <= kMostJournals; ++n) {
    std::string aside = journal.file.path();
    aside.replace(aside.size() - kSuffix.size(), kSuffix.size(), kAsideMark);
    if (n > 1) aside += "-" + std::to_string(n);
    std::error_code error;
    if (fs::exists(pathFromUtf8(aside), error) || error) continue;
    if (journal.file.rename(aside)) return aside;
  }
  return std::nullopt;
}

Result<std::unique_ptr<JournalFile>> JournalFolder::start(std::span<const std::uint8_t> bytes) {
  std::error_code error;
  const bool made = fs::create_directories(directory_, error);
  if (error)
    return Problem{Cause::Unwritable,
                   "cannot make " + utf8FromPath(directory_) + ": " + error.message()};
  // Only its owner reads what was drawn.
  if (made) keepToOwner(directory_);
  for (int n = 1; n <= kMostJournals; ++n) {
    const fs::path path = directory_ / (stem() + "." + std::to_string(n) + std::string(kSuffix));
    int errorNumber = 0;
    auto file = LockedFile::create(utf8FromPath(path), bytes, errorNumber);
    if (file) return std::make_unique<JournalFile>(std::move(*file), bytes.size());
    if (errorNumber != EEXIST) {
      return Problem{Cause::Unwritable,
                     "cannot write " + utf8FromPath(path) + ": " + std::strerror(errorNumber)};
    }
  }
  return Problem{Cause::Unwritable, "too many journals in " + utf8FromPath(directory_)};
}

std::optional<fs::path> stateJournalDirectory(const char* xdgStateHome, const char* home) {
  // The XDG base directory rules ignore a relative XDG_STATE_HOME.
  if (xdgStateHome != nullptr && pathFromUtf8(xdgStateHome).is_absolute()) {
    return pathFromUtf8(xdgStateHome) / "celwheel";
  }
  if (home != nullptr && pathFromUtf8(home).is_absolute()) {
    return pathFromUtf8(home) / ".local" / "state" / "celwheel";
  }
  return std::nullopt;
}

}  // namespace celwheel
