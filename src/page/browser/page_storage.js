// The folder the browser keeps for the page, in IndexedDB, mirrored in the program's file system
// where the program reads it.
//
// The database "celwheel" holds the store "files" (a file's bytes by its name), "stamps" (by the
// same name, the generation at which the file was last stored) and "meta" ("generation", counted
// up by every store). Every page of the site holds the folder (a Web Lock) while it reads and
// writes it, and brings its mirror up to date first: only the files stored since it last looked
// are read again, so a store costs the same however many files the folder holds, and two tabs
// saving in turn each see the other's catalogue. Another part of the page that keeps something of
// its own adds a store in the opener's upgrade and uses `transaction`.
var CelwheelStorage = (function () {
  'use strict';

  const kDatabase = 'celwheel';
  const kVersion = 2;
  const kFiles = 'files';
  const kStamps = 'stamps';
  const kMeta = 'meta';
  const kLock = 'celwheel-folder';

  let folder = '';
  let generation = 0;       // the generation the mirror is up to date with
  const stamps = new Map();  // name -> the generation of the mirror's copy
  let holding = null;        // while the program holds the folder: a promise of the hold
  let letGoHold = null;
  let changed = function () {};
  let saved = function () {};

  const database = CelwheelDatabase.opener(kDatabase, kVersion, function (db, oldVersion) {
    if (oldVersion < 1) db.createObjectStore(kFiles);
    if (oldVersion < 2) {
      db.createObjectStore(kStamps);
      db.createObjectStore(kMeta);
    }
  });

  async function transaction(names, mode) {
    return (await database.open()).transaction(names, mode);
  }

  function result(request) {
    return new Promise(function (resolve, reject) {
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }

  // Resolves when `transaction` is complete. A failure rejects whoever awaits it, and nobody else.
  function done(transaction) {
    const completion = new Promise(function (resolve, reject) {
      transaction.oncomplete = function () { resolve(); };
      transaction.onerror = function () { reject(transaction.error); };
      transaction.onabort = function () { reject(transaction.error || new Error('aborted')); };
    });
    completion.catch(function () {});
    return completion;
  }

  function path(name) {
    return folder + '/' + name;
  }

  function mirror(name, bytes) {
    const temporary = path('.' + name + '.mirrored');
    FS.writeFile(temporary, bytes);
    FS.rename(temporary, path(name));
  }

  // Runs `work` while this page holds the folder, so that no other page reads or writes it
  // meanwhile. Without Web Locks (an old browser) it runs at once.
  function holdingFolder(work) {
    if (!navigator.locks) return Promise.resolve().then(work);
    return navigator.locks.request(kLock, work);
  }

  // Reads what other pages stored since the mirror was last brought up to date.
  async function catchUp() {
    const transaction_ = await transaction([kFiles, kStamps, kMeta], 'readonly');
    const finished = done(transaction_);
    const stored = (await result(transaction_.objectStore(kMeta).get('generation'))) || 0;
    if (stored !== generation) {
      const stampStore = transaction_.objectStore(kStamps);
      const names = await result(stampStore.getAllKeys());
      const values = await result(stampStore.getAll());
      const files = transaction_.objectStore(kFiles);
      const reads = [];
      const now = new Set(names);
      names.forEach(function (name, i) {
        if (stamps.get(name) !== values[i]) {
          reads.push(result(files.get(name)).then(function (bytes) {
            if (bytes === undefined) return;
            mirror(name, new Uint8Array(bytes));
            stamps.set(name, values[i]);
          }));
        }
      });
      await Promise.all(reads);
      for (const name of [...stamps.keys()]) {
        if (!now.has(name)) {
          stamps.delete(name);
          try { FS.unlink(path(name)); } catch (ignored) { /* already gone */ }
        }
      }
      generation = stored;
      changed();
    }
    await finished;
  }

  async function upToDate() {
    try {
      await catchUp();
    } catch (error) {
      // The store cannot be read: the mirror stays as it is, and a store will say so.
      database.forget();
    }
  }

  // Stores `bytes` as `name`, then mirrors it. Resolves to 0 once stored, 1 or 2 (full) if not.
  async function store(name, bytes) {
    let transaction_ = null;
    try {
      transaction_ = await transaction([kFiles, kStamps, kMeta], 'readwrite');
      const finished = done(transaction_);
      const meta = transaction_.objectStore(kMeta);
      const next = ((await result(meta.get('generation'))) || 0) + 1;
      transaction_.objectStore(kFiles).put(bytes, name);
      transaction_.objectStore(kStamps).put(next, name);
      meta.put(next, 'generation');
      await finished;
      if (next === generation + 1) generation = next;
      stamps.set(name, next);
      mirror(name, bytes);
      changed();
      return 0;
    } catch (error) {
      // Nothing of a half-made store is kept.
      try { if (transaction_) transaction_.abort(); } catch (ignored) { /* already finished */ }
      database.forget();
      return error && error.name === 'QuotaExceededError' ? 2 : 1;
    }
  }

  // Reads the whole folder into the mirror. Resolves to 0, or 1 when the browser keeps nothing.
  async function openFolder(at) {
    folder = at;
    FS.mkdirTree(folder);
    try {
      const transaction_ = await transaction([kFiles, kStamps, kMeta], 'readonly');
      const finished = done(transaction_);
      const files = transaction_.objectStore(kFiles);
      const stampStore = transaction_.objectStore(kStamps);
      const [names, contents, stampNames, stampValues, stored] = await Promise.all([
        result(files.getAllKeys()), result(files.getAll()), result(stampStore.getAllKeys()),
        result(stampStore.getAll()), result(transaction_.objectStore(kMeta).get('generation')),
      ]);
      await finished;
      const known = new Map();
      stampNames.forEach(function (name, i) { known.set(name, stampValues[i]); });
      names.forEach(function (name, i) {
        mirror(name, new Uint8Array(contents[i]));
        stamps.set(name, known.get(name) || 0);
      });
      generation = stored || 0;
      changed();
      return 0;
    } catch (error) {
      database.forget();
      CelwheelStatus.say('This browser keeps no files for the page (' +
                           CelwheelStatus.describe(error) + '): saving will fail.');
      return 1;
    }
  }

  // The names of animations opened into the folder, for the program to list in the catalogue,
  // each with what to do once it is listed.
  const opened = [];
  let listing = null;

  return {
    openFolder: openFolder,
    // The program's hold: taken at its first file step, let go when it next waits.
    hold: function () {
      if (!holding) {
        holding = new Promise(function (held) {
          holdingFolder(function () {
            return upToDate().then(function () {
              held();
              return new Promise(function (release) { letGoHold = release; });
            });
          });
        });
      }
      return holding;
    },
    letGo: function () {
      if (!letGoHold) return;
      const release = letGoHold;
      letGoHold = null;
      holding = null;
      release();
    },
    // The program's saves; the first one is when the page asks the browser to keep its files.
    storeFile: function (name, bytes) {
      saved();
      return store(name, bytes);
    },
    onSave: function (watcher) { saved = watcher; },
    // Runs `work` (which may return a promise) on the folder, up to date and held by this page.
    withFolder: function (work) {
      return holdingFolder(function () { return upToDate().then(work); });
    },
    store: store,
    // The plain files of the folder, in byte order.
    names: function () {
      if (!folder) return [];
      return FS.readdir(folder).filter(function (name) {
        return !name.startsWith('.') && FS.isFile(FS.stat(path(name)).mode);
      }).sort();
    },
    read: function (name) { return FS.readFile(path(name)); },
    path: path,
    // Called whenever the folder's files change.
    onChange: function (watcher) { changed = watcher; },
    // Asks the program to list `name` in the catalogue; resolves to '' once listed, why not, or
    // null when the program has ended.
    list: function (name) {
      return new Promise(function (resolve) {
        opened.push({ name: name, resolve: resolve });
        CelwheelKeys.wakeForWork();
      });
    },
    hasOpenedNames: function () { return opened.length > 0; },
    takeOpenedName: function (out, size) {
      while (opened.length > 0) {
        listing = opened.shift();
        const length = lengthBytesUTF8(listing.name);
        if (length < size) {
          stringToUTF8(listing.name, out, size);
          return length;
        }
        listing.resolve(null);
      }
      listing = null;
      return 0;
    },
    openedNameListed: function (outcome) {
      if (listing) listing.resolve(outcome);
      listing = null;
    },
    dropOpenedNames: function () {
      while (opened.length > 0) opened.shift().resolve(null);
    },
    transaction: transaction,
  };
})();
CelwheelKeys.addOtherWork(CelwheelStorage.hasOpenedNames);
