/*
 * Names, finds and starts the journals of one work folder, using file locks to tell those in use
 * from those left behind. Searching and starting build on the same stem, so a later program finds
 * what an earlier one made. Searching only opens the state folder and gives an empty list when it
 * cannot, while starting makes the folder. Each journal handed out carries its lock, which makes
 * other programs pass it over.
 */
#include "files/journal_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "formats/checksum.h"
#include "io/utf8_path.h"

namespace celwheel {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".journal";
constexpr std::string_view kTemporaryMark = ".journal.new-";
constexpr std::string_view kAsideMark = ".journal.damaged";
// Bounds both the numbers tried for a new journal and those tried for a name kept aside.
constexpr int kMostJournals = 1000;

// The folder's last part in characters that are safe in any file name, short.
std::string readablePart(const std::string& folder) {
  std::string part = utf8FromPath(pathFromUtf8(folder).filename());
  // A path such as "/" or one ending in a slash has no last part; the checksum in the stem still
  // tells such folders apart.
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
  // Eight hexadecimal digits and the closing zero.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", value);
  return text;
}

class LeftJournalFile final : public LeftJournal {
 public:
  explicit LeftJournalFile(LockedFile file) : file_(std::move(file)) {}
  [[nodiscard]] std::string name() const override { return file_.path(); }
  [[nodiscard]] Result<std::vector<std::uint8_t>> read() const override {
    const Problem tooLarge{Cause::TooLarge,
                           "larger than " + std::to_string(kJournalReadLimit) + " bytes"};
    // Its size first, so that a large file costs nothing; then one byte past the limit tells one
    // that grew since.
    if (const Result<std::size_t> size = file_.size(); size && *size > kJournalReadLimit) {
      return tooLarge;
    }
    Result<std::vector<std::uint8_t>> bytes = file_.read(kJournalReadLimit + 1);
    if (bytes && bytes->size() > kJournalReadLimit) return tooLarge;
    return bytes;
  }
  void remove() override { file_.remove(); }
  // Never offered again, but kept for a look.
  std::optional<std::string> keepAside() override {
    for (int n = 1; n <= kMostJournals; ++n) {
      std::string aside = file_.name();
      // Needs a name that ends in kSuffix, as takeLeft ensures. "art.1.journal" becomes
      // "art.1.journal.damaged", then "art.1.journal.damaged-2" and so on; none of these ends in
      // kSuffix, so takeLeft does not offer them again.
      aside.replace(aside.size() - kSuffix.size(), kSuffix.size(), kAsideMark);
      if (n > 1) aside += "-" + std::to_string(n);
      if (file_.rename(aside)) return file_.path();
    }
    return std::nullopt;
  }

 private:
  LockedFile file_;
};

}  // namespace

JournalFolder::JournalFolder(fs::path directory, std::string workFolder)
    : directory_(std::move(directory)), workFolder_(std::move(workFolder)) {}

std::string JournalFolder::stem() const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(workFolder_.data());
  // The checksum covers the whole path, so "/a/art" and "/b/art" share the readable "art" but
  // normally differ after the dash.
  return readablePart(workFolder_) + "-" + hex(crc32({bytes, workFolder_.size()}));
}

std::vector<std::unique_ptr<LeftJournal>> JournalFolder::takeLeft() {
  std::vector<std::unique_ptr<LeftJournal>> left;
  const Result<OpenFolder> folder = OpenFolder::open(utf8FromPath(directory_));
  if (!folder) return left;
  std::vector<std::pair<std::string, std::int64_t>> journals;
  // The dot closes the stem; without it, a folder whose own stem merely begins with this one would
  // match too.
  for (auto& [name, changed] : entriesStartingWith(*folder, stem() + ".")) {
    if (name.find(kTemporaryMark) != std::string::npos) {
      // A temporary is locked while it is being written; one that is not was left by a crash.
      auto temporary = LockedFile::lockExisting(*folder, name);
      if (temporary.file) temporary.file->remove();
    } else if (name.ends_with(kSuffix)) {
      journals.emplace_back(std::move(name), changed);
    }
  }
  std::sort(journals.begin(), journals.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& journal : journals) {
    // A journal whose lock cannot be had is passed over silently, as a running program may hold
    // it.
    auto opened = LockedFile::lockExisting(*folder, journal.first);
    if (opened.file) left.push_back(std::make_unique<LeftJournalFile>(std::move(*opened.file)));
  }
  return left;
}

Result<std::unique_ptr<JournalFile>> JournalFolder::start(std::span<const std::uint8_t> bytes) {
  // Only its owner reads what was drawn: each folder made is the user's alone.
  const Result<OpenFolder> folder = OpenFolder::make(utf8FromPath(directory_));
  if (!folder) return Problem{Cause::Unwritable, folder.problem().text};
  for (int n = 1; n <= kMostJournals; ++n) {
    const std::string name = stem() + "." + std::to_string(n) + std::string(kSuffix);
    Result<std::optional<LockedFile>> file = LockedFile::create(*folder, name, bytes);
    if (!file) {
      return Problem{Cause::Unwritable, "cannot write " + utf8FromPath(directory_ / name) + ": " +
                                            file.problem().text};
    }
    // An empty optional is no failure but a name already taken, so the next number is tried: with
    // 1 and 2 in use, the journal gets 3.
    if (*file) return std::make_unique<JournalFile>(std::move(**file), bytes.size());
  }
  return Problem{Cause::Unwritable, "too many journals in " + utf8FromPath(directory_)};
}

std::optional<fs::path> stateJournalDirectory(const char* xdgStateHome, const char* home) {
  // The XDG base directory rules ignore a relative XDG_STATE_HOME.
  if (xdgStateHome != nullptr && fs::path(xdgStateHome).is_absolute()) {
    return fs::path(xdgStateHome) / "celwheel";
  }
  // An empty HOME is not absolute either, so it counts as unset.
  if (home != nullptr && fs::path(home).is_absolute()) {
    return fs::path(home) / ".local" / "state" / "celwheel";
  }
  return std::nullopt;
}

}  // namespace celwheel
