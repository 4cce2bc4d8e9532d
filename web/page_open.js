// Opening files from the device (Open files, or dropped on the page): animations and the catalogue
// are copied into the page's folder, pictures become new animations; one animation is then shown.
(function () {
  'use strict';

  const openInput = document.getElementById('open-input');
  const kAnimation = CelwheelFiles.kAnimation;

  function plainFileName(name) {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    const plain = _celwheel_plain_file_name(text) !== 0;
    _free(text);
    return plain;
  }

  function wanted(name) {
    return kAnimation.test(name) || name.toLowerCase() === 'cwl-pics.dat';
  }

  // A name for the animation made of the picture `name` that no file of the folder has yet.
  function animationNameFor(name, taken) {
    const stem = name.replace(/\.[^.]*$/, '') || 'picture';
    for (let n = 1; ; ++n) {
      const candidate = (n === 1 ? stem : stem + n) + '.cwl';
      if (!taken.has(candidate.toLowerCase())) return candidate;
    }
  }

  async function openFiles(files) {
    if (CelwheelSession.hasEnded) return;
    const chosen = [];  // { name, bytes () }
    const refused = [];
    const taken = new Set(CelwheelStorage.names().map(function (name) { return name.toLowerCase(); }));
    for (const file of files) {
      if (!plainFileName(file.name)) {
        refused.push([file.name, 'not a plain file name']);
      } else if (CelwheelPictures.pictureKind(new Uint8Array(await file.slice(0, 8).arrayBuffer()))) {
        // A picture becomes a new animation, as `celwheel import` makes one.
        const made = await CelwheelPictures.importPicture(file.name, new Uint8Array(await file.arrayBuffer()));
        if (made.problem) {
          refused.push([file.name, made.problem]);
          continue;
        }
        const name = animationNameFor(file.name, taken);
        taken.add(name.toLowerCase());
        chosen.push({ name: name, bytes: function () { return made.bytes; } });
      } else if (!wanted(file.name)) {
        refused.push([file.name, 'neither a .cwl file, a picture nor cwl-pics.dat']);
      } else {
        chosen.push({ name: file.name, bytes: async function () { return new Uint8Array(await file.arrayBuffer()); } });
      }
    }
    const copied = [];
    let unkept = false;
    // The catalogue first, so that the animations opened with it are listed in it.
    chosen.sort(function (a, b) { return kAnimation.test(a.name) - kAnimation.test(b.name); });
    await CelwheelStorage.withFolder(async function () {
      for (const file of chosen) {
        try {
          const outcome = await CelwheelStorage.store(file.name, await file.bytes());
          if (outcome === 0) {
            copied.push(file.name);
          } else {
            unkept = true;
            refused.push([file.name, 'the browser refused to store it']);
          }
        } catch (error) {
          refused.push([file.name, CelwheelStatus.describe(error)]);
        }
      }
    });
    const animations = copied.filter(function (name) { return kAnimation.test(name); });
    for (const name of animations) {
      const listing = await CelwheelStorage.list(name.replace(kAnimation, ''));
      if (listing === null) refused.push([name, 'copied, but the editor has ended']);
      else if (listing !== '') refused.push([name, 'copied, but not listed: ' + listing]);
    }
    const parts = [];
    if (copied.length === 0) parts.push('Nothing copied.');
    else parts.push('Copied ');
    copied.forEach(function (name, i) { parts.push({ name: name }, i + 1 < copied.length ? ', ' : '.'); });
    if (refused.length) parts.push(' Refused: ');
    refused.forEach(function (entry, i) {
      parts.push({ name: entry[0] }, ' (' + entry[1] + ')', i + 1 < refused.length ? ', ' : '.');
    });
    if (unkept) parts.push(' What was refused is not kept after a reload.');
    // One animation is shown as the program shows a file it is started with, unless that would
    // replace unsaved work.
    if (animations.length === 1 && refused.length === 0) {
      if (!CelwheelSession.changed) {
        const address = new URL(location.href);
        address.searchParams.set('show', animations[0]);
        location.assign(address.href);
        return;
      }
      parts.push(' The drawing on the screen is not saved, so the file is not shown: Load offers it.');
    }
    CelwheelStatus.say(parts);
  }

  document.getElementById('open').addEventListener('click', function () { openInput.click(); });
  // Files dropped anywhere on the page are opened as Open files opens them.
  document.addEventListener('dragover', function (event) {
    if (event.dataTransfer && [...event.dataTransfer.types].includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', function (event) {
    if (!event.dataTransfer || event.dataTransfer.files.length === 0) return;
    event.preventDefault();
    openFiles([...event.dataTransfer.files]).catch(function (error) {
      CelwheelStatus.say('Opening failed: ' + CelwheelStatus.describe(error), true);
    });
  });
  openInput.addEventListener('change', function () {
    const files = [...openInput.files];
    openInput.value = '';
    openFiles(files).catch(function (error) { CelwheelStatus.say('Opening failed: ' + CelwheelStatus.describe(error), true); });
  });
})();
