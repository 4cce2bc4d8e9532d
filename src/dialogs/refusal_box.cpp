/*
 * Centres the two lines of a disk message and shows them in a timed box.
 */
#include "dialogs/refusal_box.h"

#include "dialogs/message_box.h"

namespace celwheel {

int refusalColumn(std::string_view line) {
  // Capping the length keeps the unsigned subtraction below from wrapping. "To Load" has 7
  // characters, so it starts (23 - 7) / 2 = 8 columns in.
  const std::size_t length = line.size() < kDiskMessageColumns ? line.size() : kDiskMessageColumns;
  return kRefusalFirstColumn + static_cast<int>((kDiskMessageColumns - length) / 2);
}

WaitEnd showRefusal(Editor& editor, const DiskMessage& message) {
  return showTimedMessageBox(editor, kRefusalBoxInside, kRefusalBorder,
                             {{kBoxTextRow, refusalColumn(message.first), message.first},
                              {kBoxTextRow + 1, refusalColumn(message.second), message.second}});
}

}  // namespace celwheel
