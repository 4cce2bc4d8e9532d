// Pictures in and out of the page: Download as GIF, PNG or sheet, and PNG and GIF pictures opened
// or dropped, through the program's own export and import. They are a module of their own
// (pictures.js and pictures.wasm, src/page_pictures/main.cpp) with giflib, libpng and zlib, fetched
// the first time a picture goes out or comes in, so the first load of the page carries none of
// them; the service worker keeps it for offline use with the rest. A command is its words as
// `celwheel` takes them: "export" or "import", the format (gif, png or sheet), the input and the
// output, in the module's own file system; what it says comes back with its exit status.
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

  function fresh(pictures, folder) {
    pictures.FS.mkdirTree(folder);
    for (const name of pictures.FS.readdir(folder)) {
      if (name !== '.' && name !== '..') pictures.FS.unlink(folder + '/' + name);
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
    return { status: exit, said: said.join(' ').replace(/^celwheel[^:]*: /, '') };
  }

  // Resolves to the module, or to { problem } when it cannot be had.
  function loaded() {
    return module().catch(function (error) {
      return { problem: 'export and import could not be loaded (' + CelwheelStatus.describe(error) +
                        '); try again once the page is online' };
    });
  }

  const kOutputs = { gif: '.gif', png: '.png', sheet: '-sheet.png' };

  // The animation `name` with its file's `bytes` as `format` (gif, png or sheet): resolves to
  // { name, bytes } or { problem }.
  async function exportAnimation(name, bytes, format) {
    const pictures = await loaded();
    if (pictures.problem) return pictures;
    const folder = fresh(pictures, kWork + '/export');
    const input = folder + '/' + name;
    const output = name.replace(/\.cwl$/i, '') + kOutputs[format];
    pictures.FS.writeFile(input, bytes);
    const done = run(pictures, ['export', format, input, folder + '/' + output]);
    if (done.status !== 0) return { problem: done.said || 'the export failed' };
    return { name: output, bytes: pictures.FS.readFile(folder + '/' + output) };
  }

  // A new animation file of a PNG sheet or a GIF: resolves to { bytes } or { problem }.
  async function importPicture(name, bytes) {
    const pictures = await loaded();
    if (pictures.problem) return pictures;
    const folder = fresh(pictures, kWork + '/import');
    const gif = /\.gif$/i.test(name);
    const input = folder + '/picture' + (gif ? '.gif' : '.png');
    const output = folder + '/imported.cwl';
    pictures.FS.writeFile(input, bytes);
    const done = run(pictures, ['import', gif ? 'gif' : 'sheet', input, output]);
    if (done.status !== 0) return { problem: done.said || 'the import failed' };
    return { bytes: pictures.FS.readFile(output) };
  }

  return {
    exportAnimation: exportAnimation,
    importPicture: importPicture,
    isPicture: function (name) { return /\.(png|gif)$/i.test(name); },
  };
})();
