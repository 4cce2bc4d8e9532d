// The browser tests' driver layer: each test is written once and runs in every engine.
//
// Engines (kEngines): chromium and firefox through puppeteer-core (Debian's chromium and
// firefox-esr, headless), webkit through selenium-webdriver and WebKitWebDriver (Debian's
// MiniBrowser under an Xvfb display of its own, webkit_page.js). `node run.js --engines firefox`
// runs one; CELWHEEL_CHROMIUM, CELWHEEL_FIREFOX, CELWHEEL_WEBKITWEBDRIVER and CELWHEEL_MINIBROWSER
// name other builds.
//
// The network is cut by stopping a server of the test's own (serve), which every engine sees.
//
// A test is { name, async run({ browser, engine, url, server, page, scratch }) }: `url` is the page
// in the classic mode, `server` its address, `page` its built folder, `scratch` a folder of the
// test's own. In every engine:
//   context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath } })
//   page = await openPage(context, url, prepare)   on the title, the canvas focused
//   page.evaluate(fn, ...args), page.evaluateOnNewDocument(fn), page.goto(url), page.reload(),
//   page.waitForNavigation(), page.click(selector), page.select(selector, value),
//   page.$eval / page.$$eval(selector, fn, ...args), (await page.$(selector)).uploadFile(...paths),
//   page.waitForFunction(fn, { timeout }, ...args), page.waitForSelector(selector, { timeout }),
//   page.keyboard.press / down / up(name), page.setViewport({ width, height }),
//   page.screenshot({ path }), page.close(), context.close(); page.problems (the page's errors)
//   and page.leavingAsked (how often it asked before being left).
//   pressKeys, typeKeys, waitUntilIdle, canvasPixels and downloaded (below) for the editor.
// In WebKit, evaluateOnNewDocument's scripts go in once each document has loaded (WebDriver has no
// earlier hook), so they must not need to run before the page's own.
// Anything else (page.tap, waitForFileChooser, touch in setViewport) is a step
// not every engine can do: ask `engine.can(step)` first (kSteps lists them); where it cannot, the
// run prints why under the test's line, so nothing passes silently.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import puppeteer from 'puppeteer-core';
import { freePort, launchWebKit } from './webkit_page.js';

export const kChromium = process.env.CELWHEEL_CHROMIUM || '/usr/bin/chromium';
export const kFirefox = process.env.CELWHEEL_FIREFOX || '/usr/bin/firefox-esr';
export const kEngines = ['chromium', 'firefox', 'webkit'];

// What an engine cannot do under automation, by step.
const kSteps = {
  tap: { webkit: 'WebDriver gives no touch events' },
  'coarse pointer': {
    firefox: 'touch emulation does not make (pointer: coarse) match',
    webkit: 'WebDriver cannot emulate a touch screen',
  },
  'full screen': { firefox: 'full screen is refused under automation' },
  'file chooser': { webkit: 'WebDriver has no file chooser to cancel' },
  'storage manager': { webkit: 'WebKitGTK has no navigator.storage' },
};

// The engine a test runs in: `can(step)` says whether it can do the step, and records why not.
export function engineFor(name) {
  const unable = [];
  return {
    name,
    unable,
    can(step) {
      if (!(step in kSteps)) throw new Error(`no such step: ${step}`);
      const why = kSteps[step][name];
      if (why && !unable.some((said) => said.startsWith(`${step}:`))) unable.push(`${step}: ${why}`);
      return !why;
    },
  };
}

async function answers(url) {
  try {
    const response = await fetch(url);
    return response.ok;
  } catch {
    return false;
  }
}

// Serves `folder` on a free 127.0.0.1 port; stop() ends the server by its process id.
export async function serve(folder) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
                                   '--directory', folder], { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; !(await answers(url)); ++tries) {
    if (tries > 100 || server.exitCode !== null) {
      process.kill(server.pid);
      throw new Error(`the page server did not start on port ${port}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {
    url,
    // Once: the network is cut by stopping it, and it is stopped again at the end.
    stop() {
      if (server.exitCode === null && !server.killed) server.kill();
    },
  };
}

export function launchBrowser(engine = 'chromium') {
  if (engine === 'webkit') return launchWebKit();
  if (engine === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: kFirefox,
      headless: true,
      defaultViewport: { width: 800, height: 600 },
    });
  }
  if (engine !== 'chromium') throw new Error(`no such engine: ${engine}`);
  return puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    // Root has no sandbox on this machine; the page is our own, served locally.
    args: ['--no-sandbox', '--disable-gpu', '--window-size=800,600'],
    defaultViewport: { width: 800, height: 600 },
  });
}

// Opens the page and waits until the program shows the title and waits for a key, with the canvas
// focused. Page errors are collected in `page.problems`; `prepare` runs before the page loads.
const kPageHooks = fs.readFileSync(new URL('./page_hooks.js', import.meta.url), 'utf8');

export async function openPage(context, url, prepare = async () => {}) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(error.message));
  // A page with unsaved changes asks before it is left; the tests leave it, counting the asks.
  page.leavingAsked = 0;
  page.on('dialog', (dialog) => {
    if (dialog.type() === 'beforeunload') ++page.leavingAsked;
    dialog.accept();
  });
  await page.evaluateOnNewDocument(kPageHooks);
  await prepare(page);
  await page.goto(url);
  await waitUntilIdle(page, 0);
  await page.click('#screen');
  return page;
}

// The page stores its journal at most about once a second (and at once as it is left): a test that
// needs the journal in the browser's storage while the page stays open waits for this.
export function journalStored() {
  return new Promise((resolve) => setTimeout(resolve, 1500));
}

export function waitUntilIdle(page, keysTaken) {
  return page.evaluate((count) => window.celwheelPage.whenIdle(count), keysTaken);
}

const kNamedKeys = {
  Esc: 'Escape', Enter: 'Enter', Backspace: 'Backspace', Tab: 'Tab', Space: ' ', Up: 'ArrowUp',
  Down: 'ArrowDown', Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End',
  PgUp: 'PageUp', PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete',
};
const kKeypad = { '+': 'NumpadAdd', '-': 'NumpadSubtract', '*': 'NumpadMultiply', '/': 'NumpadDivide' };

function browserKey(character, digitRow) {
  if (/[0-9]/.test(character)) return digitRow ? `Digit${character}` : `Numpad${character}`;
  if (!digitRow && character in kKeypad) return kKeypad[character];
  return character;
}

// The keys of a script, as the browser names them.
export function browserKeys(script, { digitRow = false } = {}) {
  const keys = [];
  for (const token of script.trim().split(/\s+/)) {
    const repeat = /^(.+)\*([0-9]+)$/.exec(token);
    const word = repeat ? repeat[1] : token;
    const times = repeat ? Number(repeat[2]) : 1;
    let once;
    const named = /^<(.+)>$/.exec(word);
    if (named) {
      const name = named[1];
      once = [/^F([1-9]|10)$/.test(name) ? name : kNamedKeys[name]];
      if (!once[0]) throw new Error(`no browser key for <${name}>`);
    } else {
      once = [...word].map((character) => browserKey(character, digitRow));
    }
    for (let i = 0; i < times; ++i) keys.push(...once);
  }
  return keys;
}

// Presses each key once the program has taken the one before and waits for the next.
export async function pressKeys(page, script, options) {
  let taken = await page.evaluate(() => window.celwheelPage.keysTaken);
  for (const key of browserKeys(script, options)) {
    await page.keyboard.press(key);
    await waitUntilIdle(page, ++taken);
  }
}

// A browser key as a key event names it, { key, code }, for celwheelPage.type.
const kKeypadSignCodes = Object.fromEntries(Object.entries(kKeypad).map(([sign, code]) => [code, sign]));
export function keyEvent(browserKey) {
  const digit = /^(?:Numpad|Digit)([0-9])$/.exec(browserKey);
  if (digit) return { key: digit[1], code: browserKey };
  if (browserKey in kKeypadSignCodes) return { key: kKeypadSignCodes[browserKey], code: browserKey };
  return { key: browserKey, code: '' };
}

// Types the whole script at once through the page's own typing, then waits until the program has
// taken every key and waits for the next.
export async function typeKeys(page, script, options) {
  const keys = browserKeys(script, options).map(keyEvent);
  const taken = await page.evaluate((keys) => {
    const before = window.celwheelPage.keysTaken;
    window.celwheelPage.type(keys);
    return before + keys.length;
  }, keys);
  await waitUntilIdle(page, taken);
}

// The program's pixels as the page last showed them, one a screen pixel (the canvas shows them
// scaled): { width, height, data } with four bytes a pixel.
export async function canvasPixels(page) {
  const shown = await page.evaluate(() => {
    const canvas = window.CelwheelScreen.picture;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) {
      text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    }
    return { width: canvas.width, height: canvas.height, data: btoa(text) };
  });
  return { width: shown.width, height: shown.height, data: Buffer.from(shown.data, 'base64') };
}

export function pngPixels(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return { width: png.width, height: png.height, data: png.data };
}

// The first few pixels where two images differ, described; empty when they are identical.
export function differences(expected, actual, limit = 5) {
  if (expected.width !== actual.width || expected.height !== actual.height) {
    return [`size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`];
  }
  const found = [];
  const hex = (data, i) => [0, 1, 2].map((c) => data[i + c].toString(16).padStart(2, '0')).join('');
  for (let i = 0; i < expected.data.length && found.length < limit; i += 4) {
    if (hex(expected.data, i) !== hex(actual.data, i)) {
      const pixel = i / 4;
      found.push(`(${pixel % expected.width},${Math.floor(pixel / expected.width)}) ` +
                 `is #${hex(actual.data, i)}, expected #${hex(expected.data, i)}`);
    }
  }
  return found;
}

// Runs the native program on `keys` in `folder`, with `args` before any file to open; returns the
// snapshot's picture.
export function runNative(binary, keys, folder, args = []) {
  fs.mkdirSync(folder, { recursive: true });
  const keyFile = path.join(folder, '..', `${path.basename(folder)}.keys`);
  fs.writeFileSync(keyFile, keys + '\n');
  const snapshot = path.join(folder, '..', `${path.basename(folder)}-snapshot`);
  const run = spawnSync(binary, ['--keys', keyFile, '--snapshot', snapshot, ...args], { cwd: folder });
  if (run.status !== 0) {
    throw new Error(`native run failed (${run.status}): ${run.stderr}`);
  }
  return pngPixels(`${snapshot}.png`);
}

// The file `name` the page downloaded into `folder`, once it is whole: firefox first writes an
// empty file and fills NAME.part; webkit's downloads are read back from the page.
export async function downloaded(page, folder, name) {
  const file = path.join(folder, name);
  for (let tries = 0; tries < 400; ++tries) {
    if (page.takeDownloads) await page.takeDownloads();
    if (fs.existsSync(file) && !fs.existsSync(`${file}.part`) && fs.statSync(file).size > 0) {
      return fs.readFileSync(file);
    }
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
  return null;
}
