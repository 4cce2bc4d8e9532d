// What the export and import dialogs share, which comes with the pictures module (appended to
// pictures.js before both): their tables read from the module, their elements, and the step that
// runs a dialog's command again after each change of its controls and shows what it made. A run
// begun for choices that have changed since is dropped; the dialog is ready (its data-ready, which
// the tests wait for) once what the choices as they stand make is shown, its preview in place.
var CelwheelPictureRunner = (function () {
  'use strict';

  // The JSON table that the module's `entry` writes (asked for its length first), parsed.
  function table(pictures, entry) {
    const length = entry(0, 0);
    const out = pictures._malloc(length);
    try {
      entry(out, length);
      return JSON.parse(new TextDecoder().decode(pictures.HEAPU8.subarray(out, out + length)));
    } finally {
      pictures._free(out);
    }
  }

  function element(tag, properties, children) {
    const made = Object.assign(document.createElement(tag), properties || {});
    for (const child of children || []) made.append(child);
    return made;
  }

  // The runner of `dialog`, whose `preview` image and `said` line show each result. `steps`:
  //   before()             first at each run (the rows the choices take shown)
  //   make()               resolves to the result: { problem } or what the other steps take
  //   settled(result)      (if given) each result kept, before it is shown
  //   picture(result)      { bytes, type } for the preview, or null for none
  //   says(result, shown)  the line said of a result; `shown` the preview once it has loaded
  function runner(dialog, preview, said, steps) {
    let made = null;      // the result for the choices as they stand, once made
    let generation = 0;   // counts the changes, so that a result made before the last one is dropped
    let url = null;
    let due = null;

    async function remake() {
      const mine = generation;
      steps.before();
      let result;
      try {
        result = await steps.make();
      } catch (error) {
        result = { problem: CelwheelStatus.describe(error) };
      }
      if (mine !== generation) return;
      made = result;
      if (url) URL.revokeObjectURL(url);
      url = null;
      if (steps.settled) steps.settled(result);
      const picture = result.problem ? null : steps.picture(result);
      preview.hidden = !picture;
      said.className = result.problem ? 'problem' : '';
      said.textContent = result.problem ? 'Not possible: ' + result.problem : steps.says(result, null);
      if (!picture) {
        dialog.dataset.ready = 'yes';
        return;
      }
      url = URL.createObjectURL(new Blob([picture.bytes], { type: picture.type }));
      // Ready once the preview is in place, so that nothing moves under a click after it.
      preview.onload = function () {
        if (mine !== generation) return;
        said.textContent = steps.says(result, preview);
        dialog.dataset.ready = 'yes';
      };
      preview.onerror = function () {
        if (mine === generation) dialog.dataset.ready = 'yes';
      };
      preview.src = url;
    }

    // Nothing made stands while a change is being taken in.
    function pending() {
      ++generation;
      made = null;
      delete dialog.dataset.ready;
      clearTimeout(due);
    }
    function changed() {
      pending();
      due = setTimeout(remake, 150);
    }

    return {
      pending: pending,
      changed: changed,
      stop: function () { clearTimeout(due); },
      // Resolves to the result for the choices as they stand (made now if a change waits), or to
      // null when they cannot be had.
      current: async function () {
        clearTimeout(due);
        if (!made) await remake();
        return made && !made.problem ? made : null;
      },
    };
  }

  return { table: table, element: element, runner: runner };
})();
