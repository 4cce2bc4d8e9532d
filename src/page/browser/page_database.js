// Opens the page's IndexedDB databases, each once: the kept folder's (page_storage.js) and the
// journals' (page_journal.js).
var CelwheelDatabase = (function () {
  'use strict';

  // A database named `name` at `version`, made or brought up to it by `upgrade(db, oldVersion)`.
  // It is opened at the first `open` and kept open; another tab's upgrade, the user clearing the
  // site's data or the owner's `forget` after a failure has it opened afresh next time.
  function opener(name, version, upgrade) {
    let database = null;
    let opening = null;  // while an open is under way: its promise, which every caller shares

    function open() {
      if (database) return Promise.resolve(database);
      if (!opening) {
        opening = new Promise(function (resolve, reject) {
          const request = indexedDB.open(name, version);
          request.onupgradeneeded = function (event) { upgrade(request.result, event.oldVersion); };
          request.onsuccess = function () {
            const db = request.result;
            function drop() {
              if (database === db) database = null;
            }
            db.onversionchange = function () { db.close(); drop(); };
            db.onclose = drop;
            database = db;
            resolve(db);
          };
          request.onerror = function () { reject(request.error); };
          request.onblocked = function () { reject(new Error('the storage is in use by another tab')); };
        });
        const settled = function () { opening = null; };
        opening.then(settled, settled);
      }
      return opening;
    }

    return {
      open: open,
      // The database if it is open, else null: a transaction begun on it at once is begun within
      // the event that asks (as the page is left, a later one may never run).
      now: function () { return database; },
      forget: function () { database = null; },
    };
  }

  return { opener: opener };
})();
