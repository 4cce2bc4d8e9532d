// The on-screen keypad, shown at first on a touch screen and by its switch anywhere, and the
// device's own keyboard for typing a name. The buttons are the program's, made from its key table.
var CelwheelKeypad = (function () {
  'use strict';

  const canvas = CelwheelScreen.canvas;
  const keypad = document.getElementById('keypad');
  const keypadSwitch = document.getElementById('keypad-switch');
  const typing = document.getElementById('typing');

  const coarse = window.matchMedia('(pointer: coarse)');
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keypadSwitch.setAttribute('aria-pressed', String(shown));
  }
  showKeypad(coarse.matches);
  keypadSwitch.addEventListener('click', function () { showKeypad(keypad.hidden); });
  // A tap on a key must not take the focus from the canvas.
  keypad.addEventListener('pointerdown', function (event) {
    if (event.target.closest('button')) event.preventDefault();
  });
  // The buttons are the program's (hosts/web/page_keys.h).
  CelwheelKeys.onKeypad(function (buttons) {
    keypad.textContent = '';
    for (const shown of buttons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = shown.label;
      if (shown.spoken) button.setAttribute('aria-label', shown.spoken);
      if (shown.wide) button.className = 'wide';
      if (shown.toolsOnly) button.classList.add('tools-only');
      if (shown.typing) {
        button.id = 'type-name';
      } else {
        button.dataset.key = shown.key;
        button.dataset.code = shown.code;
      }
      keypad.append(button);
    }
    showToolKeys();
  });
  function showToolKeys() {
    for (const key of keypad.querySelectorAll('.tools-only')) key.hidden = !CelwheelMode.toolsOn();
  }
  keypad.addEventListener('click', function (event) {
    const button = event.target.closest('button');
    if (!button) return;
    if (button.id === 'type-name') {
      typing.focus();
      return;
    }
    CelwheelKeys.pressNamed({ key: button.dataset.key, code: button.dataset.code });
  });
  // Letters typed on the device's keyboard, for a name.
  typing.addEventListener('input', function () {
    for (const character of typing.value) CelwheelKeys.pressNamed({ key: character, code: '' });
    typing.value = '';
  });
  typing.addEventListener('keydown', function (event) {
    if (event.key === 'Backspace' || event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      CelwheelKeys.pressNamed({ key: event.key, code: '' });
      if (event.key !== 'Backspace') canvas.focus();
    }
  });

  return { showToolKeys: showToolKeys };
})();
