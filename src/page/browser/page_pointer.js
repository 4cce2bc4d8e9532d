// The pointer on the canvas: a mouse, a pen or fingers made into the program's pointer events
// (machine/pointer_event.h), which travel in the queue of keys so that keys and the pointer reach
// the program in the order they came. The program decides what they mean, and in the classic
// program drops them.
var CelwheelPointer = (function () {
  'use strict';

  // As PointerAction and PointerButton number them.
  const kPress = 0, kDrag = 1, kRelease = 2, kWheel = 3;
  const kLeft = 0, kRight = 1;

  // The screen pixel under a place of the canvas, which the program's layout sized to hold
  // exactly the 320 x 200 picture (in text mode too); the nearest one off its edges.
  function screenPlace(canvas, clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const across = box.width > 0 ? (clientX - box.left) / box.width : 0;
    const down = box.height > 0 ? (clientY - box.top) / box.height : 0;
    return [Math.min(319, Math.max(0, Math.floor(across * 320))),
            Math.min(199, Math.max(0, Math.floor(down * 200)))];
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
          if (down === kLeft) send(kRelease, kLeft, place, 0, event.timeStamp);
          down = null;
          send(kPress, kRight, place, 0, event.timeStamp);
          send(kRelease, kRight, place, 0, event.timeStamp);
        }
        if (twoFingers) return;
      }
      if (down !== null || (event.button !== 0 && event.button !== 2)) return;
      down = event.button === 2 ? kRight : kLeft;
      // Moves off the canvas still reach it while the button is held (an event made by a script
      // may name no pointer the browser knows; it goes on without).
      try {
        canvas.setPointerCapture(event.pointerId);
      } catch (error) {
        // nothing to capture
      }
      send(kPress, down, place, 0, event.timeStamp);
    });
    canvas.addEventListener('pointermove', function (event) {
      if (down !== kLeft || twoFingers) return;
      // The program draws the line from the last place, so moves the browser merged lose nothing.
      send(kDrag, kLeft, screenPlace(canvas, event.clientX, event.clientY), 0, event.timeStamp);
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
      send(kRelease, down, screenPlace(canvas, event.clientX, event.clientY), 0, event.timeStamp);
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
      send(kWheel, kLeft, screenPlace(canvas, event.clientX, event.clientY), notches,
           event.timeStamp);
    }, { passive: false });
  }

  return { listenOn: listenOn, screenPlace: screenPlace };
})();
