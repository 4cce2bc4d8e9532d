// The page against the native program: the same keys give the same screen and the same files.
import fs from 'node:fs';
import path from 'node:path';
import { kClassicLoadKeys, kLoadKeys, kSaveKeys, kScreenCases, kTypedKeys } from './cases.js';
import { check, download, expectScreen, statusText, writeFiles } from './checks.js';
import { openPage, pressKeys, runNative, typeKeys } from './driver.js';
import { withDownloads } from './page_steps.js';

// Each test's run gets { browser, url (the page in the classic mode), server (the page's address),
// scratch (a folder of its own) }.
export function nativeTests({ native, fixtures }) {
  const tests = [];

  for (const screenCase of kScreenCases) {
    tests.push({
      name: `screen: ${screenCase.name}`,
      async run({ browser, url, scratch }) {
        const expected = runNative(native, screenCase.keys, path.join(scratch, 'native'));
        const context = await browser.createBrowserContext();
        try {
          const page = await openPage(context, url);
          await pressKeys(page, screenCase.keys, screenCase);
          await expectScreen(page, expected, screenCase.name);
        } finally {
          await context.close();
        }
      },
    });
  }

  tests.push({
    name: 'a whole script typed at once: no key dropped, the native screen',
    async run({ browser, url, scratch }) {
      const expected = runNative(native, kTypedKeys, path.join(scratch, 'native'));
      const context = await browser.createBrowserContext();
      try {
        const page = await openPage(context, url);
        await typeKeys(page, kTypedKeys);
        await expectScreen(page, expected, 'the typed script');
      } finally {
        await context.close();
      }
    },
  });

  tests.push({
    name: 'save, reload, load: the same screen and the same files as natively',
    async run({ browser, url, scratch }) {
      const nativeFolder = path.join(scratch, 'native');
      runNative(native, kSaveKeys, nativeFolder);
      const expected = runNative(native, kLoadKeys, nativeFolder);
      await withDownloads(browser, scratch, async (context, downloads) => {
        let page = await openPage(context, url);
        await pressKeys(page, kSaveKeys);
        await page.close();
        page = await openPage(context, url);
        await pressKeys(page, kLoadKeys);
        await expectScreen(page, expected, 'loaded after a reload');
        for (const name of ['demo.cwl', 'cwl-pics.dat']) {
          const bytes = await download(page, downloads, name);
          check(bytes.equals(fs.readFileSync(path.join(nativeFolder, name))),
                `${name} from the page differs from the native one`);
        }
      });
    },
  });

  tests.push({
    name: 'a save the browser cannot store is refused, as a file that cannot be written',
    async run({ browser, url, scratch }) {
      // Natively: a directory where the picture should go.
      const nativeFolder = path.join(scratch, 'native');
      fs.mkdirSync(path.join(nativeFolder, 'demo.cwl'), { recursive: true });
      const expected = runNative(native, kSaveKeys, nativeFolder);
      const context = await browser.createBrowserContext();
      try {
        const refuseStore = (page) => page.evaluateOnNewDocument(() => {
          const put = IDBObjectStore.prototype.put;
          IDBObjectStore.prototype.put = function (...args) {
            if (window.celwheelRefuseStore) throw new DOMException('refused', 'UnknownError');
            return put.apply(this, args);
          };
        });
        let shown = await openPage(context, url, refuseStore);
        await shown.evaluate(() => { window.celwheelRefuseStore = true; });
        await pressKeys(shown, kSaveKeys);
        await expectScreen(shown, expected, 'the refusal');
        await shown.close();
        shown = await openPage(context, url);
        const kept = await shown.evaluate(() => FS.readdir('/celwheel'));
        check(!kept.includes('demo.cwl') && !kept.includes('cwl-pics.dat'),
              `after the refused save a reload still finds ${kept.join(', ')}`);
      } finally {
        await context.close();
      }
    },
  });

  tests.push({
    name: 'open files: a classic disk\'s WALK.CWL and CWL-PICS.DAT load as natively',
    async run({ browser, url, scratch }) {
      const classic = {
        'WALK.CWL': fs.readFileSync(path.join(fixtures, 'classic.cwl')),
        'CWL-PICS.DAT': Buffer.from(' 1 \r\nWALK\r\n\x1a', 'latin1'),
      };
      const nativeFolder = path.join(scratch, 'native');
      writeFiles(nativeFolder, classic);
      const expected = runNative(native, kClassicLoadKeys, nativeFolder);
      const chosen = path.join(scratch, 'chosen');
      writeFiles(chosen, { ...classic, '.hidden.cwl': 'x', 'notes.txt': 'x' });
      const context = await browser.createBrowserContext();
      try {
        const page = await openPage(context, url);
        const input = await page.$('#open-input');
        await input.uploadFile(...['WALK.CWL', 'CWL-PICS.DAT', '.hidden.cwl', 'notes.txt']
          .map((name) => path.join(chosen, name)));
        await page.waitForFunction(() => document.getElementById('status').textContent !== '');
        const said = await statusText(page);
        check(said.includes('WALK.CWL') && said.includes('CWL-PICS.DAT') && said.startsWith('Copied'),
              `the page said "${said}"`);
        check(said.includes('.hidden.cwl (not a plain file name)') &&
              said.includes('notes.txt (neither'), `the page did not refuse both others: "${said}"`);
        await page.click('#screen');
        await pressKeys(page, kClassicLoadKeys);
        await expectScreen(page, expected, 'the classic animation');
      } finally {
        await context.close();
      }
    },
  });
  return tests;
}
