// The table of keys: the keys in force as the program tells them, and tool mode's keys changed by
// pressing the new one. The browser keeps them as keys.conf text, which the program reads as it
// starts and whenever another tab of the page changes them; the page only shows what it is told.
var CelwheelKeyTable = (function () {
  'use strict';

  const kKeptKeys = 'celwheel.keys';
  const dialog = document.getElementById('keys-dialog');
  const rowsShown = document.getElementById('keys-rows');
  const says = document.getElementById('keys-says');
  const modeSays = document.getElementById('keys-mode');
  const defaults = document.getElementById('keys-defaults');
  let table = null;      // the program's last { rows, kept, problems }
  let listening = null;  // the action waiting for its new key, by name
  let swallowKeyUp = false;  // the key taken for an action must not also press a button

  function keptText() {
    try { return localStorage.getItem(kKeptKeys) || ''; } catch (ignored) { return ''; }
  }
  function keep(text) {
    try {
      if (text) localStorage.setItem(kKeptKeys, text);
      else localStorage.removeItem(kKeptKeys);
      return true;
    } catch (ignored) {
      return false;
    }
  }
  const kNotKept = ' It works in this tab, but the browser refused to keep it.';

  // Into the program's memory, once, as it starts: its length, or -1 when it does not fit.
  function stored(out, size) {
    const text = keptText();
    const length = lengthBytesUTF8(text);
    if (length >= size) return -1;
    stringToUTF8(text, out, size);
    return length;
  }

  function ready() {
    return table !== null && !CelwheelSession.hasEnded;
  }

  function render() {
    const tools = CelwheelMode.toolsOn();
    modeSays.textContent = !ready() ? 'The keys show once the editor runs.'
      : tools ? 'Change, then the new key, gives an action of tool mode that key; Esc leaves it.'
      : 'The classic program keeps its keys. Tool mode\'s keys can be changed with Tool mode on.';
    rowsShown.textContent = '';
    defaults.disabled = !ready() || !tools;
    if (!table) return;
    for (const row of table.rows) {
      const line = document.createElement('tr');
      for (const text of [row.name, row.does, row.keys]) {
        const cell = document.createElement('td');
        cell.textContent = text;
        line.append(cell);
      }
      const change = document.createElement('td');
      if (row.rebindable) {
        const button = document.createElement('button');
        button.type = 'button';
        button.dataset.action = row.name;
        button.textContent = listening === row.name ? 'Press a key…' : 'Change';
        button.setAttribute('aria-label', 'Change the key of ' + row.name);
        button.disabled = !ready() || !tools;
        change.append(button);
      } else {
        change.textContent = 'kept';
      }
      line.append(change);
      rowsShown.append(line);
    }
  }

  function buttonOf(name) {
    return rowsShown.querySelector('button[data-action="' + name + '"]');
  }
  function listen(name) {
    listening = name;
    render();
    buttonOf(name).focus();
    says.textContent = 'Press the new key for ' + name + ', or Esc to leave its keys.';
  }
  function stopListening(said) {
    const name = listening;
    listening = null;
    render();
    if (name) {
      buttonOf(name).focus();
      says.textContent = said;
    }
  }

  // The program's refusal, or '' once it gave `name` the key.
  function bindPressed(name, key) {
    const nameSize = lengthBytesUTF8(name) + 1;
    const refusalSize = 512;
    const memory = _malloc(nameSize + refusalSize);
    stringToUTF8(name, memory, nameSize);
    const length = _celwheel_bind_pressed_key(memory, key[0], key.length > 1 ? key[1] : 0,
                                              memory + nameSize, refusalSize);
    const refusal = UTF8ToString(memory + nameSize, length);
    _free(memory);
    return refusal;
  }
  function useText(text) {
    const size = lengthBytesUTF8(text) + 1;
    const memory = _malloc(size);
    stringToUTF8(text, memory, size);
    _celwheel_use_keys(memory, size - 1);
    _free(memory);
  }

  rowsShown.addEventListener('click', function (event) {
    const button = event.target.closest('button[data-action]');
    if (button && ready()) listen(button.dataset.action);
  });
  dialog.addEventListener('keydown', function (event) {
    if (listening === null) return;
    // A modifier alone: the key it goes with comes next.
    if (event.getModifierState && event.getModifierState(event.key)) return;
    // Tab moves the focus on, as anywhere.
    if (event.key === 'Tab') {
      stopListening(listening + ' keeps its keys.');
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    swallowKeyUp = true;
    const name = listening;
    if (event.key === 'Escape') {
      stopListening(name + ' keeps its keys.');
      return;
    }
    const key = CelwheelKeys.keyString(event);
    if (!key) {
      says.textContent = 'The browser keeps that key for itself (Tab, F11, F12 and keys with Ctrl, ' +
                         'Alt or Meta). Press another key for ' + name + ', or Esc.';
      return;
    }
    const refusal = bindPressed(name, key);
    if (refusal) {
      says.textContent = name + ' keeps its keys: ' + refusal + '. Press another key, or Esc.';
      return;
    }
    const kept = keep(table.kept);
    const row = table.rows.find(function (shown) { return shown.name === name; });
    stopListening(name + ': ' + row.keys + '.' + (kept ? '' : kNotKept));
  });
  // A key that pressed nothing else on its way down presses nothing on its way up (Space would
  // click the focused button).
  dialog.addEventListener('keyup', function (event) {
    if (!swallowKeyUp) return;
    swallowKeyUp = false;
    event.preventDefault();
  });
  // Esc while a key is awaited leaves only the waiting.
  dialog.addEventListener('cancel', function (event) {
    if (listening !== null) event.preventDefault();
  });
  dialog.addEventListener('close', function () {
    listening = null;
    says.textContent = '';
    CelwheelScreen.canvas.focus();
  });
  defaults.addEventListener('click', function () {
    if (!ready()) return;
    listening = null;
    const kept = keep('');
    useText('');
    says.textContent = 'Tool mode\'s keys are the defaults again.' + (kept ? '' : kNotKept);
  });
  document.getElementById('keys').addEventListener('click', function () {
    render();
    dialog.showModal();
  });
  // Another tab of the page changed them.
  window.addEventListener('storage', function (event) {
    if ((event.key === kKeptKeys || event.key === null) && ready()) {
      listening = null;
      useText(keptText());
    }
  });

  return {
    stored: stored,
    // The program's table of keys in force; what was wrong with the kept text is said at once.
    show: function (told) {
      table = told;
      render();
      if (told.problems.length > 0) {
        CelwheelStatus.say('The keys kept in this browser could not all be used (' +
                           told.problems.join('; ') + '): those actions keep their default keys. ' +
                           'Keys… changes them.', true);
      }
    },
  };
})();
