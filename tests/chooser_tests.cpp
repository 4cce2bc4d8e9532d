/*
 * Runs the chooser loop on scripted keys and checks how it ended, the value it left, the last key
 * it kept and the order in which it called back. A table row goes through check to runOn, which
 * builds a chooser over 1 to 5 whose callbacks write to a Trace, lets the row's Adjust change it,
 * and runs it. The log therefore shows when the loop drew and erased, not just its result. The
 * final test covers the key predicates on their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "dialogs/chooser.h"
#include "dialogs/chooser_keys.h"
#include "hosts/script/key_script.h"
#include "hosts/script/script_host.h"
#include "support/scripted_run.h"

namespace celwheel {
namespace {

// What the chooser did, in order: "s3" showed 3, "e3" erased 3, "a3" was asked to accept 3.
struct Trace {
  std::string log;
  void add(char what, int value) {
    if (!log.empty()) log += ' ';
    log += what;
    log += std::to_string(value);
  }
};

// A chooser over 1..5 with wrap, running on a bare editor whose keys come from `keys`; the script
// running out stops the host.
struct ChooserRun {
  DialogOutcome outcome = DialogOutcome::HostStopped;
  int value = 0;
  KeyString keyString;
  std::string log;
};

using Adjust = void (*)(Chooser&, Trace&);

ChooserRun runOn(const char* keys, int start, Adjust adjust) {
  Display display;
  Keyboard keyboard;
  ScriptHost host(keyboard, testing::validScript(keys));
  Platform platform(display, keyboard, host);
  Editor editor(platform);
  Trace trace;
  Chooser chooser{
      .step = [](int value, const KeyString& key) { return stepWithWrap(value, key, 1, 5); },
      .erase = [&](int value) { trace.add('e', value); },
      .show = [&](int value) { trace.add('s', value); },
  };
  // The adjustment comes after the defaults are set and before the loop starts, so a row changes
  // just the rule it is about. A null Adjust leaves the defaults.
  if (adjust) adjust(chooser, trace);
  ChooserRun run;
  run.value = start;
  // The loop works on run.value in place, so it holds the start value going in and the chosen,
  // restored or last stepped value coming out.
  run.outcome = runChooser(editor, run.value, chooser);
  run.keyString = editor.state.keyString;
  run.log = trace.log;
  return run;
}

struct Case {
  const char* name;
  const char* keys;
  int start;
  DialogOutcome outcome;
  int value;
  const char* log;
  Adjust adjust = nullptr;
};

void check(const Case& c) {
  const ChooserRun run = runOn(c.keys, c.start, c.adjust);
  EXPECT_EQ(run.outcome, c.outcome) << c.name;
  EXPECT_EQ(run.value, c.value) << c.name;
  EXPECT_EQ(run.log, c.log) << c.name;
  // The expected last key is taken from the script itself. An empty script never delivers a key,
  // so the editor's key string must still be empty.
  const std::vector<KeyString> keys = testing::validScript(c.keys).expanded();
  EXPECT_EQ(run.keyString, keys.empty() ? KeyString() : keys.back()) << c.name << ": last key kept";
}

constexpr DialogOutcome kAccepted = DialogOutcome::Accepted;
constexpr DialogOutcome kCancelled = DialogOutcome::Cancelled;
constexpr DialogOutcome kStopped = DialogOutcome::HostStopped;

TEST(ChooserLoop, KeysStepWrapAcceptAndCancel) {
  // A value is erased once a key arrives, not before: for "6 2 5" from 4 the log runs s4 e4, s5
  // e5, s1 e1, and when the host stops during a wait the last value shown has no erase, as in "s3
  // e3 s4". The range is given only inside step, so 7 coming back as 1 on the accept key shows
  // that accepting applies it too. Esc skips the range and returns the opening value, even 7.
  const Case cases[] = {
      {"accept at once", "5", 3, kAccepted, 3, "s3 e3"},
      {"forward past the end wraps", "6 2 5", 4, kAccepted, 1, "s4 e4 s5 e5 s1 e1"},
      {"back past the start wraps", "4 8 5", 1, kAccepted, 4, "s1 e1 s5 e5 s4 e4"},
      {"other keys show the value again", "x <F1> <Up> <Tab> 5", 2, kAccepted, 2,
       "s2 e2 s2 e2 s2 e2 s2 e2 s2 e2"},
      {"Esc puts back the value it opened with", "6 6 <Esc>", 2, kCancelled, 2,
       "s2 e2 s3 e3 s4 e4"},
      {"a value outside the range comes back on accept", "5", 7, kAccepted, 1, "s7 e7"},
      {"and on a step key", "4 5", 0, kAccepted, 5, "s0 e0 s5 e5"},
      {"Esc puts back even a value outside the range", "<Esc>", 7, kCancelled, 7, "s7 e7"},
      {"the host stops while it waits", "6", 3, kStopped, 4, "s3 e3 s4"},
      {"the host stops before any key", "", 3, kStopped, 3, "s3"},
  };
  for (const Case& c : cases) check(c);
}

// The rules that keep each chooser's own behaviour: which keys redraw, whether Esc puts the value
// back, whether it shows before the first key, and what the accept key does.
TEST(ChooserLoop, ItsRules) {
  // Turning off a drawing does not turn off the erase that follows a key. With showAtOpen false
  // the log starts with e2, though 2 was never shown. With redrawsOn limited to step keys, x
  // erases 2 without showing it again, and the 6 after it erases 2 once more before showing 3,
  // giving "s2 e2 e2 s3".
  const Case cases[] = {
      {"Esc keeps the value stepped to", "6 6 <Esc>", 2, kCancelled, 4, "s2 e2 s3 e3 s4 e4",
       [](Chooser& c, Trace&) { c.restoreOnCancel = false; }},
      {"nothing shown at open", "6 5", 2, kAccepted, 3, "e2 s3 e3",
       [](Chooser& c, Trace&) { c.showAtOpen = false; }},
      {"only step keys redraw", "x 6 <F1> 4 5", 2, kAccepted, 2, "s2 e2 e2 s3 e3 e3 s2 e2",
       [](Chooser& c, Trace&) { c.redrawsOn = isStepKey; }},
      {"no show and no erase", "6 <Esc>", 2, kCancelled, 2, "",
       [](Chooser& c, Trace&) {
         // Null callbacks must be skipped rather than called. The stepping and the return to 2 on
         // Esc still work with nothing drawn.
         c.show = nullptr;
         c.erase = nullptr;
       }},
      {"a rule that sets rather than steps", "2 2 8 5", 0, kAccepted, 0, "s0 s1 s1 s0",
       [](Chooser& c, Trace&) {
         c.erase = nullptr;
         // Here a key names the value instead of moving it, so the second 2 leaves 1 at 1 and
         // still shows it again, and 8 sets 0.
         c.step = [](int value, const KeyString& key) {
           return isForwardKey(key) ? 1 : isBackKey(key) ? 0 : value;
         };
       }},
  };
  for (const Case& c : cases) check(c);
}

TEST(ChooserLoop, AcceptKeyCanGoOn) {
  // Accept ends the chooser only at 5: elsewhere the loop takes the next key without showing.
  const Adjust acceptAtFive = [](Chooser& c, Trace& trace) {
    // With no erase the log holds just the shows and accept calls, so a3 followed directly by s4
    // proves that the refused accept did not show 3 again.
    c.erase = nullptr;
    // The trace is captured by reference, which holds because runOn keeps it alive until the loop
    // has returned.
    c.accept = [&trace](int value) {
      trace.add('a', value);
      return value == 5;
    };
  };
  const Case cases[] = {
      {"goes on until it ends", "5 6 5 6 5", 3, kAccepted, 5, "s3 a3 s4 a4 s5 a5", acceptAtFive},
      {"Esc after going on", "5 <Esc>", 3, kCancelled, 3, "s3 a3", acceptAtFive},
      {"the host stops after going on", "5", 3, kStopped, 3, "s3 a3", acceptAtFive},
  };
  for (const Case& c : cases) check(c);
}

TEST(ChooserKeys, NamedOnce) {
  struct KeyCase {
    KeyString key;
    bool forward;
    bool back;
  };
  // A step key is exactly one digit character: "66" does not count, nor does the cursor-down key,
  // which is a different key string from "2".
  const KeyCase cases[] = {
      {"2", true, false},
      {"6", true, false},
      {"4", false, true},
      {"8", false, true},
      {"5", false, false},
      {escKey(), false, false},
      {"66", false, false},
      {scanKey(kScanDown), false, false},
      {functionKey(1), false, false},
      {KeyString(), false, false},
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(isForwardKey(c.key), c.forward) << c.key;
    EXPECT_EQ(isBackKey(c.key), c.back) << c.key;
    EXPECT_EQ(isStepKey(c.key), c.forward || c.back) << c.key;
  }
}

}  // namespace
}  // namespace celwheel
