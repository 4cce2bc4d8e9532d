#pragma once
// Runs the whole editor in-process under the scripted host, the same code as `celwheel --keys`.
#include <memory>
#include <string>
#include <string_view>

#include "files/journal_folder.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_host.h"
#include "machine/display.h"
#include "machine/keyboard.h"
#include "session/editor_loop.h"

namespace celwheel::testing {

// The keys of a script that a test gives as valid; a bad one throws, naming its error.
KeyScript validScript(std::string_view keys);

class ScriptedRun {
 public:
  // Parses `keys` (key script syntax); the run starts with run().
  explicit ScriptedRun(std::string_view keys);

  RunEnd run();

  // A screen image file of the current directory to open after the title, as named on the command
  // line.
  std::string openFile;
  // Where the run keeps its journal and finds what earlier runs left; none when null.
  JournalFolder* journals = nullptr;

  Display display;
  Keyboard keyboard;
  std::unique_ptr<ScriptHost> host;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Editor> editor;

  [[nodiscard]] EditorState& state() { return editor->state; }
  [[nodiscard]] const GraphicsMemory& memory() const { return display.memory(); }
  // The memory without the cursor arrow the drawing loop left at the cursor.
  [[nodiscard]] ImageBytes pictureWithoutArrow() const;
};

// The keys that pass the title and reach the drawing loop.
inline constexpr std::string_view kPastTitle = "<Enter> ";

inline std::string afterTitle(std::string_view keys) {
  return std::string(kPastTitle) + std::string(keys);
}

}  // namespace celwheel::testing
