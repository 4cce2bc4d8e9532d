// The export dialog: each output and setting it offers makes the same file as `celwheel export`
// with the same options (the dialog runs the same C++ through the pictures module), its panels
// start at the ones drawn, a reel joins animations of the folder, and what cannot be made is said
// in the page's words, with nothing downloaded.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { kDrawnKeys, kSaveFromDrop, kSaveKeys } from './cases.js';
import { check } from './checks.js';
import { downloaded, openPage, pressKeys, runNative } from './driver.js';
import { saveAgain, withDownloads } from './page_steps.js';

// Sets controls of the dialog as a user would (the value, then the events a browser sends):
// `controls` is [id, value] in order, a select's value or its option's text.
export async function setControls(page, controls) {
  await page.evaluate((controls) => {
    for (const [id, value] of controls) {
      const control = document.getElementById(id);
      if (control.type === 'checkbox') {
        control.checked = value;
      } else if (control.tagName === 'SELECT' && typeof value === 'string' &&
                 ![...control.options].some((option) => option.value === value)) {
        control.value = [...control.options].find((option) => option.textContent === value).value;
      } else {
        control.value = String(value);
      }
      control.dispatchEvent(new Event('input', { bubbles: true }));
      control.dispatchEvent(new Event('change', { bubbles: true }));
    }
  }, controls);
}

export function setControl(page, id, value) {
  return setControls(page, [[id, value]]);
}

export async function dialogReady(page) {
  try {
    await page.waitForFunction(() => document.getElementById('export-dialog')?.open &&
                                     document.getElementById('export-dialog').dataset.ready === 'yes', { timeout: 60000, polling: 100 });
  } catch (error) {
    const [said, open, ready, format] = await page.evaluate(() => [document.getElementById('export-said')?.textContent,
      document.getElementById('export-dialog')?.open, document.getElementById('export-dialog')?.dataset.ready,
      document.getElementById('export-format')?.value]);
    throw new Error(`the export dialog did not settle (open ${open}, ready ${ready}, format ${format}); it says "${said}"`);
  }
}

// Opens the dialog for the animation `chosen` (or, with '', the one the dialog starts with).
export async function openExport(page, chosen) {
  if (chosen) {
    await page.waitForFunction((wanted) => [...document.getElementById('files').options]
      .some((option) => option.value === wanted), { timeout: 5000 }, chosen);
  }
  await page.select('#files', chosen);
  await page.click('#export');
  await dialogReady(page);
}

// Exports `chosen` through the dialog with `controls` ([id, value] in order, the format by its
// name) and returns the downloaded files `names`.
export async function exportThrough(page, folder, chosen, controls, names) {
  await openExport(page, chosen);
  await setControls(page, controls);
  await dialogReady(page);
  await page.click('#export-save');
  const files = [];
  for (const name of names) {
    const bytes = await downloaded(page, folder, name);
    check(bytes !== null, `the page did not download ${name}`);
    files.push(bytes);
  }
  return files;
}

// The dialog keeps its settings from one export to the next, as a user expects; each case starts
// from the defaults.
export const kExportDefaults = [['export-scale', 1], ['export-shape', ''], ['export-frame-ms', '100'], ['export-hold-last', ''],
                   ['export-loop', 0], ['export-transparent', false], ['export-columns', ''], ['export-padding', 0],
                   ['export-json', false], ['export-size', 128]];

// Each case: the dialog's controls, and `celwheel export`'s words for the same choices (OUT for
// each file it writes, in the folder of the native run).
const kCases = [
  { what: 'GIF at four times the size, panels as drawn', controls: [['export-format', 'GIF'], ['export-scale', 4]],
    args: ['demo.cwl', '--gif', 'demo.gif', '--scale', '4'], files: ['demo.gif'] },
  { what: 'APNG of panels 4 to 5, classic pixels, the last held',
    controls: [['export-format', 'animated PNG'], ['panel-first', 4], ['export-shape', '--aspect'],
               ['export-hold-last', 600]],
    args: ['demo.cwl:4-5', '--apng', 'demo-animated.png', '--aspect', '--hold-last', '600'],
    files: ['demo-animated.png'] },
  { what: 'sheet in two columns with padding and its JSON',
    controls: [['export-format', 'sprite sheet'], ['export-columns', 2], ['export-padding', 3], ['export-json', true],
               ['export-frame-ms', '150']],
    args: ['demo.cwl', '--sheet', 'demo-sheet.png', '--json', 'demo-sheet.json', '--frame-ms', '150',
           '--columns', '2', '--padding', '3'],
    files: ['demo-sheet.png', 'demo-sheet.json'] },
  { what: 'PNG of the screen, twice the size', controls: [['export-format', 'PNG of the screen'], ['export-scale', 2]],
    args: ['demo.cwl', '--png', 'demo.png', '--scale', '2'], files: ['demo.png'] },
  { what: 'thumbnail of 64', controls: [['export-format', 'thumbnail'], ['export-size', 64]],
    args: ['demo.cwl', '--thumbnail', 'demo-thumbnail.png', '--size', '64'], files: ['demo-thumbnail.png'] },
  // Last: Firefox opens a downloaded WebP in a tab of its own, which slows the page behind it.
  { what: 'WebP with frame times, three plays, transparent',
    controls: [['export-format', 'animated WebP'], ['export-frame-ms', '100,250'], ['export-loop', 3],
               ['export-transparent', true]],
    args: ['demo.cwl', '--webp', 'demo.webp', '--frame-ms', '100,250', '--loop', '3', '--transparent'],
    files: ['demo.webp'] },
];

// The screen as it is, exported without a save: before any (the folder holds no animation) and
// with work drawn after one (a stroke dropped into panel 6). `saved` ends the same keys with the
// save that makes the native file the dialog's GIF must equal.
const kAfterSave = '3*6 6*9 <F1> 4*11 5 6 5';
const kScreenCases = [
  { what: 'nothing saved yet', keys: kDrawnKeys, saved: kSaveKeys, offered: 'unsaved screen', file: 'unsaved.gif' },
  { what: 'drawn after a save', keys: `${kSaveKeys} ${kAfterSave}`, saved: `${kSaveKeys} ${kAfterSave} ${kSaveFromDrop}`,
    offered: '*demo (the screen as it is)', file: 'demo.gif' },
];

export function exportTests({ native }) {
  const tests = [];

  tests.push({
    name: 'export dialog: the screen as it is, saved or not, equals celwheel export of it saved natively',
    async run({ browser, url, scratch }) {
      for (const [i, example] of kScreenCases.entries()) {
        const folder = path.join(scratch, String(i));
        const nativeFolder = path.join(folder, 'native');
        runNative(native, example.saved, nativeFolder);
        const run = spawnSync(native, ['export', 'demo.cwl', '--gif', 'demo.gif', '--scale', '2'], { cwd: nativeFolder });
        check(run.status === 0, `${example.what}: celwheel export: ${run.stderr}`);
        // A context each: the unsaved work of one would be offered to the next.
        await withDownloads(browser, folder, async (context, downloads) => {
          const page = await openPage(context, url);
          await pressKeys(page, example.keys);
          const [gif] = await exportThrough(page, downloads, '', [...kExportDefaults, ['export-scale', 2]], [example.file]);
          const offered = await page.$eval('#export-file-1', (list) => list.options[list.selectedIndex].textContent);
          check(offered === example.offered, `${example.what}: the dialog offered "${offered}"`);
          check(gif.equals(fs.readFileSync(path.join(nativeFolder, 'demo.gif'))),
                `${example.what}: the screen's GIF differs from celwheel export's`);
          check(page.problems.length === 0, `${example.what}: page errors: ${page.problems.join('; ')}`);
        });
      }
    },
  });

  tests.push({
    name: 'export dialog: every output and setting equals celwheel export with the same options',
    async run({ browser, url, scratch }) {
      const nativeFolder = path.join(scratch, 'native');
      runNative(native, kSaveKeys, nativeFolder);
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, url);
        await pressKeys(page, kSaveKeys);
        for (const example of kCases) {
          const run = spawnSync(native, ['export', ...example.args], { cwd: nativeFolder });
          check(run.status === 0, `${example.what}: celwheel export: ${run.stderr}`);
          const controls = [...kExportDefaults, ...example.controls]
            .map(([id, value]) => [id === 'panel-first' ? 'export-first-1' : id, value]);
          const files = await exportThrough(page, downloads, 'demo.cwl', controls, example.files);
          example.files.forEach((name, k) => {
            check(files[k].equals(fs.readFileSync(path.join(nativeFolder, name))),
                  `${example.what}: ${name} differs from celwheel export's`);
          });
        }
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  });

  tests.push({
    name: 'export dialog: a reel of two animations of the folder equals celwheel export\'s; a bad time is said, nothing saved',
    async run({ browser, url, scratch }) {
      const nativeFolder = path.join(scratch, 'native');
      const walk = `${kSaveKeys} ${saveAgain('walk')}`;
      runNative(native, walk, nativeFolder);
      const reel = spawnSync(native, ['export', 'demo.cwl:3-5', 'walk.cwl:4-4', '--gif', 'demo.gif'], { cwd: nativeFolder });
      check(reel.status === 0, `celwheel export: ${reel.stderr}`);
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, url);
        await pressKeys(page, walk);
        await openExport(page, 'demo.cwl');
        await setControl(page, 'export-frame-ms', '100,0');
        await dialogReady(page);
        const said = await page.$eval('#export-said', (element) => element.textContent);
        check(said.startsWith('Not possible: "Frame times (ms)": 0 in 100,0 is not a whole number') &&
              !said.includes('--') && !said.includes('/work'), `the dialog says "${said}"`);
        await page.click('#export-save');
        check(await page.evaluate(() => document.getElementById('export-dialog').open), 'the dialog closed on a bad time');
        await setControl(page, 'export-frame-ms', '100');
        await page.click('#export-add');
        await dialogReady(page);
        await setControl(page, 'export-file-2', 'walk.cwl');
        await dialogReady(page);
        await setControl(page, 'export-first-2', 4);
        await dialogReady(page);
        await setControl(page, 'export-last-2', 4);
        await dialogReady(page);
        await page.click('#export-save');
        const made = await downloaded(page, downloads, 'demo.gif');
        check(made !== null && made.equals(fs.readFileSync(path.join(nativeFolder, 'demo.gif'))),
              'the reel differs from celwheel export\'s');
        check(fs.readdirSync(downloads).length === 1, `downloaded ${fs.readdirSync(downloads).join(', ')}`);
      });
    },
  });

  return tests;
}
