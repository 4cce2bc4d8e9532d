// The page's folder as the user sees it: the list of its files, Download (a file as it is, or an
// animation as a picture) and Screenshot.
var CelwheelFiles = (function () {
  'use strict';

  const canvas = CelwheelScreen.canvas;
  const fileList = document.getElementById('files');
  const kAnimation = /\.cwl$/i;

  function refreshFileList() {
    const chosen = fileList.value;
    fileList.textContent = '';
    fileList.add(new Option('all files', ''));
    for (const name of CelwheelStorage.names()) fileList.add(new Option(CelwheelStatus.shownName(name), name));
    fileList.value = chosen;
    if (fileList.selectedIndex < 0) fileList.value = '';
    fileList.title = fileList.value ? CelwheelStatus.shownName(fileList.value) : 'all files';
  }
  // Once the folder has stopped changing for a moment (opening 2,000 files changes it 2,000 times),
  // and whenever the list is about to be used.
  let refreshDue = null;
  CelwheelStorage.onChange(function () {
    clearTimeout(refreshDue);
    refreshDue = setTimeout(refreshFileList, 250);
  });
  fileList.addEventListener('focus', refreshFileList);
  fileList.addEventListener('change', function () {
    fileList.title = fileList.value ? CelwheelStatus.shownName(fileList.value) : 'all files';
  });

  function download(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  const downloadAs = document.getElementById('download-as');
  const kTypes = { gif: 'image/gif', png: 'image/png', sheet: 'image/png' };
  document.getElementById('download').addEventListener('click', function () {
    const chosen = fileList.value;
    const format = downloadAs.value;
    // The folder brought up to date and the animations read; the export then runs outside the
    // hold, which the program's own saves may be waiting for.
    CelwheelStorage.withFolder(function () {
      const names = chosen ? [chosen] : CelwheelStorage.names();
      if (format) {
        return names.filter(function (name) { return kAnimation.test(name); }).map(function (name) {
          return { name: name, bytes: CelwheelStorage.read(name) };
        });
      }
      if (names.length === 0) CelwheelStatus.say('The folder holds no files yet.');
      for (const name of names) {
        download(new Blob([CelwheelStorage.read(name)], { type: 'application/octet-stream' }), name);
      }
      return [];
    }).then(async function (animations) {
      if (!format) return;
      if (animations.length === 0) CelwheelStatus.say('Choose an animation (a .cwl file) to download as ' + format + '.');
      const refused = [];
      for (const animation of animations) {
        const name = animation.name;
        const made = await CelwheelPictures.exportAnimation(name, animation.bytes, format);
        if (made.bytes) download(new Blob([made.bytes], { type: kTypes[format] }), made.name);
        else refused.push({ name: name }, ' (' + made.problem + ') ');
      }
      if (refused.length) CelwheelStatus.say(['Not exported: '].concat(refused), true);
    }).catch(function (error) { CelwheelStatus.say('Downloading failed: ' + CelwheelStatus.describe(error), true); });
  });

  function twoDigits(n) {
    return String(n).padStart(2, '0');
  }

  document.getElementById('screenshot').addEventListener('click', function () {
    const now = new Date();
    const name = 'celwheel-' + now.getFullYear() + twoDigits(now.getMonth() + 1) +
                 twoDigits(now.getDate()) + '-' + twoDigits(now.getHours()) +
                 twoDigits(now.getMinutes()) + twoDigits(now.getSeconds()) + '.png';
    canvas.toBlob(function (blob) {
      if (blob) download(blob, name);
      else CelwheelStatus.say('The screenshot could not be made.');
    }, 'image/png');
  });

  return { download: download, kAnimation: kAnimation };
})();
