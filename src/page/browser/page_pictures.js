// Pictures in and out of the page: the export dialog, and PNG and GIF pictures opened or dropped,
// through the program's own export and import. They are a module of their own (pictures.js and
// pictures.wasm, src/page/pictures/main.cpp, with export_dialog.js) with giflib, libpng,
// libwebp and zlib, fetched
// the first time a picture goes out or comes in, so the first load of the page carries none of
// them; the service worker keeps it for offline use with the rest. A command is its words as
// `celwheel` takes them after its name ("export IN.cwl --gif OUT.gif --scale 4"), in the module's
// own file system, parsed and checked as the command line is; what it says comes back with its
// exit status.
var CelwheelPictures = (function () {
  'use strict';

  const kWork = '/work';
  const kLoading = 'Loading export and import…';
  let loading = null;  // a promise of the module, once asked for
  let said = [];       // what the running command said

  function status() {
    return document.getElementById('status');
  }

  function fetchScript(source) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement('script');
      script.src = source;
      script.onload = resolve;
      script.onerror = function () { reject(new Error('the file ' + source + ' could not be fetched')); };
      document.head.append(script);
    });
  }

  // The module, fetched and started the first time; a failed fetch is tried again next time.
  function module() {
    if (loading) return loading;
    CelwheelStatus.say(kLoading);
    loading = fetchScript('pictures.js').then(function () {
      return CelwheelPicturesModule({
        print: function (text) { said.push(text); },
        printErr: function (text) { said.push(text); },
      });
    }).then(function (started) {
      if (status().textContent === kLoading) CelwheelStatus.say('');
      return started;
    }, function (error) {
      loading = null;
      throw error;
    });
    return loading;
  }

  // `folder`, made empty: what a command before left there is removed, folders and all.
  function fresh(pictures, folder) {
    pictures.FS.mkdirTree(folder);
    for (const name of pictures.FS.readdir(folder)) {
      if (name === '.' || name === '..') continue;
      const path = folder + '/' + name;
      if (pictures.FS.isDir(pictures.FS.stat(path).mode)) {
        pictures.FS.rmdir(fresh(pictures, path));
      } else {
        pictures.FS.unlink(path);
      }
    }
    return folder;
  }

  // Runs the command `words` in the module: { status, said }.
  function run(pictures, words) {
    let size = 0;
    for (const word of words) size += pictures.lengthBytesUTF8(word) + 1;
    const text = pictures._malloc(size);
    let at = text;
    for (const word of words) {
      const length = pictures.lengthBytesUTF8(word);
      pictures.stringToUTF8(word, at, length + 1);
      at += length + 1;
    }
    said = [];
    let exit;
    try {
      exit = pictures._celwheel_picture_command(text, size);
    } finally {
      pictures._free(text);
    }
    return { status: exit, said: said.join(' ').replace(/celwheel [a-z]+: /g, '') };
  }

  // Resolves to the module, or to { problem } when it cannot be had.
  function loaded() {
    return module().catch(function (error) {
      return { problem: 'export and import could not be loaded (' + CelwheelStatus.describe(error) +
                        '); try again once the page is online' };
    });
  }

  // What the command said, in the page's words: the module's folders left out, and each option
  // of `labels` ({ option: { label } }, the export dialog's) named as the dialog names it.
  function pageWords(text, folders, labels) {
    let said = text;
    for (const folder of folders) said = said.split(folder + '/').join('');
    // (No destructuring in a loop's head: emscripten's minifier breaks it.)
    for (const option of Object.keys(labels || {})) {
      said = said.split(option).join('"' + labels[option].label + '"');
    }
    return said.replace(/ \(try --help\)/, '');
  }

  // Where each file of a command is put in the module: under its own name in a folder of its
  // own, so that a message names it as the user knows it; the folder is taken out of what is said.
  function placed(pictures, folder, files) {
    return files.map(function (file, i) {
      const own = folder + '/' + i;
      pictures.FS.mkdirTree(own);
      const input = own + '/' + file.name;
      pictures.FS.writeFile(input, file.bytes);
      return input;
    });
  }

  // What a picture file is, by its first bytes (its name may say otherwise), as the program knows
  // pictures: 'png', 'gif' or ''.
  function pictureKind(bytes) {
    const start = bytes.subarray(0, _celwheel_picture_signature_bytes());
    const memory = _malloc(Math.max(1, start.length));
    HEAPU8.set(start, memory);
    const suffix = UTF8ToString(_celwheel_picture_suffix(memory, start.length));
    _free(memory);
    return suffix.slice(1);
  }

  // A new animation file of a picture, known by its first bytes, made in the module
  // (import_dialog.js), a sheet with its layout if one of `layouts` (JSON files) is its:
  // resolves to { bytes }, { problem } or { cancelled }, and { layout } when one went with it.
  async function importPicture(name, bytes, layouts) {
    const kind = pictureKind(bytes);
    if (!kind) return { problem: 'neither a PNG nor a GIF picture, whatever its name says' };
    const pictures = await loaded();
    return pictures.problem ? pictures : CelwheelImport.importPicture(name, bytes, kind, layouts);
  }

  return {
    // For the export and import dialogs (export_dialog.js, import_dialog.js), which come with the
    // module.
    loaded: loaded, fresh: fresh, run: run, placed: placed, pageWords: pageWords, kWork: kWork,
    importPicture: importPicture,
    pictureKind: pictureKind,
    // How many of a file's first bytes pictureKind needs.
    signatureBytes: function () { return _celwheel_picture_signature_bytes(); },
    // For the page's other scripts fetched on first use (keys_dialog.js).
    fetchScript: fetchScript,
  };
})();
