/*
 * Words the legend's line for the pointer by asking the callback that the running loop installed.
 */
#include "editor/pointed_words.h"

namespace celwheel {

std::string wordsUnderPointer(const Editor& editor, Point at) {
  if (!editor.rules().takesPointer || !editor.pointedWords) return {};
  const std::string words = editor.pointedWords(at);
  return words.empty() ? words : "Under the pointer: " + words;
}

}  // namespace celwheel
