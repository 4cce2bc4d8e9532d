/*
 * Runs the two panel prompts as a loop over the shared EditorState, where a refused pair simply
 * goes round again and any prompt outcome but Accepted leaves at once.
 */
#include "commands/playback/panel_range.h"

#include "dialogs/message_box.h"

namespace celwheel {

DialogOutcome askPanelRange(Editor& editor) {
  EditorState& state = editor.state;
  for (;;) {
    DialogOutcome result = runNumberPrompt(editor, state.startPanel, kStartingPanelPrompt);
    if (result != DialogOutcome::Accepted) return result;
    result = runNumberPrompt(editor, state.endPanel, kEndingPanelPrompt);
    if (result != DialogOutcome::Accepted) return result;
    // Strictly greater: 5 to 6 passes, 5 to 5 does not. A start of kPanelCount fits no ending, so
    // the retry has to reopen the starting prompt too.
    if (state.endPanel > state.startPanel) return DialogOutcome::Accepted;
    // The box takes no key: one pressed meanwhile waits for the reopened starting panel prompt.
    const WaitEnd shown =
        showTimedMessageBox(editor, kRangeErrorInside, kRefusalBorder,
                            {{kBoxTextRow, kRangeErrorFirstColumn, "Ending Panel Must Be Greater"},
                             {kBoxTextRow + 1, kRangeErrorSecondColumn, "Than Starting Panel"}});
    if (shown == WaitEnd::HostStopped) return DialogOutcome::HostStopped;
  }
}

}  // namespace celwheel
