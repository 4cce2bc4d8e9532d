// The notes under the canvas, which stay in view while they hold: the journal's problems, whether
// the browser keeps the page's files, and a new version of the page.
(function () {
  'use strict';

  const notes = document.getElementById('notes');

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

  // Once the title shows, so that the first visit's download goes to the title first.
  CelwheelScreen.canvas.addEventListener('shown', watchForUpdates, { once: true });
})();
