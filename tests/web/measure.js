// Figures of the web page in headless chromium (scripts/measure-web.sh runs this):
//   node measure.js --native build/release/celwheel --page build/web
// load to title, drawing keys per second (a burst typed inside the page, and key events one and
// fifteen a wait) against the native scripted host, idle CPU on the work screen, and playback time
// against its nominal time with 1 ms delay steps.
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

const kDrawingKeys = 200000;
// Key events go one by one through the browser's event loop: fewer of them do.
const kEventKeys = 20000;
const kRuns = 5;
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
const kMoves = ['6', '2', '4', '8'];
function drawingMove(i) {
  return kMoves[Math.floor(i / 50) % 4];
}

// Bursts made inside the page: `count` drawing keys typed at once (celwheelPage.type, the page's
// way of giving a key file), each timed from the call until the program has taken the last one
// and waits with it on the canvas. The first burst of a fresh page partly runs the browser's
// first, quick compilation of the program; the second runs what it compiles once the code is hot.
async function pageBurstRates(browser, url, count) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await pressKeys(page, '<Enter>');
  const rates = [];
  for (let burst = 0; burst < 2; ++burst) {
    const seconds = await page.evaluate(async (count, moves) => {
      const named = moves.map((digit) => ({ key: digit, code: `Numpad${digit}` }));
      const keys = [];
      for (let i = 0; i < count; ++i) keys.push(named[Math.floor(i / 50) % 4]);
      const before = window.celwheelPage.keysTaken;
      const start = performance.now();
      window.celwheelPage.type(keys);
      await window.celwheelPage.whenIdle(before + count);
      return (performance.now() - start) / 1000;
    }, count, kMoves);
    rates.push(count / seconds);
  }
  await context.close();
  return { first: rates[0], second: rates[1] };
}

// Key events made inside the page and dispatched on the canvas, `batch` at a time (the keyboard
// buffer holds 15), each batch sent once the program waits for the next key. Each wait hands the
// browser its thread and each event is the browser's to deliver, so this is bounded by the
// browser's event loop rather than by the program.
async function pageEventRate(browser, url, count, batch) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await pressKeys(page, '<Enter>');
  const seconds = await page.evaluate(async (count, batch, moves) => {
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
  }, count, batch, kMoves);
  await context.close();
  return count / seconds;
}

function timeNative(native, work, name, keys) {
  const file = path.join(work, `${name}.keys`);
  fs.writeFileSync(file, keys.join(' ') + '\n');
  const start = process.hrtime.bigint();
  const run = spawnSync(native, ['--keys', file], { cwd: work });
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (run.status !== 0) throw new Error(`native run failed: ${run.stderr}`);
  return seconds;
}

// The native scripted host on the same keys as a whole process, less a run of the title key
// alone (start-up, the title and the work screen).
function nativeDrawingRate(native, work, count) {
  const keys = ['<Enter>'];
  for (let i = 0; i < count; ++i) keys.push(drawingMove(i));
  const drawing = median(Array.from({ length: kRuns }, () => timeNative(native, work, 'drawing', keys)));
  const startUp = median(Array.from({ length: kRuns }, () => timeNative(native, work, 'title', ['<Enter>'])));
  return { rate: count / (drawing - startUp), startUpMs: startUp * 1000 };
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
  const natively = nativeDrawingRate(path.resolve(options.native), work, kDrawingKeys);
  const bursts = [];
  for (let i = 0; i < kRuns; ++i) bursts.push(await pageBurstRates(browser, server.url, kDrawingKeys));
  const first = median(bursts.map((rates) => rates.first));
  const second = median(bursts.map((rates) => rates.second));
  console.log(`drawing keys per second, ${kDrawingKeys} keys typed inside the page at once (median of ${kRuns} pages): first burst ${first.toFixed(0)}, second burst ${second.toFixed(0)}; native scripted host ${natively.rate.toFixed(0)} (median of ${kRuns}, less its ${natively.startUpMs.toFixed(1)} ms start-up)`);
  console.log(`page/native: first burst ${(first / natively.rate).toFixed(3)}, second ${(second / natively.rate).toFixed(3)}; goal at least 0.5`);
  const one = await pageEventRate(browser, server.url, kEventKeys, 1);
  const fifteen = await pageEventRate(browser, server.url, kEventKeys, 15);
  console.log(`key events dispatched in the page, ${kEventKeys} keys: ${one.toFixed(0)} keys per second one key a wait, ${fifteen.toFixed(0)} fifteen a wait (bounded by the browser's event delivery and a wait per batch)`);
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
