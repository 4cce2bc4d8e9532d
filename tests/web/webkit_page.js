// WebKit (Safari's engine) for the browser tests: Debian's MiniBrowser under its own Xvfb display,
// driven through WebKitWebDriver with selenium-webdriver, behind the part of puppeteer's interface
// the tests use (driver.js lists it), so that each test is written once. A browser context is a
// WebDriver session, a fresh MiniBrowser with storage of its own; its pages are its windows.
//
// WebDriver has no hook before a page's scripts run, so the scripts given to evaluateOnNewDocument
// go in as soon as each document has loaded; errors thrown before then are not seen. It has no
// download folder either: the page's downloads (links to blobs it clicks) are read back from the
// page and written into the context's downloadPath.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import { Builder, By, Key } from 'selenium-webdriver';

export const kWebKitDriver = process.env.CELWHEEL_WEBKITWEBDRIVER || '/usr/bin/WebKitWebDriver';
export const kMiniBrowser = process.env.CELWHEEL_MINIBROWSER ||
  '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// A port free on the loopback, for a server or a driver the tests start.
export function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kSessionWait = 30000;

// Puppeteer's key names as WebDriver's key values.
const kKeys = {
  Escape: Key.ESCAPE, Enter: Key.ENTER, Backspace: Key.BACK_SPACE, Tab: Key.TAB, ' ': Key.SPACE,
  ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT,
  ArrowRight: Key.ARROW_RIGHT, Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP,
  PageDown: Key.PAGE_DOWN, Insert: Key.INSERT, Delete: Key.DELETE, Shift: Key.SHIFT,
  Control: Key.CONTROL, Alt: Key.ALT, NumpadAdd: Key.ADD, NumpadSubtract: Key.SUBTRACT,
  NumpadMultiply: Key.MULTIPLY, NumpadDivide: Key.DIVIDE, NumpadDecimal: Key.DECIMAL,
};
function webDriverKey(name) {
  if (name in kKeys) return kKeys[name];
  const numpad = /^Numpad([0-9])$/.exec(name);
  if (numpad) return Key[`NUMPAD${numpad[1]}`];
  const digit = /^Digit([0-9])$/.exec(name);
  if (digit) return digit[1];
  const f = /^F([0-9]+)$/.exec(name);
  if (f) return Key[`F${f[1]}`];
  if ([...name].length === 1) return name;
  throw new Error(`WebKit: no WebDriver key for ${name}`);
}

// Put into every document once it has loaded: the page's errors, whether it asked before being
// left, and its downloads, kept in sessionStorage so that they outlive the document.
function watchPage() {
  if (window.celwheelWatched) return;
  window.celwheelWatched = true;
  const add = (key, value) => {
    const list = JSON.parse(sessionStorage.getItem(key) || '[]');
    list.push(value);
    sessionStorage.setItem(key, JSON.stringify(list));
  };
  window.addEventListener('error', (event) => add('celwheel-problems', String(event.message)));
  window.addEventListener('unhandledrejection', (event) => add('celwheel-problems', String(event.reason)));
  // Added after the page's own listener, so it sees whether the page asked.
  window.addEventListener('beforeunload', (event) => {
    if (event.defaultPrevented) add('celwheel-asked', 1);
  });
  // Key events that reached the page, counted before anything else sees them.
  window.celwheelKeydowns = 0;
  window.addEventListener('keydown', () => { ++window.celwheelKeydowns; }, true);
  window.celwheelDownloadsOf = String(Math.random());  // this document
  window.celwheelDownloads = [];  // each { name, data } once read, in the order they were made
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download || !this.href.startsWith('blob:')) return click.apply(this);
    const name = this.download;
    fetch(this.href).then((response) => response.arrayBuffer()).then((buffer) => {
      const bytes = new Uint8Array(buffer);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      }
      window.celwheelDownloads.push({ name, data: btoa(text) });
    });
    return undefined;
  };
}

class Keyboard {
  constructor(page) { this.page = page; }
  down(name) { return this.page.act((actions) => actions.keyDown(webDriverKey(name))); }
  up(name) { return this.page.act((actions) => actions.keyUp(webDriverKey(name))); }
  // Under load WebKitWebDriver now and then answers an action with a bare error: the key is given
  // again only if it did not reach the page, so that none is lost or doubled.
  async press(name) {
    const key = webDriverKey(name);
    const seen = () => this.page.evaluate(() => window.celwheelKeydowns || 0);
    const before = await seen();
    try {
      await this.page.act((actions) => actions.keyDown(key).keyUp(key));
    } catch (error) {
      if (error.message) throw error;
      if (await seen() === before) await this.page.act((actions) => actions.keyDown(key).keyUp(key));
      else await this.page.act((actions) => actions.keyUp(key));
    }
  }
}

class Element {
  constructor(page, selector) { this.page = page; this.selector = selector; }
  async uploadFile(...files) {
    await this.page.inWindow(async (driver) => {
      const input = await driver.findElement(By.css(this.selector));
      await input.sendKeys(files.join('\n'));
    });
  }
}

class WebKitPage {
  constructor(context, handle) {
    this.context = context;
    this.handle = handle;
    this.keyboard = new Keyboard(this);
    this.hooks = [];
    this.problems = [];
    this.leavingAsked = 0;
  }

  get engine() { return 'webkit'; }

  // Runs `work` with this page's window the session's current one; one command at a time.
  inWindow(work) {
    return this.context.serially(async (driver) => {
      if (this.context.current !== this.handle) {
        await driver.switchTo().window(this.handle);
        this.context.current = this.handle;
      }
      return work(driver);
    });
  }

  act(build) {
    return this.inWindow((driver) => build(driver.actions()).perform());
  }

  on() {}

  async evaluateOnNewDocument(script) {
    this.hooks.push(typeof script === 'function' ? `(${script})();` : script);
  }

  async evaluate(fn, ...args) {
    // A function, or the text of a function expression.
    const body = `(${fn})`;
    const answer = await this.inWindow((driver) => driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const args = Array.prototype.slice.call(arguments, 0, -1);
      const state = () => {
        try {
          return {
            problems: JSON.parse(sessionStorage.getItem('celwheel-problems') || '[]'),
            asked: JSON.parse(sessionStorage.getItem('celwheel-asked') || '[]').length,
          };
        } catch (ignored) {  // a blank window has no storage
          return { problems: [], asked: 0 };
        }
      };
      new Promise((resolve) => resolve(${body}.apply(null, args))).then(
        (value) => done({ value: value === undefined ? null : value, state: state() }),
        (error) => done({ error: String(error && error.message || error), state: state() }));`, ...args));
    this.problems.splice(0, this.problems.length, ...answer.state.problems);
    this.leavingAsked = answer.state.asked;
    if ('error' in answer) throw new Error(`in the page: ${answer.error}`);
    return answer.value;
  }

  async $eval(selector, fn, ...args) {
    return this.evaluate(`(function (selector, ...args) {
      const element = document.querySelector(selector);
      if (!element) throw new Error('no element matches ' + selector);
      return (${fn})(element, ...args);
    })`, selector, ...args);
  }

  async $$eval(selector, fn, ...args) {
    return this.evaluate(`(function (selector, ...args) {
      return (${fn})([...document.querySelectorAll(selector)], ...args);
    })`, selector, ...args);
  }

  async $(selector) {
    const found = await this.evaluate((wanted) => document.querySelector(wanted) !== null, selector);
    return found ? new Element(this, selector) : null;
  }

  // Once the document has loaded: the watcher and the hooks, in the order given.
  async loaded() {
    await this.waitForFunction(() => document.readyState === 'complete', { timeout: 30000 });
    await this.evaluate(`(function () { (${watchPage})(); ${this.hooks.join('\n')} })`);
  }

  async goto(url) {
    await this.inWindow((driver) => driver.get(url));
    await this.loaded();
  }

  async reload() {
    await this.inWindow((driver) => driver.navigate().refresh());
    await this.loaded();
  }

  // Resolves once the document now shown has been replaced by a new one that has loaded.
  async waitForNavigation({ timeout = 30000 } = {}) {
    const token = String(Math.random());
    await this.evaluate((mark) => { window.celwheelDocument = mark; }, token);
    const until = Date.now() + timeout;
    for (;;) {
      const now = await this.poll(() => [window.celwheelDocument || '', document.readyState]);
      if (now && now[0] !== token && now[1] === 'complete') break;
      if (Date.now() > until) throw new Error('WebKit: no navigation');
      await pause(50);
    }
    await this.loaded();
  }

  async click(selector) {
    await this.inWindow(async (driver) => {
      const element = await driver.findElement(By.css(selector));
      await element.click();
    });
  }

  async select(selector, value) {
    await this.$eval(selector, (list, wanted) => {
      list.value = wanted;
      list.dispatchEvent(new Event('input', { bubbles: true }));
      list.dispatchEvent(new Event('change', { bubbles: true }));
    }, value);
  }

  // A poll only reads, so one the driver could not bring back (WebKitWebDriver says "Could not
  // parse script result" when the document is replaced while the script runs) is a "not yet".
  async poll(fn, ...args) {
    try {
      return await this.evaluate(fn, ...args);
    } catch (error) {
      if (String(error && error.message).includes('Could not parse script result')) return null;
      throw error;
    }
  }

  async waitForFunction(fn, { timeout = 30000 } = {}, ...args) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.poll(fn, ...args);
      if (value) return value;
      if (Date.now() > until) throw new Error(`WebKit: waited ${timeout} ms for ${fn}`);
      await pause(50);
    }
  }

  waitForSelector(selector, options) {
    return this.waitForFunction((wanted) => document.querySelector(wanted) !== null, options, selector);
  }

  // The window's inner size as asked; touch cannot be emulated (driver.js says so).
  async setViewport({ width, height }) {
    for (let tries = 0; tries < 3; ++tries) {
      const inner = await this.evaluate(() => [innerWidth, innerHeight]);
      if (inner[0] === width && inner[1] === height) return;
      await this.inWindow(async (driver) => {
        const outer = await driver.manage().window().getRect();
        await driver.manage().window().setRect({
          width: outer.width + width - inner[0], height: outer.height + height - inner[1],
        });
      });
      await pause(100);
    }
  }

  async screenshot({ path }) {
    const data = await this.inWindow((driver) => driver.takeScreenshot());
    fs.writeFileSync(path, Buffer.from(data, 'base64'));
  }

  // The downloads the page made since last asked, written into the context's downloadPath. Asking
  // changes nothing in the page, so a WebDriver answer that came back garbled is asked again.
  async takeDownloads() {
    const ask = () => this.evaluate((document, from) => {
      const own = window.celwheelDownloadsOf;
      const start = own === document ? from : 0;
      return { document: own, start, made: (window.celwheelDownloads || []).slice(start) };
    }, this.downloadsOf || '', this.downloadsTaken || 0);
    const answer = await ask().catch(ask);
    this.downloadsOf = answer.document;
    this.downloadsTaken = answer.start + answer.made.length;
    const folder = this.context.downloadPath;
    for (const { name, data } of answer.made) {
      if (folder) fs.writeFileSync(`${folder}/${name}`, Buffer.from(data, 'base64'));
    }
  }

  async close() {
    await this.context.closePage(this);
  }
}

class WebKitContext {
  constructor(driver, handle, downloadPath) {
    this.driver = driver;
    this.current = handle;
    this.unused = handle;  // the session's first window, until a page takes it
    this.pages = [];
    this.downloadPath = downloadPath;
    this.queue = Promise.resolve();
  }

  serially(work) {
    const next = this.queue.then(() => work(this.driver));
    this.queue = next.catch(() => {});
    return next;
  }

  async newPage() {
    let handle = this.unused;
    this.unused = null;
    if (!handle) {
      handle = await this.serially(async (driver) => {
        await driver.switchTo().newWindow('tab');
        return driver.getWindowHandle();
      });
      this.current = handle;
    }
    const page = new WebKitPage(this, handle);
    this.pages.push(page);
    await page.setViewport({ width: 800, height: 600 });
    return page;
  }

  async closePage(page) {
    this.pages = this.pages.filter((other) => other !== page);
    await this.serially(async (driver) => {
      if (this.current !== page.handle) await driver.switchTo().window(page.handle);
      // The last window would end the session: it goes blank instead, its page unloaded.
      if (this.pages.length === 0 && !this.unused) {
        await driver.get('about:blank');
        this.unused = page.handle;
        this.current = page.handle;
        return;
      }
      await driver.close();
      this.current = null;
    });
  }

  async close() {
    await this.queue;
    await this.driver.quit();
  }
}

// Starts Xvfb and WebKitWebDriver; the browser's createBrowserContext starts a session.
export async function launchWebKit() {
  const display = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp'],
                        { stdio: ['ignore', 'pipe', 'ignore'] });
  const number = await new Promise((resolve, reject) => {
    display.once('error', reject);
    display.once('exit', () => reject(new Error('Xvfb did not start')));
    display.stdout.once('data', (data) => resolve(String(data).trim()));
  });
  const port = await freePort();
  const env = { ...process.env, DISPLAY: `:${number}` };
  const server = spawn(kWebKitDriver, [`--port=${port}`], { stdio: 'ignore', env });
  const stop = () => {
    if (server.exitCode === null && !server.killed) server.kill();
    if (display.exitCode === null && !display.killed) display.kill();
  };
  // Also when the run stops on an error or is stopped: no display or driver is left behind.
  process.once('exit', stop);
  for (const signal of ['SIGINT', 'SIGTERM']) {
    process.once(signal, () => {
      stop();
      process.exit(128 + (signal === 'SIGINT' ? 2 : 15));
    });
  }
  for (let tries = 0; ; ++tries) {
    const up = await fetch(`http://127.0.0.1:${port}/status`).then(() => true, () => false);
    if (up) break;
    if (tries > 100 || server.exitCode !== null) {
      stop();
      throw new Error('WebKitWebDriver did not start');
    }
    await pause(50);
  }
  return {
    engine: 'webkit',
    async createBrowserContext(options = {}) {
      // A session the driver never answers (seen under load) is asked for again.
      let driver = null;
      for (let tries = 0; !driver; ++tries) {
        const asked = new Builder().usingServer(`http://127.0.0.1:${port}`).withCapabilities({
          browserName: 'MiniBrowser',
          unhandledPromptBehavior: 'accept',
          'webkitgtk:browserOptions': { binary: kMiniBrowser, args: ['--automation'] },
        }).build();
        const late = pause(kSessionWait).then(() => null);
        driver = await Promise.race([asked, late]);
        if (!driver) {
          asked.then((lateDriver) => lateDriver.quit(), () => {});
          if (tries === 2) throw new Error(`WebKitWebDriver gave no session within ${kSessionWait / 1000} s, three times`);
        }
      }
      await driver.manage().setTimeouts({ script: 120000 });
      const handle = await driver.getWindowHandle();
      return new WebKitContext(driver, handle, options.downloadBehavior && options.downloadBehavior.downloadPath);
    },
    async version() {
      return 'MiniBrowser (WebKitGTK)';
    },
    async close() {
      stop();
    },
  };
}
