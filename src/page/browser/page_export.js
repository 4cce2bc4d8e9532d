// The Export… control: it opens the export dialog (export_dialog.js), which comes with the
// pictures module, so that the page's first load carries neither.
document.getElementById('export').addEventListener('click', async function () {
  'use strict';
  const loaded = await CelwheelPictures.loaded();
  if (loaded.problem) CelwheelStatus.say('Not exported: ' + loaded.problem, true);
  else CelwheelExport.open();
});
