// The table of keys in force, as the program tells it. The browser keeps tool mode's keys as
// keys.conf text (kKept in localStorage, which keys_dialog.js writes), which the program reads as
// it starts and again when another tab changes it. The table's dialog (keys_dialog.js), which
// changes them, is fetched the first time it opens.
var CelwheelKeyTable = (function () {
  'use strict';

  const kKept = 'celwheel.keys';
  let table = null;  // the program's last { rows, kept }
  let rows = [];     // the rows told so far, until the table is whole


  let dialog = null;  // a promise of the dialog's script, once asked for
  document.getElementById('keys').addEventListener('click', function () {
    dialog = dialog || CelwheelPictures.fetchScript('keys_dialog.js');
    dialog.then(function () { CelwheelKeysDialog.open(); }, function (error) {
      dialog = null;
      CelwheelStatus.say(CelwheelStatus.describe(error), true);
    });
  });

  function kept() {
    try { return localStorage.getItem(kKept) || ''; } catch (ignored) { return ''; }
  }
  // Tool mode's keys from keys.conf text (empty: the defaults), through the program.
  function use(text) {
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    _celwheel_use_keys(memory, size - 1);
    _free(memory);
  }
  // Another tab changed them: this one follows at once.
  addEventListener('storage', function (event) {
    if (table && (event.key === null || event.key === kKept) && !CelwheelSession.hasEnded) use(kept());
  });

  return {
    // Into the program's memory, once, as it starts: its length, or -1 when it does not fit.
    stored: function (out, size) {
      const text = kept();
      const length = lengthBytesUTF8(text);
      if (length >= size) return -1;
      stringToUTF8(text, out, size);
      return length;
    },
    row: function (name, does, keys, rebindable) {
      rows.push({ name: name, does: does, keys: keys, rebindable: rebindable });
    },
    // The table is whole; what was wrong in the kept text is said at once.
    told: function (kept, problems) {
      table = { rows: rows, kept: kept };
      rows = [];
      if (problems) {
        CelwheelStatus.say('The kept keys could not all be used (' + problems +
                           '): those keep their default keys.', true);
      }
    },
    // For the dialog.
    get table() { return table; },
    use: use,
  };
})();
