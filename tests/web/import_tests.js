// Pictures opened in the page become animations as `celwheel import` makes them: a PNG of the
// whole screen as the screen, a picture exported at a scale back at its own size, a sheet opened
// with its JSON layout as `--sheet --json` takes the two, and one that
// needs a choice through the import dialog, whose controls give the command line's options; what
// the page says names no internal path and no command-line option.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { PNG } from 'pngjs';
import { kSaveKeys } from './cases.js';
import { check, download, statusText } from './checks.js';
import { openPage, pressKeys, runNative } from './driver.js';
import { exportThrough, kExportDefaults, setControls } from './export_tests.js';
import { openFiles, withDownloads } from './page_steps.js';

// Runs `work` with a page after DEMO was drawn and saved (so that an opened animation does not
// replace the title), whose downloads go to `downloads`, and the folder of the same run of the
// native program, with `celwheel` run there.
async function withPreparedPage({ browser, url, scratch }, native, work) {
  const nativeFolder = path.join(scratch, 'native');
  runNative(native, kSaveKeys, nativeFolder);
  const inNative = (args) => {
    const run = spawnSync(native, args, { cwd: nativeFolder });
    check(run.status === 0, `celwheel ${args.join(' ')}: ${run.stderr}`);
  };
  await withDownloads(browser, scratch, async (context, downloads) => {
    const page = await openPage(context, url);
    await pressKeys(page, kSaveKeys);
    await work({ page, nativeFolder, inNative, downloads });
  });
}

function said(text) {
  return !text.includes('--') && !text.includes('/work') && !text.includes('(try');
}

async function untilSaid(page, words) {
  try {
    await page.waitForFunction((words) => document.getElementById('status').textContent.includes(words),
                               { timeout: 60000, polling: 100 }, words);
  } catch (error) {
    throw new Error(`the page did not say "${words}"; it says "${await statusText(page)}"`);
  }
  return statusText(page);
}

async function importReady(page) {
  try {
    await page.waitForFunction(() => document.getElementById('import-dialog')?.open &&
                                     document.getElementById('import-dialog').dataset.ready === 'yes',
                               { timeout: 60000, polling: 100 });
  } catch (error) {
    const [open, says] = await page.evaluate(() => [document.getElementById('import-dialog')?.open,
      document.getElementById('import-said')?.textContent]);
    throw new Error(`the import dialog did not settle (open ${open}); it says "${says}"`);
  }
}

function dialogText(page) {
  return page.evaluate(() => document.getElementById('import-dialog').textContent);
}

// A 150 x 100 picture no block size takes back: stripes of the four colours of palette 0 and a
// grey ramp, larger than a panel every way.
function photo() {
  const png = new PNG({ width: 150, height: 100 });
  const colours = [[0, 0, 0], [0, 170, 0], [170, 0, 0], [170, 85, 0]];
  for (let y = 0; y < png.height; ++y) {
    for (let x = 0; x < png.width; ++x) {
      const at = (y * png.width + x) * 4;
      const colour = y < 50 ? colours[(x + y) % 4] : [x, x, x];
      png.data.set([...colour, 255], at);
    }
  }
  return PNG.sync.write(png);
}

// Each case: a picture the import does not take as it is, the dialog's controls, and
// `celwheel import`'s words for the same choices (the animation's name last).
const kDefaults = [['import-holds', '--sheet'], ['import-cell-width', ''], ['import-cell-height', ''],
                   ['import-larger', ''], ['import-crop-x', 0], ['import-crop-y', 0], ['import-smaller', ''],
                   ['import-at-x', 0], ['import-at-y', 0], ['import-palette', '1'], ['import-background', 0],
                   ['import-exact', false]];
const kCases = [
  { what: 'a sheet of frames in one column, its frame size given', file: 'column.png',
    controls: [['import-cell-width', 59], ['import-cell-height', 59]],
    args: ['--sheet', 'column.png', '--cell', '59x59'], made: 'column.cwl' },
  { what: 'a picture larger than a panel, shrunk to fit in palette 0', file: 'photo.png',
    controls: [['import-holds', '--frames'], ['import-larger', '--fit'], ['import-palette', '0']],
    args: ['--frames', '--fit', '--palette', '0', 'photo.png'], made: 'photo.cwl' },
  { what: 'its part from 100, 50 put at 3, 4 on background 1', file: 'part.png',
    controls: [['import-holds', '--frames'], ['import-larger', '--crop'], ['import-crop-x', 100], ['import-crop-y', 50],
               ['import-smaller', '--at'], ['import-at-x', 3], ['import-at-y', 4], ['import-background', 1]],
    args: ['--frames', '--crop', '100,50', '--at', '3,4', '--background', '1', 'part.png'], made: 'part.cwl' },
  { what: 'a sheet opened with its layout of two frames larger than a panel, the right one first, each shrunk to fit',
    file: 'laid.png', layout: 'laid.json', controls: [['import-larger', '--fit']],
    args: ['--sheet', 'laid.png', '--json', 'laid.json', '--fit'], made: 'laid.cwl' },
];

// The layout of the photo as two frames side by side, the right one listed first.
function photoLayout() {
  const frame = (x) => ({ frame: { x, y: 0, w: 75, h: 100 } });
  return Buffer.from(JSON.stringify({ frames: { right: frame(75), left: frame(0) },
                                      meta: { image: 'laid.png', size: { w: 150, h: 100 } } }));
}

export function importTests({ native }) {
  const tests = [];

  tests.push({
    name: 'opened pictures: the screen PNG and the 4x GIF just exported come back as celwheel import takes them, a GIF named .png is known by its bytes, a damaged picture is refused in the page\'s words',
    async run(run) {
      await withPreparedPage(run, native, async ({ page, nativeFolder, inNative, downloads }) => {
        inNative(['export', 'demo.cwl', '--png', 'demo.png']);
        inNative(['export', 'demo.cwl', '--gif', 'demo.gif', '--scale', '4']);
        inNative(['import', '--sheet', 'demo.png', 'screen.cwl']);
        inNative(['import', '--gif', 'demo.gif', 'big.cwl']);
        // The GIF as the page itself exports it, opened back.
        const [gif] = await exportThrough(page, downloads, 'demo.cwl',
                                          [...kExportDefaults, ['export-format', 'GIF'], ['export-scale', 4]], ['demo.gif']);
        check(gif.equals(fs.readFileSync(path.join(nativeFolder, 'demo.gif'))), 'the page\'s GIF differs from celwheel export\'s');
        await page.select('#files', '');
        await page.evaluate(() => CelwheelStatus.say(''));
        const screen = fs.readFileSync(path.join(nativeFolder, 'demo.png'));
        await openFiles(page, path.join(run.scratch, 'chosen'), {
          'screen.png': screen, 'big.gif': gif, 'named.png': gif, 'cut.png': screen.subarray(0, screen.length / 2),
        });
        const text = await untilSaid(page, 'Refused');
        check(text.includes('Refused: cut.png (') && said(text) && text.includes('screen.cwl') && text.includes('named.cwl'),
              `the page said "${text}"`);
        for (const [name, same] of [['screen.cwl', 'screen.cwl'], ['big.cwl', 'big.cwl'], ['named.cwl', 'big.cwl']]) {
          const made = await download(page, downloads, name);
          check(made.equals(fs.readFileSync(path.join(nativeFolder, same))), `${name} differs from celwheel import's`);
        }
      });
    },
  });

  tests.push({
    name: 'import dialog: a picture that needs a choice, made through its controls, equals celwheel import with the same options; Cancel leaves it out',
    async run(run) {
      await withPreparedPage(run, native, async ({ page, nativeFolder, inNative, downloads }) => {
        inNative(['export', 'demo.cwl', '--sheet', 'column.png', '--columns', '1']);
        fs.writeFileSync(path.join(nativeFolder, 'photo.png'), photo());
        fs.copyFileSync(path.join(nativeFolder, 'photo.png'), path.join(nativeFolder, 'part.png'));
        fs.copyFileSync(path.join(nativeFolder, 'photo.png'), path.join(nativeFolder, 'laid.png'));
        fs.writeFileSync(path.join(nativeFolder, 'laid.json'), photoLayout());
        const chosen = path.join(run.scratch, 'chosen');
        for (const c of kCases) {
          inNative(['import', ...c.args, c.made]);
          await page.evaluate(() => CelwheelStatus.say(''));
          const opened = [c.file, ...(c.layout ? [c.layout] : [])];
          await openFiles(page, chosen, Object.fromEntries(opened.map((name) => [name, fs.readFileSync(path.join(nativeFolder, name))])));
          await importReady(page);
          const about = await dialogText(page);
          check(said(about) && opened.every((name) => about.includes(name)), `${c.what}: the dialog says "${about}"`);
          // A choice that cannot be had is said in the dialog's words, and Import waits for one.
          await setControls(page, [...kDefaults, ['import-holds', '--sheet'], ['import-cell-width', 7], ['import-cell-height', 7]]);
          await importReady(page);
          const refused = await page.$eval('#import-said', (element) => element.textContent);
          check(refused.startsWith('Not possible: ') && said(refused) &&
                await page.$eval('#import-save', (button) => button.disabled), `${c.what}: the dialog said "${refused}"`);
          await setControls(page, [...kDefaults, ...c.controls]);
          await importReady(page);
          const shown = await page.$eval('#import-said', (element) => element.textContent);
          check(!shown.startsWith('Not possible') && said(shown), `${c.what}: the dialog said "${shown}"`);
          await page.click('#import-save');
          const text = await untilSaid(page, 'Copied');
          check(text.includes(c.made) && !text.includes('Refused'), `${c.what}: the page said "${text}"`);
          const made = await download(page, downloads, c.made);
          check(made.equals(fs.readFileSync(path.join(nativeFolder, c.made))), `${c.what}: ${c.made} differs from celwheel import's`);
        }
        // Enter in a field imports as the button does.
        await openFiles(page, chosen, { 'entered.png': photo() });
        await importReady(page);
        await setControls(page, [...kDefaults, ...kCases[1].controls]);
        await importReady(page);
        await page.click('#import-background');
        await page.keyboard.press('Enter');
        const entered = await untilSaid(page, 'entered.cwl');
        check(entered.includes('Copied entered.cwl'), `the page said "${entered}"`);
        check((await download(page, downloads, 'entered.cwl')).equals(fs.readFileSync(path.join(nativeFolder, 'photo.cwl'))),
              'entered.cwl differs from celwheel import\'s');
        // Cancel: nothing is made, and the page says so.
        await page.evaluate(() => CelwheelStatus.say(''));
        await openFiles(page, chosen, { 'left.png': photo() });
        await importReady(page);
        await page.click('#import-cancel');
        const text = await untilSaid(page, 'Not imported');
        check(text.includes('Not imported: left.png.') && !text.includes('left.cwl'), `the page said "${text}"`);
        const names = await page.$$eval('#files option', (options) => options.map((option) => option.value));
        check(!names.includes('left.cwl'), `the folder holds ${names.join(', ')}`);
      });
    },
  });

  tests.push({
    name: 'a sheet opened with its JSON: the page\'s own export and celwheel export\'s come back as celwheel import --sheet --json takes them; a layout alone or one that does not fit is refused in words',
    async run(run) {
      await withPreparedPage(run, native, async ({ page, nativeFolder, inNative, downloads }) => {
        const sheet = [...kExportDefaults, ['export-format', 'sprite sheet'], ['export-columns', 2],
                       ['export-padding', 3], ['export-json', true]];
        const [png, json] = await exportThrough(page, downloads, 'demo.cwl', sheet, ['demo-sheet.png', 'demo-sheet.json']);
        const nativeFile = (name) => fs.readFileSync(path.join(nativeFolder, name));
        // Each pair: the page's, renamed, goes by its name; the other, whose layout is named
        // otherwise, by the sheet its layout names. Layouts are listed before their sheets.
        fs.writeFileSync(path.join(nativeFolder, 'pagesheet.png'), png);
        fs.writeFileSync(path.join(nativeFolder, 'pagesheet.json'), json);
        inNative(['export', 'demo.cwl:2-5', '--sheet', 'strip.png', '--json', 'layout.json', '--scale', '2', '--columns', '3']);
        inNative(['import', '--sheet', 'pagesheet.png', '--json', 'pagesheet.json', 'pagesheet.cwl']);
        inNative(['import', '--sheet', 'strip.png', '--json', 'layout.json', 'strip.cwl']);
        await page.select('#files', '');
        await page.evaluate(() => CelwheelStatus.say(''));
        // The chooser offers the layouts with the pictures (the upload below goes round it).
        const accepted = await page.$eval('#open-input', (input) => input.accept.split(','));
        check(accepted.includes('.json') && accepted.includes('.png'), `Open files offers ${accepted.join(' ')}`);
        const chosen = path.join(run.scratch, 'chosen');
        await openFiles(page, chosen, { 'pagesheet.json': json, 'layout.json': nativeFile('layout.json'),
                                        'pagesheet.png': png, 'strip.png': nativeFile('strip.png') });
        const copied = await untilSaid(page, 'Copied');
        check(copied.startsWith('Copied pagesheet.cwl, strip.cwl.') && !copied.includes('Refused'), `the page said "${copied}"`);
        for (const name of ['pagesheet.cwl', 'strip.cwl']) {
          check((await download(page, downloads, name)).equals(nativeFile(name)), `${name} differs from celwheel import --json's`);
        }
        // A layout of another sheet refuses the sheet too; a layout alone is refused; nothing is made.
        inNative(['export', 'demo.cwl', '--sheet', 'wrong.png']);
        await page.evaluate(() => CelwheelStatus.say(''));
        await openFiles(page, chosen, { 'wrong.json': json, 'wrong.png': nativeFile('wrong.png'), 'lone.json': json });
        const refused = await untilSaid(page, 'Refused');
        check(refused.startsWith('Nothing copied. Refused: wrong.png (wrong.json: ') && refused.includes('sheet') &&
              refused.includes(', lone.json (a sprite sheet\'s layout') && said(refused), `the page said "${refused}"`);
        const names = await page.$$eval('#files option', (options) => options.map((option) => option.value));
        check(!names.some((name) => /^(wrong|lone)/.test(name)), `the folder holds ${names.join(', ')}`);
      });
    },
  });

  return tests;
}
