/*
 * Parses short key scripts and compares the keys they expand to, or the error they give, with
 * tables written out by hand. parseKeyScript takes a whole text at once, while KeyScriptReader
 * takes it in pieces through feed() and gives its result at finish(). Both return a Result, so
 * success is checked before the script or the problem is read. A script is read whole with
 * expanded() or key by key with next() and a Position.
 */
#include <gtest/gtest.h>

#include "hosts/script/key_script.h"
#include "io/printable_text.h"
#include "machine/pointer_event.h"

namespace celwheel {
namespace {

TEST(KeyScript, TokensBecomeKeyStrings) {
  struct Case {
    const char* script;
    std::vector<KeyString> keys;
  };
  // A star after a token repeats the whole of it, so ab*2 gives a b a b, not a b b. A star with
  // nothing before it is the key itself, so **2 is two stars. A count of 0 leaves the token out.
  // Names are read in either case, and Ctrl+Shift+Z gives the same key as Ctrl+Y.
  const Case cases[] = {
      {"5 + w W # *", {"5", "+", "w", "W", "#", "*"}},
      {"<Esc> <enter> <BACKSPACE> <Tab> <Space>", {"\x1b", "\r", "\b", "\t", " "}},
      {"<F1> <f10>", {functionKey(1), functionKey(10)}},
      {"<Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Ins> <Del>",
       {scanKey(72), scanKey(80), scanKey(75), scanKey(77), scanKey(71), scanKey(79), scanKey(73),
        scanKey(81), scanKey(82), scanKey(83)}},
      {"<Ctrl+Z> <ctrl+y> <Ctrl+Shift+Z> <CTRL+A>", {"\x1a", "\x19", "\x19", "\x01"}},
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
    const Result<KeyScript> script = parseKeyScript(c.script);
    ASSERT_TRUE(script) << c.script;
    EXPECT_EQ(script->expanded(), c.keys) << c.script;
  }
}

TEST(KeyScript, PointerTokensTakeTheirPlaceAfterABlank) {
  const auto at = [](PointerAction action, Point p, PointerButton button = PointerButton::Left,
                     int notches = 0) {
    return pointerKey({action, button, p, notches});
  };
  using enum PointerAction;
  struct Case {
    const char* script;
    std::vector<KeyString> keys;
  };
  // A click becomes a press and a release at its point. A release or wheel token without numbers
  // uses the last point given: after the drag to 170,110 the release falls there. With no point
  // before it, the wheel turns at 160,100. Wheel down is +1 notch and up is -1, with the left
  // button even after a right press. An unclosed <Press is read as six typed characters.
  const Case cases[] = {
      {"<Press 160,100> <Drag 170,110> <Release>",
       {at(Press, {160, 100}), at(Drag, {170, 110}), at(Release, {170, 110})}},
      {"<press   0,0>\t<RELEASE 319,199>", {at(Press, {0, 0}), at(Release, {319, 199})}},
      {"<Click 5,6> <RightClick 7,8>",
       {at(Press, {5, 6}), at(Release, {5, 6}), at(Press, {7, 8}, PointerButton::Right),
        at(Release, {7, 8}, PointerButton::Right)}},
      {"<RightPress 1,2> <WheelDown>*2 <WheelUp>",
       {at(Press, {1, 2}, PointerButton::Right), at(Wheel, {1, 2}, PointerButton::Left, 1),
        at(Wheel, {1, 2}, PointerButton::Left, 1), at(Wheel, {1, 2}, PointerButton::Left, -1)}},
      {"<WheelUp>", {at(Wheel, {160, 100}, PointerButton::Left, -1)}},
      {"<Press", {"<", "P", "r", "e", "s", "s"}},
  };
  for (const Case& c : cases) {
    const Result<KeyScript> script = parseKeyScript(c.script);
    ASSERT_TRUE(script) << c.script;
    EXPECT_EQ(script->expanded(), c.keys) << c.script;
  }
  // Points run from 0,0 to 319,199, both accepted above, so 320 and 200 are the first values
  // refused. Press needs exactly two numbers; Release takes two or none.
  for (const char* bad : {"<Press>", "<Drag 320,0>", "<Press 1,200>", "<Press 1,2,3>",
                          "<Press -1,2>", "<Click 12>", "<Release 1>"}) {
    const Result<KeyScript> script = parseKeyScript(bad);
    EXPECT_FALSE(script) << bad;
  }
}

TEST(KeyScript, ErrorsNameTheLineAndToken) {
  struct Case {
    const char* script;
    int line;
    const char* token;
  };
  // A count is digits only, so a sign or a letter after the star is an error. The largest count is
  // 1000000000, which the next test accepts.
  const Case cases[] = {
      {"1 2\n<Nope>", 2, "<Nope>"},
      {"<F11>", 1, "<F11>"},
      {"<F0>", 1, "<F0>"},
      {"<Ctrl+1>", 1, "<Ctrl+1>"},
      {"<Ctrl+>", 1, "<Ctrl+>"},
      {"\n\n5 <>", 3, "<>"},
      {"6*99999999999", 1, "6*99999999999"},
      {"a\x01", 1, "a\x01"},
      {"5*-1", 1, "5*-1"},
      {"5*+3", 1, "5*+3"},
      {"a*b", 1, "a*b"},
      {"6*1000000001", 1, "6*1000000001"},
  };
  for (const Case& c : cases) {
    const Result<KeyScript> script = parseKeyScript(c.script);
    ASSERT_FALSE(script) << c.script;
    EXPECT_EQ(script.problem().cause, Cause::Damaged) << c.script;
    const std::string& text = script.problem().text;
    EXPECT_TRUE(text.starts_with(std::to_string(c.line) + ": ")) << c.script << ": " << text;
    EXPECT_TRUE(text.ends_with(std::string(": ") + c.token)) << c.script << ": " << text;
  }
}

TEST(KeyScript, RepeatsStayCompactWhateverTheToken) {
  struct Case {
    const char* script;
    std::vector<KeyString> firstKeys;  // the first pass of the repeat, twice over
  };
  const Case cases[] = {
      {"6*1000000000", {"6", "6"}},
      {"ab*1000000000", {"a", "b", "a", "b"}},
      {"<F2*8144000", {"<", "F", "2", "<", "F", "2"}},
      {"<F2>*999999999", {functionKey(2), functionKey(2)}},
  };
  for (const Case& c : cases) {
    const Result<KeyScript> script = parseKeyScript(c.script);
    ASSERT_TRUE(script) << c.script;
    EXPECT_EQ(script->stepCount(), 1u) << c.script;
    EXPECT_LT(script->codeBytes(), 16u) << c.script;
    // expanded() would build up to two billion strings here, so the keys are read one at a time
    // from a fresh Position, which next() moves on.
    KeyScript::Position position;
    for (const KeyString& key : c.firstKeys) EXPECT_EQ(script->next(position), key) << c.script;
    EXPECT_FALSE(script->finished(position)) << c.script;
  }
}

TEST(KeyScript, AScriptReadInPiecesIsTheSameScript) {
  const std::string text = "<Enter> 6*3 // a comment\n walk <f1>*2 ab*3\n\n5*0 <Esc> //\n**2 *";
  const Result<KeyScript> whole = parseKeyScript(text);
  ASSERT_TRUE(whole);
  // Pieces of one byte split the names, the counts and the two slashes of a comment. The final
  // star has no blank after it, so only finish() can settle it.
  for (const std::size_t pieceSize : {1u, 2u, 3u, 7u}) {
    KeyScriptReader reader;
    for (std::size_t i = 0; i < text.size(); i += pieceSize)
      reader.feed(std::string_view(text).substr(i, pieceSize));
    const Result<KeyScript> pieces = reader.finish();
    ASSERT_TRUE(pieces) << pieceSize;
    EXPECT_EQ(pieces->expanded(), whole->expanded()) << pieceSize;
  }
  KeyScriptReader reader;
  reader.feed("1 2\n3 <No");
  reader.feed("pe> 4");
  const Result<KeyScript> bad = reader.finish();
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.problem().text, "2: unknown key name: <Nope>");
}

TEST(KeyScript, BadTokensAreShownShortAndEscaped) {
  struct Case {
    std::string script;
    std::string shown;
  };
  // A long token is cut to kErrorTokenBytes, the opening < included, hence the -1 before the dots.
  const Case cases[] = {
      {"\x1b]0;title\x07", "\\x1b"},  // the error is found at the first control character
      {"ab\x1b[2J", "ab\\x1b"},
      {"<" + std::string(100'000, 'x') + ">", "<" + std::string(kErrorTokenBytes - 1, 'x') + "..."},
      {"<a\\b>", "<a\\\\b>"},
      {"caf\xc3\xa9", "caf\\xc3"},
  };
  for (const Case& c : cases) {
    const Result<KeyScript> script = parseKeyScript(c.script);
    ASSERT_FALSE(script) << c.shown;
    const std::string shown = printableText(script.problem().text);
    EXPECT_TRUE(shown.ends_with(": " + c.shown)) << shown;
  }
}
}  // namespace
}  // namespace celwheel
