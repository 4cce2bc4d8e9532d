// The legend: what the place the editor is in says and which keys act there (also read out by
// screen readers), and the pen and the active tool, which nothing on the emulated screen shows.
var CelwheelLegend = (function () {
  'use strict';

  const legendSays = document.getElementById('legend-says');
  const legendKeys = document.getElementById('legend-keys');
  const legendPen = document.getElementById('legend-pen');
  const legendPointed = document.getElementById('legend-pointed');
  const announcer = document.getElementById('announcer');

  function showPlace(keys, says) {
    if (legendKeys.textContent !== keys) legendKeys.textContent = keys;
    if (legendSays.textContent !== says) {
      legendSays.textContent = says;
      announcer.textContent = says;
    }
  }

  // What is under the pointer, in the program's words; not read out, as it follows the hand.
  function showPointed(words) {
    if (legendPointed.textContent !== words) legendPointed.textContent = words;
  }

  function showPen(pen) {
    if (legendPen.textContent !== pen) legendPen.textContent = pen;
  }

  return { showPlace: showPlace, showPen: showPen, showPointed: showPointed };
})();
