// What both measurements of the page take (measure.js in chromium, measure_engines.js in each
// engine): the median and a share of sorted values, load to the title over fresh contexts, and
// key event to canvas update over drawing keys, and the processor time the browser's processes took.
import fs from 'node:fs';
import { openPage, pressKeys, waitUntilIdle } from './driver.js';

export const kLoads = 10;

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// The value `share` of the way up values sorted from the least.
export function percentile(sorted, share) {
  return sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
}

// Keypad moves with the pen down: 50 each way, round and round.
export const kMoves = ['6', '2', '4', '8'];
export function drawingMove(i) {
  return kMoves[Math.floor(i / 50) % 4];
}

// From navigation start to the first picture on the canvas (the title screen), in kLoads fresh
// contexts.
export async function loadToTitle(browser, url) {
  const times = [];
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await openPage(context, url);
    times.push(await page.evaluate(() => window.celwheelPage.firstShownMs));
    await context.close();
  }
  return times;
}

// Key events pressed one at a time: from each event's time to the canvas update it caused, sorted
// from the least.
export async function keyToCanvas(browser, url, count) {
  const context = await browser.createBrowserContext();
  const page = await openPage(context, url);
  await pressKeys(page, '<Enter>');
  let taken = await page.evaluate(() => window.celwheelPage.keysTaken);
  const latencies = [];
  for (let i = 0; i < count; ++i) {
    await page.keyboard.press(`Numpad${drawingMove(i)}`);
    await waitUntilIdle(page, ++taken);
    latencies.push(await page.evaluate(() => window.celwheelPage.lastShownAt - window.celwheelPage.pressedAt));
  }
  await context.close();
  return latencies.sort((a, b) => a - b);
}

// The processor time, in seconds, that every process this one started (the browser with all its
// processes, its driver and display, the page's server) has taken so far, as the system counts it:
// /proc's user and system time of each process whose chain of parents leads here. A process that
// ended meanwhile takes its time with it, so compare two readings of processes that live on.
const kTicksPerSecond = 100;
export function childrenCpuSeconds() {
  const parents = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue;  // ended since the folder was read
    }
    // After the command's name in parentheses, which may hold anything: state, parent, ... utime
    // (the 14th field) and stime (the 15th).
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(name), Number(fields[1]));
    ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  for (const [pid, used] of ticks) {
    for (let up = parents.get(pid); up !== undefined && up > 1; up = parents.get(up)) {
      if (up === process.pid) {
        total += used;
        break;
      }
    }
  }
  return total / kTicksPerSecond;
}
