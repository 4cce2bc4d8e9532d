// The looping preview beside the canvas: the panels from 1 to the last with anything drawn, at the
// playback's speed. The program makes the frames from its memory and sends them when they change
// (hosts/web/page_preview.h); this only plays them. It draws only when a frame is due, asks for
// animation frames only while it plays and is seen, and stops while the tab is hidden. Shown at
// first on a wide screen; its switch shows or hides it anywhere.
var CelwheelPreview = (function () {
  'use strict';

  const figure = document.getElementById('preview');
  const screen = document.getElementById('preview-screen');
  const says = document.getElementById('preview-says');
  const previewSwitch = document.getElementById('preview-switch');
  const frameCanvas = document.createElement('canvas');

  let frames = [];  // ImageData, one a panel
  let frameMs = 100;
  let at = 0;       // the frame shown
  let due = 0;      // when the next frame is due, on the animation frames' clock
  let timer = 0;
  let request = 0;
  // For the page's tests and measurements: frames sent by the program, animation frames asked
  // for and frames drawn.
  const state = { updates: 0, framesRequested: 0, framesDrawn: 0 };

  function seen() {
    return !figure.hidden && document.visibilityState === 'visible';
  }

  function draw() {
    const frame = frames[at];
    frameCanvas.getContext('2d').putImageData(frame, 0, 0);
    const context = screen.getContext('2d');
    context.imageSmoothingEnabled = false;
    context.drawImage(frameCanvas, 0, 0, frame.width, frame.height, 0, 0, screen.width, screen.height);
    ++state.framesDrawn;
  }

  function stop() {
    if (timer) clearTimeout(timer);
    if (request) cancelAnimationFrame(request);
    timer = 0;
    request = 0;
  }

  function askFrame() {
    timer = 0;
    ++state.framesRequested;
    request = requestAnimationFrame(tick);
  }

  // Waits with a timer until just before the next frame is due, then asks for one animation
  // frame, which draws it: one animation frame a frame shown, however slow the animation.
  const kEarlyMs = 10;
  function schedule(now) {
    const wait = due - now;
    if (wait > kEarlyMs + 2) timer = setTimeout(askFrame, wait - kEarlyMs);
    else askFrame();
  }

  function tick(now) {
    request = 0;
    if (frames.length < 2 || !seen()) return;
    if (now >= due - kEarlyMs - 2) {
      at = (at + 1) % frames.length;
      draw();
      // A frame late by more than its own time (a busy page) starts the timing afresh.
      due = now - due > frameMs ? now + frameMs : due + frameMs;
    }
    schedule(now);
  }

  function play() {
    stop();
    if (frames.length === 0 || !seen()) return;
    at = Math.min(at, frames.length - 1);
    draw();
    if (frames.length < 2) return;
    due = performance.now() + frameMs;
    schedule(performance.now());
  }

  // `pixels` holds `count` frames of `size` x `size` pixels; a pixel is shown `blockWidth` x
  // `blockHeight` in shape.
  function show(pixels, size, count, ms, blockWidth, blockHeight) {
    ++state.updates;
    frameMs = ms;
    frames = [];
    const bytes = size * size * 4;
    for (let i = 0; i < count; ++i) {
      frames.push(new ImageData(new Uint8ClampedArray(pixels.buffer, i * bytes, bytes), size, size));
    }
    frameCanvas.width = size;
    frameCanvas.height = size;
    if (screen.width !== size * blockWidth || screen.height !== size * blockHeight) {
      screen.width = size * blockWidth;
      screen.height = size * blockHeight;
    }
    screen.style.aspectRatio = screen.width + ' / ' + screen.height;
    if (count === 0) {
      screen.getContext('2d').clearRect(0, 0, screen.width, screen.height);
      says.textContent = 'Nothing is drawn in the panels yet.';
    } else {
      const each = ms > 0 ? Math.round(ms) + ' ms a frame' : 'a frame a screen refresh';
      says.textContent = (count === 1 ? 'Panel 1' : 'Panels 1\u2013' + count) + ', ' + each;
    }
    play();
  }

  // Shown on a wide screen, or as the switch last said; not at first on a phone on its side, where
  // the canvas takes the room.
  const wide = window.matchMedia('(min-width: 720px) and (min-height: 501px)');
  let asked = null;
  function showPreview(shown) {
    figure.hidden = !shown;
    previewSwitch.setAttribute('aria-pressed', String(shown));
    play();
  }
  showPreview(wide.matches);
  wide.addEventListener('change', function () { if (asked === null) showPreview(wide.matches); });
  previewSwitch.addEventListener('click', function () {
    asked = figure.hidden;
    showPreview(asked);
  });
  document.addEventListener('visibilitychange', play);

  return {
    show: show,
    state: state,
    get frameCount() { return frames.length; },
    get frameMs() { return frameMs; },
    get playing() { return frames.length > 1 && seen(); },
    // The pixels of frame `i` (four bytes a pixel), for the page's tests.
    framePixels: function (i) { return frames[i] ? frames[i].data : null; },
  };
})();
