// Export and import, a module the page fetches the first time a picture goes out or comes in: the
// first load leaves it alone, a word shows while it loads, the service worker keeps it for offline
// use, and a module that cannot be had is said.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { kSaveKeys } from './cases.js';
import { check, statusText } from './checks.js';
import { exportThrough } from './export_tests.js';
import { openPage, pressKeys, runNative, serve, waitUntilIdle } from './driver.js';
import { withDownloads } from './page_steps.js';

// Everything the status line said from now on, kept in the page.
function recordStatus() {
  window.celwheelSaid = [];
  new MutationObserver(() => window.celwheelSaid.push(document.getElementById('status').textContent))
    .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
}

function fetchedPictures(page) {
  return page.evaluate(() => performance.getEntriesByType('resource')
    .filter((entry) => /pictures\.(js|wasm)/.test(entry.name)).map((entry) => entry.name));
}

// A page of a server of its own after one visit, saved DEMO, the service worker ready.
async function visited(context, server) {
  const page = await openPage(context, `${server.url}?mode=classic`);
  await pressKeys(page, kSaveKeys);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
  });
  return page;
}

export function picturesTests({ native }) {
  const tests = [];

  tests.push({
    name: 'pictures: offline after one visit that never exported, the export dialog\'s GIF equals celwheel export',
    async run({ browser, page: built, scratch }) {
      const nativeFolder = path.join(scratch, 'native');
      runNative(native, kSaveKeys, nativeFolder);
      const run = spawnSync(native, ['export', 'demo.cwl', '--gif', 'demo.gif'], { cwd: nativeFolder });
      check(run.status === 0, `celwheel export: ${run.stderr}`);
      const server = await serve(built);
      try {
        await withDownloads(browser, scratch, async (context, downloads) => {
          const page = await visited(context, server);
          check((await fetchedPictures(page)).length === 0,
                `the first visit fetched ${(await fetchedPictures(page)).join(', ')}`);
          server.stop();
          await page.reload();
          await waitUntilIdle(page, 0);
          await page.evaluate(recordStatus);
          const [made] = await exportThrough(page, downloads, 'demo.cwl', [], ['demo.gif']);
          check(made.equals(fs.readFileSync(path.join(nativeFolder, 'demo.gif'))),
                'the GIF made offline differs from celwheel export\'s');
          const said = await page.evaluate(() => window.celwheelSaid);
          check(said.includes('Loading export and import…'), `while it loaded the page said ${JSON.stringify(said)}`);
          check(await statusText(page) === 'Exported demo.gif', `after the export the page says "${await statusText(page)}"`);
          check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
        });
      } finally {
        server.stop();
      }
    },
  });

  tests.push({
    name: 'pictures: a module that cannot be fetched is said, nothing is downloaded, the editor goes on',
    async run({ browser, page: built, scratch }) {
      const site = path.join(scratch, 'site');
      fs.cpSync(built, site, { recursive: true });
      fs.rmSync(path.join(site, 'pictures.js'));
      const server = await serve(site);
      try {
        await withDownloads(browser, scratch, async (context, downloads) => {
          const page = await openPage(context, `${server.url}?mode=classic`);
          await pressKeys(page, kSaveKeys);
          await page.waitForFunction(() => [...document.getElementById('files').options]
            .some((option) => option.value === 'demo.cwl'), { timeout: 5000 });
          await page.select('#files', 'demo.cwl');
          await page.click('#export');
          await page.waitForFunction(() => document.getElementById('status').textContent.includes('could not be loaded'),
                                     { timeout: 10000 });
          const said = await statusText(page);
          check(said.startsWith('Not exported: export and import could not be loaded') &&
                said.includes('pictures.js') && said.includes('once the page is online'),
                `the page says "${said}"`);
          check(fs.readdirSync(downloads).length === 0, `downloaded ${fs.readdirSync(downloads).join(', ')}`);
          const before = await page.evaluate(() => window.celwheelPage.keysTaken);
          await page.click('#screen');
          await pressKeys(page, '6*3');
          check(await page.evaluate(() => window.celwheelPage.keysTaken) === before + 3, 'the editor took no keys');
        });
      } finally {
        server.stop();
      }
    },
  });

  return tests;
}
