// The playback command: panel range prompts, "Times to Repeat:", "Speed to Animate:", then the
// animation. Each value accepted with "5" is kept even when a later prompt is cancelled.
#include "commands/playback/playback.h"

#include "commands/playback/animation.h"
#include "commands/playback/panel_range.h"
#include "dialogs/number_prompt.h"
#include "layout/screen_layout.h"

namespace celwheel {

namespace {

// Upper limit for both the repeat count and the speed; the prompts take 0 as their lower one.
constexpr int kMostRepeatsOrSteps = 5000;
constexpr NumberPrompt kRepeatPrompt{
    "Times to Repeat:", kRepeatPromptInside, kRepeatValueColumn, 5, 0, kMostRepeatsOrSteps};
constexpr NumberPrompt kSpeedPrompt{
    "Speed to Animate:", kSpeedPromptInside, kSpeedValueColumn, 5, 0, kMostRepeatsOrSteps};

}  // namespace

Ending playbackCommand(Editor& editor) {
  EditorState& state = editor.state;
  DialogOutcome result = askPanelRange(editor);
  // Returning here leaves playbackAsked as it was, so cancelling does not count as having asked.
  if (result != DialogOutcome::Accepted) return endingUnlessStopped(result, Ending::ResumeToolbar);
  result = runNumberPrompt(editor, state.repeatCount, kRepeatPrompt);
  if (result != DialogOutcome::Accepted) return endingUnlessStopped(result, Ending::ResumeToolbar);
  result = runNumberPrompt(editor, state.frameDelay, kSpeedPrompt);
  if (result != DialogOutcome::Accepted) return endingUnlessStopped(result, Ending::ResumeToolbar);
  // Set only once both values are accepted, and before the animation runs, so playDrawnPanels
  // skips its prompts even if this playback is cut short.
  editor.toolMode.playbackAsked = true;
  return playAnimation(editor) == AnimationEnd::Played ? Ending::DrawingLoop : Ending::HostStopped;
}

Ending playDrawnPanels(Editor& editor) {
  EditorState& state = editor.state;
  // Looked up before any prompt, so an empty drawing asks nothing and changes no state.
  const std::optional<PanelSpan> drawn = drawnPanels(editor.graphics().memory(), editor.tables);
  if (!drawn) return Ending::DrawingLoop;
  if (!editor.toolMode.playbackAsked) {
    DialogOutcome result = runNumberPrompt(editor, state.repeatCount, kRepeatPrompt);
    if (result != DialogOutcome::Accepted) return endingUnlessStopped(result, Ending::DrawingLoop);
    result = runNumberPrompt(editor, state.frameDelay, kSpeedPrompt);
    // A repeat count accepted just before stays in state, but the flag is still false, so the next
    // call asks for both values again.
    if (result != DialogOutcome::Accepted) return endingUnlessStopped(result, Ending::DrawingLoop);
    editor.toolMode.playbackAsked = true;
  }
  // Overwrites the range chosen in playbackCommand. With only panel 1 drawn this gives 1 to 1, a
  // range askPanelRange would refuse; with panel 4 the last one drawn it gives 1 to 4, blank
  // panels between included.
  state.startPanel = 1;
  state.endPanel = drawn->last;
  return playPanels(editor) == AnimationEnd::Played ? Ending::DrawingLoop : Ending::HostStopped;
}

}  // namespace celwheel
