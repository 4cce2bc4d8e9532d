// Figures of the page in each engine (scripts/measure-web.sh runs this after measure.js):
//   node measure_engines.js --page build/web [--engines chromium,firefox,webkit] [--only preview,export]
// load to the title (median of 10 fresh contexts), key event to canvas update over 1,000 drawing
// keys (median and p99), pointer event to canvas update over 1,000 moves of a drag (tool mode), the
// preview's idle cost (wake-ups, frames drawn, the processor time of all the browser's processes over
// 10 s and, in chromium, the renderer's main-thread busy time), what the first load
// fetches until the title shows (gzip -9 of each file fetched before the first picture, by the
// page's resource timing), and the time from Export… to the dialog's first GIF, the export module's
// fetch included: on a first visit, and offline after one visit that never exported. --only runs
// the steps named (load, keys, pointer, preview, export).
import path from 'node:path';
import { parseArgs } from 'node:util';
import { kSaveKeys } from './cases.js';
import { kEngines, launchBrowser, openPage, pressKeys, serve, waitUntilIdle } from './driver.js';
import { describeLoad, firstLoad } from './first_load.js';
import { childrenCpuSeconds, keyToCanvas, kLoads, loadToTitle, median, percentile } from './measure_steps.js';

const kSteps = ['load', 'keys', 'pointer', 'preview', 'export'];
const { values: options } = parseArgs({
  options: {
    page: { type: 'string' }, engines: { type: 'string', default: kEngines.join(',') },
    only: { type: 'string', default: kSteps.join(',') },
  },
});
const steps = options.only.split(',');
if (!options.page) {
  console.error('usage: node measure_engines.js --page FOLDER [--engines chromium,firefox,webkit]');
  process.exit(2);
}
const built = path.resolve(options.page);
const kKeys = 1000;

// Tool mode's drag: a press on the edit cell, then 1,000 moves to a pixel the cursor is not on, each
// given once the program took the one before; from the event to the canvas update it made.
async function pointerToCanvas(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await pressKeys(page, '<Enter>');
  const latencies = await page.evaluate(async (moves) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const send = (type, x, y) => canvas.dispatchEvent(new PointerEvent(type, {
      bubbles: true, cancelable: true, button: 0, buttons: type === 'pointerup' ? 0 : 1,
      clientX: box.left + (x + 0.5) * box.width / 320, clientY: box.top + (y + 0.5) * box.height / 200,
      pointerId: 1, pointerType: 'mouse', isPrimary: true,
    }));
    const page = window.celwheelPage;
    const taken = () => page.whenIdle(page.keysTaken, page.pointersPressed);
    send('pointerdown', 135, 75);
    await taken();
    const shown = [];
    for (let i = 0; i < moves; ++i) {
      // Back and forth across the cell, a row lower each pass.
      const pass = Math.floor(i / 50);
      const step = i % 50;
      send('pointermove', pass % 2 === 0 ? 135 + step : 185 - step, 75 + (pass % 50));
      await taken();
      shown.push(page.lastShownAt - page.pressedAt);
    }
    send('pointerup', 135, 75);
    await taken();
    return shown;
  }, kKeys);
  await context.close();
  return latencies.sort((a, b) => a - b);
}

// The page left alone for 10 s with the preview playing three panels: the wake-ups it asked for
// (timers or animation frames) and the frames it drew, the processor time of the browser's
// processes, and in chromium the renderer's main-thread busy time; then 10 s more with the preview
// hidden.
async function previewIdle(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await pressKeys(page, '<Enter> 6*5 n 2*5 n 4*5 n');
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const counts = () => page.evaluate(() => ({ ...CelwheelPreview.state, playing: CelwheelPreview.playing,
                                              frameMs: CelwheelPreview.frameMs }));
  // Only chromium tells its busy time; firefox's driver refuses, webkit's has no such call.
  const metrics = async () => {
    try {
      return typeof page.metrics === 'function' ? (await page.metrics()).TaskDuration : null;
    } catch {
      return null;
    }
  };
  // 10 s alone: the share of one core the browser's processes took, and chromium's busy share.
  const alone = async () => {
    const busy = await metrics();
    const cpu = childrenCpuSeconds();
    const started = Date.now();
    await new Promise((resolve) => setTimeout(resolve, 10000));
    const seconds = (Date.now() - started) / 1000;
    const busyAfter = await metrics();
    return { seconds, cpu: (childrenCpuSeconds() - cpu) / seconds, busy: busy === null ? null : (busyAfter - busy) / seconds };
  };
  const before = await counts();
  const playing = await alone();
  const after = await counts();
  // The same with the preview hidden, for what the page costs without it.
  await page.click('#preview-switch');
  const hidden = await alone();
  await context.close();
  return {
    playing: after.playing, frameMs: after.frameMs, seconds: playing.seconds,
    wakeUps: after.wakeUps - before.wakeUps,
    drawn: after.framesDrawn - before.framesDrawn,
    cpuShare: playing.cpu, hiddenCpuShare: hidden.cpu,
    busyShare: playing.busy, hiddenShare: hidden.busy,
  };
}

// From a click on Export… to the dialog showing the GIF it made of the screen (its first output,
// at its defaults), the module fetched and started first.
function exportTime(page) {
  return page.evaluate(async () => {
    const dialog = () => document.getElementById('export-dialog');
    const start = performance.now();
    document.getElementById('export').click();
    while (!(dialog() && dialog().open && dialog().dataset.ready === 'yes')) {
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
    const took = performance.now() - start;
    const said = document.getElementById('export-said');
    const format = document.getElementById('export-format');
    if (said.className === 'problem') throw new Error(said.textContent);
    if (format.options[format.selectedIndex].textContent !== 'GIF') throw new Error(`the dialog made ${format.value}`);
    dialog().close();
    return took;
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
      if (steps.includes('load')) {
        const loads = await loadToTitle(browser, classic);
        console.log(`${engine}: load to title: median ${median(loads).toFixed(1)} ms, worst ${Math.max(...loads).toFixed(1)} ms over ${kLoads} loads`);
        console.log(`${engine}: fetched until the title: ${describeLoad(await firstLoad(browser, classic, built)).text}`);
      }
      if (steps.includes('keys')) {
        const latencies = await keyToCanvas(browser, classic, kKeys);
        console.log(`${engine}: key event to canvas update, ${kKeys} drawing keys: median ${percentile(latencies, 0.5).toFixed(2)} ms, p99 ${percentile(latencies, 0.99).toFixed(2)} ms, worst ${latencies[latencies.length - 1].toFixed(2)} ms`);
      }
      if (steps.includes('pointer')) {
        const pointers = await pointerToCanvas(browser, `${server.url}?mode=tools`);
        console.log(`${engine}: pointer event to canvas update, ${kKeys} moves of a drag: median ${percentile(pointers, 0.5).toFixed(2)} ms, p99 ${percentile(pointers, 0.99).toFixed(2)} ms, worst ${pointers[pointers.length - 1].toFixed(2)} ms`);
      }
      if (steps.includes('preview')) {
        const idle = await previewIdle(browser, `${server.url}?mode=tools`);
        const share = (value) => `${(100 * value).toFixed(2)} %`;
        console.log(`${engine}: idle ${idle.seconds.toFixed(1)} s with the preview ${idle.playing ? 'playing' : 'NOT playing'} 3 panels at ${idle.frameMs} ms a frame: ${idle.wakeUps} wake-ups asked for, ${idle.drawn} frames drawn; ` +
                    `all the browser's processes ${share(idle.cpuShare)} of a core (${share(idle.hiddenCpuShare)} with the preview hidden)` +
                    (idle.busyShare === null ? '' : `, renderer main thread busy ${share(idle.busyShare)} of the time (${share(idle.hiddenShare)} hidden)`));
      }
      if (steps.includes('export')) {
        const exports = await firstExports(browser);
        console.log(`${engine}: Export… to the dialog's first GIF, the module fetched and started: ${exports.first.toFixed(1)} ms on a first visit, ${exports.offline.toFixed(1)} ms offline after one visit`);
      }
    } finally {
      await browser.close();
    }
  }
} finally {
  server.stop();
}
