#pragma once
// Shared by the journal tests: a store in memory, histories compared from outside, and a fixture
// for runs of the program with a journal.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "editor/editor_place.h"
#include "editor/history.h"
#include "files/journal_folder.h"
#include "formats/checksum.h"
#include "formats/journal_records.h"
#include "machine/window_title.h"
#include "support/bytes.h"
#include "support/scripted_run.h"
#include "support/temp_directory.h"
#include "support/tool_session.h"
#include "support/toolbar_keys.h"

namespace celwheel::journal_tests {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::KeyPlan;
using testing::ScriptedRun;

// ---- the journal's bytes

inline JournalBase plainBase() {
  JournalBase base;
  base.picture[3] = 7;
  base.cleanPicture[3] = 7;
  base.name = "walk";
  UndoSteps().appendTo(base.undoSteps);
  return base;
}

inline JournalBytes sampleJournal() {
  JournalBytes bytes = encodeJournalHeader("/work/here");
  appendBaseRecord(bytes, plainBase());
  ImageBytes before{};
  ImageBytes after{};
  after[100] = 1;
  ChangeRuns runs;
  encodeChanges(before, after, RunBytes::After, runs);
  appendChangeRecord(bytes, ChangeKind::StrokeStart, runs);
  appendStepRecord(bytes, JournalRecordType::Undo);
  appendCleanRecord(bytes, "jump");
  return bytes;
}

// ---- the history kept in a journal

// A journal store in memory, as the page keeps one.
class MemoryStore final : public JournalStore {
 public:
  Result<void> append(std::span<const std::uint8_t> bytes) override {
    if (full) return Problem{Cause::DiskFull, "No space left on device"};
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return {};
  }
  Result<void> replace(std::span<const std::uint8_t> bytes) override {
    ++replaceTries;
    if (full) return Problem{Cause::DiskFull, "No space left on device"};
    bytes_.assign(bytes.begin(), bytes.end());
    ++replaced;
    return {};
  }
  [[nodiscard]] std::size_t size() const override { return bytes_.size(); }
  void remove() override { removed = true; }
  [[nodiscard]] const JournalBytes& bytes() const { return bytes_; }

  int replaced = 0;
  int replaceTries = 0;
  bool removed = false;
  bool full = false;  // no room: every write fails

 private:
  JournalBytes bytes_;
};

// What can be seen of a history from outside: where undo and redo lead, and what is unsaved.
inline void expectSameHistory(History mine, History theirs, const std::string& context) {
  EXPECT_EQ(theirs.settled(), mine.settled()) << context;
  EXPECT_EQ(theirs.unsaved(), mine.unsaved()) << context;
  EXPECT_EQ(theirs.name(), mine.name()) << context;
  EXPECT_EQ(theirs.place(), mine.place()) << context;
  GraphicsMemory a;
  GraphicsMemory b;
  JournalPlace myPlace = mine.place();
  JournalPlace theirPlace = theirs.place();
  int undone = 0;
  while (mine.undo(a, myPlace)) {
    ASSERT_TRUE(theirs.undo(b, theirPlace)) << context << ": undo " << undone;
    ASSERT_EQ(theirPlace, myPlace) << context << ": undo " << undone;
    ASSERT_EQ(b.bytes(), a.bytes()) << context << ": undo " << undone++;
  }
  EXPECT_FALSE(theirs.undo(b)) << context;
  while (mine.redo(a, myPlace)) {
    ASSERT_TRUE(theirs.redo(b, theirPlace)) << context;
    ASSERT_EQ(theirPlace, myPlace) << context;
  }
  EXPECT_EQ(b.bytes(), a.bytes()) << context;
}

// ---- runs with a journal

// No save of an earlier run is left for this run's save to replace (tool mode would ask).
inline void forgetSaves() {
  for (const char* saved : {"walk.cwl", "cwl-pics.dat"}) fs::remove(saved);
}

// Each test works in a folder of its own and keeps its journals in another.
class JournalTest : public testing::TempDirectoryTest {
 protected:
  JournalFolder journals() const { return {state_.path(), fs::current_path().string()}; }

  // A run that ends when its keys do; its journal stays when something is unsaved.
  std::unique_ptr<ScriptedRun> run(const std::string& keys, EditorMode mode = EditorMode::Tools) {
    forgetSaves();
    auto run = std::make_unique<ScriptedRun>(keys);
    run->editor->setMode(mode);
    JournalFolder folder = journals();
    run->journals = &folder;
    ::testing::internal::CaptureStderr();
    run->run();
    notes_ = ::testing::internal::GetCapturedStderr();
    run->journals = nullptr;
    return run;
  }

  // The same keys, typed, in a child process killed with SIGKILL as it is handed key `killAt`
  // (from 1), so the journal holds what the keys before it did.
  void runKilled(const std::string& keys, std::uint64_t killAt, EditorMode mode) {
    runKilledWhen(keys, mode, "key " + std::to_string(killAt), [killAt](ScriptHost& host) {
      host.onKey = [killAt](std::uint64_t key) {
        if (key == killAt) raise(SIGKILL);
      };
    });
  }
  // The same, killed as timed box `box` (from 1) is shown: "Animation Saved" or "Loaded".
  void runKilledInBox(const std::string& keys, int box, EditorMode mode) {
    runKilledWhen(keys, mode, "box " + std::to_string(box), [box](ScriptHost& host) {
      host.onDelay = [box, shown = 0](std::int64_t /*steps*/) mutable {
        if (++shown == box) raise(SIGKILL);
      };
    });
  }

  // The files of the journal folder, sorted.
  [[nodiscard]] std::vector<std::string> journalFiles() const {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(state_.path(), ignored)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  [[nodiscard]] fs::path journalPath(std::size_t index = 0) const {
    return state_.path() / journalFiles().at(index);
  }

  [[nodiscard]] const fs::path& journalDirectory() const { return state_.path(); }
  void clearJournals() const {
    for (const std::string& name : journalFiles()) fs::remove(state_.path() / name);
  }

  [[nodiscard]] const std::string& notes() const { return notes_; }

 private:
  void runKilledWhen(const std::string& keys, EditorMode mode, const std::string& when,
                     const std::function<void(ScriptHost&)>& killer) {
    forgetSaves();
    const pid_t pid = fork();
    if (pid == 0) {
      ScriptedRun child(keys);
      child.editor->setMode(mode);
      JournalFolder folder = journals();
      child.journals = &folder;
      child.host->typed = true;
      killer(*child.host);
      child.run();
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << when;
  }

  testing::TemporaryDirectory state_;
  std::string notes_;
};

inline ImageBytes workScreen() {
  ScriptedRun run("<Enter>");
  run.run();
  return run.pictureWithoutArrow();
}

// The keys of a script, one token each, so a script can be cut after any key.
inline std::vector<std::string> scriptTokens(const std::string& text) {
  std::vector<std::string> tokens;
  for (const KeyString& key : testing::validScript(text).expanded()) {
    if (key == "\r") {
      tokens.emplace_back("<Enter>");
    } else if (key == escKey()) {
      tokens.emplace_back("<Esc>");
    } else if (key == functionKey(1)) {
      tokens.emplace_back("<F1>");
    } else if (key.size() == 1 && key[0] >= 1 && key[0] <= 26) {
      tokens.push_back(std::string("<Ctrl+") + static_cast<char>('A' + key[0] - 1) + ">");
    } else {
      tokens.push_back(key);
    }
  }
  return tokens;
}

inline std::string firstKeys(const std::vector<std::string>& tokens, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += tokens[i] + " ";
  return text;
}

}  // namespace celwheel::journal_tests
