#pragma once
// The journal's bytes: a header naming the work folder, then records, each one write of its own.
//   header: "CWJRNL01", the folder's length (2 bytes) and bytes, CRC-32 of all that (4 bytes);
//   record: its type (1 byte), the payload's length (4 bytes), the payload, CRC-32 of the three.
// Multi-byte numbers are little-endian. The first record is a base, the whole state the rest
// builds on; a change holds the bytes after it as runs (formats/picture_changes.h).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/picture_changes.h"
#include "machine/graphics_memory.h"

namespace celwheel {

using JournalBytes = std::vector<std::uint8_t>;

enum class JournalRecordType : std::uint8_t { Base = 1, Change = 2, Undo = 3, Redo = 4, Clean = 5 };

// How a change joins the history: a step of its own, the first piece of a stroke, or more of the
// stroke before it.
enum class ChangeKind : std::uint8_t { Whole = 0, StrokeStart = 1, StrokeMore = 2 };

inline constexpr std::size_t kMaxNameBytes = 255;

// The whole state a journal starts from.
struct JournalBase {
  ImageBytes picture{};
  ImageBytes cleanPicture{};  // the picture as last saved or loaded, or as the work began
  std::string name;           // the animation's name once saved or loaded
  std::optional<ImageBytes> strokeStart;  // the picture before a stroke still open
  std::vector<std::uint8_t> undoSteps;    // the undo list as UndoSteps writes it
};

JournalBytes encodeJournalHeader(std::string_view workFolder);
void appendBaseRecord(JournalBytes& out, const JournalBase& base);
void appendChangeRecord(JournalBytes& out, ChangeKind kind, std::span<const std::uint8_t> runs);
void appendStepRecord(JournalBytes& out, JournalRecordType undoOrRedo);
void appendCleanRecord(JournalBytes& out, std::string_view name);

enum class JournalCondition {
  Intact,
  TornTail,    // the last record is cut short, as a kill in the middle of a write leaves it
  Damaged,     // a record fails its check, or is of no known kind
  NotJournal,  // no header of this program, or one cut short
};

struct JournalRecord {
  JournalRecordType type = JournalRecordType::Base;
  std::span<const std::uint8_t> payload;
};

struct DecodedJournal {
  JournalCondition condition = JournalCondition::Intact;
  std::string workFolder;
  std::vector<JournalRecord> records;  // the whole records, pointing into the bytes decoded
};

// Checks every record; nothing after a damaged one is returned.
DecodedJournal decodeJournal(std::span<const std::uint8_t> bytes);

std::optional<JournalBase> decodeBase(std::span<const std::uint8_t> payload);

struct JournalChange {
  ChangeKind kind = ChangeKind::Whole;
  std::span<const std::uint8_t> runs;  // well-formed, inside the memory
};
std::optional<JournalChange> decodeChange(std::span<const std::uint8_t> payload);
std::optional<std::string> decodeClean(std::span<const std::uint8_t> payload);

}  // namespace celwheel
