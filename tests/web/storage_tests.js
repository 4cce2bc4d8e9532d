// The page's storage: it asks the browser to keep its files at the first save and never before,
// never waits on the answer, and says where the browser has no way to be asked.
import path from 'node:path';
import { kSaveKeys } from './cases.js';
import { check, expectScreen } from './checks.js';
import { openPage, pressKeys, runNative } from './driver.js';

function storageNote(page) {
  return page.evaluate(() => {
    const line = document.getElementById('storage-note');
    return line ? line.textContent : '';
  });
}

// Before the page's scripts: a browser that never answers the ask (headless Firefox), counted.
function neverAnswers() {
  window.celwheelAsked = 0;
  if (navigator.storage) {
    navigator.storage.persist = () => {
      ++window.celwheelAsked;
      return new Promise(() => {});
    };
  }
}

function noStorageManager() {
  delete Navigator.prototype.storage;
}

export function storageTests({ native }) {
  const tests = [];

  tests.push({
    name: 'storage: nothing asked before the first save, asked once then, the save not waiting on it',
    async run({ browser, engine, url, scratch }) {
      if (!engine.can('storage manager')) return;
      const drawing = '<Enter> 6*8 2*8';
      const save = kSaveKeys.replace('<Enter> ', '');
      const expected = runNative(native, `${drawing} ${save}`, path.join(scratch, 'native'));
      const context = await browser.createBrowserContext();
      try {
        const page = await openPage(context, url, (at) => at.evaluateOnNewDocument(neverAnswers));
        const asked = () => page.evaluate(() => window.celwheelAsked);
        await pressKeys(page, drawing);
        check(await asked() === 0, 'the page asked to be kept before any save');
        check(await storageNote(page) === '', `before a save the page says "${await storageNote(page)}"`);
        await pressKeys(page, save);
        check(await asked() === 1, `the save asked ${await asked()} times`);
        check((await storageNote(page)).startsWith('Asking the browser to keep the page\'s files'),
              `at the save the page says "${await storageNote(page)}"`);
        await expectScreen(page, expected, 'the save, the ask unanswered');
        await pressKeys(page, '<F1> 5 5 DEMO 5');
        check(await asked() === 1, 'a second save asked again');
      } finally {
        await context.close();
      }
    },
  });

  tests.push({
    name: 'storage: without the browser\'s storage manager the note says so and saving works',
    async run({ browser, engine, url, scratch }) {
      const expected = runNative(native, kSaveKeys, path.join(scratch, 'native'));
      const context = await browser.createBrowserContext();
      try {
        // WebKit has none of its own; the others are made to lack it.
        const page = await openPage(context, url, (at) => at.evaluateOnNewDocument(noStorageManager));
        check(await page.evaluate(() => navigator.storage === undefined), 'the page still has navigator.storage');
        check((await storageNote(page)).includes('may clear the page\'s files'),
              `without a storage manager the page says "${await storageNote(page)}"`);
        await pressKeys(page, kSaveKeys);
        await expectScreen(page, expected, `the save in ${engine.name}`);
      } finally {
        await context.close();
      }
    },
  });

  return tests;
}
