#pragma once

namespace celwheel {

// The classic program, or tool mode: the classic program with commands on the slots that have none
// and keys that the classic ignores. Nothing else differs.
enum class EditorMode { Classic, Tools };

// Everything tool mode changes, all in this one table, so that code reads its rule here instead of
// asking which mode it runs in; Editor::setMode() is the one place the mode changes, and it puts
// the rules that are kept elsewhere (the history's undo keeping) in force at once. The classic
// rules are all off.
//
// To add a difference between the modes: add a field here, set it in kToolRules, and read it
// where the difference is made.
struct ModeRules {
  // Changes become undo steps, which undo and redo walk.
  bool keepsUndo = false;
  // The drawing loop of tool mode, with its tools and keys, runs instead of the classic one.
  bool toolDrawingLoop = false;
  // The slots without a classic command get tool mode's commands, and their legends say so.
  bool toolSlots = false;
  // The stand-ins of the table of keys are read as the classic keys they stand for.
  bool standInKeys = false;
  // The help key shows a card of the keys, in the toolbar too.
  bool helpKey = false;
  // The title screen's last line names the help key.
  bool titleNamesHelpKey = false;
  // The pen's words outside the screen name the active tool (and the brush's size).
  bool penNamesTool = false;
  // Number prompts: 9 and 3 (PgUp and PgDn) take away and add this much; 0 leaves them ignored.
  int promptLeap = 0;
  // The name entry takes digits as part of the name, and Enter accepts it.
  bool namesTakeDigits = false;
  // After a DROP the panel picker starts on the panel after the one dropped into.
  bool pickerMovesOnAfterDrop = false;
  // The load chooser lists, after the catalogue's names, the folder's other NAME.cwl files.
  bool loadListsFolder = false;
  // Saving under the name of an existing file asks "Replace Existing Animation?".
  bool asksBeforeReplacing = false;
  // Closing the window with work unsaved asks "Leave Without Saving?".
  bool asksBeforeLeaving = false;
  // The pointer draws and chooses; without it every pointer event is dropped on arrival.
  bool takesPointer = false;
  // In the toolbar 8 and 2 move the pointer to the other row of the grid rather than one slot.
  bool toolbarRowsUpDown = false;
  // Playback stops at an Esc after any frame, and keys typed while it plays wait for what follows
  // instead of being taken by its poll.
  bool playbackKeepsKeys = false;
};

inline constexpr ModeRules kClassicRules{};
inline constexpr ModeRules kToolRules{
    .keepsUndo = true,
    .toolDrawingLoop = true,
    .toolSlots = true,
    .standInKeys = true,
    .helpKey = true,
    .titleNamesHelpKey = true,
    .penNamesTool = true,
    .promptLeap = 10,
    .namesTakeDigits = true,
    .pickerMovesOnAfterDrop = true,
    .loadListsFolder = true,
    .asksBeforeReplacing = true,
    .asksBeforeLeaving = true,
    .takesPointer = true,
    .toolbarRowsUpDown = true,
    .playbackKeepsKeys = true,
};

inline constexpr const ModeRules& rulesFor(EditorMode mode) {
  return mode == EditorMode::Tools ? kToolRules : kClassicRules;
}

}  // namespace celwheel
