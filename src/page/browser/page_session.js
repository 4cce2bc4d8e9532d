// The editor's run in the page: the file it was opened to show, the name of the picture and its
// unsaved mark in the tab's title, a warning before leaving unsaved work, the screen as it is (for
// the export dialog), and its end.
var CelwheelSession = (function () {
  'use strict';

  let ended = false;
  // Whether the picture changed since it was last saved or loaded, as the editor says.
  let unsaved = false;
  function changed() {
    return unsaved && !ended;
  }
  // The title is the program's, as the window shows it ("*ball - THE CELWHEEL II"); the
  // animation's name (empty before any save or load) names the screen in the export dialog.
  let shownName = '';
  function showTitle(title, name, picture) {
    unsaved = picture;
    document.title = title;
    shownName = name;
  }

  // The file the page was opened to show, once: a reload starts on the title as usual.
  function fileToShow(out, size) {
    const address = new URL(location.href);
    const name = address.searchParams.get('show');
    if (!name) return 0;
    address.searchParams.delete('show');
    history.replaceState(null, '', address.href);
    const length = lengthBytesUTF8(name);
    if (length >= size) return 0;
    stringToUTF8(name, out, size);
    CelwheelStatus.say(['Opened ', { name: name }, ': the editor shows it once the title is left.']);
    return length;
  }

  window.addEventListener('beforeunload', function (event) {
    if (!changed()) return;
    event.preventDefault();
    event.returnValue = '';
  });

  Module.onRuntimeInitialized = function () {
    const out = _malloc(6 * 4);
    CelwheelScreen.useLayout(function (width, height, square) {
      _celwheel_layout_picture(width, height, square, out);
      return Array.from(HEAP32.subarray(out >> 2, (out >> 2) + 6));
    });
  };

  // The screen as it is, unsaved work included: the bytes saving it would write now, or null while
  // there is no work screen (the title, or the editor has ended).
  function screenFile() {
    const length = _celwheel_screen_file(0, 0);
    if (length === 0) return null;
    const out = _malloc(length);
    try {
      _celwheel_screen_file(out, length);
      return HEAPU8.slice(out, out + length);
    } finally {
      _free(out);
    }
  }

  return {
    fileToShow: fileToShow,
    screenFile: screenFile,
    showTitle: showTitle,
    ended: function () {
      ended = true;
      CelwheelStorage.dropOpenedNames();
      CelwheelStatus.say('The editor has ended. Reload the page to start it again.');
    },
    get changed() { return changed(); },
    get name() { return shownName; },
    get hasEnded() { return ended; },
  };
})();
