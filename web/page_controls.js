// The controls around the canvas: the file controls and the status line, the legend of the place
// the editor is in (also read out by screen readers), the on-screen keypad, full screen, the tool
// mode switch, and the notes on storage and on a new version. Every button gives the focus back to
// the canvas, and a failure inside the program is shown, never a silent stop.
var CelwheelControls = (function () {
  'use strict';

  const canvas = CelwheelScreen.canvas;
  const controls = document.getElementById('controls');
  const play = document.getElementById('play');
  const hint = document.getElementById('focus-hint');
  const status = document.getElementById('status');
  const fileList = document.getElementById('files');
  const openInput = document.getElementById('open-input');
  const legendSays = document.getElementById('legend-says');
  const legendKeys = document.getElementById('legend-keys');
  const announcer = document.getElementById('announcer');
  const keypad = document.getElementById('keypad');
  const keypadSwitch = document.getElementById('keypad-switch');
  const modeSwitch = document.getElementById('tool-mode');
  const leaveFullScreen = document.getElementById('leave-fullscreen');
  const typing = document.getElementById('typing');
  const notes = document.getElementById('notes');

  // ---- Names and the status line --------------------------------------------------------------
  // Controls that reorder text must not be shown as they are: a name shows them as \u202E.
  const kBidiControls = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;
  function shownName(name) {
    return name.replace(kBidiControls, function (c) {
      return '\\u' + c.charCodeAt(0).toString(16).toUpperCase().padStart(4, '0');
    });
  }

  // `parts` are texts and { name } objects; each name is isolated from the text around it.
  function say(parts, problem) {
    status.textContent = '';
    for (const part of Array.isArray(parts) ? parts : [parts]) {
      if (typeof part === 'string') {
        status.append(part);
      } else {
        const name = document.createElement('bdi');
        name.textContent = shownName(part.name);
        status.append(name);
      }
    }
    status.classList.toggle('problem', problem === true);
    status.title = status.textContent;
  }

  function describe(error) {
    return (error && (error.message || error.name)) || String(error);
  }

  // ---- Failures --------------------------------------------------------------------------------
  let stoppedAlready = false;
  function stopped(reason) {
    if (stoppedAlready) return;
    stoppedAlready = true;
    status.setAttribute('role', 'alert');
    say('The editor stopped: ' + reason + '. The files saved before are kept; reload the page ' +
        'to start again.', true);
  }
  Module.onAbort = function (what) { stopped(describe(what)); };
  window.addEventListener('error', function (event) { stopped(describe(event.error || event.message)); });
  window.addEventListener('unhandledrejection', function (event) { stopped(describe(event.reason)); });

  // ---- Focus -----------------------------------------------------------------------------------
  function showFocus() {
    hint.hidden = document.activeElement === canvas;
  }
  canvas.addEventListener('focus', showFocus);
  canvas.addEventListener('blur', showFocus);
  canvas.addEventListener('mousedown', function (event) {
    event.preventDefault();
    canvas.focus();
  });
  // After any button the keys go to the editor again, so a Space meant for it never presses the
  // button once more.
  document.addEventListener('click', function (event) {
    if (event.target.closest('button, input[type=checkbox]')) canvas.focus();
  });
  CelwheelKeys.listenOn(canvas);
  CelwheelPointer.listenOn(canvas);

  // ---- The legend ------------------------------------------------------------------------------
  function showPlace(keys, says) {
    if (legendKeys.textContent !== keys) legendKeys.textContent = keys;
    if (legendSays.textContent !== says) {
      legendSays.textContent = says;
      announcer.textContent = says;
    }
  }

  // The pen and the active tool, which nothing on the emulated screen shows.
  const legendPen = document.getElementById('legend-pen');
  function showPen(pen) {
    if (legendPen.textContent !== pen) legendPen.textContent = pen;
  }

  // ---- The keypad and the device's keyboard ---------------------------------------------------
  const coarse = window.matchMedia('(pointer: coarse)');
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keypadSwitch.setAttribute('aria-pressed', String(shown));
  }
  showKeypad(coarse.matches);
  keypadSwitch.addEventListener('click', function () { showKeypad(keypad.hidden); });
  // A tap on a key must not take the focus from the canvas.
  keypad.addEventListener('pointerdown', function (event) {
    if (event.target.closest('button')) event.preventDefault();
  });
  // The buttons are the program's (hosts/web/page_keys.h).
  CelwheelKeys.onKeypad(function (buttons) {
    keypad.textContent = '';
    for (const shown of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = shown.label;
      if (shown.spoken) button.setAttribute('aria-label', shown.spoken);
      if (shown.wide) button.className = 'wide';
      if (shown.toolsOnly) button.classList.add('tools-only');
      if (shown.typing) {
        button.id = 'type-name';
      } else {
        button.dataset.key = shown.key;
        button.dataset.code = shown.code;
      }
      keypad.append(button);
    }
    showToolKeys();
  });
  keypad.addEventListener('click', function (event) {
    const button = event.target.closest('button');
    if (!button) return;
    if (button.id === 'type-name') {
      typing.focus();
      return;
    }
    CelwheelKeys.pressNamed({ key: button.dataset.key, code: button.dataset.code });
  });
  // Letters typed on the device's keyboard, for a name.
  typing.addEventListener('input', function () {
    for (const character of typing.value) CelwheelKeys.pressNamed({ key: character, code: '' });
    typing.value = '';
  });
  typing.addEventListener('keydown', function (event) {
    if (event.key === 'Backspace' || event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      CelwheelKeys.pressNamed({ key: event.key, code: '' });
      if (event.key !== 'Backspace') canvas.focus();
    }
  });

  // ---- Tool mode -------------------------------------------------------------------------------
  const kModeKey = 'celwheel.mode';
  let programRuns = false;  // the program's setMode can be called
  function remembered() {
    try { return localStorage.getItem(kModeKey); } catch (ignored) { return null; }
  }
  function startMode() {
    const asked = new URLSearchParams(location.search).get('mode');
    const mode = asked === 'classic' || asked === 'tools' ? asked : remembered() || 'tools';
    modeSwitch.checked = mode === 'tools';
    showToolKeys();
    return modeSwitch.checked ? 1 : 0;
  }
  function showToolKeys() {
    for (const key of keypad.querySelectorAll('.tools-only')) key.hidden = !modeSwitch.checked;
  }
  modeSwitch.addEventListener('change', function () {
    try { localStorage.setItem(kModeKey, modeSwitch.checked ? 'tools' : 'classic'); } catch (ignored) { /* not kept */ }
    if (programRuns) _celwheel_set_mode(modeSwitch.checked ? 1 : 0);
    showToolKeys();
    say(modeSwitch.checked ? 'Tool mode: the toolbar\'s empty slots get tools, from the next time it opens.'
                           : 'The classic program, from the next time the toolbar opens.');
  });

  // ---- Full screen -----------------------------------------------------------------------------
  document.getElementById('fullscreen').addEventListener('click', function () {
    play.requestFullscreen().then(function () {
      // Esc stays the editor's where the browser allows it; leaving has its own control.
      if (navigator.keyboard && navigator.keyboard.lock) {
        return navigator.keyboard.lock(['Escape']).catch(function () {});
      }
    }).catch(function (error) {
      say('Full screen is not available: ' + describe(error));
    }).finally(function () { canvas.focus(); });
  });
  leaveFullScreen.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  });
  document.addEventListener('fullscreenchange', function () {
    leaveFullScreen.hidden = document.fullscreenElement !== play;
    if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) {
      navigator.keyboard.unlock();
    }
  });

  // ---- Files -----------------------------------------------------------------------------------
  function refreshFileList() {
    const chosen = fileList.value;
    fileList.textContent = '';
    fileList.add(new Option('all files', ''));
    for (const name of CelwheelStorage.names()) fileList.add(new Option(shownName(name), name));
    fileList.value = chosen;
    if (fileList.selectedIndex < 0) fileList.value = '';
    fileList.title = fileList.value ? shownName(fileList.value) : 'all files';
  }
  // Once the folder has stopped changing for a moment (opening 2,000 files changes it 2,000 times),
  // and whenever the list is about to be used.
  let refreshDue = null;
  CelwheelStorage.onChange(function () {
    clearTimeout(refreshDue);
    refreshDue = setTimeout(refreshFileList, 250);
  });
  fileList.addEventListener('focus', refreshFileList);
  fileList.addEventListener('change', function () {
    fileList.title = fileList.value ? shownName(fileList.value) : 'all files';
  });

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  const downloadAs = document.getElementById('download-as');
  const kTypes = { gif: 'image/gif', png: 'image/png', sheet: 'image/png' };
  document.getElementById('download').addEventListener('click', function () {
    const chosen = fileList.value;
    const format = downloadAs.value;
    // The folder brought up to date and the animations read; the export then runs outside the
    // hold, which the program's own saves may be waiting for.
    CelwheelStorage.withFolder(function () {
      const names = chosen ? [chosen] : CelwheelStorage.names();
      if (format) {
        return names.filter(function (name) { return kAnimation.test(name); }).map(function (name) {
          return { name: name, bytes: CelwheelStorage.read(name) };
        });
      }
      if (names.length === 0) say('The folder holds no files yet.');
      for (const name of names) {
        download(new Blob([CelwheelStorage.read(name)], { type: 'application/octet-stream' }), name);
      }
      return [];
    }).then(async function (animations) {
      if (!format) return;
      if (animations.length === 0) say('Choose an animation (a .cwl file) to download as ' + format + '.');
      const refused = [];
      for (const animation of animations) {
        const name = animation.name;
        const made = await CelwheelPictures.exportAnimation(name, animation.bytes, format);
        if (made.bytes) download(new Blob([made.bytes], { type: kTypes[format] }), made.name);
        else refused.push({ name: name }, ' (' + made.problem + ') ');
      }
      if (refused.length) say(['Not exported: '].concat(refused), true);
    }).catch(function (error) { say('Downloading failed: ' + describe(error), true); });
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
  });

  // ---- Opening files ---------------------------------------------------------------------------
  function plainFileName(name) {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    const plain = _celwheel_plain_file_name(text) !== 0;
    _free(text);
    return plain;
  }

  const kAnimation = /\.cwl$/i;
  function wanted(name) {
    return kAnimation.test(name) || name.toLowerCase() === 'cwl-pics.dat';
  }


  let ended = false;
  // Whether the picture changed since it was last saved or loaded, as the editor says.
  let unsaved = false;
  function changed() {
    return unsaved && !ended;
  }
  function showTitle(name, picture) {
    unsaved = picture;
    document.title = (name ? (picture ? '*' : '') + name + ' - ' : '') + 'THE CELWHEEL II';
  }

  // A name for the animation made of the picture `name` that no file of the folder has yet.
  function animationNameFor(name, taken) {
    const stem = name.replace(/\.[^.]*$/, '') || 'picture';
    for (let n = 1; ; ++n) {
      const candidate = (n === 1 ? stem : stem + n) + '.cwl';
      if (!taken.has(candidate.toLowerCase())) return candidate;
    }
  }

  async function openFiles(files) {
    if (ended) return;
    const chosen = [];  // { name, bytes () }
    const refused = [];
    const taken = new Set(CelwheelStorage.names().map(function (name) { return name.toLowerCase(); }));
    for (const file of files) {
      if (!plainFileName(file.name)) {
        refused.push([file.name, 'not a plain file name']);
      } else if (CelwheelPictures.isPicture(file.name)) {
        // A picture becomes a new animation, as `celwheel import` makes one.
        const made = await CelwheelPictures.importPicture(file.name, new Uint8Array(await file.arrayBuffer()));
        if (made.problem) {
          refused.push([file.name, made.problem]);
          continue;
        }
        const name = animationNameFor(file.name, taken);
        taken.add(name.toLowerCase());
        chosen.push({ name: name, bytes: function () { return made.bytes; } });
      } else if (!wanted(file.name)) {
        refused.push([file.name, 'neither a .cwl file, a picture nor cwl-pics.dat']);
      } else {
        chosen.push({ name: file.name, bytes: async function () { return new Uint8Array(await file.arrayBuffer()); } });
      }
    }
    const copied = [];
    let unkept = false;
    // The catalogue first, so that the animations opened with it are listed in it.
    chosen.sort(function (a, b) { return kAnimation.test(a.name) - kAnimation.test(b.name); });
    await CelwheelStorage.withFolder(async function () {
      for (const file of chosen) {
        try {
          const outcome = await CelwheelStorage.store(file.name, await file.bytes());
          if (outcome === 0) {
            copied.push(file.name);
          } else {
            unkept = true;
            refused.push([file.name, 'the browser refused to store it']);
          }
        } catch (error) {
          refused.push([file.name, describe(error)]);
        }
      }
    });
    const animations = copied.filter(function (name) { return kAnimation.test(name); });
    for (const name of animations) {
      const listing = await CelwheelStorage.list(name.replace(kAnimation, ''));
      if (listing === null) refused.push([name, 'copied, but the editor has ended']);
      else if (listing !== '') refused.push([name, 'copied, but not listed: ' + listing]);
    }
    const parts = [];
    if (copied.length === 0) parts.push('Nothing copied.');
    else parts.push('Copied ');
    copied.forEach(function (name, i) { parts.push({ name: name }, i + 1 < copied.length ? ', ' : '.'); });
    if (refused.length) parts.push(' Refused: ');
    refused.forEach(function (entry, i) {
      parts.push({ name: entry[0] }, ' (' + entry[1] + ')', i + 1 < refused.length ? ', ' : '.');
    });
    if (unkept) parts.push(' What was refused is not kept after a reload.');
    // One animation is shown as the program shows a file it is started with, unless that would
    // replace unsaved work.
    if (animations.length === 1 && refused.length === 0) {
      if (!changed()) {
        const address = new URL(location.href);
        address.searchParams.set('show', animations[0]);
        location.assign(address.href);
        return;
      }
      parts.push(' The drawing on the screen is not saved, so the file is not shown: Load offers it.');
    }
    say(parts);
  }

  document.getElementById('open').addEventListener('click', function () { openInput.click(); });
  // Files dropped anywhere on the page are opened as Open files opens them.
  document.addEventListener('dragover', function (event) {
    if (event.dataTransfer && [...event.dataTransfer.types].includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', function (event) {
    if (!event.dataTransfer || event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    openFiles([...event.dataTransfer.files]).catch(function (error) {
      say('Opening failed: ' + describe(error), true);
    });
  });
  openInput.addEventListener('change', function () {
    const files = [...openInput.files];
    openInput.value = '';
    openFiles(files).catch(function (error) { say('Opening failed: ' + describe(error), true); });
  });

  // The file the page was opened to show, once: a reload starts on the title as usual.
  function fileToShow(out, size) {
    const address = new URL(location.href);
    const name = address.searchParams.get('show');
    if (!name) return 0;
    address.searchParams.delete('show');
    history.replaceState(null, '', address.href);
    const length = lengthBytesUTF8(name);
    if (length >= size) return 0;
    stringToUTF8(name, out, size);
    return length;
  }

  // ---- Leaving with unsaved work, storage and new versions --------------------------------------
  window.addEventListener('beforeunload', function (event) {
    if (!changed()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  function note(id, text) {
    let line = document.getElementById(id);
    if (!line) {
      line = document.createElement('div');
      line.id = id;
      notes.append(line);
    }
    line.textContent = text;
  }

  // The journal's problems stay in view until it stores again; the status line is for each action.
  window.addEventListener('celwheel-journal', function (event) {
    note('journal-note', event.detail || '');
    document.getElementById('journal-note').classList.toggle('problem', !!event.detail);
  });

  // An evicted store loses every animation, so the page asks to be kept: at the first save, the
  // user's own action, never at load (Firefox would put its prompt over the controls). The answer
  // is never waited for: a browser may not give one.
  let askedToBeKept = false;
  function askToBeKept() {
    if (askedToBeKept) return;
    askedToBeKept = true;
    note('storage-note', 'Asking the browser to keep the page\'s files, so that your animations are not cleared when space runs low.');
    navigator.storage.persist().then(function (kept) {
      note('storage-note', kept ? 'Storage: kept. The browser will not clear the page\'s files.'
                                : 'Storage: not kept for sure. The browser may clear the page\'s files when space runs low; download your animations to keep them.');
    }).catch(function () {
      note('storage-note', 'Storage: not kept for sure. Download your animations to keep them.');
    });
  }
  if (!navigator.storage || !navigator.storage.persist) {
    note('storage-note', 'This browser may clear the page\'s files: download your animations to keep them.');
  } else {
    CelwheelStorage.onSave(askToBeKept);
  }

  // A new version is installed beside the running one and used from the next start.
  function watchForUpdates() {
    if (!('serviceWorker' in navigator)) return;
    const ready = function () {
      note('update-note', 'A new version of the page is ready: it is used the next time the page is opened.');
    };
    const watch = function (worker) {
      if (!worker) return;
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed' && navigator.serviceWorker.controller) ready();
      });
    };
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      if (registration.waiting && navigator.serviceWorker.controller) ready();
      // The browser checks for a new version on its own after a start, and may have begun
      // installing one before this runs.
      watch(registration.installing);
      registration.addEventListener('updatefound', function () { watch(registration.installing); });
    }).catch(function () {});
  }

  window.addEventListener('load', watchForUpdates);

  // ---- The program's start -----------------------------------------------------------------------
  Module.onRuntimeInitialized = function () {
    const out = _malloc(6 * 4);
    CelwheelScreen.useLayout(function (width, height) {
      _celwheel_layout_picture(width, height, out);
      return Array.from(HEAP32.subarray(out >> 2, (out >> 2) + 6));
    });
  };

  canvas.focus();
  showFocus();

  return {
    say: say,
    describe: describe,
    showPlace: showPlace,
    showPen: showPen,
    startMode: startMode,
    modeCanChange: function () { programRuns = true; },
    fileToShow: fileToShow,
    showTitle: showTitle,
    ended: function () {
      ended = true;
      CelwheelStorage.dropOpenedNames();
      say('The editor has ended. Reload the page to start it again.');
    },
    get changed() { return changed(); },
  };
})();
