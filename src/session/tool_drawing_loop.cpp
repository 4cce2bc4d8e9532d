// The drawing loop of tool mode:
//   1. switch the F1 trap on; what the command before changed becomes a step of its own; the
//      onion skin shows if it is on;
//   2. the marks go on: the active tool's preview, then the cursor arrow (both exclusive or);
//   3. wait for a key; the trap leaves for the toolbar with the arrow drawn, as the classic loop;
//   4. the marks come off, the active tool takes the key, or else tool mode's own keys do; the
//      pointer comes as the keys it stands for (drawing_pointer.h);
//   5. the history learns what changed, then 2.
// Leaving for the toolbar takes the onion skin away: only the drawing loop shows it.
// Taking the marks off before every key keeps them out of what a tool commits and of the history.
#include "session/tool_drawing_loop.h"

#include "commands/tools/tool_table.h"
#include "dialogs/key_card.h"
#include "dialogs/key_legends.h"
#include "dialogs/key_translation.h"
#include "editor/editor_place.h"
#include "session/drawing_pointer.h"
#include "session/key_cards.h"
#include "session/onion_skin.h"
#include "session/pen_status.h"
#include "session/tool_mode_keys.h"

namespace celwheel {

namespace {

// Tool mode's own keys; Ignored when the key has no meaning here either.
ToolStep runModeKey(Editor& editor, const KeyString& key) {
  const std::optional<KeyAction> action = modeKeyFor(editor.keys, key);
  if (!action) return ToolStep::Ignored;
  switch (*action) {
    case KeyAction::Undo:
      editor.history.breakStroke();
      // The ghosts follow the panel the step puts back.
      if (undoStep(editor)) showOnionSkin(editor);
      return ToolStep::Handled;
    case KeyAction::Redo:
      editor.history.breakStroke();
      if (redoStep(editor)) showOnionSkin(editor);
      return ToolStep::Handled;
    case KeyAction::OnionSkin:
      editor.toolMode.onionSkin =
          editor.toolMode.onionSkin == OnionSkin::On ? OnionSkin::Off : OnionSkin::On;
      showOnionSkin(editor);
      return ToolStep::Handled;
    case KeyAction::KeyCard:
      if (!editor.rules().helpKey) return ToolStep::Ignored;
      showKeyCard(editor, KeyCardPlace::DrawingLoop);
      return ToolStep::Handled;
    default:
      break;
  }
  return ToolStep::Ignored;
}

void showToolPlace(Editor& editor) {
  const ToolRow& row = toolRow(editor.toolMode.active);
  tellPlace(editor, row.keys->legend, std::string(row.says));
}

}  // namespace

ToolStep takeToolKey(Editor& editor, std::unique_ptr<Tool>& tool, const KeyString& key) {
  editor.state.keyString = key;
  ToolStep step = tool->handleKey(editor, key);
  if (step == ToolStep::Ignored) step = runModeKey(editor, key);
  if (step == ToolStep::Stroke) {
    settleHistory(editor, StepKind::Stroke);
    return step;
  }
  // Whatever the tool answered, what it changed is a step of its own now, and in the journal
  // before the program next waits.
  editor.history.breakStroke();
  settleHistory(editor, StepKind::Whole);
  if (step == ToolStep::Finished) {
    editor.toolMode.active = ToolKind::Pen;
    tool = makeTool(editor.toolMode.active);
    showToolPlace(editor);
  }
  return step;
}

namespace {

// From the start of the loop until it is left, or (nullopt) until a one-key command has run and
// drawing starts again with the same tool.
std::optional<DrawingExit> runFromStart(Editor& editor, std::unique_ptr<Tool>& tool) {
  EditorState& state = editor.state;
  Graphics& graphics = editor.graphics();
  const Block& arrow = editor.buffers.cursorArrow;
  editor.platform.keyboard().setTrap(true);
  settleHistory(editor, StepKind::Whole);
  showOnionSkin(editor);
  if (!tool) tool = makeTool(editor.toolMode.active);
  showToolPlace(editor);
  showPen(editor);
  const auto toggleMarks = [&] {
    tool->toggleMarks(editor);
    graphics.put({state.cursorX, state.cursorY}, arrow, PutAction::ExclusiveOr);
  };
  // With the marks on: the tool's come off and the arrow stays, as the classic loop leaves it.
  const auto leaveForToolbar = [&] {
    tool->toggleMarks(editor);
    tool->abandon(editor);
    editor.history.breakStroke();
    hideOnionSkin(editor);
    return DrawingExit::Toolbar;
  };
  // A one-key command waiting to run once the key's turn is over.
  Command oneKeyCommand = nullptr;
  // One key, with the marks off.
  const auto takeKey = [&](const KeyString& key) {
    const int penWas = state.penDown;
    const ToolKind toolWas = editor.toolMode.active;
    if (takeToolKey(editor, tool, key) == ToolStep::Ignored) {
      oneKeyCommand = oneKeyCommandFor(editor.keys, state.keyString);
    }
    if (state.penDown != penWas || editor.toolMode.active != toolWas) showPen(editor);
  };
  // With the marks off: as the toolbar leaves the picture for its commands, and drawing starts
  // again after it, so the history sees the command as a step of its own.
  // The tool keeps what it holds: drawing goes on with it.
  const auto runOneKeyCommand = [&]() -> std::optional<DrawingExit> {
    editor.history.breakStroke();
    hideOnionSkin(editor);
    if (oneKeyCommand(editor) == Ending::HostStopped) return DrawingExit::HostStopped;
    return std::nullopt;
  };
  PointerHold hold;
  for (;;) {
    if (oneKeyCommand != nullptr) return runOneKeyCommand();
    toggleMarks();
    const KeyEvent event = editor.platform.waitKey();
    if (event.quit()) return DrawingExit::HostStopped;
    if (event.kind == KeyEvent::Kind::Trap) return leaveForToolbar();
    const std::optional<PointerEvent> pointer = pointerOf(event.key);
    if (!pointer) {
      const KeyString key =
          translateKey(editor.keys, editor.rules(), KeyPlace::DrawingLoop, event.key);
      toggleMarks();
      // A leap is its direction's key, taken as many times.
      const KeyString leap = leapDigitFor(editor.keys, key);
      for (int i = 0; i < (leap.empty() ? 1 : kLeapSteps) && oneKeyCommand == nullptr; ++i) {
        takeKey(leap.empty() ? key : leap);
      }
      continue;
    }
    const std::vector<DrawingInput> inputs = drawingInputs(
        *pointer, tool->pointerUse(), {state.cursorX, state.cursorY}, editor.tables, hold);
    if (!inputs.empty() && inputs.front().kind == DrawingInput::Kind::OpenToolbar) {
      return leaveForToolbar();
    }
    toggleMarks();
    for (const DrawingInput& input : inputs) {
      switch (input.kind) {
        case DrawingInput::Kind::Jump:
          state.cursorX = input.at.x;
          state.cursorY = input.at.y;
          break;
        case DrawingInput::Kind::Key:
          takeKey(input.key);
          break;
        case DrawingInput::Kind::EndStroke:
        case DrawingInput::Kind::OpenToolbar:
          editor.history.breakStroke();
          break;
      }
    }
  }
}

}  // namespace

DrawingExit runToolDrawingLoop(Editor& editor) {
  std::unique_ptr<Tool> tool;
  for (;;) {
    const std::optional<DrawingExit> exit = runFromStart(editor, tool);
    if (exit) return *exit;
  }
}

}  // namespace celwheel
