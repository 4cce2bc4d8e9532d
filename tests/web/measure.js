// Figures of the web page in headless chromium (scripts/measure-web.sh runs this):
//   node measure.js --native build/release/celwheel --page build/web
// load to title, drawing keys per second against the native scripted host, idle CPU on the work
// screen, and playback time against its nominal time with 1 ms delay steps.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launchBrowser, openPage, pressKeys, serve, waitUntilIdle } from './driver.js';

const { values: options } = parseArgs({
  options: { native: { type: 'string' }, page: { type: 'string' } },
});
if (!options.native || !options.page) {
  console.error('usage: node measure.js --native BINARY --page FOLDER');
  process.exit(2);
}

const kDrawingKeys = 50000;
const kLoads = 10;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// From navigation start to the first picture on the canvas (the title screen).
async function loadToTitle(browser, url) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, url);
    times.push(await page.evaluate(() => window.celwheelPage.firstShownMs));
    await context.close();
  }
  return times;
}

// Keypad moves with the pen down: 50 each way, round and round.
function drawingMove(i) {
  return ['6', '2', '4', '8'][Math.floor(i / 50) % 4];
}

// Key events made inside the page, `batch` at a time (the keyboard buffer holds 15), each batch
// sent once the program waits for the next key.
async function pageDrawingRate(browser, url, batch) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await pressKeys(page, '<Enter>');
  const seconds = await page.evaluate(async (count, batch) => {
    const moves = ['6', '2', '4', '8'];
    const canvas = document.getElementById('screen');
    const before = window.celwheelPage.keysTaken;
    const start = performance.now();
    for (let i = 0; i < count;) {
      for (const end = Math.min(count, i + batch); i < end; ++i) {
        const digit = moves[Math.floor(i / 50) % 4];
        canvas.dispatchEvent(new KeyboardEvent('keydown', { key: digit, code: `Numpad${digit}` }));
      }
      await window.celwheelPage.whenIdle(before + i);
    }
    return (performance.now() - start) / 1000;
  }, kDrawingKeys, batch);
  await context.close();
  return kDrawingKeys / seconds;
}

function nativeDrawingRate(native, work) {
  const keys = ['<Enter>'];
  for (let i = 0; i < kDrawingKeys; ++i) keys.push(drawingMove(i));
  const file = path.join(work, 'drawing.keys');
  fs.writeFileSync(file, keys.join(' ') + '\n');
  const start = process.hrtime.bigint();
  const run = spawnSync(native, ['--keys', file], { cwd: work });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (run.status !== 0) throw new Error(`native run failed: ${run.stderr}`);
  return kDrawingKeys / seconds;
}

// Main-thread busy time of the page over a few seconds on the work screen, as a share of them.
async function idleCpu(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await pressKeys(page, '<Enter> 6*5');
  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const busy = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  const before = await busy();
  const seconds = 5;
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  const share = (await busy() - before) / seconds;
  await context.close();
  return share;
}

// Playback of panels 1 to 14 with `repeat` repeats and `delay` steps a frame: the time from the key
// that starts it until the page waits again, against 2000 + frames x delay + 2000 steps of 1 ms.
async function playback(browser, url, repeat, delay) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await pressKeys(page, `<Enter> <F1> 4*6 5 5 4 5 6*${repeat} 5 6*${delay}`);
  const taken = await page.evaluate(() => window.celwheelPage.keysTaken);
  const start = process.hrtime.bigint();
  await page.keyboard.press('Numpad5');
  await waitUntilIdle(page, taken + 1);
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  await context.close();
  const nominal = (2000 + 14 * (repeat + 1) * delay + 2000) / 1000;
  return { seconds, nominal };
}

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'celwheel-measure-'));
const server = await serve(path.resolve(options.page));
const browser = await launchBrowser();
try {
  const loads = await loadToTitle(browser, server.url);
  console.log(`load to title: median ${median(loads).toFixed(1)} ms, worst ${Math.max(...loads).toFixed(1)} ms over ${kLoads} loads`);
  const one = await pageDrawingRate(browser, server.url, 1);
  const fifteen = await pageDrawingRate(browser, server.url, 15);
  const natively = nativeDrawingRate(path.resolve(options.native), work);
  // Each wait costs the same whatever the batch, so the difference is what a key itself costs: its
  // key event and the editor's work on it.
  const perKeyUs = (1e6 / fifteen * 15 - 1e6 / one) / 14;
  console.log(`drawing keys per second: page ${one.toFixed(0)} one key a wait, ${fifteen.toFixed(0)} fifteen a wait; native scripted host ${natively.toFixed(0)} (page/native ${(fifteen / natively).toFixed(3)})`);
  console.log(`a key's own cost: page ${perKeyUs.toFixed(2)} us (key event and editor), native ${(1e6 / natively).toFixed(2)} us; the rest of the page's time is the canvas and the wait`);
  const idle = await idleCpu(browser, server.url);
  console.log(`idle CPU on the work screen: ${(idle * 100).toFixed(2)} % of one core (main thread busy time over 5 s)`);
  for (const [repeat, delay] of [[9, 10], [99, 1]]) {
    const { seconds, nominal } = await playback(browser, server.url, repeat, delay);
    console.log(`playback 1-14, ${repeat} repeats, delay ${delay}: ${seconds.toFixed(3)} s, nominal ${nominal.toFixed(3)} s (ratio ${(seconds / nominal).toFixed(3)})`);
  }
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(work, { recursive: true, force: true });
}
