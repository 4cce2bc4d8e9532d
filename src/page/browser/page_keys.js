// The keys: key events on the canvas (and the on-screen keypad) made into the program's key
// strings, queued until the program takes them, and the program's wait for the next one.
var CelwheelKeys = (function () {
  'use strict';

  // A key string is one character, or 0 and a scan code for a key without a character. The
  // browser's names for them come from the program (CelwheelKeys.know), which holds the one table
  // of keys; each key string is made once there and shared: nothing changes one.
  const kByCode = new Map();  // the keypad by its physical key, whatever NumLock says
  const kByKey = new Map();   // every other key by what it types or its name
  const kWithoutNumLock = new Map();  // keypad keys that are other keys with NumLock off
  let keypadButtons = [];
  const keypadWatchers = [];

  // `table` is the program's { names, keypad } (hosts/web/page_keys.h).
  function know(table) {
    kByCode.clear();
    kByKey.clear();
    kWithoutNumLock.clear();
    // (Emscripten's minifier mangles destructuring in loops, hence the plain loops.)
    for (const row of table.names) {
      const key = row[3] !== 0 ? [row[2], row[3]] : [row[2]];
      (row[1] === 1 ? kByCode : kByKey).set(row[0], key);
      if (row[4] !== 0) kWithoutNumLock.set(row[0], [0, row[4]]);
    }
    keypadButtons = table.keypad;
    for (const watcher of keypadWatchers) watcher(keypadButtons);
  }

  // The key string of a key down, or null for keys the browser keeps: Tab, F11, F12, Alt+Enter and
  // shortcuts with Ctrl, Alt or Meta (AltGr, which types characters, counts as none of them).
  // A plain { key, code } from a script has no modifiers.
  function modifier(event, name) {
    return event.getModifierState ? event.getModifierState(name) : false;
  }
  function keyString(event) {
    if ((event.ctrlKey || event.altKey || event.metaKey) && !modifier(event, 'AltGraph')) return null;
    const byCode = kByCode.get(event.code);
    if (byCode) {
      const other = kWithoutNumLock.get(event.code);
      return other && !modifier(event, 'NumLock') ? other : byCode;
    }
    // Shift with a direction key is a key of its own; with any other key it only types.
    return (event.shiftKey && kByKey.get('Shift+' + event.key)) || kByKey.get(event.key) || null;
  }

  // Key strings in arrival order, taken from the front without moving the rest.
  function keyQueue() {
    let items = [];
    let head = 0;
    return {
      get length() { return items.length - head; },
      push: function (key) { items.push(key); },
      take: function () {
        const key = items[head++];
        if (head === items.length) {
          items = [];
          head = 0;
        }
        return key;
      },
    };
  }

  const pressed = keyQueue();   // keys pressed on the page, not yet taken by the program
  // The pointer's events, each [action, button, x, y, notches]; the program's pointer key (0 and a
  // scan code of its own, told by know) in `pressed` stands for the next of them.
  const kPointerKey = [0, 0];
  const kPointer = {};
  const pointers = keyQueue();
  const scripted = keyQueue();  // keys given as a script (typeScripted), not yet taken
  let wakeOnKey = null;         // the program's wait for a key, while it waits
  const otherWork = [];  // each says whether something else than a key waits for the program
  // `pressedAt` is the event time of the last pressed key the program took.
  // The pointer's events taken are counted apart from the keys.
  const state = { keysTaken: 0, pointersTaken: 0, pointersPressed: 0, waiting: false, pressedAt: 0 };
  const pressedTimes = keyQueue();
  const waitWatchers = [];

  function wake() {
    if (wakeOnKey) {
      const wakeUp = wakeOnKey;
      wakeOnKey = null;
      state.waiting = false;
      // The program runs on after this event, not inside it.
      queueMicrotask(wakeUp);
    }
  }

  // Where in the program's memory (HEAP32) the numbers of pressed and scripted keys go, or -1.
  let keyCounts = -1;
  function countKeys() {
    if (keyCounts < 0) return;
    HEAP32[keyCounts] = pressed.length;
    HEAP32[keyCounts + 1] = scripted.length;
  }

  function press(key, at) {
    pressed.push(key);
    pressedTimes.push(at === undefined ? performance.now() : at);
    countKeys();
    wake();
  }

  // Moves up to `most` keys of `queue` into the program's memory at `out`, two bytes a key (see
  // hosts/web/page.h); returns how many.
  function takeKeys(queue, heap, out, most, times) {
    let count = 0;
    let pointerEvents = 0;
    for (; count < most && queue.length > 0; ++count) {
      const key = queue.take();
      if (key === kPointerKey) ++pointerEvents;
      heap[out + 2 * count] = key[0];
      heap[out + 2 * count + 1] = key.length > 1 ? key[1] : 0;
      if (times) state.pressedAt = times.take();
    }
    state.keysTaken += count - pointerEvents;
    state.pointersTaken += pointerEvents;
    countKeys();
    return count;
  }

  // Keys reach the editor only from the canvas, and only while it has the focus.
  function listenOn(canvas) {
    canvas.addEventListener('keydown', function (event) {
      const key = keyString(event);
      if (!key) return;
      event.preventDefault();
      press(key, event.timeStamp);
    });
  }

  return {
    know: know,
    // The numbers of the pointer's actions and buttons and the screen's size, as the program
    // tells them (celwheel_page_know_pointer), with its pointer key's scan code.
    pointer: kPointer,
    knowPointer: function (told) {
      Object.assign(kPointer, told);
      kPointerKey[1] = told.scan;
    },
    // Calls `watcher` with the keypad's buttons each time the program tells them.
    onKeypad: function (watcher) {
      keypadWatchers.push(watcher);
      if (keypadButtons.length > 0) watcher(keypadButtons);
    },
    keyString: keyString,
    listenOn: listenOn,
    pressPointer: function (event, at) {
      pointers.push(event);
      ++state.pointersPressed;
      press(kPointerKey, at);
    },
    // Moves the next pointer event into the program's memory at HEAP32[out], five numbers.
    takePointer: function (out) {
      const event = pointers.length > 0 ? pointers.take() : [0, 0, 0, 0, 0];
      for (let i = 0; i < 5; ++i) HEAP32[out + i] = event[i];
    },
    // A key by its { key, code }, as from the on-screen keypad.
    pressNamed: function (named) {
      const key = keyString(named);
      if (key) press(key);
    },
    // Gives keys, each { key, code }, the way the scripted host gives its key file: one at a
    // time once the program's keyboard is empty, so however many there are, none is dropped for a
    // full keyboard (a typist's keys are, as in the window).
    typeScripted: function (keys) {
      const strings = keys.map(function (named) {
        const string = keyString(named);
        if (!string) throw new Error('no key string for ' + JSON.stringify(named));
        return string;
      });
      for (const string of strings) scripted.push(string);
      countKeys();
      if (strings.length > 0) wake();
    },
    // Wakes a waiting program for something else than a key, which `pending` says is waiting.
    wakeForWork: wake,
    addOtherWork: function (pending) { otherWork.push(pending); },
    countKeysIn: function (at) {
      keyCounts = at;
      countKeys();
    },
    takePressed: function (heap, out, most) { return takeKeys(pressed, heap, out, most, pressedTimes); },
    takeScripted: function (heap, out, most) { return takeKeys(scripted, heap, out, most, null); },
    whenKey: function (wakeUp) {
      if (pressed.length > 0 || scripted.length > 0 || otherWork.some(function (pending) { return pending(); })) {
        wakeUp();
        return;
      }
      wakeOnKey = wakeUp;
      state.waiting = true;
      for (const watcher of waitWatchers) watcher();
    },
    // Called each time the program starts to wait for a key.
    onWait: function (watcher) { waitWatchers.push(watcher); },
    state: state,
  };
})();
