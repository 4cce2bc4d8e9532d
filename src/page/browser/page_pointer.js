// The pointer on the canvas: a mouse, a pen or fingers made into the program's pointer events
// (machine/pointer_event.h), which travel in the queue of keys so that keys and the pointer reach
// the program in the order they came. The program decides what they mean, and in the classic
// program drops them.
var CelwheelPointer = (function () {
  'use strict';

  // The actions' and buttons' numbers and the screen's size, as the program tells them.
  const told = CelwheelKeys.pointer;

  // The screen pixel under a place of the canvas, which the program's layout sized to hold
  // exactly the screen's picture (in text mode too); the nearest one off its edges.
  function screenPlace(canvas, clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const along = function (offset, length, pixels) {
      return Math.min(pixels - 1, Math.max(0, Math.floor(length > 0 ? offset / length * pixels : 0)));
    };
    return [along(clientX - box.left, box.width, told.width),
            along(clientY - box.top, box.height, told.height)];
  }

  // What is under the pointer, as the program names it, in the legend: asked when the pointer
  // comes to another pixel, and each time the program waits, since the place may have changed.
  let hovered = null;  // the screen pixel under the pointer, while it is over the canvas
  let wordsOut = 0;    // where the program writes them
  const kWordsSize = 512;
  function nameUnder() {
    if (!hovered || typeof _celwheel_point_says !== 'function') return;
    if (!wordsOut) wordsOut = _malloc(kWordsSize);
    const length = _celwheel_point_says(hovered[0], hovered[1], wordsOut, kWordsSize);
    CelwheelLegend.showPointed(length > 0 ? UTF8ToString(wordsOut, length) : '');
  }
  CelwheelKeys.onWait(function () { if (hovered) queueMicrotask(nameUnder); });

  function listenOn(canvas) {
    canvas.addEventListener('pointermove', function (event) {
      const place = screenPlace(canvas, event.clientX, event.clientY);
      if (hovered && hovered[0] === place[0] && hovered[1] === place[1]) return;
      hovered = place;
      nameUnder();
    });
    canvas.addEventListener('pointerleave', function () {
      hovered = null;
      CelwheelLegend.showPointed('');
    });
    const send = function (action, button, place, notches, at) {
      CelwheelKeys.pressPointer([action, button, place[0], place[1], notches || 0], at);
    };
    // Fingers down now; a second one makes the touch a right click (Esc), and nothing more is
    // sent until every finger is up.
    const touches = new Set();
    let twoFingers = false;
    let down = null;  // the button held, while one is
    canvas.addEventListener('pointerdown', function (event) {
      const place = screenPlace(canvas, event.clientX, event.clientY);
      if (event.pointerType === 'touch') {
        touches.add(event.pointerId);
        if (touches.size === 2 && !twoFingers) {
          twoFingers = true;
          if (down === told.left) send(told.release, told.left, place, 0, event.timeStamp);
          down = null;
          send(told.press, told.right, place, 0, event.timeStamp);
          send(told.release, told.right, place, 0, event.timeStamp);
        }
        if (twoFingers) return;
      }
      if (down !== null || (event.button !== 0 && event.button !== 2)) return;
      down = event.button === 2 ? told.right : told.left;
      // Moves off the canvas still reach it while the button is held (an event made by a script
      // may name no pointer the browser knows; it goes on without).
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // nothing to capture
      }
      send(told.press, down, place, 0, event.timeStamp);
    });
    canvas.addEventListener('pointermove', function (event) {
      if (down !== told.left || twoFingers) return;
      // The program draws the line from the last place, so moves the browser merged lose nothing.
      send(told.drag, told.left, screenPlace(canvas, event.clientX, event.clientY), 0, event.timeStamp);
    });
    const up = function (event) {
      if (event.pointerType === 'touch') {
        touches.delete(event.pointerId);
        if (twoFingers) {
          if (touches.size === 0) twoFingers = false;
          return;
        }
      }
      if (down === null) return;
      send(told.release, down, screenPlace(canvas, event.clientX, event.clientY), 0, event.timeStamp);
      down = null;
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
    // A notch is about 100 pixels of scrolling, or one line-or-page step; at least one per event.
    let rolled = 0;
    canvas.addEventListener('wheel', function (event) {
      event.preventDefault();
      rolled += event.deltaMode === 0 ? event.deltaY / 100 : Math.sign(event.deltaY);
      const notches = rolled > 0 ? Math.ceil(rolled) : Math.floor(rolled);
      if (notches === 0) return;
      rolled = 0;
      send(told.wheel, told.left, screenPlace(canvas, event.clientX, event.clientY), notches,
           event.timeStamp);
    }, { passive: false });
  }

  return { listenOn: listenOn, screenPlace: screenPlace };
})();
