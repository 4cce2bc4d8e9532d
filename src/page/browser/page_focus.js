// Where the keys go: to the canvas, which says so when it has not the focus; after any button the
// keys go to the editor again.
(function () {
  'use strict';

  const canvas = CelwheelScreen.canvas;
  const hint = document.getElementById('focus-hint');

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

  canvas.focus();
  showFocus();
})();
