// The dialog of the table of keys, fetched the first time it opens (page_key_table.js holds the
// table): every action with its keys in force; Change, then the new key, gives an action of tool
// mode that key, Add gives it one more, and × takes one off, in the program's words when it
// cannot. The program checks every change: no rule of keys is written here.
var CelwheelKeysDialog = (function () {
  'use strict';

  const keys = CelwheelKeyTable;
  const kKept = 'celwheel.keys';  // where page_key_table.js reads them
  const kNotKept = ' It works in this tab, but the browser refused to keep it.';

  function element(name, text) {
    const made = document.createElement(name);
    if (text !== undefined) made.textContent = text;
    return made;
  }
  document.head.append(element('style',
    '#keys-dialog { max-width: min(48em, 94vw); max-height: 90vh; overflow: auto; }' +
    '#keys-dialog h2 { margin: 0; font-size: 16px; }' +
    '#keys-dialog th, #keys-dialog td { text-align: left; padding: 1px 6px; }'));
  const dialog = element('dialog');
  dialog.id = 'keys-dialog';
  dialog.setAttribute('aria-labelledby', 'keys-title');
  const title = element('h2', 'Keys');
  title.id = 'keys-title';
  const modeSays = element('p');
  const head = element('tr');
  for (const text of ['Action', 'What it does', 'Keys', '']) head.append(element('th', text));
  const rowsShown = element('tbody');
  rowsShown.id = 'keys-rows';
  const table = element('table');
  table.append(element('thead'), rowsShown);
  table.firstChild.append(head);
  const says = element('p');
  says.id = 'keys-says';
  says.setAttribute('role', 'status');
  const defaults = element('button', 'Default keys');
  defaults.id = 'keys-defaults';
  defaults.type = 'button';
  const close = element('button', 'Close');
  close.type = 'button';
  dialog.append(title, modeSays, table, says, defaults, ' ', close);
  document.body.append(dialog);

  // Calls the program's `change` with the action `name`, `more` (numbers or a string) and room for
  // its refusal: { refusal } in the program's words, or { kept } (whether the browser kept it)
  // once the program took it and told the table again.
  function changeKeys(change, name, more) {
    const texts = [name].concat(typeof more === 'string' ? [more] : []);
    const sizes = texts.map(function (text) { return lengthBytesUTF8(text) + 1; });
    const refusalSize = 512;
    const memory = _malloc(sizes.reduce(function (sum, size) { return sum + size; }) + refusalSize);
    let at = memory;
    const args = texts.map(function (text, i) {
      stringToUTF8(text, at, sizes[i]);
      at += sizes[i];
      return at - sizes[i];
    }).concat(typeof more === 'string' ? [] : more);
    const length = change.apply(null, args.concat([at, refusalSize]));
    const refusal = UTF8ToString(at, length);
    _free(memory);
    return refusal ? { refusal: refusal } : { kept: keep(keys.table.kept) };
  }
  // The key string `key` (its numbers) for the action `name`, in place of its keys or beside them
  // (`add`).
  function bind(name, key, add) {
    return changeKeys(_celwheel_bind_pressed_key, name,
                      [key[0], key.length > 1 ? key[1] : 0, add ? 1 : 0]);
  }
  // Takes the key the table labels `label` off the action `name`.
  function takeOff(name, label) {
    return changeKeys(_celwheel_take_key_off, name, label);
  }

  function ready() {
    return keys.table !== null && !CelwheelSession.hasEnded;
  }
  // Whether the browser kept `text`, the keys.conf lines of the keys in force.
  function keep(text) {
    try {
      if (text) localStorage.setItem(kKept, text);
      else localStorage.removeItem(kKept);
      return true;
    } catch (ignored) {
      return false;
    }
  }
  function useText(text) {
    keys.use(text);
    if (dialog.open) render();
  }
  // Another tab changed them: page_key_table.js's listener, added before this one, applied them.
  window.addEventListener('storage', function (event) {
    if ((event.key === null || event.key === kKept) && dialog.open) {
      listening = null;
      render();
    }
  });

  let listening = null;      // { name, add }: the action waiting for a key, and what it does
  let swallowKeyUp = false;  // the key taken for an action must not also press a button

  function button(text, spoken, data, enabled) {
    const made = element('button', text);
    made.type = 'button';
    made.setAttribute('aria-label', spoken);
    Object.assign(made.dataset, data);
    made.disabled = !enabled;
    return made;
  }
  function waiting(name, add) {
    return listening !== null && listening.name === name && listening.add === add;
  }

  function render() {
    const tools = CelwheelMode.toolsOn();
    const can = ready() && tools;
    modeSays.textContent = !ready() ? 'The keys show once the editor runs.'
      : tools ? 'Change, then the new key, gives an action of tool mode that key in place of its ' +
                'keys; Add, then a key, gives it one more; × beside a key takes that key off. ' +
                'Esc leaves a change.'
      : 'The classic program keeps its keys. Tool mode\'s keys can be changed with Tool mode on.';
    rowsShown.textContent = '';
    defaults.disabled = !can;
    for (const row of keys.table ? keys.table.rows : []) {
      const line = element('tr');
      for (const text of [row.name, row.does]) line.append(element('td', text));
      const held = element('td', row.rebindable ? undefined : row.keys);
      const change = element('td', row.rebindable ? undefined : 'kept');
      if (row.rebindable) {
        // The labels the program told, ", " between them (no label of a key keys.conf can write
        // holds ", ").
        for (const label of row.keys ? row.keys.split(', ') : []) {
          held.append(button(label + ' ×', 'Take ' + label + ' off ' + row.name,
                             { off: label, of: row.name }, can), ' ');
        }
        change.append(
          button(waiting(row.name, false) ? 'Press a key…' : 'Change', 'Change the key of ' + row.name,
                 { action: row.name }, can), ' ',
          button(waiting(row.name, true) ? 'Press a key…' : 'Add', 'Add a key to ' + row.name,
                 { add: row.name }, can));
      }
      line.append(held, change);
      rowsShown.append(line);
    }
  }

  function buttonOf(name, add) {
    return rowsShown.querySelector('button[data-' + (add ? 'add' : 'action') + '="' + name + '"]');
  }
  function listen(name, add) {
    listening = { name: name, add: add };
    render();
    buttonOf(name, add).focus();
    says.textContent = 'Press the ' + (add ? 'key to add to ' : 'new key for ') + name +
                       ', or Esc to leave its keys.';
  }
  function stopListening(said) {
    const name = listening.name;
    const add = listening.add;
    listening = null;
    render();
    buttonOf(name, add).focus();
    says.textContent = said;
  }
  function keysNow(name) {
    return keys.table.rows.find(function (shown) { return shown.name === name; }).keys;
  }

  rowsShown.addEventListener('click', function (event) {
    const pressed = event.target.closest('button');
    if (!pressed || !ready()) return;
    const data = pressed.dataset;
    if (data.off === undefined) {
      listen(data.add || data.action, data.add !== undefined);
      return;
    }
    listening = null;
    const taken = takeOff(data.of, data.off);
    render();
    buttonOf(data.of, false).focus();
    says.textContent = taken.refusal ? data.of + ' keeps its keys: ' + taken.refusal + '.'
      : data.off + ' is off ' + data.of + '; ' + data.of + ': ' + keysNow(data.of) + '.' +
        (taken.kept ? '' : kNotKept);
  });
  dialog.addEventListener('keydown', function (event) {
    if (listening === null) return;
    // A modifier alone: the key it goes with comes next.
    if (event.getModifierState && event.getModifierState(event.key)) return;
    const name = listening.name;
    // Tab moves the focus on, as anywhere.
    if (event.key === 'Tab') {
      stopListening(name + ' keeps its keys.');
      return;
    }
    event.preventDefault();
    event.stopPropagation();
    swallowKeyUp = true;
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
    const bound = bind(name, key, listening.add);
    if (bound.refusal) {
      says.textContent = name + ' keeps its keys: ' + bound.refusal + '. Press another key, or Esc.';
      return;
    }
    stopListening(name + ': ' + keysNow(name) + '.' + (bound.kept ? '' : kNotKept));
  });
  // A key taken for an action presses nothing on its way up (Space would click the focused
  // button).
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
  close.addEventListener('click', function () { dialog.close(); });
  defaults.addEventListener('click', function () {
    if (!ready()) return;
    listening = null;
    const kept = keep('');
    useText('');
    says.textContent = 'Tool mode\'s keys are the defaults again.' + (kept ? '' : kNotKept);
  });

  return {
    open: function () {
      render();
      dialog.showModal();
    },
  };
})();
