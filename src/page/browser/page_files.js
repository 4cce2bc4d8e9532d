// The page's folder as the user sees it: the list of its files, Download (a file as it is; pictures
// go out through Export, page_export.js) and Screenshot.
var CelwheelFiles = (function () {
  'use strict';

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

  document.getElementById('download').addEventListener('click', function () {
    const chosen = fileList.value;
    CelwheelStorage.withFolder(function () {
      const names = chosen ? [chosen] : CelwheelStorage.names();
      if (names.length === 0) CelwheelStatus.say('The folder holds no files yet.');
      for (const name of names) {
        download(new Blob([CelwheelStorage.read(name)], { type: 'application/octet-stream' }), name);
      }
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
    CelwheelScreen.picture.toBlob(function (blob) {
      if (blob) download(blob, name);
      else CelwheelStatus.say('The screenshot could not be made.');
    }, 'image/png');
  });

  return { download: download, kAnimation: kAnimation };
})();
