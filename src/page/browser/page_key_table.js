// The table of keys in force, as the program tells it. The browser keeps tool mode's keys as
// keys.conf text (kKept in localStorage, which keys_dialog.js writes), which the program reads as
// it starts. The table's dialog
// (keys_dialog.js), which changes them, is fetched the first time it opens.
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

  return {
    // Into the program's memory, once, as it starts: its length, or -1 when it does not fit.
    stored: function (out, size) {
      let text = '';
      try { text = localStorage.getItem(kKept) || ''; } catch (ignored) { /* none kept */ }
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
  };
})();
