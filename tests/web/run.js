// The web page against the native program, in Debian's chromium:
//   node run.js --native build/release/celwheel --page build/web --fixtures tests/fixtures/disk
// Prints one line a test and "N passed, M failed" at the end; exits 1 when any failed.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { Failure } from './checks.js';
import { launchBrowser, serve } from './driver.js';
import { journalTests } from './journal_tests.js';
import { nativeTests } from './native_tests.js';
import { onionTests } from './onion_tests.js';
import { pageTests } from './page_tests.js';

const { values: options } = parseArgs({
  options: {
    native: { type: 'string' }, page: { type: 'string' }, fixtures: { type: 'string' },
    only: { type: 'string' },  // runs the tests whose names hold this
  },
});
for (const name of ['native', 'page', 'fixtures']) {
  if (!options[name]) {
    console.error('usage: node run.js --native BINARY --page FOLDER --fixtures FOLDER');
    process.exit(2);
  }
}
const native = path.resolve(options.native);
const fixtures = path.resolve(options.fixtures);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'celwheel-web-'));

const tests = [...nativeTests({ native, fixtures }), ...pageTests({ native, fixtures, work }),
               ...journalTests({ native }), ...onionTests({ native })];

const server = await serve(path.resolve(options.page));
const browser = await launchBrowser();
let passed = 0;
let failed = 0;
try {
  for (const [index, test] of tests.entries()) {
    if (options.only && !test.name.includes(options.only)) continue;
    const scratch = path.join(work, String(index));
    fs.mkdirSync(scratch, { recursive: true });
    try {
      await test.run({
        browser, url: `${server.url}?mode=classic`, server: server.url, page: path.resolve(options.page), scratch,
      });
      ++passed;
      console.log(`ok   ${test.name}`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${test.name}\n     ${error instanceof Failure ? error.message : error.stack}`);
    }
  }
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
