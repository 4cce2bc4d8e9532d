// Pictures in and out of the page: Download as GIF, PNG or sheet, and PNG and GIF pictures opened
// or dropped, through the program's own export and import (src/page/main.cpp). The program runs
// each command between two keys, as it lists opened files; what the command says (on its standard
// output and error) comes back with its exit status. A command is its words: "export" or "import",
// the format (gif, png or sheet), the input and the output.
var CelwheelPictures = (function () {
  'use strict';

  const kWork = '/tmp/pictures';
  const waiting = [];  // commands not yet taken: { words, resolve }
  let running = null;  // the command the program runs now
  let said = null;     // what it said so far

  Module.print = function (text) {
    if (said) said.push(text);
    else console.log(text);
  };
  Module.printErr = function (text) {
    if (said) said.push(text);
    else console.warn(text);
  };

  // Resolves to { status, said }, or null when the program has ended.
  function run(words) {
    return new Promise(function (resolve) {
      waiting.push({ words: words, resolve: resolve });
      CelwheelKeys.wakeForWork();
    });
  }

  function takeCommand(out, size) {
    while (waiting.length > 0) {
      running = waiting.shift();
      let at = out;
      let fits = true;
      for (const word of running.words) {
        const length = lengthBytesUTF8(word);
        if (at + length + 1 > out + size) {
          fits = false;
          break;
        }
        stringToUTF8(word, at, length + 1);
        at += length + 1;
      }
      if (fits) {
        said = [];
        return at - out;
      }
      running.resolve({ status: 2, said: 'the names are too long' });
    }
    running = null;
    return 0;
  }

  function commandDone(status) {
    if (!running) return;
    running.resolve({ status: status, said: said.join(' ').replace(/^celwheel[^:]*: /, '') });
    running = null;
    said = null;
  }

  function fresh(folder) {
    FS.mkdirTree(folder);
    for (const name of FS.readdir(folder)) {
      if (name !== '.' && name !== '..') FS.unlink(folder + '/' + name);
    }
    return folder;
  }

  const kOutputs = { gif: '.gif', png: '.png', sheet: '-sheet.png' };

  // The animation file `name` of the folder as `format` (gif, png or sheet): resolves to
  // { name, bytes } or { problem }.
  async function exportAnimation(name, format) {
    const folder = fresh(kWork + '/export');
    const output = name.replace(/\.cwl$/i, '') + kOutputs[format];
    const done = await run(['export', format, CelwheelStorage.path(name), folder + '/' + output]);
    if (!done) return { problem: 'the editor has ended' };
    if (done.status !== 0) return { problem: done.said || 'the export failed' };
    const bytes = FS.readFile(folder + '/' + output);
    FS.unlink(folder + '/' + output);
    return { name: output, bytes: bytes };
  }

  // A new animation file of a PNG sheet or a GIF: resolves to { bytes } or { problem }.
  async function importPicture(name, bytes) {
    const folder = fresh(kWork + '/import');
    const gif = /\.gif$/i.test(name);
    const input = folder + '/picture' + (gif ? '.gif' : '.png');
    const output = folder + '/imported.cwl';
    FS.writeFile(input, bytes);
    const done = await run(['import', gif ? 'gif' : 'sheet', input, output]);
    if (!done) return { problem: 'the editor has ended' };
    if (done.status !== 0) return { problem: done.said || 'the import failed' };
    const made = FS.readFile(output);
    FS.unlink(output);
    return { bytes: made };
  }

  return {
    exportAnimation: exportAnimation,
    importPicture: importPicture,
    isPicture: function (name) { return /\.(png|gif)$/i.test(name); },
    hasCommands: function () { return waiting.length > 0; },
    takeCommand: takeCommand,
    commandDone: commandDone,
    dropCommands: function () {
      while (waiting.length > 0) waiting.shift().resolve(null);
    },
  };
})();
CelwheelKeys.addOtherWork(CelwheelPictures.hasCommands);
