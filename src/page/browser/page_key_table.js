// The table of keys in force, as the program tells it, and tool mode's keys changed through it.
// The browser keeps them as keys.conf text, which the program reads as it starts and whenever
// another tab of the page changes them. The table's dialog (keys_dialog.js) is fetched the first
// time it opens.
var CelwheelKeyTable = (function () {
  'use strict';

  const kKeptKeys = 'celwheel.keys';
  let table = null;  // the program's last { rows, kept }
  let rows = [];     // the rows told so far, until the table is whole
  const watchers = [];

  function keptText() {
    try { return localStorage.getItem(kKeptKeys) || ''; } catch (ignored) { return ''; }
  }
  // Whether the browser kept `text`.
  function keep(text) {
    try {
      if (text) localStorage.setItem(kKeptKeys, text);
      else localStorage.removeItem(kKeptKeys);
      return true;
    } catch (ignored) {
      return false;
    }
  }

  // Into the program's memory, once, as it starts: its length, or -1 when it does not fit.
  function stored(out, size) {
    const text = keptText();
    const length = lengthBytesUTF8(text);
    if (length >= size) return -1;
    stringToUTF8(text, out, size);
    return length;
  }

  function ready() {
    return table !== null && !CelwheelSession.hasEnded;
  }

  function useText(text) {
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    _celwheel_use_keys(memory, size - 1);
    _free(memory);
  }

  // Gives the action `name` the key string `key`: { refusal } in the program's words, or
  // { kept } (whether the browser kept it) once the program took it and told the table again.
  function bind(name, key) {
    const nameSize = lengthBytesUTF8(name) + 1;
    const refusalSize = 512;
    const memory = _malloc(nameSize + refusalSize);
    stringToUTF8(name, memory, nameSize);
    const length = _celwheel_bind_pressed_key(memory, key[0], key.length > 1 ? key[1] : 0,
                                              memory + nameSize, refusalSize);
    const refusal = UTF8ToString(memory + nameSize, length);
    _free(memory);
    return refusal ? { refusal: refusal } : { kept: keep(table.kept) };
  }

  let dialog = null;  // a promise of the dialog's script, once asked for
  document.getElementById('keys').addEventListener('click', function () {
    dialog = dialog || CelwheelPictures.fetchScript('keys_dialog.js');
    dialog.then(function () { CelwheelKeysDialog.open(); }, function (error) {
      dialog = null;
      CelwheelStatus.say('The table of keys could not be loaded (' + CelwheelStatus.describe(error) +
                         '); try again once the page is online.', true);
    });
  });
  // Another tab of the page changed them.
  window.addEventListener('storage', function (event) {
    if ((event.key === kKeptKeys || event.key === null) && ready()) useText(keptText());
  });

  return {
    stored: stored,
    row: function (row) { rows.push(row); },
    // The table is whole; what was wrong in the kept text is said at once.
    told: function (kept, problems) {
      table = { rows: rows, kept: kept };
      rows = [];
      for (const watcher of watchers) watcher();
      if (problems) {
        CelwheelStatus.say('The keys kept in this browser could not all be used (' + problems +
                           '): those actions keep their default keys. Keys… changes them.', true);
      }
    },
    // For the dialog: the table, whether it can change it, and its changes.
    get table() { return table; },
    ready: ready,
    onTold: function (watcher) { watchers.push(watcher); },
    bind: bind,
    // Tool mode's default keys again: whether the browser kept them.
    defaults: function () {
      const kept = keep('');
      useText('');
      return kept;
    },
  };
})();
