// Steps on the page that several tests take: a browser context of their own (with its downloads
// in a folder of their own), waiting for the
// editor or the status line, the legend, the focus, and files given to Open files.
import fs from 'node:fs';
import path from 'node:path';
import { check, statusText, writeFiles } from './checks.js';
import { waitUntilIdle } from './driver.js';

export async function withContext(browser, options, work) {
  const context = await browser.createBrowserContext(options);
  try {
    return await work(context);
  } finally {
    await context.close();
  }
}

// The same with the page's downloads kept in the new folder `downloads` of `scratch`:
// work(context, downloads).
export function withDownloads(browser, scratch, work) {
  const downloads = path.join(scratch, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  return withContext(browser, { downloadBehavior: { policy: 'allow', downloadPath: downloads } },
                     (context) => work(context, downloads));
}

// Resolves once the program has taken `count` keys and waits, or fails after `ms`.
export async function idleWithin(page, count, what, ms = 5000) {
  const idle = waitUntilIdle(page, count).then(() => true);
  const late = new Promise((resolve) => setTimeout(() => resolve(false), ms));
  check(await Promise.race([idle, late]), `${what}: the editor did not take key ${count}`);
}

export function keysTaken(page) {
  return page.evaluate(() => window.celwheelPage.keysTaken);
}

export function legend(page) {
  return page.evaluate(() => ({
    says: document.getElementById('legend-says').textContent,
    keys: document.getElementById('legend-keys').textContent,
    announced: document.getElementById('announcer').textContent,
  }));
}

export function focusedId(page) {
  return page.evaluate(() => document.activeElement && document.activeElement.id);
}

// Files for Open files, written to `folder`: the upload control takes paths.
export async function openFiles(page, folder, files) {
  writeFiles(folder, files);
  const input = await page.$('#open-input');
  await input.uploadFile(...Object.keys(files).map((name) => path.join(folder, name)));
}

export async function untilStatus(page, what) {
  await page.waitForFunction(() => document.getElementById('status').textContent !== '',
                             { timeout: 60000 });
  const said = await statusText(page);
  check(!said.includes('stopped'), `${what}: the page said "${said}"`);
  return said;
}

// A catalogue of `count` distinct six-letter names, as the native program writes one.
export function bigCatalogue(count) {
  const names = [];
  for (let i = 0; i < count; ++i) {
    let name = '';
    for (let n = i, k = 0; k < 6; ++k, n = Math.floor(n / 26)) name += String.fromCharCode(97 + (n % 26));
    names.push(name);
  }
  return Buffer.from(` ${count} \r\n${names.join('\r\n')}\r\n`, 'latin1');
}

// Saving NAME from the title screen, and again from the drawing loop (the toolbar reopens on the
// diskette).
export const saveFromTitle = (name) => `<Enter> 6*4 <F1> 4 4 4 5 5 ${name} 5`;
export const saveAgain = (name) => `6*3 <F1> 5 5 ${name} 5`;
