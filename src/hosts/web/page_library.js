// The program's side of the page (hosts/web/page.h). The page itself is in page/browser/: the keys
// (CelwheelKeys), the canvas (CelwheelScreen), the preview (CelwheelPreview), the kept folder
// (CelwheelStorage), export and import (CelwheelPictures) and the controls around the canvas (CelwheelLegend, CelwheelMode, CelwheelSession).
mergeInto(LibraryManager.library, {
  celwheel_page_show: function (pixels, width, height, firstRow, rows) {
    CelwheelScreen.show(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
                        height, firstRow, rows);
  },
  celwheel_page_show_preview: function (pixels, size, frames, frameMs, blockWidth, blockHeight) {
    // A copy: the program's memory may move, and the page plays these while it runs.
    CelwheelPreview.show(HEAPU8.slice(pixels, pixels + size * size * 4 * frames), size, frames,
                         frameMs, blockWidth, blockHeight);
  },
  celwheel_page_show_place: function (keys, keysLength, says, saysLength) {
    CelwheelLegend.showPlace(UTF8ToString(keys, keysLength), UTF8ToString(says, saysLength));
  },
  celwheel_page_show_pen: function (pen, penLength) {
    CelwheelLegend.showPen(UTF8ToString(pen, penLength));
  },
  celwheel_page_show_title: function (title, titleLength, name, nameLength, changed) {
    CelwheelSession.showTitle(UTF8ToString(title, titleLength), UTF8ToString(name, nameLength),
                              changed !== 0);
  },
  celwheel_page_take_keys: function (pressed, most, typed, typedMost, typedCount) {
    const pressedCount = CelwheelKeys.takePressed(HEAPU8, pressed, most);
    HEAP32[typedCount >> 2] =
        pressedCount < most ? CelwheelKeys.takeScripted(HEAPU8, typed, typedMost) : 0;
    return pressedCount;
  },
  celwheel_page_take_pointer: function (event) {
    CelwheelKeys.takePointer(event >> 2);
  },
  celwheel_page_count_keys_in: function (counts) {
    CelwheelKeys.countKeysIn(counts >> 2);
  },
  celwheel_page_wait_key: function () {
    CelwheelStorage.letGo();
    return Asyncify.handleSleep(function (wakeUp) { CelwheelKeys.whenKey(wakeUp); });
  },
  celwheel_page_sleep: function (ms) {
    CelwheelStorage.letGo();
    return Asyncify.handleSleep(function (wakeUp) { setTimeout(wakeUp, ms); });
  },
  celwheel_page_now: function () {
    return performance.now();
  },
  celwheel_page_know_keys: function (table, length) {
    CelwheelKeys.know(JSON.parse(UTF8ToString(table, length)));
  },
  celwheel_page_key_row: function (name, nameLength, does, doesLength, keys, keysLength, rebindable) {
    CelwheelKeyTable.row(UTF8ToString(name, nameLength), UTF8ToString(does, doesLength),
                         UTF8ToString(keys, keysLength), rebindable === 1);
  },
  celwheel_page_keys_told: function (kept, keptLength, problems, problemsLength) {
    CelwheelKeyTable.told(UTF8ToString(kept, keptLength), UTF8ToString(problems, problemsLength));
  },
  celwheel_page_stored_keys: function (text, size) {
    return CelwheelKeyTable.stored(text, size);
  },
  celwheel_page_know_files: function (catalogue, animationSuffix, screenshotPattern, openable) {
    CelwheelFiles.know(UTF8ToString(catalogue), UTF8ToString(animationSuffix),
                       UTF8ToString(screenshotPattern), UTF8ToString(openable));
  },
  celwheel_page_know_pointer: function (scan, press, drag, release, wheel, left, right, width, height) {
    CelwheelKeys.knowPointer({ scan: scan, press: press, drag: drag, release: release, wheel: wheel,
                               left: left, right: right, width: width, height: height });
  },
  celwheel_page_mode_can_change: function () {
    CelwheelMode.modeCanChange();
  },
  celwheel_page_start_mode: function () {
    return CelwheelMode.startMode();
  },
  celwheel_page_file_to_show: function (name, size) {
    return CelwheelSession.fileToShow(name, size);
  },
  celwheel_page_open_folder: function (path) {
    const folder = UTF8ToString(path);
    return Asyncify.handleSleep(function (wakeUp) {
      CelwheelStorage.openFolder(folder).then(wakeUp);
    });
  },
  celwheel_page_hold_folder: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      CelwheelStorage.hold().then(function () { wakeUp(); });
    });
  },
  celwheel_page_store_file: function (name, bytes, size) {
    const fileName = UTF8ToString(name);
    // A copy: the program's memory may move while the browser stores it.
    const contents = HEAPU8.slice(bytes, bytes + size);
    return Asyncify.handleSleep(function (wakeUp) {
      CelwheelStorage.storeFile(fileName, contents).then(wakeUp);
    });
  },
  celwheel_page_take_opened_name: function (name, size) {
    return CelwheelStorage.takeOpenedName(name, size);
  },
  celwheel_page_opened_name_listed: function (problem, length) {
    CelwheelStorage.openedNameListed(UTF8ToString(problem, length));
  },
  celwheel_page_ended: function () {
    CelwheelSession.ended();
  },
});
