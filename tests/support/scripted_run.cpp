/*
 * Wires a scripted editor run together, each part built on the one before: keys, host, platform,
 * editor.
 */
#include "support/scripted_run.h"

#include <stdexcept>

#include "support/screen_checks.h"

namespace celwheel::testing {

KeyScript validScript(std::string_view keys) {
  // A bad script throws here, before any host exists.
  Result<KeyScript> script = parseKeyScript(keys);
  if (!script) throw std::invalid_argument("bad key script: " + script.problem().text);
  return std::move(script).value();
}

ScriptedRun::ScriptedRun(std::string_view keys) {
  host = std::make_unique<ScriptHost>(keyboard, validScript(keys));
  platform = std::make_unique<Platform>(display, keyboard, *host);
  editor = std::make_unique<Editor>(*platform);
}

ImageBytes ScriptedRun::pictureWithoutArrow() const {
  const EditorState& state = editor->state;
  return withArrowToggled(memory(), editor->buffers.cursorArrow, {state.cursorX, state.cursorY})
      .bytes();
}

// openFile and journals are read only now, so a test sets them between construction and this call.
RunEnd ScriptedRun::run() {
  return runEditor(*editor, openFile, journals);
}

}  // namespace celwheel::testing
