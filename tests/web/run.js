// The web page against the native program, in Debian's chromium:
//   node run.js --native build/release/celwheel --page build/web --fixtures tests/fixtures/disk
// Prints one line a test and "N passed, M failed" at the end; exits 1 when any failed.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { kClassicLoadKeys, kLoadKeys, kSaveKeys, kScreenCases, kTypedKeys } from './cases.js';
import {
  canvasPixels, differences, launchBrowser, openPage, pressKeys, runNative, serve, typeKeys,
} from './driver.js';

const { values: options } = parseArgs({
  options: {
    native: { type: 'string' }, page: { type: 'string' }, fixtures: { type: 'string' },
    only: { type: 'string' },  // runs the tests whose names hold this
  },
});
for (const name of ['native', 'page', 'fixtures']) {
  if (!options[name]) {
    console.error('usage: node run.js --native BINARY --page FOLDER --fixtures FOLDER');
    process.exit(2);
  }
}
const native = path.resolve(options.native);
const fixtures = path.resolve(options.fixtures);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'celwheel-web-'));

class Failure extends Error {}

function check(condition, message) {
  if (!condition) throw new Failure(message);
}

async function expectScreen(page, expected, what) {
  const shown = await canvasPixels(page);
  const found = differences(expected, shown);
  check(found.length === 0, `${what}: the canvas differs from the native screen at ${found.join('; ')}`);
  check(page.problems.length === 0, `${what}: page errors: ${page.problems.join('; ')}`);
}

// Files read back through the page's Download control.
async function download(page, folder, name) {
  await page.select('#files', name);
  await page.click('#download');
  const file = path.join(folder, name);
  for (let tries = 0; tries < 200; ++tries) {
    if (fs.existsSync(file)) return fs.readFileSync(file);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  throw new Failure(`the page did not download ${name}`);
}

async function statusText(page) {
  return page.$eval('#status', (element) => element.textContent);
}

function writeFiles(folder, files) {
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
}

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
    const downloads = path.join(scratch, 'downloads');
    fs.mkdirSync(downloads);
    const context = await browser.createBrowserContext({
      downloadBehavior: { policy: 'allow', downloadPath: downloads },
    });
    try {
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
    } finally {
      await context.close();
    }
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
      check(said.includes('Copied WALK.CWL, CWL-PICS.DAT.'), `the page said "${said}"`);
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

const server = await serve(path.resolve(options.page));
const browser = await launchBrowser();
let passed = 0;
let failed = 0;
try {
  for (const [index, test] of tests.entries()) {
    if (options.only && !test.name.includes(options.only)) continue;
    const scratch = path.join(work, String(index));
    fs.mkdirSync(scratch, { recursive: true });
    try {
      await test.run({ browser, url: server.url, scratch });
      ++passed;
      console.log(`ok   ${test.name}`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${test.name}\n     ${error instanceof Failure ? error.message : error.stack}`);
    }
  }
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
