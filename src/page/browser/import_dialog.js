// Pictures opened in the page made into animations, and the import dialog, which come with the
// pictures module (appended to pictures.js, so that the page's first load carries neither). A
// picture is imported as `celwheel import --sheet` or `--gif` takes it; one it does not take as it
// is opens the dialog, whose controls are the command line's choices, made from the table the
// module gives (src/import/import_options.h): what a PNG holds, the size of a sheet's frames, what
// becomes of frames larger or smaller than a panel, and the colours. Every change runs the import
// again through the same C++ with the same options and shows the work screen it makes; Import takes
// that animation, Cancel none. A sheet opened with its JSON layout is taken as `--sheet --json`
// takes the two, and in the dialog its frames are the layout's.
var CelwheelImport = (function () {
  'use strict';

  const Pictures = CelwheelPictures;
  const Runner = CelwheelPictureRunner;
  const element = Runner.element;
  let table = null;  // the module's choices, once loaded

  async function importChoices() {
    const pictures = await Pictures.loaded();
    if (pictures.problem) return pictures;
    if (!table) table = Runner.table(pictures, pictures._celwheel_import_choices);
    return table;
  }

  function numberBox(id, row, value) {
    return element('input', { id: id, type: 'number', min: row.low, max: row.high, step: 1, value: value });
  }
  function row(children, id) {
    return element('div', { className: 'import-row', id: id || '' }, children);
  }
  function select(id, choices) {
    const made = element('select', { id: id });
    for (const [value, text] of choices) made.add(new Option(text, value));
    return made;
  }

  document.head.append(element('style', { textContent:
    '#import-dialog { background: #222; color: #ccc; border: 1px solid #555; max-width: min(40em, 94vw); }' +
    '#import-dialog .import-row { display: block; margin: 4px 0; }' +
    '#import-dialog [hidden] { display: none; }' +
    '#import-dialog input[type=number] { width: 5em; }' +
    '#import-about { margin: 2px 0 6px; color: #999; }' +
    '#import-preview { display: block; width: 100%; max-width: 640px; max-height: 30vh; object-fit: contain;' +
    ' margin-top: 6px; image-rendering: pixelated; image-rendering: crisp-edges; }' +
    '#import-said.problem { color: #f88; font-weight: bold; }' +
    '.import-buttons { display: flex; gap: 6px; }' }));
  const dialog = element('dialog', { id: 'import-dialog' });
  dialog.setAttribute('aria-labelledby', 'import-title');
  document.body.append(dialog);

  let controls = null;
  function build() {
    const s = table.settings;
    const label = function (option) { return s[option].label; };
    const c = {
      title: element('h2', { id: 'import-title' }),
      about: element('p', { id: 'import-about' }),
      holds: select('import-holds', [['--sheet', label('--sheet')], ['--frames', label('--frames')]]),
      cellWidth: numberBox('import-cell-width', s['--cell'], ''),
      cellHeight: numberBox('import-cell-height', s['--cell'], ''),
      larger: select('import-larger', [['', 'refused'], ['--fit', label('--fit')], ['--crop', label('--crop')]]),
      cropX: numberBox('import-crop-x', s['--crop'], 0),
      cropY: numberBox('import-crop-y', s['--crop'], 0),
      smaller: select('import-smaller', [['', 'centred'], ['--at', label('--at')]]),
      atX: numberBox('import-at-x', s['--at'], 0),
      atY: numberBox('import-at-y', s['--at'], 0),
      palette: select('import-palette', table.palettes.map(function (names, i) { return [String(i), names]; })),
      background: numberBox('import-background', s['--background'], table.defaults.background),
      exact: element('input', { id: 'import-exact', type: 'checkbox' }),
      preview: element('img', { id: 'import-preview', alt: 'the work screen the import makes' }),
      said: element('p', { id: 'import-said', role: 'status' }),
      save: element('button', { type: 'button', id: 'import-save', textContent: 'Import' }),
      cancel: element('button', { type: 'button', id: 'import-cancel', textContent: 'Cancel' }),
    };
    c.palette.value = String(table.defaults.palette);
    c.rows = {
      holds: row([element('label', {}, ['The picture holds ', c.holds])], 'import-holds-row'),
      cell: row([label('--cell') + ' ', c.cellWidth, ' × ', c.cellHeight], 'import-cell-row'),
      larger: row([element('label', {}, ['Frames larger than a panel: ', c.larger]),
                   element('span', { id: 'import-crop-at' }, [' ', c.cropX, ', ', c.cropY])]),
      smaller: row([element('label', {}, ['Frames smaller than a panel: ', c.smaller]),
                    element('span', { id: 'import-at-at' }, [' ', c.atX, ', ', c.atY])]),
    };
    dialog.append(element('form', { method: 'dialog' }, [
      c.title, c.about,
      c.rows.holds, c.rows.cell, c.rows.larger, c.rows.smaller,
      row([element('label', {}, [label('--palette') + ' ', c.palette])]),
      row([element('label', {}, [label('--background') + ' ', c.background])]),
      row([element('label', {}, [c.exact, ' ' + label('--exact')])]),
      c.preview, c.said,
      element('div', { className: 'import-buttons' }, [c.save, c.cancel]),
    ]));
    dialog.addEventListener('input', changed);
    dialog.addEventListener('change', changed);
    c.cancel.addEventListener('click', function () { dialog.close(); });
    c.save.addEventListener('click', take);
    run = Runner.runner(dialog, c.preview, c.said, {
      before: showRows,
      make: make,
      settled: function (result) { c.save.disabled = Boolean(result.problem); },
      picture: function (result) { return result.shown ? { bytes: result.shown, type: 'image/png' } : null; },
      says: function (result) {
        return 'Import makes this work screen. ' + result.said.replace(/^taken as /, 'Taken as ');
      },
    });
    // Enter in a field imports, as a dialog's default button does; Esc cancels (the browser's).
    dialog.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' && event.target.tagName === 'INPUT') {
        event.preventDefault();
        if (!c.save.disabled) take();
      }
    });
    return c;
  }

  // Whether the picture is a sheet: one with its layout always is.
  function isSheet() {
    return picture.kind === 'png' && (Boolean(picture.layout) || controls.holds.value === '--sheet');
  }

  // The choices as `celwheel import` takes them: the source option first (with the picture and
  // its layout, if any, where `inputs` puts them), then the rest; a default left as it is is left
  // out.
  function words(inputs) {
    const c = controls;
    const kind = picture.kind;
    const input = inputs[0];
    const sheet = isSheet();
    const chosen = kind === 'gif' ? ['--gif', input] : sheet ? ['--sheet', input] : ['--frames'];
    if (picture.layout) chosen.push('--json', inputs[1]);
    const given = function (option, value, unless) {
      if (String(value).trim() !== '' && String(value).trim() !== String(unless)) chosen.push(option, String(value).trim());
    };
    if (sheet && !picture.layout && (c.cellWidth.value.trim() !== '' || c.cellHeight.value.trim() !== '')) {
      chosen.push('--cell', c.cellWidth.value.trim() + 'x' + c.cellHeight.value.trim());
    }
    if (c.larger.value === '--fit') chosen.push('--fit');
    if (c.larger.value === '--crop') chosen.push('--crop', c.cropX.value.trim() + ',' + c.cropY.value.trim());
    if (c.smaller.value === '--at') chosen.push('--at', c.atX.value.trim() + ',' + c.atY.value.trim());
    given('--palette', c.palette.value, table.defaults.palette);
    given('--background', c.background.value, table.defaults.background);
    if (c.exact.checked) chosen.push('--exact');
    if (!sheet && kind === 'png') chosen.push(input);
    return chosen;
  }

  function showRows() {
    const c = controls;
    c.rows.holds.hidden = picture.kind !== 'png' || Boolean(picture.layout);
    c.rows.cell.hidden = !isSheet() || Boolean(picture.layout);
    document.getElementById('import-crop-at').hidden = c.larger.value !== '--crop';
    document.getElementById('import-at-at').hidden = c.smaller.value !== '--at';
  }

  // What the module said, in the dialog's words: no folder, no hint that names an option, and each
  // option named as the dialog names it.
  function dialogWords(text, folders) {
    return Pictures.pageWords(text.replace(/ \([^()]*--[^()]*\)/g, ''), folders, table.settings);
  }

  // { name, bytes, kind, layout ({ name, bytes } or null), resolve } of the picture the dialog is
  // open for.
  let picture = null;
  let run = null;         // the dialog's runner, made with its controls
  function changed() {
    run.changed();
  }

  // Runs `celwheel import WORDS OUT` in the module on `files` ({ name, bytes }: the picture, then
  // its layout if it has one), `words(INPUTS)` giving the words with the places they are put in:
  // { status, said (in the dialog's words), bytes of OUT once made, folder, output }.
  function attempt(pictures, files, words) {
    const folder = Pictures.fresh(pictures, Pictures.kWork + '/import');
    const inputs = Pictures.placed(pictures, folder, files);
    const output = folder + '/' + CelwheelFiles.animationName('imported');
    const done = Pictures.run(pictures, ['import'].concat(words(inputs), [output]));
    const folders = inputs.map(function (input) { return input.slice(0, input.lastIndexOf('/')); });
    return {
      status: done.status, folder: folder, output: output,
      said: dialogWords(done.said, folders.concat([folder])) || 'the import failed',
      bytes: done.status === 0 ? pictures.FS.readFile(output) : null,
    };
  }

  // Runs the import as the controls stand, and the screen PNG of what it makes for the preview.
  async function make() {
    const pictures = await Pictures.loaded();
    if (pictures.problem) return pictures;
    const done = attempt(pictures, [picture].concat(picture.layout ? [picture.layout] : []), words);
    if (done.status !== 0) return { problem: done.said };
    const shownPath = done.folder + '/shown.png';
    const shown = Pictures.run(pictures, ['export', done.output, '--png', shownPath, '--palette',
                                          controls.palette.value, '--background', controls.background.value]);
    return { bytes: done.bytes, said: done.said, shown: shown.status === 0 ? pictures.FS.readFile(shownPath) : null };
  }

  async function take() {
    const made = await run.current();
    if (!made) return;
    const chosen = picture;
    const bytes = made.bytes;
    picture = null;
    dialog.close();
    chosen.resolve({ bytes: bytes });
  }

  dialog.addEventListener('close', function () {
    if (run) run.stop();
    if (!picture) return;
    const chosen = picture;
    picture = null;
    chosen.resolve({ cancelled: true });
  });

  // A PNG's or a GIF's width and height, from its header.
  function pictureSize(bytes, kind) {
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    if (kind === 'gif') return bytes.length >= 10 ? [view.getUint16(6, true), view.getUint16(8, true)] : [0, 0];
    return bytes.length >= 24 ? [view.getUint32(16), view.getUint32(20)] : [0, 0];
  }

  // Opens the dialog for the picture `name` (`bytes`, a 'png' or a 'gif', with its `layout`
  // { name, bytes } if it is a sheet opened with one) that the import refused as it is, saying why
  // (`problem`): resolves to { bytes } of the animation chosen, { cancelled: true }, or { problem }
  // when the choices cannot be had. It starts on the choice that takes any picture, the whole of
  // it (or of each frame its layout gives) shrunk to fit a panel; the colours stay as chosen last.
  async function choose(name, bytes, kind, problem, layout) {
    const loaded = await importChoices();
    if (loaded.problem) return loaded;
    if (!controls) controls = build();
    const c = controls;
    const [width, height] = pictureSize(bytes, kind);
    const shown = CelwheelStatus.shownName(name);
    c.title.textContent = 'Import ' + shown;
    c.about.textContent = 'A ' + width + ' × ' + height + ' ' + kind.toUpperCase() +
      (layout ? ' with its layout ' + CelwheelStatus.shownName(layout.name) : '') + ' that cannot be taken as it is (' +
      problem.split(name + ': ').join('') + '). Choose how to take it; the work screen it makes ' +
      'shows below.';
    c.holds.value = kind === 'png' ? '--frames' : '--sheet';
    c.cellWidth.value = c.cellHeight.value = '';
    c.cellWidth.placeholder = c.cellHeight.placeholder = String(height);
    c.larger.value = '--fit';
    c.smaller.value = '';
    return new Promise(function (resolve) {
      picture = { name: name, bytes: bytes, kind: kind, layout: layout || null, resolve: resolve };
      controls.preview.hidden = true;
      controls.said.textContent = '';
      dialog.showModal();
      changed();
    });
  }

  // What a sheet's layout says its sheet is named (its meta.image), or '' when it does not say.
  function imageNamed(bytes) {
    try {
      const meta = JSON.parse(new TextDecoder().decode(bytes)).meta;
      return meta && typeof meta.image === 'string' ? meta.image : '';
    } catch (error) {
      return '';
    }
  }

  // The layout among `layouts` (JSON files opened with the sheet `name`) that goes with it: the
  // one that names it, else the one named as it is but for the ending: { file, bytes } or null.
  // What is read of each is no more than the import reads, and one byte to say there is more.
  async function layoutFor(name, layouts) {
    const stem = function (file) { return file.replace(/\.[^.]*$/, '').toLowerCase(); };
    let alike = null;
    for (const file of layouts) {
      const bytes = new Uint8Array(await file.slice(0, table.layoutBytes + 1).arrayBuffer());
      if (imageNamed(bytes) === name) return { file: file, bytes: bytes };
      if (!alike && stem(file.name) === stem(name)) alike = { file: file, bytes: bytes };
    }
    return alike;
  }

  // A new animation file of a picture (`kind` 'png' or 'gif', by its first bytes) as
  // `celwheel import --sheet` or `--gif` takes it, a sheet with its layout among `layouts` (the
  // JSON files opened with it) as `celwheel import --sheet S.png --json S.json` takes the two; one
  // it does not take as it is, but would with a choice, opens the dialog. Resolves to { bytes },
  // { problem } or { cancelled }, with { layout }, the file, when one went with it.
  async function importPicture(name, bytes, kind, layouts) {
    const pictures = await Pictures.loaded();
    const loaded = pictures.problem ? pictures : await importChoices();
    if (loaded.problem) return loaded;
    const found = kind === 'png' ? await layoutFor(name, layouts) : null;
    const layout = found ? { name: found.file.name, bytes: found.bytes } : null;
    const files = [{ name: name, bytes: bytes }].concat(layout ? [layout] : []);
    const source = function (inputs) {
      return kind === 'gif' ? ['--gif', inputs[0]] : layout ? ['--sheet', inputs[0], '--json', inputs[1]] : ['--sheet', inputs[0]];
    };
    const done = attempt(pictures, files, source);
    // One that cannot be had even as frames shrunk to fit is not a picture a choice mends.
    const mended = function () {
      return attempt(pictures, files, function (inputs) {
        return kind === 'png' && !layout ? ['--frames', '--fit', inputs[0]] : source(inputs).concat(['--fit']);
      }).status === 0;
    };
    let chosen;
    if (done.status === 0) chosen = { bytes: done.bytes };
    else if (!mended()) chosen = { problem: done.said };
    else chosen = await choose(name, bytes, kind, done.said, layout);
    return found ? Object.assign(chosen, { layout: found.file }) : chosen;
  }

  // The dialog's data-ready is set once the preview shows its choices (the tests wait for it).
  return { importPicture: importPicture };
})();
