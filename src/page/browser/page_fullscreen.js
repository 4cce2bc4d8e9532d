// Full screen for the canvas, the legend and the keypad, with a control of its own to leave it,
// since Esc stays the editor's where the browser allows it.
(function () {
  'use strict';

  const canvas = CelwheelScreen.canvas;
  const play = document.getElementById('play');
  const leaveFullScreen = document.getElementById('leave-fullscreen');

  document.getElementById('fullscreen').addEventListener('click', function () {
    play.requestFullscreen().then(function () {
      // Esc stays the editor's where the browser allows it; leaving has its own control.
      if (navigator.keyboard && navigator.keyboard.lock) {
        return navigator.keyboard.lock(['Escape']).catch(function () {});
      }
    }).catch(function (error) {
      CelwheelStatus.say('Full screen is not available: ' + CelwheelStatus.describe(error));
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
})();
