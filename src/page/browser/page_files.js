// The page's folder as the user sees it: the list of its files, Download (a file as it is; pictures
// go out through Export, page_export.js) and Screenshot.
var CelwheelFiles = (function () {
  'use strict';

  const fileList = document.getElementById('files');

  // The program's names of files, told as it starts: the catalogue's, the suffix of an
  // animation's (in either case) and the pattern of a screenshot's.
  let catalogue = '';
  let suffix = '';
  let screenshotPattern = '';
  function isAnimation(name) {
    return suffix !== '' && name.toLowerCase().endsWith(suffix.toLowerCase());
  }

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

  // The window's name for a screenshot taken now: the program's pattern, as strftime fills it.
  function screenshotName() {
    const now = new Date();
    const fields = { Y: now.getFullYear(), m: now.getMonth() + 1, d: now.getDate(),
                     H: now.getHours(), M: now.getMinutes(), S: now.getSeconds() };
    return screenshotPattern.replace(/%([YmdHMS])/g, function (field, letter) {
      return String(fields[letter]).padStart(2, '0');
    });
  }

  document.getElementById('screenshot').addEventListener('click', function () {
    const name = screenshotName();
    CelwheelScreen.picture.toBlob(function (blob) {
      if (blob) download(blob, name);
      else CelwheelStatus.say('The screenshot could not be made.');
    }, 'image/png');
  });

  return {
    download: download,
    know: function (catalogueName, animationSuffix, screenshotNamePattern, openable) {
      catalogue = catalogueName;
      suffix = animationSuffix;
      screenshotPattern = screenshotNamePattern;
      // In either case: a desktop's chooser may tell the suffixes' case apart.
      document.getElementById('open-input').accept = openable.split(',').map(function (offered) {
        return offered + ',' + offered.toUpperCase();
      }).join(',');
    },
    catalogueName: function () { return catalogue; },
    // Whether the file `name` is an animation; the file of the animation `stem`, and back.
    isAnimation: isAnimation,
    animationName: function (stem) { return stem + suffix; },
    animationStem: function (name) { return isAnimation(name) ? name.slice(0, name.length - suffix.length) : name; },
  };
})();
