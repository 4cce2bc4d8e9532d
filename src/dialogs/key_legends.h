#pragma once
// The keys of each place the editor can be in, in one line each, for a host that shows them beside
// the screen (Host::showPlace). They say what the key loops of these places do.
#include <string_view>

namespace celwheel {

inline constexpr std::string_view kDrawingKeys =
    "1-9 move the pen, + pen down, - pen up, F1 toolbar";
inline constexpr std::string_view kToolbarKeys =
    "6 or 2 next slot, 4 or 8 previous slot, 5 choose, Esc back to drawing";
inline constexpr std::string_view kChooserKeys =
    "6 or 2 next, 4 or 8 previous, 5 choose, Esc cancel";
inline constexpr std::string_view kPanelPickerKeys =
    "6 or 2 next panel, 4 or 8 previous panel, 5 take this panel, Esc back to drawing";
inline constexpr std::string_view kNumberPromptKeys =
    "6 or 2 one more, 4 or 8 one less, 5 accept, Esc cancel";
inline constexpr std::string_view kLeapingNumberPromptKeys =
    "6 or 2 one more, 4 or 8 one less, 3 ten more, 9 ten less, 5 or Enter accept, Esc cancel";
inline constexpr std::string_view kConfirmKeys = "4 or 8 Yes, 6 or 2 No, 5 accept, Esc cancel";
inline constexpr std::string_view kNameEntryKeys =
    "letters type the name, Backspace erases, 5 saves, Esc cancels";
inline constexpr std::string_view kDigitNameEntryKeys =
    "letters and digits type the name, Backspace erases, Enter saves, Esc cancels";
inline constexpr std::string_view kTimedBoxKeys = "no key: the box closes by itself";

}  // namespace celwheel
