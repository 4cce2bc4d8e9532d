// The program's side of the page (hosts/web/page.h). Everything about the page itself, the canvas,
// the keys, the kept folder and the controls, is in CelwheelPage (web/page.js).
mergeInto(LibraryManager.library, {
  celwheel_page_show: function (pixels, width, height, firstRow, rows) {
    CelwheelPage.show(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
                      height, firstRow, rows);
  },
  celwheel_page_take_key: function (out) {
    const key = CelwheelPage.takeKey();
    if (!key) return 0;
    HEAPU8.set(key, out);
    return key.length;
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
