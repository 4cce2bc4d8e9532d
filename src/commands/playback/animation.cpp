// Playback, in this order:
//   close the toolbar; save and clear the edit cell; opening pause;
//   passes: each panel of the range into the edit cell, shown, then frameDelay steps; after each
//   pass one poll that never waits, where Esc ends the passes (where keys are kept: after each
//   frame, an Esc waiting ends them, and other keys wait for what follows);
//   closing pause on the last frame; the edit cell's own picture put back.
// Every frame is presented so the window shows it even when no delay follows.
#include "commands/playback/animation.h"

#include <cassert>

#include "editor/work_screen.h"
#include "toolbar/toolbar_screen.h"

namespace celwheel {

namespace {

WaitEnd showFrame(Editor& editor, int panel) {
  Graphics& graphics = editor.graphics();
  Block& frame = editor.buffers.playbackFrame;
  if (graphics.capture(panelInside(editor.tables, panel), frame))
    graphics.put(kEditCellInside.topLeft(), frame, PutAction::Replace);
  editor.platform.present();
  if (editor.state.frameDelay > 0) return editor.platform.delaySteps(editor.state.frameDelay);
  return editor.platform.quitRequested() ? WaitEnd::HostStopped : WaitEnd::Waited;
}

}  // namespace

AnimationEnd playAnimation(Editor& editor) {
  // The toolbar covers the top of panels 1 to 5, so it goes before any panel is captured.
  closeToolbar(editor);
  return playPanels(editor);
}

AnimationEnd playPanels(Editor& editor) {
  EditorState& state = editor.state;
  Graphics& graphics = editor.graphics();
  Platform& platform = editor.platform;
  const bool keepsKeys = editor.rules().playbackKeepsKeys;
  // Esc waiting in the keyboard, taken out of it; the other keys stay.
  const auto escTyped = [&] {
    platform.host().pumpInput(InputWait::NoWait);
    return platform.keyboard().takeFirst(escKey());
  };
  [[maybe_unused]] const bool saved =
      graphics.capture(kEditCellInside, editor.buffers.playbackCellSave);
  assert(saved && "the edit cell's buffer is sized from its area");
  graphics.framedBox(kEditCellInside, 0, std::nullopt);
  platform.present();
  if (platform.delaySteps(kPlaybackPauseSteps) == WaitEnd::HostStopped) {
    return AnimationEnd::HostStopped;
  }

  const int passes = state.repeatCount + 1;
  bool stopped = false;
  for (int pass = 1; pass <= passes && !stopped; ++pass) {
    for (int panel = state.startPanel; panel <= state.endPanel && !stopped; ++panel) {
      if (showFrame(editor, panel) == WaitEnd::HostStopped) return AnimationEnd::HostStopped;
      stopped = keepsKeys && escTyped();
    }
    if (keepsKeys) continue;
    const KeyEvent event = platform.poll();
    if (event.quit()) return AnimationEnd::HostStopped;
    state.keyString = event.key;
    if (state.keyString == escKey()) break;
  }

  if (platform.delaySteps(kPlaybackPauseSteps) == WaitEnd::HostStopped) {
    return AnimationEnd::HostStopped;
  }
  graphics.put(kEditCellInside.topLeft(), editor.buffers.playbackCellSave, PutAction::Replace);
  return AnimationEnd::Played;
}

}  // namespace celwheel
