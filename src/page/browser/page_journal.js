// The program's journals in IndexedDB: the database "celwheel-journal", store "journals", one
// record for each tab that ran the program ({ folder, bytes, changed, aside }), by a key of its
// own. A tab holds the Web Lock named after its key while it is open (the browser lets go when the
// tab goes), so a record whose lock can be taken was left by a tab that ended without removing it.
// Appends stay in memory; they are stored at most about once a second, and at once when the page
// is hidden or left. WebKit drops a store begun as the page is left (the document goes before the
// transaction ends), so what was not yet stored then is also kept in localStorage, which is written
// at once ("celwheel-journal-rescue-" and the key); the next visit puts it into IndexedDB, unless
// the record there is as new, before it looks for journals left.
var CelwheelJournal = (function () {
  'use strict';

  const kDatabase = 'celwheel-journal';
  const kStore = 'journals';
  const kLockPrefix = 'celwheel-journal-';
  const kStoreInterval = 1000;
  const kRescuePrefix = 'celwheel-journal-rescue-';
  // Bytes: localStorage holds a few megabytes of text, and a journal there is a third longer.
  const kRescueLimit = 1 << 20;

  let left = [];           // { key, bytes, letGo } of the journals taken at the start
  let key = null;          // this tab's journal
  let folder = '';
  let chunks = [];         // what this tab's journal holds, in order
  let timer = null;
  let storing = Promise.resolve();  // the last store, for start to wait on
  let failing = false;     // the last store failed, and the page says so
  let version = 0;         // counts the journal's changes: those up to `storedVersion` are stored
  let storedVersion = 0;
  let rescued = false;     // a rescue of this tab's journal is in localStorage

  // Unsaved work is at risk while the journal cannot be stored, so the page is told (and told
  // again when storing works once more); the controls show it.
  function tell(problem) {
    window.dispatchEvent(new CustomEvent('celwheel-journal', { detail: problem }));
  }

  const database = CelwheelDatabase.opener(kDatabase, 1, function (db) {
    db.createObjectStore(kStore);
  });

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
    const db = database.now();
    if (db) return within(db);
    return database.open().then(within);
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

  function toText(bytes) {
    let text = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(text);
  }
  function fromText(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let at = 0; at < binary.length; ++at) bytes[at] = binary.charCodeAt(at);
    return bytes;
  }

  // As the page is left: what is not yet known to be stored, kept where it survives the leaving.
  function rescue() {
    if (key === null || storedVersion === version) return;
    const bytes = whole();
    if (bytes.length > kRescueLimit) return;
    try {
      localStorage.setItem(kRescuePrefix + key, JSON.stringify({
        folder: folder, changed: Date.now(), bytes: toText(bytes),
      }));
      rescued = true;
    } catch (ignored) {
      // No room in localStorage: the store into IndexedDB is all there is.
    }
  }
  function dropRescue(of) {
    try {
      localStorage.removeItem(kRescuePrefix + of);
    } catch (ignored) {
      // Nothing to drop.
    }
  }

  // Puts each rescue of a tab that has gone into IndexedDB, where its record is older.
  async function restoreRescues(db) {
    const names = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const name = localStorage.key(i);
      if (name.startsWith(kRescuePrefix)) names.push(name);
    }
    for (const name of names) {
      const at = name.slice(kRescuePrefix.length);
      const letGo = await lock(kLockPrefix + at, true);
      if (!letGo) continue;
      try {
        const kept = JSON.parse(localStorage.getItem(name));
        await new Promise(function (resolve, reject) {
          const transaction = db.transaction(kStore, 'readwrite');
          const store = transaction.objectStore(kStore);
          const there = store.get(at);
          there.onsuccess = function () {
            if (there.result && there.result.changed >= kept.changed) return;
            store.put({ folder: kept.folder, bytes: fromText(kept.bytes), changed: kept.changed,
                        aside: false }, at);
          };
          transaction.oncomplete = function () { resolve(); };
          transaction.onerror = function () { reject(transaction.error); };
          transaction.onabort = function () { reject(transaction.error || new Error('aborted')); };
        });
        localStorage.removeItem(name);
      } catch (error) {
        // Kept for the next visit; what IndexedDB holds is offered meanwhile.
      } finally {
        letGo();
      }
    }
  }

  async function takeLeft(workFolder) {
    left = [];
    try {
      const db = await database.open();
      try {
        await restoreRescues(db);
      } catch (ignored) {
        // localStorage cannot be read: there is nothing rescued to restore.
      }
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
    const of = key;
    const upTo = version;
    // Started at once, inside the event that the page is being left; transactions on one store
    // run in the order they were started, so a later store never loses to an earlier one.
    storing = run('readwrite', function (store) { store.put(record, of); })
      .then(function () {
        if (failing) tell(null);
        failing = false;
        storedVersion = Math.max(storedVersion, upTo);
        if (rescued && of === key && storedVersion === version) {
          dropRescue(of);
          rescued = false;
        }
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
      await database.open();
      const name = Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
      const letGo = await lock(kLockPrefix + name, false);
      key = name;
      folder = workFolder;
      chunks = [bytes];
      ++version;
      if (await storeNow()) return 0;
      key = null;
      chunks = [];
      letGo();
      return 1;
    } catch (error) {
      return 1;
    }
  }

  function leaving() {
    rescue();
    if (timer !== null) storeNow();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') leaving();
  });
  window.addEventListener('pagehide', leaving);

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
      ++version;
      storeSoon();
    },
    replace: function (bytes) {
      chunks = [bytes];
      ++version;
      storeSoon();
    },
    remove: function () {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      const from = key;
      key = null;
      chunks = [];
      if (rescued) dropRescue(from);
      rescued = false;
      if (from !== null) {
        storing = run('readwrite', function (store) { store.delete(from); }).catch(function () {});
      }
    },
  };
})();
