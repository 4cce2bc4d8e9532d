// The looping preview beside the canvas: the panels from 1 to the last with anything drawn, at the
// playback's speed. The program makes the frames from its memory and sends them when they change
// (hosts/web/page_preview.h); this only plays them. Each frame is drawn once, at the size the
// preview is shown in device pixels, so showing one is a single copy; a frame like the one before
// it is not drawn again. It wakes only when a frame is due (a timer; each screen refresh only for
// frames faster than that), only while it plays and is seen: not while hidden, scrolled out of
// view or in a hidden tab. Shown at first on a wide screen; its switch shows or hides it anywhere.
var CelwheelPreview = (function () {
  'use strict';

  const figure = document.getElementById('preview');
  const screen = document.getElementById('preview-screen');
  const says = document.getElementById('preview-says');
  const previewSwitch = document.getElementById('preview-switch');
  // A layer of its own: a new frame then repaints nothing else of the page (chromium).
  screen.style.willChange = 'transform';

  let frames = [];    // ImageData, one a panel, as the program sent them
  let drawn = [];     // each frame drawn at the canvas's size, once it is known
  let sameAsBefore = [];  // whether frame i shows what frame i - 1 shows
  let block = { width: 5, height: 6 };  // the shape of a screen pixel
  let frameMs = 100;
  let at = 0;         // the frame shown
  let due = 0;        // when the next frame is due, on performance.now()'s clock
  let timer = 0;
  let request = 0;
  let inView = true;
  // For the page's tests and measurements: frames sent by the program, wake-ups (timers and
  // animation frames) asked for, and frames drawn on the canvas.
  const state = { updates: 0, wakeUps: 0, framesDrawn: 0 };

  function seen() {
    return !figure.hidden && inView && document.visibilityState === 'visible';
  }

  // The canvas as many pixels as it covers on the screen (its shape the screen pixel's), and the
  // frames drawn at that size: each panel's pixels as blocks of their shape, then made as small
  // as shown, smoothly, so that the blocks keep their shape at any size.
  function fitCanvas() {
    const width = Math.max(1, Math.round(screen.clientWidth * (window.devicePixelRatio || 1)));
    const height = Math.max(1, Math.round(width * block.height / block.width));
    if (screen.width === width && screen.height === height && drawn.length === frames.length) return;
    screen.width = width;
    screen.height = height;
    const size = frames.length ? frames[0].width : 0;
    const pixels = document.createElement('canvas');
    pixels.width = size;
    pixels.height = size;
    const blocks = document.createElement('canvas');
    blocks.width = size * block.width;
    blocks.height = size * block.height;
    const blocksContext = blocks.getContext('2d');
    blocksContext.imageSmoothingEnabled = false;
    drawn = frames.map(function (frame) {
      pixels.getContext('2d').putImageData(frame, 0, 0);
      blocksContext.drawImage(pixels, 0, 0, blocks.width, blocks.height);
      const made = document.createElement('canvas');
      made.width = width;
      made.height = height;
      const context = made.getContext('2d');
      context.imageSmoothingQuality = 'high';
      context.drawImage(blocks, 0, 0, width, height);
      return made;
    });
  }

  function draw() {
    screen.getContext('2d').drawImage(drawn[at], 0, 0);
    ++state.framesDrawn;
  }

  function stop() {
    if (timer) clearTimeout(timer);
    if (request) cancelAnimationFrame(request);
    timer = 0;
    request = 0;
  }

  // A frame shorter than a screen refresh waits for the next one; any other for a timer.
  const kRefreshMs = 1000 / 60;
  function schedule() {
    ++state.wakeUps;
    if (frameMs < kRefreshMs) request = requestAnimationFrame(tick);
    else timer = setTimeout(tick, Math.max(0, due - performance.now()));
  }

  function tick() {
    timer = 0;
    request = 0;
    if (frames.length < 2 || !seen()) return;
    const now = performance.now();
    if (now >= due - 1) {
      at = (at + 1) % frames.length;
      if (!sameAsBefore[at]) draw();
      // A frame late by more than its own time (a busy page) starts the timing afresh.
      due = now - due > frameMs ? now + frameMs : due + frameMs;
    }
    schedule();
  }

  function play() {
    stop();
    if (frames.length === 0 || !seen()) return;
    fitCanvas();
    at = Math.min(at, frames.length - 1);
    draw();
    if (frames.length < 2) return;
    due = performance.now() + frameMs;
    schedule();
  }

  function samePixels(a, b) {
    for (let i = 0; i < a.data.length; ++i) {
      if (a.data[i] !== b.data[i]) return false;
    }
    return true;
  }

  // `pixels` holds `count` frames of `size` x `size` pixels; a pixel is shown `blockWidth` x
  // `blockHeight` in shape.
  function show(pixels, size, count, ms, blockWidth, blockHeight) {
    ++state.updates;
    frameMs = ms;
    frames = [];
    drawn = [];
    const bytes = size * size * 4;
    for (let i = 0; i < count; ++i) {
      frames.push(new ImageData(new Uint8ClampedArray(pixels.buffer, i * bytes, bytes), size, size));
    }
    sameAsBefore = frames.map(function (frame, i) {
      return count > 1 && samePixels(frame, frames[(i + count - 1) % count]);
    });
    block = { width: blockWidth, height: blockHeight };
    screen.style.aspectRatio = blockWidth + ' / ' + blockHeight;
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
  new IntersectionObserver(function (entries) {
    inView = entries[entries.length - 1].isIntersecting;
    play();
  }).observe(screen);
  // A new size on the screen (the window or its zoom changed) draws the frames anew.
  new ResizeObserver(function () { if (seen() && frames.length) play(); }).observe(screen);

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
