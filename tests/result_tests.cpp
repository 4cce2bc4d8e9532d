/*
 * Checks that a Result carries either a value or a Problem, and that both can be read, passed on
 * and moved out. One small function refuses odd numbers, a second forwards that refusal with a
 * prefix, and a table runs both on the same inputs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "result/result.h"

namespace celwheel {
namespace {

Result<int> half(int n) {
  // Compared with zero because -7 % 2 is -1 in C++, so a test for 1 would let negative odd numbers
  // through.
  if (n % 2 != 0) return Problem{Cause::Refused, std::to_string(n) + " is odd"};
  return n / 2;
}

Result<void> checkEven(int n) {
  // The problem is moved out of the local result, and the prefix turns "3 is odd" into "cannot: 3
  // is odd".
  if (Result<int> halved = half(n); !halved) return std::move(halved).problem().after("cannot: ");
  return {};
}

TEST(Result, HoldsTheValueOrTheOneProblem) {
  struct Case {
    int n;
    bool ok;
    int value;         // when ok
    const char* text;  // the problem's text otherwise, as a caller above adds to it
  };
  const Case cases[] = {
      {4, true, 2, ""},
      {0, true, 0, ""},
      {3, false, 0, "cannot: 3 is odd"},
      {-7, false, 0, "cannot: -7 is odd"},
  };
  for (const Case& c : cases) {
    const Result<int> halved = half(c.n);
    const Result<void> checked = checkEven(c.n);
    EXPECT_EQ(halved.ok(), c.ok) << c.n;
    EXPECT_EQ(static_cast<bool>(checked), c.ok) << c.n;
    if (c.ok) {
      EXPECT_EQ(*halved, c.value) << c.n;
    } else {
      EXPECT_EQ(halved.problem().cause, Cause::Refused) << c.n;
      EXPECT_EQ(checked.problem().text, c.text) << c.n;
      EXPECT_EQ(checked.problem().cause, Cause::Refused) << "a prefix keeps the cause";
    }
  }
}

TEST(Result, AValueMovesOutWhole) {
  Result<std::vector<int>> numbers = std::vector<int>{1, 2, 3};
  ASSERT_TRUE(numbers);
  // Changes the held vector in place, so the 4 must be there after the move.
  numbers->push_back(4);
  const std::vector<int> taken = std::move(numbers).value();
  EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4}));

  const Result<std::vector<int>> full = Problem{Cause::DiskFull, "no room"};
  ASSERT_FALSE(full);
  EXPECT_EQ(full.problem().cause, Cause::DiskFull);
  EXPECT_EQ(full.problem().text, "no room");
}

}  // namespace
}  // namespace celwheel
