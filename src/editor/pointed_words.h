#pragma once
// What lies under the pointer, in the words of the place the editor is in (a slot, a panel, an
// answer, a point of the edit cell), for a host that names it beside the screen: the page's
// legend. Each loop that waits for keys says it for as long as it runs, and the loop it ran inside
// says it again after.
#include <functional>
#include <string>
#include <utility>

#include "editor/editor.h"

namespace celwheel {

class PointedWordsScope {
 public:
  // Empty `words` name nothing while the scope lasts.
  PointedWordsScope(Editor& editor, PointedWords words)
      : editor_(editor), previous_(std::exchange(editor.pointedWords, std::move(words))) {}
  ~PointedWordsScope() { editor_.pointedWords = std::move(previous_); }
  PointedWordsScope(const PointedWordsScope&) = delete;
  PointedWordsScope& operator=(const PointedWordsScope&) = delete;

 private:
  Editor& editor_;
  PointedWords previous_;
};

// What is under the pointer at `at`, as the legend says it; empty where nothing is, and in a mode
// that does not take the pointer.
std::string wordsUnderPointer(const Editor& editor, Point at);

}  // namespace celwheel
