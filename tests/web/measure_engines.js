// Figures of the page in each engine (scripts/measure-web.sh runs this after measure.js):
//   node measure_engines.js --page build/web [--engines chromium,firefox,webkit]
// load to the title (median of 10 fresh contexts), key event to canvas update over 1,000 drawing
// keys (median and p99), what the first load fetches until the title shows (gzip -9 of each file
// fetched before the first picture, by the page's resource timing), and the time to the first
// export as GIF including the export module's fetch: on a first visit, and offline after one visit
// that never exported.
import path from 'node:path';
import { parseArgs } from 'node:util';
import { kSaveKeys } from './cases.js';
import { kEngines, launchBrowser, openPage, pressKeys, serve, waitUntilIdle } from './driver.js';
import { describeLoad, firstLoad } from './first_load.js';
import { keyToCanvas, kLoads, loadToTitle, median, percentile } from './measure_steps.js';

const { values: options } = parseArgs({
  options: { page: { type: 'string' }, engines: { type: 'string', default: kEngines.join(',') } },
});
if (!options.page) {
  console.error('usage: node measure_engines.js --page FOLDER [--engines chromium,firefox,webkit]');
  process.exit(2);
}
const built = path.resolve(options.page);
const kKeys = 1000;

// From the call to the GIF's bytes, the module fetched and started first.
function exportTime(page) {
  return page.evaluate(async () => {
    const start = performance.now();
    const made = await CelwheelPictures.exportAnimation('demo.cwl', CelwheelStorage.read('demo.cwl'), 'gif');
    if (!made.bytes) throw new Error(made.problem);
    return performance.now() - start;
  });
}

// The first export on a first visit, and on a reload with the network cut after one visit that
// never exported; a server of its own for each, so that nothing is cached before.
async function firstExports(browser) {
  const online = await serve(built);
  let first;
  let context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, `${online.url}?mode=classic`);
    await pressKeys(page, kSaveKeys);
    first = await exportTime(page);
  } finally {
    await context.close();
    online.stop();
  }
  const cut = await serve(built);
  let offline;
  context = await browser.createBrowserContext();
  try {
    const page = await openPage(context, `${cut.url}?mode=classic`);
    await pressKeys(page, kSaveKeys);
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    cut.stop();
    await page.reload();
    await waitUntilIdle(page, 0);
    offline = await exportTime(page);
  } finally {
    await context.close();
    cut.stop();
  }
  return { first, offline };
}

const server = await serve(built);
const classic = `${server.url}?mode=classic`;
try {
  for (const engine of options.engines.split(',')) {
    const browser = await launchBrowser(engine);
    try {
      const loads = await loadToTitle(browser, classic);
      console.log(`${engine}: load to title: median ${median(loads).toFixed(1)} ms, worst ${Math.max(...loads).toFixed(1)} ms over ${kLoads} loads`);
      console.log(`${engine}: fetched until the title: ${describeLoad(await firstLoad(browser, classic, built)).text}`);
      const latencies = await keyToCanvas(browser, classic, kKeys);
      console.log(`${engine}: key event to canvas update, ${kKeys} drawing keys: median ${percentile(latencies, 0.5).toFixed(2)} ms, p99 ${percentile(latencies, 0.99).toFixed(2)} ms, worst ${latencies[latencies.length - 1].toFixed(2)} ms`);
      const exports = await firstExports(browser);
      console.log(`${engine}: first export as GIF, the module fetched and started: ${exports.first.toFixed(1)} ms on a first visit, ${exports.offline.toFixed(1)} ms offline after one visit`);
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}
