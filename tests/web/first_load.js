// The first load's budget, a scripted measurement the test command runs after the browser suite:
// in each engine, the files a fresh visit fetches until the title shows (by the page's resource
// timing), each counted at gzip -9, must come to at most 100 KB. It fails, naming the files and
// their sizes, when they do not.
//   node first_load.js --page build/web [--engines chromium,firefox,webkit] [--limit BYTES]
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { parseArgs } from 'node:util';
import { gzipSync } from 'node:zlib';
import { kEngines, launchBrowser, openPage, serve } from './driver.js';

export const kFirstLoadLimit = 100 * 1024;

// The files fetched before the title showed, each with its gzip -9 size, in the order fetched.
export async function firstLoad(browser, url, built) {
  const context = await browser.createBrowserContext();
  let fetched;
  try {
    const page = await openPage(context, url);
    fetched = await page.evaluate(() => {
      const shown = window.celwheelPage.firstShownMs;
      const entries = [...performance.getEntriesByType('navigation'),
                       ...performance.getEntriesByType('resource')];
      return entries.filter((entry) => entry.startTime <= shown)
        .map((entry) => new URL(entry.name).pathname);
    });
  } finally {
    await context.close();
  }
  return fetched.map((file) => {
    const name = file === '/' ? 'index.html' : decodeURIComponent(file.slice(1));
    return { name, gzip: gzipSync(fs.readFileSync(path.join(built, name)), { level: 9 }).length };
  });
}

export function describeLoad(files) {
  const total = files.reduce((sum, file) => sum + file.gzip, 0);
  const list = files.map((file) => `${file.name} ${file.gzip}`).join(', ');
  return { total, text: `${list}; ${total} bytes gzip -9 (${(total / 1024).toFixed(1)} KB)` };
}

async function main() {
  const { values: options } = parseArgs({
    options: {
      page: { type: 'string' },
      engines: { type: 'string', default: kEngines.join(',') },
      limit: { type: 'string', default: String(kFirstLoadLimit) },
    },
  });
  if (!options.page) {
    console.error('usage: node first_load.js --page FOLDER [--engines chromium,firefox,webkit] [--limit BYTES]');
    process.exit(2);
  }
  const built = path.resolve(options.page);
  const limit = Number(options.limit);
  const server = await serve(built);
  let over = 0;
  try {
    for (const engine of options.engines.split(',')) {
      const browser = await launchBrowser(engine);
      try {
        const { total, text } = describeLoad(await firstLoad(browser, `${server.url}?mode=classic`, built));
        const within = total <= limit;
        if (!within) ++over;
        console.log(`${within ? 'ok  ' : 'FAIL'} ${engine}: the first load until the title: ${text}, ` +
                    `${within ? 'within' : 'over'} the ${(limit / 1024).toFixed(1)} KB budget`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.stop();
  }
  if (over > 0) {
    console.error('The first load is over its budget: keep what the title does not need out of ' +
                  'index.js and index.wasm (export and import are in the second module, pictures.*).');
    process.exit(1);
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) await main();
