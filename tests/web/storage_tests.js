// The page's storage: it asks the browser to keep its files at the first save and never before,
// never waits on the answer, says where the browser has no way to be asked, and lets its
// databases go when the site's data is cleared, opening them afresh for the next store.
import fs from 'node:fs';
import path from 'node:path';
import { kSaveKeys } from './cases.js';
import { check, expectScreen } from './checks.js';
import { journalStored, openPage, pressKeys, runNative } from './driver.js';
import { saveAgain } from './page_steps.js';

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

// Deletes the page's databases as clearing the site's data does; resolves to the names of those
// whose deletion a connection the page kept open blocked (the browser says so at once, after the
// page was asked to close).
function clearSiteData(page) {
  return page.evaluate(() => Promise.all(['celwheel', 'celwheel-journal'].map((name) =>
    new Promise((resolve, reject) => {
      const request = indexedDB.deleteDatabase(name);
      request.onblocked = () => resolve(name);
      request.onsuccess = () => resolve(null);
      request.onerror = () => reject(request.error);
    }))).then((names) => names.filter((name) => name !== null)));
}

// What the store `store` of the database `name` holds: [key, bytes as an array, or null for a
// value of another kind] pairs, or null when the database has no such store (nobody made it afresh).
function storedRecords(page, name, store) {
  return page.evaluate((name, store) => new Promise((resolve, reject) => {
    const request = indexedDB.open(name);
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(store)) {
        db.close();
        resolve(null);
        return;
      }
      const within = db.transaction(store, 'readonly').objectStore(store);
      const keys = within.getAllKeys();
      const values = within.getAll();
      values.onsuccess = () => {
        db.close();
        const bytes = (value) => {
          if (ArrayBuffer.isView(value)) return Array.from(value);
          return value instanceof ArrayBuffer ? Array.from(new Uint8Array(value)) : null;
        };
        resolve(keys.result.map((key, i) => [key, bytes(values.result[i])]));
      };
      values.onerror = () => reject(values.error);
    };
  }), name, store);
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

  tests.push({
    name: 'storage: the site\'s data cleared while the page is open: the next save and the journal store afresh',
    async run({ browser, url, scratch }) {
      const second = saveAgain('SECOND');
      const folder = path.join(scratch, 'native');
      const expected = runNative(native, `${kSaveKeys} ${second}`, folder);
      const context = await browser.createBrowserContext();
      try {
        const page = await openPage(context, url);
        await pressKeys(page, kSaveKeys);
        const blocked = await clearSiteData(page);
        check(blocked.length === 0, `the page kept ${blocked.join(' and ')} open against the clearing`);
        await pressKeys(page, second);
        await expectScreen(page, expected, 'the save after the clearing');
        const files = await storedRecords(page, 'celwheel', 'files');
        check(files !== null, 'the save made no folder afresh');
        const names = files.map(([name]) => name).sort();
        check(JSON.stringify(names) === JSON.stringify(['cwl-pics.dat', 'second.cwl']),
              `after the clearing the browser keeps ${names.join(', ')}`);
        // The clearing emptied the folder, so its catalogue lists the second animation alone.
        const kept = Object.fromEntries(files.map(([name, bytes]) => [name, Buffer.from(bytes)]));
        check(kept['second.cwl'].equals(fs.readFileSync(path.join(folder, 'second.cwl'))),
              'the kept second.cwl differs from the native program\'s');
        check(kept['cwl-pics.dat'].toString('latin1') === ' 1 \r\nsecond\r\n',
              `the kept catalogue is ${JSON.stringify(kept['cwl-pics.dat'].toString('latin1'))}`);
        await journalStored();
        const journals = await storedRecords(page, 'celwheel-journal', 'journals');
        check(journals !== null && journals.length === 1,
              `after the clearing the browser keeps ${journals === null ? 'no' : journals.length} journals`);
      } finally {
        await context.close();
      }
    },
  });

  return tests;
}
