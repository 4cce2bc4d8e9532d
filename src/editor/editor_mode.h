#pragma once

namespace celwheel {

// The classic program, or tool mode: the classic program with commands on the slots that have none
// and keys that the classic ignores. Nothing else differs.
enum class EditorMode { Classic, Tools };

// What tool mode changes inside the classic commands, all in this one table, so that a command
// reads its rule here instead of asking which mode it runs in. The classic rules are all off.
struct ModeRules {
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
