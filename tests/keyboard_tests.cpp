/*
 * Checks that press() queues keys for take(), oldest first, while F1 pressed with the trap on is
 * held apart until takeTrap() reads and clears it.
 */
#include <gtest/gtest.h>

#include "machine/keyboard.h"

namespace celwheel {
namespace {

TEST(Keyboard, HoldsFifteenKeysAndDropsTheRest) {
  Keyboard keyboard;
  for (int i = 0; i < 20; ++i) keyboard.press(charKey(static_cast<char>('a' + i)));
  EXPECT_EQ(keyboard.size(), Keyboard::kCapacity);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(keyboard.take(), charKey(static_cast<char>('a' + i)));
  EXPECT_FALSE(keyboard.take().has_value());
}

TEST(Keyboard, F1WithTheTrapOnIsTakenAheadOfWaitingKeys) {
  Keyboard keyboard;
  keyboard.setTrap(true);
  keyboard.press("6");
  keyboard.press(functionKey(1));
  EXPECT_EQ(keyboard.size(), 1u);
  EXPECT_TRUE(keyboard.takeTrap());
  EXPECT_FALSE(keyboard.takeTrap());
  EXPECT_EQ(keyboard.take(), "6");
}

TEST(Keyboard, F1WithTheTrapOffIsAnOrdinaryKeyString) {
  Keyboard keyboard;
  keyboard.press(functionKey(1));
  keyboard.setTrap(true);
  EXPECT_FALSE(keyboard.takeTrap());
  // The length is given because the string starts with a zero byte.
  EXPECT_EQ(keyboard.take(), std::string("\0;", 2));
}

TEST(Keyboard, SwitchingTheTrapOffDropsAPendingPress) {
  Keyboard keyboard;
  keyboard.setTrap(true);
  keyboard.press(functionKey(1));
  keyboard.setTrap(false);
  // The trap is on again here, so takeTrap() fails because the press was dropped, not because the
  // trap is off.
  keyboard.setTrap(true);
  EXPECT_FALSE(keyboard.takeTrap());
}

}  // namespace
}  // namespace celwheel
