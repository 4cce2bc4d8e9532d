// The screen: the program's display, kept as it gives it (one pixel a screen pixel), and the canvas
// it is shown on, placed by the window's own rule so that a pixel has the same shape at every size:
// each screen pixel becomes a block of whole device pixels, then a smooth scale takes the blocks to
// the picture's place where the sizes do not divide, so edges stay sharp and no row or column is
// doubled. The pixels' shape is the classic screen's, or square (the Pixels setting, kept by the
// browser).
var CelwheelScreen = (function () {
  'use strict';

  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const pixelsSetting = document.getElementById('pixels');
  // The program's pixels, and the same in blocks of whole device pixels.
  const picture = document.createElement('canvas');
  picture.width = 320;
  picture.height = 200;
  let pictureContext = picture.getContext('2d');
  const blocks = document.createElement('canvas');
  // `lastShownAt` is when the canvas last changed.
  const state = { firstShownMs: null, lastShownAt: 0 };

  const kPixelsKey = 'celwheel.pixels';
  try {
    if (localStorage.getItem(kPixelsKey) === 'square') pixelsSetting.value = 'square';
  } catch (ignored) { /* none kept */ }
  function square() {
    return pixelsSetting.value === 'square';
  }

  // The picture's place for an area of device pixels and a shape (1 square), from the program
  // (machine/picture_layout.h): [x, y, width, height, blockWidth, blockHeight]. Null until the
  // program runs, and the canvas shows the program's pixels one for one until then.
  let layoutPicture = null;
  let layout = null;

  // Draws rows `firstRow` to `firstRow + rows - 1` of the picture (and the smooth scale's
  // neighbours of them) on the canvas.
  function draw(firstRow, rows) {
    const context = canvas.getContext('2d');
    if (!layout || layout[2] <= 0 || layout[3] <= 0) {
      if (canvas.width !== picture.width || canvas.height !== picture.height) {
        canvas.width = picture.width;
        canvas.height = picture.height;
      }
      context.drawImage(picture, 0, 0);
      return;
    }
    const width = layout[2];
    const height = layout[3];
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      firstRow = 0;
      rows = picture.height;
    }
    // A block for each of the program's pixels (two across in 80-column text), the largest that fits.
    const across = Math.max(1, Math.floor(layout[4] * 320 / picture.width));
    const down = Math.max(1, Math.floor(layout[5] * 200 / picture.height));
    const exact = picture.width * across === width && picture.height * down === height;
    if (exact) {
      context.imageSmoothingEnabled = false;
      context.drawImage(picture, 0, firstRow, picture.width, rows, 0, firstRow * down, width, rows * down);
      return;
    }
    if (blocks.width !== picture.width * across || blocks.height !== picture.height * down) {
      blocks.width = picture.width * across;
      blocks.height = picture.height * down;
      firstRow = 0;
      rows = picture.height;
    }
    const blocksContext = blocks.getContext('2d');
    blocksContext.imageSmoothingEnabled = false;
    blocksContext.drawImage(picture, 0, firstRow, picture.width, rows, 0, firstRow * down, blocks.width, rows * down);
    // The smooth scale mixes a changed row with its neighbours: redrawn with a row to spare, from
    // blocks with two more rows each way, so that what the scale does at their edges is cut off.
    const top = Math.max(0, Math.floor((firstRow - 1) * height / picture.height));
    const bottom = Math.min(height, Math.ceil((firstRow + rows + 1) * height / picture.height));
    const from = Math.max(0, firstRow - 2) * down;
    const to = Math.min(picture.height, firstRow + rows + 2) * down;
    const scale = height / blocks.height;
    context.save();
    context.beginPath();
    context.rect(0, top, width, bottom - top);
    context.clip();
    // Plain linear mixing, as the window's: a finer filter's ringing would brighten thin lines.
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'low';
    context.drawImage(blocks, 0, from, blocks.width, to - from, 0, from * scale, width, (to - from) * scale);
    context.restore();
  }

  function fit() {
    if (!layoutPicture) return;
    const ratio = window.devicePixelRatio || 1;
    // The room's own size, not rounded to whole pixels: rounded up, the canvas would stick out.
    const room = stage.getBoundingClientRect();
    layout = layoutPicture(Math.floor(room.width * ratio), Math.floor(room.height * ratio), square() ? 1 : 0);
    canvas.style.width = layout[2] / ratio + 'px';
    canvas.style.height = layout[3] / ratio + 'px';
    draw(0, picture.height);
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);
  if (window.ResizeObserver) new ResizeObserver(fit).observe(stage);
  pixelsSetting.addEventListener('change', function () {
    try { localStorage.setItem(kPixelsKey, pixelsSetting.value); } catch (ignored) { /* not kept */ }
    fit();
    canvas.focus();
  });

  function show(pixels, width, height, firstRow, rows) {
    if (picture.width !== width || picture.height !== height) {
      picture.width = width;
      picture.height = height;
      pictureContext = picture.getContext('2d');
      firstRow = 0;
      rows = height;
    }
    pictureContext.putImageData(new ImageData(pixels, width, height), 0, 0, 0, firstRow, width, rows);
    draw(firstRow, rows);
    state.lastShownAt = performance.now();
    if (state.firstShownMs === null) {
      state.firstShownMs = state.lastShownAt;
      canvas.dispatchEvent(new Event('shown'));
    }
  }

  return {
    canvas: canvas,
    // The program's pixels as it gave them last: the screenshot's, and what the tests compare.
    picture: picture,
    show: show,
    fit: fit,
    useLayout: function (layoutFor) {
      layoutPicture = layoutFor;
      fit();
    },
    state: state,
  };
})();
