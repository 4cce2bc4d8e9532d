#pragma once
// The journals of one work folder, kept in a state folder of their own (never in the work folder):
// each running program holds its own under a lock, so a journal whose lock can be taken was left by
// a program that ended without removing it, an orphan. The names are the work folder's last part
// and a checksum of its whole path, then a number for each program at once. The state folder is
// reached and made as open_folder.h walks a path, and only the user's own journals are taken: in a
// folder others may write, a journal under the expected name may be anyone's.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/journal_file.h"
#include "files/journal_shelf.h"
#include "io/locked_file.h"

namespace celwheel {

// The most of a journal that is read: far above what one holds (a base with a full undo list of
// 16 MiB, and at most as much again in records before the next base), and read one journal at a
// time.
inline constexpr std::size_t kJournalReadLimit = std::size_t{64} << 20;

class JournalFolder final : public JournalShelf {
 public:
  // `directory` is made when a journal is first started there.
  JournalFolder(std::filesystem::path directory, std::string workFolder);

  [[nodiscard]] const std::string& workFolder() const override { return workFolder_; }
  [[nodiscard]] const std::filesystem::path& directory() const { return directory_; }

  // Every journal of this work folder that no running program holds, newest first, each locked
  // now; read one at a time. Temporary files a crash left behind are removed.
  std::vector<std::unique_ptr<LeftJournal>> takeLeft() override;

  // A journal of this program holding `bytes`, under the first free number.
  Result<std::unique_ptr<JournalFile>> start(std::span<const std::uint8_t> bytes);
  Result<std::unique_ptr<JournalStore>> startStore(std::span<const std::uint8_t> bytes) override {
    Result<std::unique_ptr<JournalFile>> file = start(bytes);
    if (!file) return std::move(file).problem();
    return std::unique_ptr<JournalStore>(std::move(file).value());
  }

 private:
  [[nodiscard]] std::string stem() const;

  std::filesystem::path directory_;
  std::string workFolder_;
};

// $XDG_STATE_HOME/celwheel, else ~/.local/state/celwheel; nullopt when neither can be named (an
// unset or relative HOME).
std::optional<std::filesystem::path> stateJournalDirectory(const char* xdgStateHome,
                                                           const char* home);

}  // namespace celwheel
