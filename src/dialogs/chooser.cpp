/*
 * Runs a chooser's key loop and feeds it from both the keyboard and the pointer. A key goes
 * straight to `take`, which erases, steps and then accepts, cancels or shows; a pointer event is
 * first turned into an optional move and a list of keys, which go through the same `take`. The
 * caller's `value` is changed in place throughout, so the callbacks and the pointed words see the
 * current one.
 */
#include "dialogs/chooser.h"

#include <cstdlib>
#include <vector>

#include "dialogs/chooser_keys.h"
#include "dialogs/key_card.h"
#include "dialogs/key_translation.h"
#include "editor/pointed_words.h"
#include "machine/pointer_event.h"

namespace celwheel {

namespace {

// What a pointer event stands for: the value it moves to first (if any), then its keys.
struct PointerKeys {
  // Also empty when the press picks the value already chosen, which needs no redrawing.
  std::optional<int> moveTo;
  std::vector<KeyString> keys;
};

PointerKeys keysOfPointer(const PointerEvent& pointer, const Chooser& chooser, int value) {
  PointerKeys taken;
  switch (pointer.action) {
    case PointerAction::Press: {
      const std::optional<int> picked = pointer.button == PointerButton::Left && chooser.pointed
                                            ? chooser.pointed(pointer.at, value)
                                            : std::nullopt;
      if (picked) {
        if (*picked != value) taken.moveTo = picked;
        taken.keys.emplace_back(kAcceptKey);
      } else if (pointer.button == PointerButton::Right || chooser.pressElsewhereCancels) {
        taken.keys.push_back(escKey());
      }
      break;
    }
    case PointerAction::Wheel:
      // One key for each notch: 3 gives "6" three times, -2 gives "4" twice, 0 gives none.
      taken.keys.assign(static_cast<std::size_t>(std::abs(pointer.wheelNotches)),
                        pointer.wheelNotches > 0 ? "6" : "4");
      break;
    case PointerAction::Drag:
    case PointerAction::Release:
      break;
  }
  return taken;
}

}  // namespace

std::function<std::optional<int>(Point, int)> pickShownValueInside(Rect inside) {
  return [inside](Point at, int value) -> std::optional<int> {
    if (inside.contains(at)) return value;
    return std::nullopt;
  };
}

DialogOutcome runChooser(Editor& editor, int& value, const Chooser& chooser) {
  EditorState& state = editor.state;
  const int entryValue = value;
  const PointedWordsScope words(editor, [&](Point at) -> std::string {
    const std::optional<int> picked = chooser.pointed ? chooser.pointed(at, value) : std::nullopt;
    if (!picked) return {};
    return chooser.named ? chooser.named(*picked) : editor.placeSays;
  });
  if (chooser.show && chooser.showAtOpen) chooser.show(value);
  // One key's turn of the loop; an outcome when the key ends the chooser.
  const auto take = [&](const KeyString& key) -> std::optional<DialogOutcome> {
    // Stored before the callbacks run, so one that reads the editor's keyString finds the current
    // key.
    state.keyString = key;
    if (chooser.erase) chooser.erase(value);
    value = chooser.step(value, state.keyString);
    if (state.keyString == kAcceptKey) {
      // A refused accept does not call show: the screen stays as erase and accept left it.
      if (!chooser.accept || chooser.accept(value)) return DialogOutcome::Accepted;
    } else if (state.keyString == escKey()) {
      // step has already run on Esc too, so the entry value is put back after it.
      if (chooser.restoreOnCancel) value = entryValue;
      return DialogOutcome::Cancelled;
    } else if (chooser.show && (!chooser.redrawsOn || chooser.redrawsOn(state.keyString))) {
      chooser.show(value);
    }
    return std::nullopt;
  };
  for (;;) {
    const KeyEvent event = waitTranslatedKey(editor, KeyPlace::Dialog);
    if (event.quit()) return DialogOutcome::HostStopped;
    const std::optional<PointerEvent> pointer = pointerOf(event.key);
    // Tested before `take`, so opening the card neither changes keyString nor erases or steps the
    // value.
    if (!pointer && editor.rules().helpKey && editor.keys.takes(KeyAction::KeyCard, event.key)) {
      if (chooser.card) {
        chooser.card();
      } else {
        showPlaceCard(editor);
      }
      continue;
    }
    if (!pointer) {
      if (auto outcome = take(event.key)) return *outcome;
      continue;
    }
    const PointerKeys keys = keysOfPointer(*pointer, chooser, value);
    // Moving to the value shows it as the step keys would have left it shown.
    if (keys.moveTo) {
      // A move comes from no key, so keyString is emptied. With 2 chosen, a press on 4 shows 4
      // here, and the "5" that follows accepts it.
      state.keyString.clear();
      if (chooser.erase) chooser.erase(value);
      value = *keys.moveTo;
      if (chooser.show) chooser.show(value);
    }
    for (const KeyString& key : keys.keys) {
      // An outcome ends the chooser at once and drops the keys still in the list.
      if (auto outcome = take(key)) return *outcome;
    }
  }
}

}  // namespace celwheel
