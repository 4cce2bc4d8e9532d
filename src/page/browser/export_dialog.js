// The export dialog, which comes with the pictures module (appended to pictures.js, so that the
// page's first load carries neither; page_export.js opens it). Its choices are made from the
// table the module gives, the command line's own (src/export/export_options.h): the output, the
// animations and their panels (several make a reel: the screen as it is, saved or not, and the
// animations of the folder), the scale, the pixel shape, the frame times,
// the plays, a transparent background, a sheet's columns, padding and layout, a thumbnail's size.
// Every change makes the picture again through the same C++ as `celwheel export` with the same
// options, and shows it as the preview; Download saves what the preview shows. The settings stay
// for the next export.
var CelwheelExport = (function () {
  'use strict';

  const Pictures = CelwheelPictures;
  const Runner = CelwheelPictureRunner;
  const element = Runner.element;
  const isAnimation = CelwheelFiles.isAnimation;
  let table = null;  // the module's choices, once loaded

  // The export dialog's table (src/page/pictures/main.cpp): resolves to it or to { problem }.
  let choices = null;
  async function exportChoices() {
    const pictures = await Pictures.loaded();
    if (pictures.problem) return pictures;
    if (!choices) choices = Runner.table(pictures, pictures._celwheel_export_choices);
    return choices;
  }

  // The first and last panel drawn in an animation file's `bytes`, as `celwheel export` takes
  // them by default: resolves to { first, last }, null when every panel is empty, or { problem }.
  async function drawnPanels(name, bytes) {
    const pictures = await Pictures.loaded();
    if (pictures.problem) return pictures;
    const folder = Pictures.fresh(pictures, Pictures.kWork + '/drawn');
    const input = Pictures.placed(pictures, folder, [{ name: name, bytes: bytes }])[0];
    const size = pictures.lengthBytesUTF8(input) + 1;
    const path = pictures._malloc(size + 8);
    try {
      pictures.stringToUTF8(input, path, size);
      const out = path + size + ((4 - size % 4) % 4);
      const found = pictures._celwheel_drawn_panels(path, out);
      if (found < 0) return { problem: name + ' cannot be read as an animation' };
      if (found === 0) return null;
      return { first: pictures.HEAP32[out >> 2], last: pictures.HEAP32[(out >> 2) + 1] };
    } finally {
      pictures._free(path);
    }
  }

  // An export as the dialog chose it: `animations` ({ name, bytes, first, last }, one or a reel),
  // `output` one of the table's outputs, `settings` the words of its other options (such as
  // ['--scale', '4']) and `json` whether a sheet's layout goes with it. Runs
  // `celwheel export A.cwl:F-L ... OPTION OUT SETTINGS` and resolves to
  // { files: [{ name, bytes, type }], said } or { problem }.
  async function exportAnimation(animations, output, settings, json) {
    const pictures = await Pictures.loaded();
    if (pictures.problem) return pictures;
    const folder = Pictures.fresh(pictures, Pictures.kWork + '/export');
    const inputs = Pictures.placed(pictures, folder, animations);
    const base = CelwheelFiles.animationStem(animations[0].name);
    const made = [{ name: base + output.ending, type: output.type }];
    const words = ['export'];
    animations.forEach(function (animation, i) {
      words.push(output.panels ? inputs[i] + ':' + animation.first + '-' + animation.last : inputs[i]);
    });
    words.push(output.option, folder + '/' + made[0].name);
    if (json) {
      made.push({ name: made[0].name.replace(/\.png$/i, '') + '.json', type: 'application/json' });
      words.push('--json', folder + '/' + made[1].name);
    }
    const done = Pictures.run(pictures, words.concat(settings));
    const folders = inputs.map(function (input) { return input.slice(0, input.lastIndexOf('/')); })
      .concat([folder]);
    const said = Pictures.pageWords(done.said, folders, choices.settings);
    if (done.status !== 0) return { problem: said || 'the export failed' };
    return {
      files: made.map(function (file) {
        return { name: file.name, type: file.type, bytes: pictures.FS.readFile(folder + '/' + file.name) };
      }),
      said: said,
    };
  }

  function labelled(text, control, id) {
    control.id = id;
    return element('label', { className: 'export-row' }, [text + ' ', control]);
  }
  function numberBox(low, high, value) {
    return element('input', { type: 'number', min: low, max: high, step: 1, value: value });
  }

  // Its rows, and the preview pixel-sharp.
  document.head.append(element('style', { textContent:
    '#export-dialog { background: #222; color: #ccc; border: 1px solid #555; max-width: min(40em, 94vw); }' +
    '#export-dialog .export-row, #export-dialog .export-part { display: block; margin: 4px 0; }' +
    '#export-dialog [hidden] { display: none; }' +
    '#export-dialog input[type=number] { width: 5em; }' +
    '#export-dialog #export-hold-last, #export-dialog #export-columns { width: 8em; }' +
    '.export-panels, .export-remove { margin-left: 0.6em; }' +
    '.export-buttons { display: flex; gap: 6px; }' +
    '#export-help { margin: 2px 0 6px; color: #999; }' +
    '#export-preview { display: block; max-width: 100%; max-height: 40vh; margin-top: 6px;' +
    ' image-rendering: pixelated; image-rendering: crisp-edges; }' +
    '#export-said.problem { color: #f88; font-weight: bold; }' }));
  const dialog = element('dialog', { id: 'export-dialog' });
  dialog.setAttribute('aria-labelledby', 'export-title');
  document.body.append(dialog);

  // The controls, made once the table is known.
  let controls = null;
  function build() {
    const setting = function (option) { return table.settings[option]; };
    const format = element('select');
    table.outputs.forEach(function (output, i) { format.add(new Option(output.name, String(i))); });
    const c = {
      format: format,
      help: element('p', { id: 'export-help' }),
      parts: element('div', { id: 'export-parts' }),
      add: element('button', { type: 'button', id: 'export-add', textContent: 'Add an animation' }),
      scale: numberBox(setting('--scale').low, setting('--scale').high, table.defaults.scale),
      shape: element('select'),
      frameMs: element('input', { type: 'text', value: String(table.defaults.frameMs), inputMode: 'numeric' }),
      holdLast: numberBox(setting('--hold-last').low, setting('--hold-last').high, ''),
      loop: numberBox(setting('--loop').low, setting('--loop').high, table.defaults.loop),
      transparent: element('input', { type: 'checkbox' }),
      columns: numberBox(setting('--columns').low, setting('--columns').high, ''),
      padding: numberBox(setting('--padding').low, setting('--padding').high, 0),
      json: element('input', { type: 'checkbox' }),
      size: numberBox(setting('--size').low, setting('--size').high, table.defaults.size),
      preview: element('img', { id: 'export-preview', alt: 'the export as it will be saved' }),
      said: element('p', { id: 'export-said', role: 'status' }),
      save: element('button', { type: 'button', id: 'export-save', textContent: 'Download' }),
      cancel: element('button', { type: 'button', id: 'export-cancel', textContent: 'Cancel' }),
    };
    c.shape.add(new Option('square', ''));
    c.shape.add(new Option(setting('--aspect').label.toLowerCase(), '--aspect'));
    c.holdLast.placeholder = 'as the others';
    c.columns.placeholder = 'all in one row';
    const rows = {
      scale: labelled(setting('--scale').label, c.scale, 'export-scale'),
      shape: labelled('Pixels', c.shape, 'export-shape'),
      frameMs: labelled(setting('--frame-ms').label, c.frameMs, 'export-frame-ms'),
      holdLast: labelled(setting('--hold-last').label, c.holdLast, 'export-hold-last'),
      loop: labelled(setting('--loop').label, c.loop, 'export-loop'),
      transparent: labelled(setting('--transparent').label, c.transparent, 'export-transparent'),
      columns: labelled(setting('--columns').label, c.columns, 'export-columns'),
      padding: labelled(setting('--padding').label, c.padding, 'export-padding'),
      json: labelled(setting('--json').label, c.json, 'export-json'),
      size: labelled(setting('--size').label, c.size, 'export-size'),
    };
    c.rows = rows;
    dialog.append(element('form', { method: 'dialog' }, [
      element('h2', { id: 'export-title', textContent: 'Export' }),
      labelled('Format', format, 'export-format'), c.help,
      c.parts, c.add,
      rows.scale, rows.shape, rows.frameMs, rows.holdLast, rows.loop, rows.transparent,
      rows.columns, rows.padding, rows.json, rows.size,
      element('div', { id: 'export-shown' }, [c.preview]), c.said,
      element('div', { className: 'export-buttons' }, [c.save, c.cancel]),
    ]));
    dialog.addEventListener('input', changed);
    dialog.addEventListener('change', changed);
    c.add.addEventListener('click', function () { addPart(offered()[0]); });
    c.cancel.addEventListener('click', function () { dialog.close(); });
    c.save.addEventListener('click', save);
    run = Runner.runner(dialog, c.preview, c.said, {
      before: function () { showRows(output()); },
      make: make,
      picture: function (result) { return result.files[0]; },
      says: says,
    });
    return c;
  }

  function animationNames() {
    return CelwheelStorage.names().filter(function (name) { return isAnimation(name); });
  }

  // The screen as the editor shows it, unsaved work included, taken when the dialog opens (so its
  // preview and its download are of one picture): { file, label, bytes }, or null while there is no
  // work screen. Its file is named after the animation, as saving it would name it.
  const kScreen = '';  // its value among the animations: no file has an empty name
  let screen = null;
  function screenAsItIs() {
    const bytes = CelwheelSession.screenFile();
    if (!bytes) return null;
    const name = CelwheelSession.name;
    return {
      file: CelwheelFiles.animationName(name || 'unsaved'), bytes: bytes,
      label: name ? (CelwheelSession.changed ? '*' : '') + name + ' (the screen as it is)' : 'unsaved screen',
    };
  }

  // What the animation lists offer: the screen first, then the folder's animations.
  function offered() {
    return (screen ? [kScreen] : []).concat(animationNames());
  }

  function readAnimation(name) {
    if (name === kScreen) return screen.bytes;
    return CelwheelStorage.withFolder(function () { return CelwheelStorage.read(name); });
  }

  function fileName(name) {
    return name === kScreen ? screen.file : name;
  }

  // A row of the reel: the screen or an animation of the folder, and its panels, from the first to
  // the last drawn unless the user changes them.
  function addPart(name) {
    const panels = table.settings['--panels'];
    const file = element('select', { className: 'export-file' });
    for (const each of offered()) {
      file.add(new Option(each === kScreen ? screen.label : CelwheelStatus.shownName(each), each));
    }
    file.value = name;
    const first = numberBox(panels.low, panels.high, panels.low);
    const last = numberBox(panels.low, panels.high, panels.low);
    first.className = 'export-first';
    last.className = 'export-last';
    const remove = element('button', { type: 'button', className: 'export-remove', textContent: 'Remove' });
    const row = element('div', { className: 'export-part' }, [
      element('label', {}, ['Animation ', file]),
      element('span', { className: 'export-panels' }, [
        element('label', {}, [table.settings['--panels'].label + ' ', first]),
        element('label', {}, [' to ', last]),
      ]),
      remove,
    ]);
    // The panels drawn are found after a read: a number the user typed meanwhile is kept.
    // A read for an animation the row no longer names is left: the newer read sets the panels.
    const drawn = async function () {
      pending();
      const typed = [first.value, last.value];
      const name = file.value;
      const found = await drawnPanels(fileName(name), await readAnimation(name));
      if (file.value !== name) return;
      if (first.value === typed[0]) first.value = found && found.first ? found.first : panels.low;
      if (last.value === typed[1]) last.value = found && found.last ? found.last : panels.low;
      changed();
    };
    file.addEventListener('change', drawn);
    remove.addEventListener('click', function () {
      if (controls.parts.children.length > 1) row.remove();
      changed();
    });
    controls.parts.append(row);
    numberParts();
    return drawn();
  }

  // Each row's controls named by its place: export-file-1, export-first-1, export-last-1, ...
  function numberParts() {
    controls.parts.querySelectorAll('.export-part').forEach(function (row, i) {
      for (const name of ['file', 'first', 'last']) row.querySelector('.export-' + name).id = 'export-' + name + '-' + (i + 1);
    });
  }

  function output() {
    return table.outputs[Number(controls.format.value)];
  }

  // The options as the user chose them, as `celwheel export` takes them; a default left as it is
  // is left out, as a user of the command line would.
  function settings(chosen) {
    const c = controls;
    const words = [];
    const given = function (control, option, unless) {
      const value = control.value.trim();
      if (value !== '' && value !== String(unless)) words.push(option, value);
    };
    if (!chosen.thumbnail) {
      given(c.scale, '--scale', table.defaults.scale);
      if (c.shape.value) words.push(c.shape.value);
    }
    if (chosen.animated || (chosen.sheet && c.json.checked)) {
      given(c.frameMs, '--frame-ms', table.defaults.frameMs);
      given(c.holdLast, '--hold-last');
    }
    if (chosen.animated) given(c.loop, '--loop', table.defaults.loop);
    if (c.transparent.checked) words.push('--transparent');
    if (chosen.sheet) {
      given(c.columns, '--columns');
      given(c.padding, '--padding', 0);
    }
    if (chosen.thumbnail) given(c.size, '--size', table.defaults.size);
    return words;
  }

  // Only the rows the chosen output takes are shown.
  function showRows(chosen) {
    const c = controls;
    const timed = chosen.animated || (chosen.sheet && c.json.checked);
    c.help.textContent = chosen.help;
    c.add.hidden = !chosen.panels;
    numberParts();
    for (const row of c.parts.querySelectorAll('.export-part')) {
      row.querySelector('.export-panels').hidden = !chosen.panels;
      row.querySelector('.export-remove').hidden = !chosen.panels || c.parts.children.length < 2;
    }
    if (!chosen.panels) {
      while (c.parts.children.length > 1) c.parts.lastChild.remove();
    }
    const shown = {
      scale: !chosen.thumbnail, shape: !chosen.thumbnail, frameMs: timed, holdLast: timed,
      loop: chosen.animated, transparent: true, columns: chosen.sheet, padding: chosen.sheet,
      json: chosen.sheet, size: chosen.thumbnail,
    };
    for (const name of Object.keys(c.rows)) c.rows[name].hidden = !shown[name];
    c.loop.max = chosen.webp ? table.defaults.webpLoopHigh : table.settings['--loop'].high;
  }

  // The export as the dialog stands: { files, said } or { problem }.
  async function make() {
    const chosen = output();
    const parts = [];
    for (const row of controls.parts.querySelectorAll('.export-part')) {
      const name = row.querySelector('.export-file').value;
      parts.push({
        name: fileName(name), bytes: await readAnimation(name),
        first: row.querySelector('.export-first').value.trim(),
        last: row.querySelector('.export-last').value.trim(),
      });
    }
    return exportAnimation(parts, chosen, settings(chosen), chosen.sheet && controls.json.checked);
  }

  function sizeOf(bytes) {
    return bytes < 10240 ? bytes + ' bytes' : Math.round(bytes / 1024) + ' KB';
  }
  // The line said of an export made: its files, the preview's size once it has loaded, the bytes
  // and what the command warned of.
  function says(result, shown) {
    const names = result.files.map(function (file) { return file.name; }).join(' and ');
    const rest = sizeOf(result.files[0].bytes.length) + (result.said ? ' (' + result.said + ')' : '');
    return names + ': ' + (shown ? shown.naturalWidth + ' × ' + shown.naturalHeight + ', ' : '') + rest;
  }
  let run = null;  // the dialog's runner, made with its controls
  function pending() {
    run.pending();
  }
  function changed() {
    run.changed();
  }

  async function save() {
    const made = await run.current();
    if (!made) return;
    // Saved as plain bytes, as Download saves a file: a browser then keeps it rather than asking what
    // to do with a picture of its type (Firefox does for WebP), and its name gives its type.
    for (const file of made.files) CelwheelFiles.download(new Blob([file.bytes], { type: 'application/octet-stream' }), file.name);
    CelwheelStatus.say(['Exported '].concat(made.files.flatMap(function (file, i) {
      return (i ? [' and ', { name: file.name }] : [{ name: file.name }]);
    })));
    dialog.close();
  }

  // The animation chosen in the file list, else the screen, else the first of the folder.
  function startingName(names) {
    const chosen = document.getElementById('files').value;
    if (isAnimation(chosen) && names.includes(chosen)) return chosen;
    return names[0];
  }

  // Opens the dialog on the animation the page chose.
  async function open() {
    screen = screenAsItIs();
    const names = offered();
    if (names.length === 0) {
      CelwheelStatus.say('There is nothing to export yet: leave the title and draw, or open an animation.');
      return;
    }
    const name = startingName(names);
    const loaded = await exportChoices();
    if (loaded.problem) {
      CelwheelStatus.say(['Not exported: ', { name: fileName(name) }, ' (' + loaded.problem + ')'], true);
      return;
    }
    table = loaded;
    if (!controls) controls = build();
    controls.parts.textContent = '';
    // Not ready until this opening's panels are found, not the last export's.
    pending();
    dialog.showModal();
    await addPart(name);
  }

  // The dialog's data-ready is set once the preview shows its choices (the tests wait for it).
  return { open: open };
})();
