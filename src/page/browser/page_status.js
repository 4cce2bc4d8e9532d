// The status line, which says what each action did, and the stop of the editor shown there: a
// failure inside the program is shown, never a silent stop.
var CelwheelStatus = (function () {
  'use strict';

  const status = document.getElementById('status');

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

  // A failure of the program or of a script of the page.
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

  return { say: say, describe: describe, shownName: shownName };
})();
