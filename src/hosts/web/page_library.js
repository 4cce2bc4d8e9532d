// The program's side of the page (hosts/web/page.h). Everything about the page itself, the canvas,
// the keys, the kept folder and the controls, is in CelwheelPage (web/page.js).
mergeInto(LibraryManager.library, {
  celwheel_page_show: function (pixels, width, height, firstRow, rows) {
    CelwheelPage.show(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
                      height, firstRow, rows);
  },
  celwheel_page_take_keys: function (pressed, most, typed, typedMost, typedCount) {
    const pressedCount = CelwheelPage.takePressed(HEAPU8, pressed, most);
    HEAP32[typedCount >> 2] = pressedCount < most ? CelwheelPage.takeTyped(HEAPU8, typed, typedMost) : 0;
    return pressedCount;
  },
  celwheel_page_count_keys_in: function (counts) {
    CelwheelPage.countKeysIn(counts >> 2);
  },
  celwheel_page_wait_key: function () {
    return Asyncify.handleSleep(function (wakeUp) { CelwheelPage.whenKey(wakeUp); });
  },
  celwheel_page_sleep: function (ms) {
    return Asyncify.handleSleep(function (wakeUp) { setTimeout(wakeUp, ms); });
  },
  celwheel_page_now: function () {
    return performance.now();
  },
  celwheel_page_open_folder: function (path) {
    const folder = UTF8ToString(path);
    return Asyncify.handleSleep(function (wakeUp) { CelwheelPage.openFolder(folder).then(wakeUp); });
  },
  celwheel_page_flush_folder: function () {
    return Asyncify.handleSleep(function (wakeUp) { CelwheelPage.flushFolder().then(wakeUp); });
  },
  celwheel_page_ended: function () {
    CelwheelPage.ended();
  },
});
