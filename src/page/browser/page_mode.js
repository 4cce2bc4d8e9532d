// The tool mode switch: the mode a link asks for, else the one used last, else tool mode; a change
// reaches the program at once, from the next time its toolbar opens.
var CelwheelMode = (function () {
  'use strict';

  const modeSwitch = document.getElementById('tool-mode');

  const kModeKey = 'celwheel.mode';
  let programRuns = false;  // the program's setMode can be called
  function remembered() {
    try { return localStorage.getItem(kModeKey); } catch (ignored) { return null; }
  }
  function startMode() {
    const asked = new URLSearchParams(location.search).get('mode');
    const mode = asked === 'classic' || asked === 'tools' ? asked : remembered() || 'tools';
    modeSwitch.checked = mode === 'tools';
    CelwheelKeypad.showToolKeys();
    return modeSwitch.checked ? 1 : 0;
  }
  function showToolKeys() {
    for (const key of keypad.querySelectorAll('.tools-only')) key.hidden = !modeSwitch.checked;
  }
  modeSwitch.addEventListener('change', function () {
    try { localStorage.setItem(kModeKey, modeSwitch.checked ? 'tools' : 'classic'); } catch (ignored) { /* not kept */ }
    if (programRuns) _celwheel_set_mode(modeSwitch.checked ? 1 : 0);
    CelwheelKeypad.showToolKeys();
    CelwheelStatus.say(modeSwitch.checked ? 'Tool mode: the toolbar\'s empty slots get tools, from the next time it opens.'
                           : 'The classic program, from the next time the toolbar opens.');
  });

  return {
    startMode: startMode,
    modeCanChange: function () { programRuns = true; },
    toolsOn: function () { return modeSwitch.checked; },
  };
})();
