// The screen: the canvas the program's display is put on, sized by the window's own rule so that a
// pixel has the same shape at every size.
var CelwheelScreen = (function () {
  'use strict';

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  let context = canvas.getContext('2d');
  // `lastShownAt` is when the canvas last changed.
  const state = { firstShownMs: null, lastShownAt: 0 };

  // The picture's place for an area of device pixels, from the program (machine/picture_layout.h):
  // [x, y, width, height, blockWidth, blockHeight]. Null until the program runs.
  let layoutPicture = null;

  function fit() {
    if (!layoutPicture) return;
    const ratio = window.devicePixelRatio || 1;
    const layout = layoutPicture(Math.floor(stage.clientWidth * ratio),
                                 Math.floor(stage.clientHeight * ratio));
    canvas.style.width = layout[2] / ratio + 'px';
    canvas.style.height = layout[3] / ratio + 'px';
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(stage);

  function show(pixels, width, height, firstRow, rows) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      context = canvas.getContext('2d');
    }
    context.putImageData(new ImageData(pixels, width, height), 0, 0, 0, firstRow, width, rows);
    state.lastShownAt = performance.now();
    if (state.firstShownMs === null) state.firstShownMs = state.lastShownAt;
  }

  return {
    canvas: canvas,
    show: show,
    fit: fit,
    useLayout: function (layout) {
      layoutPicture = layout;
      fit();
    },
    state: state,
  };
})();
