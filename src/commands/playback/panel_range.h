#pragma once
// The first half of the playback command: the starting and ending panel prompts, repeated after
// the range error box until the ending panel lies after the starting panel or a prompt is
// cancelled.
#include "dialogs/number_prompt.h"
#include "editor/editor.h"

namespace celwheel {

inline constexpr NumberPrompt kStartingPanelPrompt{
    "Starting Panel:", kStartingPanelPromptInside, kStartingPanelValueColumn, 3, 1, kPanelCount};
inline constexpr NumberPrompt kEndingPanelPrompt{
    "Ending Panel:", kEndingPanelPromptInside, kEndingPanelValueColumn, 3, 1, kPanelCount};

// Accepted leaves endPanel > startPanel. Values accepted with "5" stay in EditorState whatever
// happens afterwards.
DialogOutcome askPanelRange(Editor& editor);

}  // namespace celwheel
