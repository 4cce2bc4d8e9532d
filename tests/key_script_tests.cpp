#include <gtest/gtest.h>

#include "hosts/script/key_script.h"

namespace celwheel {
namespace {

TEST(KeyScript, TokensBecomeKeyStrings) {
  struct Case {
    const char* script;
    std::vector<KeyString> keys;
  };
  const Case cases[] = {
      {"5 + w W # *", {"5", "+", "w", "W", "#", "*"}},
      {"<Esc> <enter> <BACKSPACE> <Tab> <Space>", {"\x1b", "\r", "\b", "\t", " "}},
      {"<F1> <f10>", {functionKey(1), functionKey(10)}},
      {"<Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>",
       {scanKey(72), scanKey(80), scanKey(75), scanKey(77), scanKey(71), scanKey(79), scanKey(73),
        scanKey(81), scanKey(82), scanKey(83)}},
      {"6*3", {"6", "6", "6"}},
      {"<F1>*2", {functionKey(1), functionKey(1)}},
      {"**2", {"*", "*"}},
      {"walk", {"w", "a", "l", "k"}},
      {"ab*2", {"a", "b", "a", "b"}},
      {"6*0 7", {"7"}},
      {"1 // a comment 2 3\n4", {"1", "4"}},
      {"  \n\t ", {}},
  };
  for (const Case& c : cases) {
    const KeyScript script = parseKeyScript(c.script);
    ASSERT_FALSE(script.error) << c.script;
    EXPECT_EQ(script.expanded(), c.keys) << c.script;
  }
}

TEST(KeyScript, ErrorsNameTheLineAndToken) {
  struct Case {
    const char* script;
    int line;
    const char* token;
  };
  const Case cases[] = {
      {"1 2\n<Nope>", 2, "<Nope>"},
      {"<F11>", 1, "<F11>"},
      {"<F0>", 1, "<F0>"},
      {"\n\n5 <>", 3, "<>"},
      {"6*99999999999", 1, "6*99999999999"},
      {"a\x01", 1, "a\x01"},
  };
  for (const Case& c : cases) {
    const KeyScript script = parseKeyScript(c.script);
    ASSERT_TRUE(script.error) << c.script;
    EXPECT_EQ(script.error->line, c.line) << c.script;
    EXPECT_EQ(script.error->token, c.token) << c.script;
  }
}

TEST(KeyScript, LargeRepeatsStayCompact) {
  const KeyScript script = parseKeyScript("6*1000000000");
  ASSERT_FALSE(script.error);
  ASSERT_EQ(script.runs.size(), 1u);
  EXPECT_EQ(script.runs[0].count, 1000000000);
}

}  // namespace
}  // namespace celwheel
