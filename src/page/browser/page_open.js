// Opening files from the device (Open files, or dropped on the page): animations and the catalogue
// are copied into the page's folder, pictures become new animations, a sprite sheet opened with
// its JSON layout as the two make one on the command line. An animation of a name the
// folder holds is copied only as the user says (replace it, keep both, or leave it), as the editor's
// own save asks. What was opened is said; one animation is shown when that loses nothing.
(function () {
  'use strict';

  const openInput = document.getElementById('open-input');
  const isAnimation = CelwheelFiles.isAnimation;
  const replaceAsk = document.getElementById('replace-ask');

  function plainFileName(name) {
    const size = lengthBytesUTF8(name) + 1;
    const text = _malloc(size);
    stringToUTF8(name, text, size);
    const plain = _celwheel_plain_file_name(text) !== 0;
    _free(text);
    return plain;
  }

  // A sprite sheet's layout, taken with its sheet.
  function isLayout(file) {
    return /\.json$/i.test(file.name) && plainFileName(file.name);
  }

  function wanted(name) {
    return isAnimation(name) || name.toLowerCase() === CelwheelFiles.catalogueName().toLowerCase();
  }

  // A name for the animation made of the picture `name` that no file of the folder has yet.
  function animationNameFor(name, taken) {
    const stem = name.replace(/\.[^.]*$/, '') || 'picture';
    for (let n = 1; ; ++n) {
      const candidate = CelwheelFiles.animationName(n === 1 ? stem : stem + n);
      if (!taken.has(candidate.toLowerCase())) return candidate;
    }
  }

  // Resolves to 'replace', 'both' or 'leave' (also Esc) for the opened `name`, which the folder
  // holds already; `other` is the name keeping both gives the opened one.
  function askReplace(name, other) {
    document.getElementById('replace-says').textContent = '';
    document.getElementById('replace-says').append(
      'The page\'s folder already holds ', nameElement(name), '. Replace it with the opened file, ' +
      'keep both (the opened one as ', nameElement(other), '), or leave the folder\'s as it is?');
    return new Promise(function (resolve) {
      replaceAsk.addEventListener('close', function () {
        resolve(replaceAsk.returnValue === 'replace' || replaceAsk.returnValue === 'both' ? replaceAsk.returnValue : 'leave');
      }, { once: true });
      replaceAsk.returnValue = '';
      replaceAsk.showModal();
    });
  }
  function nameElement(name) {
    const element = document.createElement('bdi');
    element.textContent = CelwheelStatus.shownName(name);
    return element;
  }

  // Reloading the page to show a file loses nothing only while the editor is on its title, which
  // only a key leaves.
  function untouched() {
    return CelwheelKeys.state.keysTaken === 0 && !CelwheelSession.changed;
  }

  async function openFiles(files) {
    if (CelwheelSession.hasEnded) return;
    const chosen = [];  // { name, bytes () }
    const refused = [];
    const left = [];    // names whose folder file the user kept as it was
    const unchosen = [];  // pictures whose import the user cancelled
    const taken = new Set(CelwheelStorage.names().map(function (name) { return name.toLowerCase(); }));
    const layouts = files.filter(isLayout);
    const paired = new Set();  // the layouts taken with their sheets
    for (const file of files) {
      if (!plainFileName(file.name)) {
        refused.push([file.name, 'not a plain file name']);
      } else if (layouts.includes(file)) {
        continue;
      } else if (CelwheelPictures.pictureKind(new Uint8Array(await file.slice(0, CelwheelPictures.signatureBytes()).arrayBuffer()))) {
        // A picture becomes a new animation, as `celwheel import` makes one.
        const made = await CelwheelPictures.importPicture(file.name, new Uint8Array(await file.arrayBuffer()), layouts);
        paired.add(made.layout);
        if (made.cancelled) {
          unchosen.push(file.name);
          continue;
        }
        if (made.problem) {
          refused.push([file.name, made.problem]);
          continue;
        }
        const name = animationNameFor(file.name, taken);
        taken.add(name.toLowerCase());
        chosen.push({ name: name, bytes: function () { return made.bytes; } });
      } else if (!wanted(file.name)) {
        refused.push([file.name, 'neither a ' + CelwheelFiles.animationName('') + ' file, a picture nor ' +
                                 CelwheelFiles.catalogueName()]);
      } else {
        let name = file.name;
        if (isAnimation(name) && taken.has(name.toLowerCase())) {
          const other = animationNameFor(name, taken);
          const answer = await askReplace(name, other);
          if (answer === 'leave') {
            left.push(name);
            continue;
          }
          if (answer === 'both') name = other;
        }
        taken.add(name.toLowerCase());
        chosen.push({ name: name, bytes: async function () { return new Uint8Array(await file.arrayBuffer()); } });
      }
    }
    for (const layout of layouts) {
      if (!paired.has(layout)) refused.push([layout.name, 'a sprite sheet\'s layout, but no sheet of its name came with it']);
    }
    const copied = [];
    let unkept = false;
    // The catalogue first, so that the animations opened with it are listed in it.
    chosen.sort(function (a, b) { return isAnimation(a.name) - isAnimation(b.name); });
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
    const animations = copied.filter(function (name) { return isAnimation(name); });
    for (const name of animations) {
      const listing = await CelwheelStorage.list(CelwheelFiles.animationStem(name));
      if (listing === null) refused.push([name, 'copied, but the editor has ended']);
      else if (listing !== '') refused.push([name, 'copied, but not listed: ' + listing]);
    }
    const parts = [];
    // "HEADING a, b." for the names, if any.
    const listed = function (heading, names) {
      if (names.length) parts.push(heading);
      names.forEach(function (name, i) { parts.push({ name: name }, i + 1 < names.length ? ', ' : '.'); });
    };
    if (copied.length === 0) parts.push('Nothing copied.');
    listed('Copied ', copied);
    listed(' Left as they were: ', left);
    listed(' Not imported: ', unchosen);
    if (refused.length) parts.push(' Refused: ');
    refused.forEach(function (entry, i) {
      parts.push({ name: entry[0] }, ' (' + entry[1] + ')', i + 1 < refused.length ? ', ' : '.');
    });
    if (unkept) parts.push(' What was refused is not kept after a reload.');
    // One animation is shown as the program shows a file it is started with, while that loses
    // nothing; otherwise the editor stays where it is.
    if (animations.length === 1 && refused.length === 0) {
      if (untouched()) {
        const address = new URL(location.href);
        address.searchParams.set('show', animations[0]);
        location.assign(address.href);
        return;
      }
      parts.push(CelwheelSession.changed
        ? ' The drawing on the screen is not saved, so the editor stays as it is: Load offers the file.'
        : ' The editor stays where it is: Load offers the file.');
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
