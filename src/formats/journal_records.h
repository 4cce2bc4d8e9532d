#pragma once
// The journal's bytes: a header naming the work folder, then records, each one write of its own.
//   header: "CWJRNL02", the folder's length (2 bytes) and bytes, CRC-32 of all that (4 bytes);
//   record: its type (1 byte), the payload's length (4 bytes), the payload, CRC-32 of the three.
// Multi-byte numbers are little-endian. The first record is a base, the whole state the rest
// builds on; a change holds the bytes after it as runs (formats/picture_changes.h); a place says
// where the editor stands from the next record on. Journals of the first version ("CWJRNL01",
// with no places) are still read.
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

enum class JournalRecordType : std::uint8_t {
  Base = 1,
  Change = 2,
  Undo = 3,
  Redo = 4,
  Clean = 5,
  Place = 6,
};

inline constexpr int kJournalVersion = 2;

// How a change joins the history: a step of its own, the first piece of a stroke, or more of the
// stroke before it.
enum class ChangeKind : std::uint8_t { Whole = 0, StrokeStart = 1, StrokeMore = 2 };

inline constexpr std::size_t kMaxNameBytes = 255;

// The panels a step can move besides the picture: the one the panel picker starts on, and the one
// DROP or LIFT last copied with (0 before the first).
struct PanelMarks {
  int picked = 1;
  int copied = 0;
  bool operator==(const PanelMarks&) const = default;
};

// Where the editor stands beside the picture: the cursor, the pen and the panels.
struct JournalPlace {
  int cursorX = 0;
  int cursorY = 0;
  int penDown = 0;
  int drawColor = 0;
  int penSize = 1;
  PanelMarks panels;
  bool operator==(const JournalPlace&) const = default;
};

// The whole state a journal starts from.
struct JournalBase {
  ImageBytes picture{};
  ImageBytes cleanPicture{};  // the picture as last saved or loaded, or as the work began
  std::string name;           // the animation's name once saved or loaded
  std::optional<ImageBytes> strokeStart;  // the picture before a stroke still open
  std::optional<JournalPlace> place;      // none in a journal of the first version
  std::vector<std::uint8_t> undoSteps;    // the undo list as UndoSteps writes it
};

JournalBytes encodeJournalHeader(std::string_view workFolder);
void appendBaseRecord(JournalBytes& out, const JournalBase& base);
void appendChangeRecord(JournalBytes& out, ChangeKind kind, std::span<const std::uint8_t> runs);
void appendStepRecord(JournalBytes& out, JournalRecordType undoOrRedo);
void appendCleanRecord(JournalBytes& out, std::string_view name);
void appendPlaceRecord(JournalBytes& out, const JournalPlace& place);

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
  int version = kJournalVersion;
  std::string workFolder;
  std::vector<JournalRecord> records;  // the whole records, pointing into the bytes decoded
};

// Checks every record; nothing after a damaged one is returned.
DecodedJournal decodeJournal(std::span<const std::uint8_t> bytes);

// A base as the journal's `version` wrote it.
std::optional<JournalBase> decodeBase(std::span<const std::uint8_t> payload,
                                      int version = kJournalVersion);

struct JournalChange {
  ChangeKind kind = ChangeKind::Whole;
  std::span<const std::uint8_t> runs;  // well-formed, inside the memory
};
std::optional<JournalChange> decodeChange(std::span<const std::uint8_t> payload);
std::optional<std::string> decodeClean(std::span<const std::uint8_t> payload);
std::optional<JournalPlace> decodePlace(std::span<const std::uint8_t> payload);

}  // namespace celwheel
