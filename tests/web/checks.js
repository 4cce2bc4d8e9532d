// What the browser tests share: a failed check, the canvas against a native screen, files read back
// through the page's Download control, the status line, and files written for Open files.
import fs from 'node:fs';
import path from 'node:path';
import { canvasPixels, differences, downloaded } from './driver.js';

export class Failure extends Error {}

export function check(condition, message) {
  if (!condition) throw new Failure(message);
}

export async function expectScreen(page, expected, what) {
  const shown = await canvasPixels(page);
  const found = differences(expected, shown);
  check(found.length === 0, `${what}: the canvas differs from the native screen at ${found.join('; ')}`);
  check(page.problems.length === 0, `${what}: page errors: ${page.problems.join('; ')}`);
}

// Files read back through the page's Download control: `name` downloaded as it is, or `chosen`
// downloaded as the picture `name` (Download as).
export async function download(page, folder, name, chosen = name) {
  await page.waitForFunction((wanted) => [...document.getElementById('files').options]
    .some((option) => option.value === wanted), { timeout: 5000 }, chosen);
  await page.select('#files', chosen);
  await page.click('#download');
  const bytes = await downloaded(page, folder, name);
  check(bytes !== null, `the page did not download ${name}`);
  return bytes;
}

export async function statusText(page) {
  return page.$eval('#status', (element) => element.textContent);
}

export function writeFiles(folder, files) {
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, name), bytes);
}
