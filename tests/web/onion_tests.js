// The onion skin in the page: the ghosts of the panels show on the canvas as in the window.
import path from 'node:path';
import { check, expectScreen } from './checks.js';
import { differences, openPage, pressKeys, runNative } from './driver.js';

// Stroke A dropped into one panel and B into the next, B lifted back, the cell emptied by fills in
// colour 0, then stroke C: both ghosts show beside C.
const kTwoPanels = '6*10 2*10 <F1> 6*10 5 5 <F1> 6*5 5 <Esc> <F1> 4*6 5 5 <F1> 6*6 5 5 5 <Esc> ' +
  '<F1> 6*9 5 4*30 8*30 <F1> 6*10 5 5 <F1> 6*1 5 4 5 <F1> 6*4 5 <Esc> <F1> 4*6 5 5 ' +
  '<F1> 6*6 5 5 5 <Esc> <F1> 6*9 5 6*25 8*10';

export function onionTests({ native }) {
  return [{
    name: 'tool mode: "o" shows the onion skin\'s ghosts, and "o" again takes them away',
    async run({ browser, server, scratch }) {
      const keys = `<Enter> ${kTwoPanels} o`;
      const ghosts = runNative(native, keys, path.join(scratch, 'ghosts'), ['--tools']);
      const none = runNative(native, `${keys} o`, path.join(scratch, 'none'), ['--tools']);
      check(differences(ghosts, none).length > 0, 'natively the ghosts show nothing');
      const context = await browser.createBrowserContext();
      try {
        const page = await openPage(context, `${server}?mode=tools`);
        await pressKeys(page, keys);
        await expectScreen(page, ghosts, 'the ghosts on');
        await pressKeys(page, 'o');
        await expectScreen(page, none, 'the ghosts off again');
      } finally {
        await context.close();
      }
    },
  }];
}
