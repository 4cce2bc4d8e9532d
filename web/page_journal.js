// The program's journals in IndexedDB: the database "celwheel-journal", store "journals", one
// record for each tab that ran the program ({ folder, bytes, changed, aside }), by a key of its
// own. A tab holds the Web Lock named after its key while it is open (the browser lets go when the
// tab goes), so a record whose lock can be taken was left by a tab that ended without removing it.
// Appends stay in memory; they are stored at most about once a second, and at once when the page
// is hidden or left.
var CelwheelJournal = (function () {
  'use strict';

  const kDatabase = 'celwheel-journal';
  const kStore = 'journals';
  const kLockPrefix = 'celwheel-journal-';
  const kStoreInterval = 1000;

  let database = null;
  let left = [];           // { key, bytes, letGo } of the journals taken at the start
  let key = null;          // this tab's journal
  let folder = '';
  let chunks = [];         // what this tab's journal holds, in order
  let timer = null;
  let storing = Promise.resolve();  // the last store, for start to wait on
  let failing = false;     // the last store failed, and the page says so

  // Unsaved work is at risk while the journal cannot be stored, so the page is told (and told
  // again when storing works once more); the controls show it.
  function tell(problem) {
    window.dispatchEvent(new CustomEvent('celwheel-journal', { detail: problem }));
  }

  function openDatabase() {
    if (database) return Promise.resolve(database);
    return new Promise(function (resolve, reject) {
      const request = indexedDB.open(kDatabase, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(kStore); };
      request.onsuccess = function () {
        database = request.result;
        database.onversionchange = function () { database.close(); database = null; };
        resolve(database);
      };
      request.onerror = function () { reject(request.error); };
    });
  }

  // Runs `work` on the store in a transaction, started before this returns when the database is
  // open (as it is once the journal has started).
  function run(mode, work) {
    function within(db) {
      return new Promise(function (resolve, reject) {
        const transaction = db.transaction(kStore, mode);
        work(transaction.objectStore(kStore));
        // Committed now rather than when this task ends: the page may be on its way out.
        if (transaction.commit) transaction.commit();
        transaction.oncomplete = function () { resolve(); };
        transaction.onerror = function () { reject(transaction.error); };
        transaction.onabort = function () { reject(transaction.error || new Error('aborted')); };
      });
    }
    if (database) return within(database);
    return openDatabase().then(within);
  }

  // Resolves to a function that lets the lock go, or to null when another tab holds it.
  function lock(name, ifAvailable) {
    if (!navigator.locks) return Promise.resolve(function () {});
    return new Promise(function (resolve) {
      navigator.locks.request(name, { ifAvailable: ifAvailable }, function (held) {
        if (!held) {
          resolve(null);
          return undefined;
        }
        return new Promise(function (release) { resolve(release); });
      });
    });
  }

  async function takeLeft(workFolder) {
    left = [];
    try {
      const db = await openDatabase();
      const records = await new Promise(function (resolve, reject) {
        const found = [];
        const cursor = db.transaction(kStore, 'readonly').objectStore(kStore).openCursor();
        cursor.onsuccess = function () {
          const at = cursor.result;
          if (!at) {
            resolve(found);
            return;
          }
          found.push({ key: at.key, value: at.value });
          at.continue();
        };
        cursor.onerror = function () { reject(cursor.error); };
      });
      records.sort(function (a, b) { return b.value.changed - a.value.changed; });
      for (const record of records) {
        if (record.value.folder !== workFolder || record.value.aside) continue;
        const letGo = await lock(kLockPrefix + record.key, true);
        if (!letGo) continue;
        left.push({ key: record.key, bytes: new Uint8Array(record.value.bytes), letGo: letGo });
      }
    } catch (error) {
      tell('Unsaved work of an earlier visit cannot be read from the browser\'s storage (' +
           CelwheelStatus.describe(error) + ').');
    }
    return left.length;
  }

  function forget(index, work) {
    const journal = left[index];
    run('readwrite', work(journal.key)).catch(function () {}).then(journal.letGo);
  }

  function whole() {
    let size = 0;
    for (const chunk of chunks) size += chunk.length;
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    chunks = [bytes];
    return bytes;
  }

  function storeNow() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (key === null) return storing;
    const record = { folder: folder, bytes: whole(), changed: Date.now(), aside: false };
    // Started at once, inside the event that the page is being left; transactions on one store
    // run in the order they were started, so a later store never loses to an earlier one.
    storing = run('readwrite', function (store) { store.put(record, key); })
      .then(function () {
        if (failing) tell(null);
        failing = false;
        return true;
      })
      .catch(function (error) {
        failing = true;
        tell('Unsaved work cannot be kept in the browser\'s storage (' + CelwheelStatus.describe(error) +
             '): save the animation to keep it.');
        return false;
      });
    return storing;
  }

  function storeSoon() {
    if (timer === null) timer = setTimeout(storeNow, kStoreInterval);
  }

  // 0 once the journal holds `bytes`. Until then the program keeps the journal it restored from,
  // so one the browser refused to store leaves this tab with none rather than losing both.
  async function start(workFolder, bytes) {
    try {
      await openDatabase();
      const name = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
      const letGo = await lock(kLockPrefix + name, false);
      key = name;
      folder = workFolder;
      chunks = [bytes];
      if (await storeNow()) return 0;
      key = null;
      chunks = [];
      letGo();
      return 1;
    } catch (error) {
      return 1;
    }
  }

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && timer !== null) storeNow();
  });
  window.addEventListener('pagehide', function () {
    if (timer !== null) storeNow();
  });

  return {
    takeLeft: takeLeft,
    left: function (index) { return left[index].bytes; },
    removeLeft: function (index) {
      forget(index, function (at) { return function (store) { store.delete(at); }; });
    },
    keepLeftAside: function (index) {
      const journal = left[index];
      forget(index, function (at) {
        return function (store) {
          store.put({ folder: '', bytes: journal.bytes, changed: Date.now(), aside: true }, at);
        };
      });
    },
    start: start,
    // Resolves once what was appended is stored (or storing it failed, which the page is told).
    keepNow: function () { return storeNow(); },
    append: function (bytes) {
      chunks.push(bytes);
      storeSoon();
    },
    replace: function (bytes) {
      chunks = [bytes];
      storeSoon();
    },
    remove: function () {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      const from = key;
      key = null;
      chunks = [];
      if (from !== null) {
        storing = run('readwrite', function (store) { store.delete(from); }).catch(function () {});
      }
    },
  };
})();
