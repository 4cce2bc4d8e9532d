// Figures of the web page in headless chromium (scripts/measure-web.sh runs this):
//   node measure.js --native build/release/celwheel --page build/web
// load to title, online and offline after one visit; drawing keys per second (a burst typed inside
// the page, and key events one and fifteen a wait) against the native scripted host; key event to
// canvas update; idle CPU on the work screen with the legend and the keypad shown; playback time
// against its nominal time with 1 ms delay steps; and a save's time beside a 100 MB file, 2,000
// files and a 600,000-name catalogue.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { launchBrowser, openPage, pressKeys, serve, waitUntilIdle } from './driver.js';
import { drawingMove, keyToCanvas, kLoads, kMoves, loadToTitle, median, percentile } from './measure_steps.js';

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

// From navigation start to the title screen, reloading with the network cut after one visit.
async function offlineToTitle(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await page.setOfflineMode(true);
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    await page.reload();
    await waitUntilIdle(page, 0);
    times.push(await page.evaluate(() => window.celwheelPage.firstShownMs));
  }
  await context.close();
  return times;
}

// A save's time, from the key that names it to the stored catalogue, after opening `files`
// ({ name: bytes }) into the folder.
async function saveTime(browser, url, work, files) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  if (Object.keys(files).length > 0) {
    const folder = fs.mkdtempSync(path.join(work, 'open-'));
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
    const input = await page.$('#open-input');
    await input.uploadFile(...Object.keys(files).map((name) => path.join(folder, name)));
    await page.waitForFunction(() => document.getElementById('status').textContent !== '',
                               { timeout: 600000 });
    fs.rmSync(folder, { recursive: true, force: true });
  }
  await page.evaluate(() => {
    const store = CelwheelStorage.storeFile;
    window.lastStored = 0;
    CelwheelStorage.storeFile = function (...args) {
      return store(...args).then((outcome) => { window.lastStored = performance.now(); return outcome; });
    };
  });
  await page.click('#screen');
  const times = [];
  for (let i = 0; i < 3; ++i) {
    await pressKeys(page, i === 0 ? '<Enter> <F1> 4 4 4 5 5 demo' : '<F1> 5 5 demo');
    const taken = await page.evaluate(() => window.celwheelPage.keysTaken);
    const start = await page.evaluate(() => performance.now());
    await page.keyboard.press('Numpad5');
    await waitUntilIdle(page, taken + 1);
    times.push(await page.evaluate((from) => window.lastStored - from, start));
  }
  await context.close();
  return times;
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

// Main-thread busy time of the page over a few seconds on the work screen, the legend and the
// keypad shown, as a share of them.
async function idleCpu(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await page.click('#keypad-switch');
  await page.click('#screen');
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
const classic = `${server.url}?mode=classic`;
try {
  const loads = await loadToTitle(browser, classic);
  console.log(`load to title: median ${median(loads).toFixed(1)} ms, worst ${Math.max(...loads).toFixed(1)} ms over ${kLoads} loads`);
  const offline = await offlineToTitle(browser, classic);
  console.log(`offline after one visit, load to title: median ${median(offline).toFixed(1)} ms, worst ${Math.max(...offline).toFixed(1)} ms over ${kLoads} reloads; goal under 300 ms`);
  const latencies = await keyToCanvas(browser, classic, 1000);
  console.log(`key event to canvas update, 1000 drawing keys: median ${percentile(latencies, 0.5).toFixed(2)} ms, p99 ${percentile(latencies, 0.99).toFixed(2)} ms, worst ${latencies[latencies.length - 1].toFixed(2)} ms; goal p99 under 16.7 ms`);
  const natively = nativeDrawingRate(path.resolve(options.native), work, kDrawingKeys);
  const bursts = [];
  for (let i = 0; i < kRuns; ++i) bursts.push(await pageBurstRates(browser, classic, kDrawingKeys));
  const first = median(bursts.map((rates) => rates.first));
  const second = median(bursts.map((rates) => rates.second));
  console.log(`drawing keys per second, ${kDrawingKeys} keys typed inside the page at once (median of ${kRuns} pages): first burst ${first.toFixed(0)}, second burst ${second.toFixed(0)}; native scripted host ${natively.rate.toFixed(0)} (median of ${kRuns}, less its ${natively.startUpMs.toFixed(1)} ms start-up)`);
  console.log(`page/native: first burst ${(first / natively.rate).toFixed(3)}, second ${(second / natively.rate).toFixed(3)}; goal at least 0.5`);
  const one = await pageEventRate(browser, classic, kEventKeys, 1);
  const fifteen = await pageEventRate(browser, classic, kEventKeys, 15);
  console.log(`key events dispatched in the page, ${kEventKeys} keys: ${one.toFixed(0)} keys per second one key a wait, ${fifteen.toFixed(0)} fifteen a wait (bounded by the browser's event delivery and a wait per batch)`);
  const idle = await idleCpu(browser, server.url);
  console.log(`idle CPU on the work screen, legend and keypad shown: ${(idle * 100).toFixed(2)} % of one core (main thread busy time over 5 s)`);
  for (const [repeat, delay] of [[9, 10], [99, 1]]) {
    const { seconds, nominal } = await playback(browser, classic, repeat, delay);
    console.log(`playback 1-14, ${repeat} repeats, delay ${delay}: ${seconds.toFixed(3)} s, nominal ${nominal.toFixed(3)} s (ratio ${(seconds / nominal).toFixed(3)})`);
  }
  const many = {};
  for (let i = 0; i < 2000; ++i) many[`f${i}.cwl`] = Buffer.alloc(16391, i & 255);
  const names = [];
  for (let i = 0; i < 600000; ++i) names.push(`n${String(i).padStart(5, '0')}`);
  const folders = [
    ['an empty folder', {}],
    // Two files, so that the page does not show the one opened.
    ['a 100 MB file opened', { 'big.cwl': Buffer.alloc(100 << 20, 7), 'small.cwl': Buffer.alloc(16391) }],
    ['2,000 files opened', many],
    ['a 600,000-name catalogue', { 'cwl-pics.dat': Buffer.from(` 600000 \r\n${names.join('\r\n')}\r\n`, 'latin1') }],
  ];
  for (const [what, files] of folders) {
    const times = await saveTime(browser, classic, work, files);
    console.log(`save beside ${what}: ${times.map((ms) => ms.toFixed(1)).join(', ')} ms (three saves, key to stored catalogue)`);
  }
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(work, { recursive: true, force: true });
}
