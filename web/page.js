// The page around the program: the canvas and the keys typed into it, the folder that the browser
// keeps for the page in IndexedDB, and the controls beside the canvas. The program reaches it
// through page_library.js; tests read the counters in window.celwheelPage.
var CelwheelPage = (function () {
  'use strict';

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const hint = document.getElementById('focus-hint');
  const status = document.getElementById('status');
  const fileList = document.getElementById('files');
  const openInput = document.getElementById('open-input');
  let context = canvas.getContext('2d');

  // ---- Keys --------------------------------------------------------------------------------
  // A key string is one character, or 0 and a scan code for a key without a character. Each is
  // made once here and shared: nothing changes one.
  const kScanCodes = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
  };
  const kControlKeys = { Escape: 27, Enter: 13, Backspace: 8, Tab: 9 };
  const kKeypadSigns = { NumpadAdd: '+', NumpadSubtract: '-', NumpadMultiply: '*', NumpadDivide: '/' };
  const kDecimalPoint = [46];
  const kDelete = [0, kScanCodes.Delete];

  // (Emscripten's minifier mangles destructuring in loops, hence the plain loops over names.)
  // The keypad by its physical key, whatever NumLock says: the editor steers with its digits.
  const kByCode = new Map();
  for (let digit = 0; digit <= 9; ++digit) kByCode.set('Numpad' + digit, [48 + digit]);
  for (const code in kKeypadSigns) kByCode.set(code, [kKeypadSigns[code].charCodeAt(0)]);
  kByCode.set('NumpadEnter', [kControlKeys.Enter]);

  // Every other key by what it types or its name.
  const kByKey = new Map();
  for (const name in kControlKeys) kByKey.set(name, [kControlKeys[name]]);
  for (let n = 1; n <= 10; ++n) kByKey.set('F' + n, [0, 58 + n]);
  for (const name in kScanCodes) kByKey.set(name, [0, kScanCodes[name]]);
  for (let c = 32; c <= 126; ++c) kByKey.set(String.fromCharCode(c), [c]);

  // The key string of a key down, or null for keys the browser keeps: F11, F12, Alt+Enter and
  // shortcuts with Ctrl, Alt or Meta (AltGr, which types characters, counts as none of them).
  // A plain { key, code } from a script has no modifiers.
  function modifier(event, name) {
    return event.getModifierState ? event.getModifierState(name) : false;
  }
  function keyString(event) {
    if ((event.ctrlKey || event.altKey || event.metaKey) && !modifier(event, 'AltGraph')) return null;
    const byCode = kByCode.get(event.code);
    if (byCode) return byCode;
    if (event.code === 'NumpadDecimal') return modifier(event, 'NumLock') ? kDecimalPoint : kDelete;
    return kByKey.get(event.key) || null;
  }

  // Key strings in arrival order, taken from the front without moving the rest.
  function keyQueue() {
    let items = [];
    let head = 0;
    return {
      get length() { return items.length - head; },
      push: function (key) { items.push(key); },
      take: function () {
        const key = items[head++];
        if (head === items.length) {
          items = [];
          head = 0;
        }
        return key;
      },
    };
  }

  const pressed = keyQueue();  // keys pressed on the page, not yet taken by the program
  const typed = keyQueue();    // keys a script typed (type below), not yet taken
  let wakeOnKey = null;        // the program's wait for a key, while it waits
  const counters = { keysTaken: 0, waiting: false, firstShownMs: null, ended: false };
  let idleWatchers = [];

  function noticeIdle() {
    const still = [];
    for (const watcher of idleWatchers) {
      if (counters.waiting && counters.keysTaken >= watcher.keys) watcher.resolve();
      else still.push(watcher);
    }
    idleWatchers = still;
  }

  function wakeProgram() {
    if (wakeOnKey) {
      const wake = wakeOnKey;
      wakeOnKey = null;
      counters.waiting = false;
      // The program runs on after this event, not inside it.
      queueMicrotask(wake);
    }
  }

  // Where in the program's memory (HEAP32) the numbers of pressed and typed keys go, or -1.
  let keyCounts = -1;
  function countKeys() {
    if (keyCounts < 0) return;
    HEAP32[keyCounts] = pressed.length;
    HEAP32[keyCounts + 1] = typed.length;
  }

  function pressKey(key) {
    pressed.push(key);
    countKeys();
    wakeProgram();
  }

  // Moves waiting keys into the program's memory, two bytes a key (see hosts/web/page.h).
  function putKey(heap, at, key) {
    heap[at] = key[0];
    heap[at + 1] = key.length > 1 ? key[1] : 0;
  }

  // Moves up to `most` keys of `queue` to `out` in the program's memory; returns how many.
  function takeKeys(queue, heap, out, most) {
    let count = 0;
    for (; count < most && queue.length > 0; ++count) putKey(heap, out + 2 * count, queue.take());
    counters.keysTaken += count;
    countKeys();
    return count;
  }

  canvas.addEventListener('keydown', function (event) {
    const key = keyString(event);
    if (!key) return;
    event.preventDefault();
    pressKey(key);
  });

  function showFocus() {
    hint.hidden = document.activeElement === canvas;
  }
  canvas.addEventListener('focus', showFocus);
  canvas.addEventListener('blur', showFocus);
  canvas.addEventListener('mousedown', function (event) {
    event.preventDefault();
    canvas.focus();
  });

  // ---- The screen ------------------------------------------------------------------------
  // Each screen pixel is a block of whole device pixels shaped as near 5:6 as fits, with black
  // bars around; in a window too small for that the picture shrinks to fit at 4:3.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(stage.clientWidth * ratio);
    const height = Math.floor(stage.clientHeight * ratio);
    let cssWidth = 0;
    let cssHeight = 0;
    for (let blockHeight = Math.floor(height / 200); blockHeight >= 1; --blockHeight) {
      const blockWidth = Math.max(1, Math.round(blockHeight * 5 / 6));
      if (blockWidth * 320 <= width) {
        cssWidth = blockWidth * 320 / ratio;
        cssHeight = blockHeight * 200 / ratio;
        break;
      }
    }
    if (cssWidth === 0) {
      cssWidth = Math.min(width, height * 4 / 3) / ratio;
      cssHeight = cssWidth * 3 / 4;
    }
    canvas.style.width = cssWidth + 'px';
    canvas.style.height = cssHeight + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  document.addEventListener('fullscreenchange', fitCanvas);
  fitCanvas();

  function show(pixels, width, height, firstRow, rows) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      context = canvas.getContext('2d');
    }
    context.putImageData(new ImageData(pixels, width, height), 0, 0, 0, firstRow, width, rows);
    if (counters.firstShownMs === null) counters.firstShownMs = performance.now();
  }

  // ---- The kept folder -------------------------------------------------------------------
  // Its files live in the program's file system; each flush stores what changed in IndexedDB, and
  // opening the page puts them back.
  const kDatabase = 'celwheel';
  const kStore = 'files';
  let folder = '';
  let database = null;
  const kept = new Map();  // name -> the bytes IndexedDB holds for it
  let flushes = Promise.resolve();

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      const request = indexedDB.open(kDatabase, 1);
      request.onupgradeneeded = function () { request.result.createObjectStore(kStore); };
      request.onsuccess = function () {
        const db = request.result;
        // Another tab upgrading, or the user clearing the site's data: open afresh next time.
        db.onversionchange = function () { db.close(); database = null; };
        db.onclose = function () { database = null; };
        resolve(db);
      };
      request.onerror = function () { reject(request.error); };
      request.onblocked = function () { reject(new Error('the storage is in use by another tab')); };
    });
  }

  function readStored(db) {
    return new Promise(function (resolve, reject) {
      const transaction = db.transaction(kStore, 'readonly');
      const store = transaction.objectStore(kStore);
      const names = store.getAllKeys();
      const contents = store.getAll();
      transaction.oncomplete = function () { resolve([names.result, contents.result]); };
      transaction.onerror = function () { reject(transaction.error); };
      transaction.onabort = function () { reject(transaction.error); };
    });
  }

  function folderPath(name) {
    return folder + '/' + name;
  }

  // The plain files of the folder, without the temporary files of writes in progress.
  function folderFiles() {
    return FS.readdir(folder).filter(function (name) {
      return !name.startsWith('.') && FS.isFile(FS.stat(folderPath(name)).mode);
    }).sort();
  }

  function openFolder(path) {
    folder = path;
    FS.mkdirTree(folder);
    return openDatabase().then(function (db) {
      database = db;
      return readStored(db);
    }).then(function (stored) {
      const names = stored[0];
      const contents = stored[1];
      names.forEach(function (name, i) {
        const bytes = new Uint8Array(contents[i]);
        FS.writeFile(folderPath(name), bytes);
        kept.set(name, bytes);
      });
      refreshFileList();
      return 0;
    }).catch(function (error) {
      database = null;
      say('This browser keeps no files for the page (' + describe(error) + '): saving will fail.');
      return 1;
    });
  }

  function sameBytes(a, b) {
    if (!a || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  function failure(error) {
    return error && error.name === 'QuotaExceededError' ? 2 : 1;
  }

  async function storeChanges() {
    const now = new Map();
    for (const name of folderFiles()) now.set(name, FS.readFile(folderPath(name)));
    const puts = [...now.keys()].filter(function (name) { return !sameBytes(kept.get(name), now.get(name)); });
    const deletes = [...kept.keys()].filter(function (name) { return !now.has(name); });
    if (puts.length === 0 && deletes.length === 0) return 0;
    try {
      if (!database) database = await openDatabase();
      const db = database;
      return await new Promise(function (resolve) {
        const transaction = db.transaction(kStore, 'readwrite');
        transaction.oncomplete = function () {
          for (const name of puts) kept.set(name, now.get(name));
          for (const name of deletes) kept.delete(name);
          resolve(0);
        };
        transaction.onabort = function () { resolve(failure(transaction.error)); };
        try {
          const store = transaction.objectStore(kStore);
          for (const name of puts) store.put(now.get(name), name);
          for (const name of deletes) store.delete(name);
        } catch (error) {
          transaction.onabort = null;
          try { transaction.abort(); } catch (ignored) { /* already finished */ }
          resolve(failure(error));
        }
      });
    } catch (error) {
      database = null;
      return failure(error);
    }
  }

  // One flush at a time, in the order asked for. Resolves to 0 once stored, 1 or 2 (full) if not.
  function flushFolder() {
    const done = flushes.then(storeChanges).then(function (result) {
      refreshFileList();
      return result;
    });
    flushes = done.catch(function () { return 1; });
    return flushes;
  }

  // ---- Controls --------------------------------------------------------------------------
  function say(message) {
    status.textContent = message;
  }

  function describe(error) {
    return (error && (error.message || error.name)) || String(error);
  }

  function refreshFileList() {
    if (!folder) return;
    const chosen = fileList.value;
    fileList.textContent = '';
    const all = new Option('all files', '');
    fileList.add(all);
    for (const name of folderFiles()) fileList.add(new Option(name, name));
    fileList.value = chosen;
    if (fileList.selectedIndex < 0) fileList.value = '';
  }
  fileList.addEventListener('focus', refreshFileList);

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  function plainFileName(name) {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    const plain = _celwheel_plain_file_name(text) !== 0;
    _free(text);
    return plain;
  }

  function wanted(name) {
    const lower = name.toLowerCase();
    return lower.endsWith('.cwl') || lower === 'cwl-pics.dat';
  }

  async function openFiles(files) {
    if (!folder) return;
    const copied = [];
    const refused = [];
    for (const file of files) {
      if (!plainFileName(file.name)) {
        refused.push(file.name + ' (not a plain file name)');
        continue;
      }
      if (!wanted(file.name)) {
        refused.push(file.name + ' (neither a .cwl file nor cwl-pics.dat)');
        continue;
      }
      try {
        const bytes = new Uint8Array(await file.arrayBuffer());
        const temporary = folderPath('.' + file.name + '.opening');
        FS.writeFile(temporary, bytes);
        FS.rename(temporary, folderPath(file.name));
        copied.push(file.name);
      } catch (error) {
        refused.push(file.name + ' (' + describe(error) + ')');
      }
    }
    let message = copied.length ? 'Copied ' + copied.join(', ') + '.' : 'Nothing copied.';
    if (copied.length) {
      const stored = await flushFolder();
      if (stored !== 0) message += ' They are not kept after a reload: the browser refused to store them.';
    }
    if (refused.length) message += ' Refused: ' + refused.join(', ') + '.';
    say(message);
    canvas.focus();
  }

  document.getElementById('open').addEventListener('click', function () { openInput.click(); });
  openInput.addEventListener('change', function () {
    const files = [...openInput.files];
    openInput.value = '';
    openFiles(files);
  });

  document.getElementById('download').addEventListener('click', function () {
    if (!folder) return;
    refreshFileList();
    const names = fileList.value ? [fileList.value] : folderFiles();
    if (names.length === 0) say('The folder holds no files yet.');
    for (const name of names) {
      download(new Blob([FS.readFile(folderPath(name))], { type: 'application/octet-stream' }), name);
    }
  });

  function twoDigits(n) {
    return String(n).padStart(2, '0');
  }

  document.getElementById('screenshot').addEventListener('click', function () {
    const now = new Date();
    const name = 'celwheel-' + now.getFullYear() + twoDigits(now.getMonth() + 1) +
                 twoDigits(now.getDate()) + '-' + twoDigits(now.getHours()) +
                 twoDigits(now.getMinutes()) + twoDigits(now.getSeconds()) + '.png';
    canvas.toBlob(function (blob) {
      if (blob) download(blob, name);
      else say('The screenshot could not be made.');
    }, 'image/png');
    canvas.focus();
  });

  document.getElementById('fullscreen').addEventListener('click', function () {
    const request = document.fullscreenElement ? document.exitFullscreen() : stage.requestFullscreen();
    request.catch(function (error) { say('Full screen is not available: ' + describe(error)); })
           .finally(function () { canvas.focus(); });
  });

  canvas.focus();
  showFocus();

  window.celwheelPage = {
    get keysTaken() { return counters.keysTaken; },
    get waiting() { return counters.waiting; },
    get firstShownMs() { return counters.firstShownMs; },
    get ended() { return counters.ended; },
    // Types keys, each { key, code } as a key event names it, the way the scripted host gives its
    // key file: one at a time once the program's keyboard is empty, so however many there are,
    // none is dropped for a full keyboard (a typist's keys are, as in the window). Scripts use it
    // to drive the program at its own pace.
    type: function (keys) {
      const strings = keys.map(function (key) {
        const string = keyString(key);
        if (!string) throw new Error('no key string for ' + JSON.stringify(key));
        return string;
      });
      for (const string of strings) typed.push(string);
      countKeys();
      if (strings.length > 0) wakeProgram();
    },
    // Resolves once the program has taken `count` keys in all and waits for the next one.
    whenIdle: function (count) {
      return new Promise(function (resolve) {
        idleWatchers.push({ keys: count, resolve: resolve });
        noticeIdle();
      });
    },
  };

  return {
    show: show,
    countKeysIn: function (at) {
      keyCounts = at;
      countKeys();
    },
    takePressed: function (heap, out, most) { return takeKeys(pressed, heap, out, most); },
    takeTyped: function (heap, out, most) { return takeKeys(typed, heap, out, most); },
    whenKey: function (wake) {
      if (pressed.length > 0 || typed.length > 0) {
        wake();
        return;
      }
      wakeOnKey = wake;
      counters.waiting = true;
      noticeIdle();
    },
    openFolder: openFolder,
    flushFolder: flushFolder,
    ended: function () {
      counters.ended = true;
      say('The editor has ended. Reload the page to start it again.');
    },
  };
})();
