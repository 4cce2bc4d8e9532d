// The page's journal for the program (page_journal.h), over CelwheelJournal
// (page/browser/page_journal.js).
mergeInto(LibraryManager.library, {
  celwheel_page_journal_take_left: function (folder) {
    const name = UTF8ToString(folder);
    return Asyncify.handleSleep(function (wakeUp) {
      CelwheelJournal.takeLeft(name).then(wakeUp);
    });
  },
  celwheel_page_journal_left_size: function (index) {
    return CelwheelJournal.left(index).length;
  },
  celwheel_page_journal_left_copy: function (index, out) {
    HEAPU8.set(CelwheelJournal.left(index), out);
  },
  celwheel_page_journal_left_remove: function (index) {
    CelwheelJournal.removeLeft(index);
  },
  celwheel_page_journal_left_aside: function (index) {
    CelwheelJournal.keepLeftAside(index);
  },
  celwheel_page_journal_start: function (folder, bytes, size) {
    const name = UTF8ToString(folder);
    const contents = HEAPU8.slice(bytes, bytes + size);
    return Asyncify.handleSleep(function (wakeUp) {
      CelwheelJournal.start(name, contents).then(wakeUp);
    });
  },
  celwheel_page_journal_append: function (bytes, size) {
    CelwheelJournal.append(HEAPU8.slice(bytes, bytes + size));
  },
  celwheel_page_journal_replace: function (bytes, size) {
    CelwheelJournal.replace(HEAPU8.slice(bytes, bytes + size));
  },
  celwheel_page_journal_keep_now: function () {
    return Asyncify.handleSleep(function (wakeUp) {
      CelwheelJournal.keepNow().then(function () { wakeUp(); });
    });
  },
  celwheel_page_journal_remove: function () {
    CelwheelJournal.remove();
  },
});
