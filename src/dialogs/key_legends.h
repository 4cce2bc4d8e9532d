#pragma once
// The keys of each place the editor can be in, in one line each, for a host that shows them beside
// the screen (Host::showPlace). They say what the key loops of these places do; each "{name}" is
// an action of the table of keys (editor/key_actions.h), shown as the keys in force.
#include <string>
#include <string_view>

#include "editor/editor.h"

namespace celwheel {

inline constexpr std::string_view kDrawingKeys =
    "{move} move the pen, {pen-down} pen down, {pen-up} pen up, {toolbar} toolbar";
inline constexpr std::string_view kToolbarKeys =
    "{next} next slot, {previous} previous slot, {choose} choose, {cancel} back to drawing";
inline constexpr std::string_view kToolbarRowKeys =
    "6 or {as-6} next slot, 4 or {as-4} previous slot, 8, 2, {as-8} or {as-2} the other row, "
    "{choose} or {as-5} choose, {cancel} back to drawing";
inline constexpr std::string_view kChooserKeys =
    "{next} next, {previous} previous, {choose} choose, {cancel} cancel";
inline constexpr std::string_view kPanelPickerKeys =
    "{next} next panel, {previous} previous panel, {choose} take this panel, {cancel} back to "
    "drawing";
inline constexpr std::string_view kNumberPromptKeys =
    "{next} one more, {previous} one less, {choose} accept, {cancel} cancel";
inline constexpr std::string_view kLeapingNumberPromptKeys =
    "{next} one more, {previous} one less, 3 or {as-3} ten more, 9 or {as-9} ten less, {choose} "
    "or {as-5} accept, {cancel} cancel";
inline constexpr std::string_view kConfirmKeys =
    "{previous} Yes, {next} No, {choose} accept, {cancel} cancel";
inline constexpr std::string_view kNameEntryKeys =
    "letters type the name, Backspace erases, {choose} saves, {cancel} cancels";
inline constexpr std::string_view kDigitNameEntryKeys =
    "letters and digits type the name, Backspace erases, Enter saves, {cancel} cancels";
inline constexpr std::string_view kTimedBoxKeys = "no key: the box closes by itself";

static_assert(keyPatternIsValid(kDrawingKeys) && keyPatternIsValid(kToolbarKeys) &&
              keyPatternIsValid(kToolbarRowKeys) && keyPatternIsValid(kChooserKeys) &&
              keyPatternIsValid(kPanelPickerKeys) && keyPatternIsValid(kNumberPromptKeys) &&
              keyPatternIsValid(kLeapingNumberPromptKeys) && keyPatternIsValid(kConfirmKeys) &&
              keyPatternIsValid(kNameEntryKeys) && keyPatternIsValid(kDigitNameEntryKeys) &&
              keyPatternIsValid(kTimedBoxKeys));

// A place's keys as a host shows them.
inline std::string legendKeys(const Editor& editor, std::string_view pattern) {
  return editor.keys.expand(pattern, " or ");
}

}  // namespace celwheel
