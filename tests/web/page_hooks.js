// What the browser tests and measurements read and drive in the page, put into it before its own
// scripts run (driver.js openPage); users' pages never load it. It only reads the page's state and
// gives keys through the page's own key path.
window.celwheelPage = (function () {
  'use strict';
  let idleWatchers = [];

  function noticeIdle() {
    const keys = window.CelwheelKeys.state;
    const still = [];
    for (const watcher of idleWatchers) {
      if (keys.waiting && keys.keysTaken >= watcher.keys &&
          keys.pointersTaken >= watcher.pointers) watcher.resolve();
      else still.push(watcher);
    }
    idleWatchers = still;
  }

  let watching = false;
  function watch() {
    if (watching || !window.CelwheelKeys) return;
    watching = true;
    window.CelwheelKeys.onWait(noticeIdle);
  }

  return {
    get keysTaken() { return window.CelwheelKeys.state.keysTaken; },
    get pointersTaken() { return window.CelwheelKeys.state.pointersTaken; },
    get pointersPressed() { return window.CelwheelKeys.state.pointersPressed; },
    get waiting() { return window.CelwheelKeys.state.waiting; },
    get firstShownMs() { return window.CelwheelScreen.state.firstShownMs; },
    // When the last pressed key the program took was pressed, and when the canvas last changed.
    get pressedAt() { return window.CelwheelKeys.state.pressedAt; },
    get lastShownAt() { return window.CelwheelScreen.state.lastShownAt; },
    get changed() { return window.CelwheelSession.changed; },
    // Types keys, each { key, code } as a key event names it, the way the scripted host gives its
    // key file. Scripts use it to drive the program at its own pace.
    type: function (keys) { window.CelwheelKeys.typeScripted(keys); },
    // Resolves once the program has taken `count` keys (and `pointers` pointer events) in all and
    // waits for the next one.
    whenIdle: function (count, pointers) {
      watch();
      return new Promise(function (resolve) {
        idleWatchers.push({ keys: count, pointers: pointers || 0, resolve: resolve });
        noticeIdle();
      });
    },
  };
})();
