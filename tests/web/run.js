// The web page against the native program, in Debian's chromium, firefox-esr and WebKit's
// MiniBrowser (driver.js):
//   node run.js --native build/release/celwheel --page build/web --fixtures tests/fixtures/disk
//               [--engines chromium,firefox,webkit] [--serial] [--only TEXT]
// Prints one line a test and engine, with what the engine could not do under it, and
// "N passed, M failed" for each engine at the end; exits 1 when any failed. The engines run at the
// same time, each in a process of its own; --serial runs them one after another.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { parseArgs } from 'node:util';
import { Failure } from './checks.js';
import { engineFor, kEngines, launchBrowser, serve } from './driver.js';
import { ballTests } from './ball_tests.js';
import { exportTests } from './export_tests.js';
import { filesTests } from './files_tests.js';
import { importTests } from './import_tests.js';
import { journalTests } from './journal_tests.js';
import { keysTests } from './keys_tests.js';
import { nativeTests } from './native_tests.js';
import { onionTests } from './onion_tests.js';
import { pageTests } from './page_tests.js';
import { picturesTests } from './pictures_tests.js';
import { pointerTests } from './pointer_tests.js';
import { previewTests } from './preview_tests.js';
import { storageTests } from './storage_tests.js';

const { values: options } = parseArgs({
  options: {
    native: { type: 'string' }, page: { type: 'string' }, fixtures: { type: 'string' },
    engines: { type: 'string', default: kEngines.join(',') },
    only: { type: 'string' },  // runs the tests whose names hold this
    serial: { type: 'boolean', default: false },
  },
});
for (const name of ['native', 'page', 'fixtures']) {
  if (!options[name]) {
    console.error('usage: node run.js --native BINARY --page FOLDER --fixtures FOLDER ' +
                  '[--engines chromium,firefox,webkit] [--only TEXT]');
    process.exit(2);
  }
}
const engines = options.engines.split(',');
for (const name of engines) {
  if (!kEngines.includes(name)) {
    console.error(`no such engine: ${name} (${kEngines.join(', ')})`);
    process.exit(2);
  }
}

// Each engine in a child process of this script. A test's lines are written at once, so its whole
// lines are passed on as they come, each test's together.
function runAlone(engine) {
  const args = process.argv.slice(1).filter((arg, i, all) => arg !== '--engines' && all[i - 1] !== '--engines' &&
                                                             !arg.startsWith('--engines='));
  const child = spawn(process.execPath, [...args, '--engines', engine], { stdio: ['ignore', 'pipe', 'pipe'] });
  let partial = '';
  const pass = (data) => {
    const text = partial + data;
    const end = text.lastIndexOf('\n') + 1;
    process.stdout.write(text.slice(0, end));
    partial = text.slice(end);
  };
  child.stdout.on('data', pass);
  child.stderr.on('data', pass);
  return new Promise((resolve) => child.on('close', (status) => {
    if (partial) process.stdout.write(`${partial}\n`);
    resolve(status);
  }));
}

if (engines.length > 1 && !options.serial) {
  const started = Date.now();
  const statuses = await Promise.all(engines.map(runAlone));
  console.log(`${engines.join(', ')} side by side: ${((Date.now() - started) / 1000).toFixed(0)} s`);
  process.exit(statuses.every((status) => status === 0) ? 0 : 1);
}

// No test takes this long unless it hangs.
const kTestLimit = 300000;
const native = path.resolve(options.native);
const fixtures = path.resolve(options.fixtures);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'celwheel-web-'));

const tests = [...nativeTests({ native, fixtures }), ...pageTests({ native, fixtures, work }),
               ...filesTests({ native, fixtures, work }), ...journalTests({ native }), ...onionTests({ native }),
               ...keysTests({ native }), ...pointerTests({ native }), ...previewTests({ native }),
               ...storageTests({ native }), ...picturesTests({ native }), ...exportTests({ native }),
               ...importTests({ native }),
               ...ballTests({ native, fixtures })];

const server = await serve(path.resolve(options.page));
const totals = [];
try {
  for (const name of engines) {
    const started = Date.now();
    let browser = await launchBrowser(name);
    let passed = 0;
    let failed = 0;
    try {
      for (const [index, test] of tests.entries()) {
        if (options.only && !test.name.includes(options.only)) continue;
        let said;
        let engine;
        // WebKitWebDriver now and then cannot bring back a script's result at all ("Could not parse
        // script result"): that is the driver failing, not the page, so the test runs once more, and
        // says so. Under load it also loses a step now and then (a download, a click) that no other
        // engine has ever lost: a WebKit test that fails runs once more too, with the first failure
        // printed, and fails if it fails again.
        let firstFailure = null;
        for (let attempt = 1; ; ++attempt) {
          const scratch = path.join(work, name, String(index), String(attempt));
          fs.mkdirSync(scratch, { recursive: true });
          engine = engineFor(name);
          let timer;
          const late = new Promise((resolve, reject) => {
            timer = setTimeout(() => reject(new Failure(`the test did not end within ${kTestLimit / 1000} s`)), kTestLimit);
          });
          try {
            await Promise.race([late, test.run({
              browser, engine, url: `${server.url}?mode=classic`, server: server.url,
              page: path.resolve(options.page), scratch,
            })]);
            ++passed;
            said = `ok   ${name}: ${test.name}` +
                   (firstFailure ? `\n     ${name} failed it the first time and passed it when run again; the first time: ${firstFailure}`
                    : attempt > 1 ? `\n     ${name}'s driver could not read a result back the first time; run again` : '');
            break;
          } catch (error) {
            const driverLost = !(error instanceof Failure) &&
                               String(error && error.message).includes('Could not parse script result');
            if (driverLost && attempt === 1) continue;
            const hung = error instanceof Failure && error.message.startsWith('the test did not end');
            if (name === 'webkit' && attempt === 1 && !hung) {
              firstFailure = String(error instanceof Failure ? error.message : error && error.message).split('\n')[0];
              continue;
            }
            ++failed;
            said = `FAIL ${name}: ${test.name}\n     ${error instanceof Failure ? error.message : error.stack}` +
                   (firstFailure ? `\n     and the first time: ${firstFailure}` : '');
            // A test left hanging may hold the browser: the next starts with a fresh one.
            if (hung) {
              await Promise.race([browser.close().catch(() => {}), new Promise((resolve) => setTimeout(resolve, 10000))]);
              browser = await launchBrowser(name);
            }
            break;
          } finally {
            clearTimeout(timer);
          }
        }
        for (const why of engine.unable) said += `\n     ${name} cannot do the step "${why}"`;
        console.log(said);
      }
    } finally {
      await browser.close();
    }
    totals.push({ name, passed, failed, seconds: (Date.now() - started) / 1000 });
  }
} finally {
  server.stop();
  fs.rmSync(work, { recursive: true, force: true });
}
for (const { name, passed, failed, seconds } of totals) {
  console.log(`${name}: ${passed} passed, ${failed} failed (${seconds.toFixed(0)} s)`);
}
process.exit(totals.every((total) => total.failed === 0) ? 0 : 1);
