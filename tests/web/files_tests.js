// The page's files: opened from the device, downloaded as files and pictures, a big catalogue, and
// two tabs sharing one folder.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { kLoadKeys, kSaveKeys } from './cases.js';
import { check, download, expectScreen, writeFiles } from './checks.js';
import { exportThrough } from './export_tests.js';
import { canvasPixels, differences, downloaded, openPage, pngPixels, pressKeys, runNative, waitUntilIdle } from './driver.js';
import { bigCatalogue, openFiles, saveAgain, saveFromTitle, untilStatus, withContext, withDownloads } from './page_steps.js';

export function filesTests({ native }) {
  const tests = [];
  // demo.cwl as the native program saves it, made in a folder of its own.
  const nativeDemo = (scratch) => {
    const made = path.join(scratch, 'made');
    runNative(native, kSaveKeys, made);
    return fs.readFileSync(path.join(made, 'demo.cwl'));
  };

  tests.push({
    name: 'open files offers animations, the catalogue, pictures and layouts; a .cwl the catalogue lacks: it is shown, listed, and Load offers it',
    async run({ browser, url, scratch }) {
      const picture = nativeDemo(scratch);
      const nativeFolder = path.join(scratch, 'native');
      writeFiles(nativeFolder, { 'run.cwl': picture, 'cwl-pics.dat': Buffer.from(' 1 \r\nrun\r\n', 'latin1') });
      const shownNatively = runNative(native, '<Enter>', nativeFolder, ['run.cwl']);
      const loadedNatively = runNative(native, kLoadKeys, nativeFolder);
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, url);
        // A desktop's chooser may tell the case apart, so both are offered.
        const offered = await page.evaluate(() => document.getElementById('open-input').accept.split(','));
        for (const suffix of ['.cwl', '.CWL', '.dat', '.DAT', '.png', '.PNG', '.gif', '.GIF', '.json', '.JSON']) {
          check(offered.includes(suffix), `Open files offers ${suffix}: it offers ${offered.join(' ')}`);
        }
        await Promise.all([page.waitForNavigation(), openFiles(page, path.join(scratch, 'chosen'), { 'run.cwl': picture })]);
        await waitUntilIdle(page, 0);
        check(!(await page.evaluate(() => location.search)).includes('show'), 'the address still names the file');
        await page.click('#screen');
        await pressKeys(page, '<Enter>');
        await expectScreen(page, shownNatively, 'the opened file shown');
        const catalogue = await download(page, downloads, 'cwl-pics.dat');
        check(catalogue.equals(fs.readFileSync(path.join(nativeFolder, 'cwl-pics.dat'))),
              `the catalogue reads ${JSON.stringify(catalogue.toString('latin1'))}`);
        await page.goto(url);
        await waitUntilIdle(page, 0);
        await page.click('#screen');
        await pressKeys(page, kLoadKeys);
        await expectScreen(page, loadedNatively, 'loaded from the chooser');
      });
    },
  });

  tests.push({
    name: 'open files asks before replacing a same-named animation and keeps the editor where it is; the tab\'s title names it',
    async run({ browser, url, scratch }) {
      const theirs = nativeDemo(scratch);
      await withContext(browser, {}, async (context) => {
        const page = await openPage(context, url);
        const title = () => page.evaluate(() => document.title);
        const stored = async (name) => Buffer.from(await page.evaluate((name) => {
          return CelwheelStorage.names().includes(name) ? Array.from(CelwheelStorage.read(name)) : [];
        }, name));
        check((await title()) === 'THE CELWHEEL II', `the title reads "${await title()}" at the start`);
        await pressKeys(page, saveFromTitle('demo'));
        check((await title()) === 'demo - THE CELWHEEL II', `the title reads "${await title()}" once saved`);
        await pressKeys(page, '6*3 2*3');
        check((await title()) === '*demo - THE CELWHEEL II', `the title reads "${await title()}" once drawn`);
        const mine = await stored('demo.cwl');
        check(mine.length === theirs.length && !mine.equals(theirs), 'the two animations are not two');
        const screen = await canvasPixels(page);
        const chosen = path.join(scratch, 'chosen');
        for (const [answer, other, says, demo, demo2] of [
          ['leave', 'demo2.cwl', 'Left as they were: demo.cwl.', mine, Buffer.alloc(0)],
          ['both', 'demo2.cwl', 'Copied demo2.cwl.', mine, theirs],
          ['replace', 'demo3.cwl', 'Copied demo.cwl.', theirs, theirs]]) {
          await page.evaluate(() => { document.getElementById('status').textContent = ''; });
          await openFiles(page, chosen, { 'demo.cwl': theirs });
          await page.waitForFunction(() => document.getElementById('replace-ask').open, { timeout: 10000 });
          const asked = await page.$eval('#replace-says', (element) => element.textContent);
          check(asked.includes('holds demo.cwl') && asked.includes(`as ${other}`), `${answer}: the page asked "${asked}"`);
          await page.click(`#replace-ask button[value=${answer}]`);
          const said = await untilStatus(page, answer);
          check(said.includes(says), `${answer}: the page said "${said}"`);
          check((await stored('demo.cwl')).equals(demo), `${answer}: demo.cwl is not the one expected`);
          check((await stored('demo2.cwl')).equals(demo2), `${answer}: demo2.cwl is not the one expected`);
          check(!(await page.evaluate(() => location.search)).includes('show'), `${answer}: the page was reloaded`);
          const found = differences(screen, await canvasPixels(page));
          check(found.length === 0, `${answer}: the editor's screen changed at ${found.join('; ')}`);
          check((await title()) === '*demo - THE CELWHEEL II', `${answer}: the title reads "${await title()}"`);
        }
        await page.click('#screen');
        await pressKeys(page, '6');
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  });

  tests.push({
    name: 'exported as GIF, PNG and sheet equals celwheel export; opened pictures equal celwheel import',
    async run({ browser, url, scratch }) {
      const nativeFolder = path.join(scratch, 'native');
      runNative(native, kSaveKeys, nativeFolder);
      const exported = {};
      for (const [format, name] of [['gif', 'demo.gif'], ['png', 'demo.png'], ['sheet', 'demo-sheet.png']]) {
        const run = spawnSync(native, ['export', 'demo.cwl', `--${format}`, name], { cwd: nativeFolder });
        check(run.status === 0, `celwheel export --${format}: ${run.stderr}`);
        exported[format] = path.join(nativeFolder, name);
      }
      const imported = {};
      for (const [format, picture] of [['gif', 'demo.gif'], ['sheet', 'demo-sheet.png']]) {
        const output = `from-${format}.cwl`;
        const run = spawnSync(native, ['import', `--${format}`, picture, output], { cwd: nativeFolder });
        check(run.status === 0, `celwheel import --${format}: ${run.stderr}`);
        imported[format] = fs.readFileSync(path.join(nativeFolder, output));
      }
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, url);
        await pressKeys(page, kSaveKeys);
        for (const [format, name] of [['GIF', 'gif'], ['PNG of the screen', 'png'], ['sprite sheet', 'sheet']]) {
          const file = path.basename(exported[name]);
          const [made] = await exportThrough(page, downloads, 'demo.cwl', [['export-format', format]], [file]);
          check(made.equals(fs.readFileSync(exported[name])), `the ${format} differs from celwheel export's`);
        }
        await page.select('#files', '');
        await page.evaluate(() => CelwheelStatus.say(''));
        const chosen = path.join(scratch, 'chosen');
        writeFiles(chosen, { 'walk.gif': fs.readFileSync(exported.gif), 'run.png': fs.readFileSync(exported.sheet) });
        const input = await page.$('#open-input');
        await input.uploadFile(path.join(chosen, 'walk.gif'), path.join(chosen, 'run.png'));
        const said = await untilStatus(page, 'opening the pictures');
        check(said.includes('walk.cwl') && said.includes('run.cwl'), `the page said "${said}"`);
        for (const [format, name] of [['gif', 'walk.cwl'], ['sheet', 'run.cwl']]) {
          const made = await download(page, downloads, name);
          check(made.equals(imported[format]), `${name} differs from celwheel import --${format}'s`);
        }
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  });

  tests.push({
    name: 'a catalogue of 600,000 names: the save lists one more, as natively',
    async run({ browser, url, scratch }) {
      const catalogue = bigCatalogue(600000);
      const nativeFolder = path.join(scratch, 'native');
      writeFiles(nativeFolder, { 'cwl-pics.dat': catalogue });
      const expected = runNative(native, kSaveKeys, nativeFolder);
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, url);
        await openFiles(page, path.join(scratch, 'chosen'), { 'cwl-pics.dat': catalogue });
        await untilStatus(page, 'opening the catalogue');
        await page.click('#screen');
        await pressKeys(page, kSaveKeys);
        await expectScreen(page, expected, 'the save');
        const saved = await download(page, downloads, 'cwl-pics.dat');
        check(saved.equals(fs.readFileSync(path.join(nativeFolder, 'cwl-pics.dat'))),
              'the saved catalogue differs from the native one');
      });
    },
  });

  tests.push({
    name: 'two tabs saving in turn keep each other\'s catalogue entries',
    async run({ browser, url, scratch }) {
      await withDownloads(browser, scratch, async (context, downloads) => {
        const first = await openPage(context, url);
        await pressKeys(first, saveFromTitle('walk'));
        const second = await openPage(context, url);
        await pressKeys(first, saveAgain('run'));
        await pressKeys(second, saveFromTitle('jump'));
        const third = await openPage(context, url);
        const catalogue = await download(third, downloads, 'cwl-pics.dat');
        check(catalogue.toString('latin1') === ' 3 \r\nwalk\r\nrun\r\njump\r\n',
              `the catalogue reads ${JSON.stringify(catalogue.toString('latin1'))}`);
        const names = await third.evaluate(() => CelwheelStorage.names());
        for (const name of ['walk.cwl', 'run.cwl', 'jump.cwl']) check(names.includes(name), `${name} is gone`);
      });
    },
  });

  // The name is the program's (the window's F12 names one the same way); the browser's own clock
  // and time zone say which names the moment of the click allows.
  tests.push({
    name: 'screenshot: named after the local time of the click, as the window names one',
    async run({ browser, url, scratch }) {
      const drawing = '<Enter> 6*20 3*10';
      const expected = runNative(native, drawing, path.join(scratch, 'native'));
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, url);
        await pressKeys(page, drawing);
        const from = await page.evaluate(() => Date.now());
        await page.click('#screenshot');
        const names = await page.evaluate((from) => {
          const two = (n) => String(n).padStart(2, '0');
          const allowed = [];
          for (let at = Math.floor(from / 1000) * 1000; at <= Date.now(); at += 1000) {
            const t = new Date(at);
            allowed.push(`celwheel-${t.getFullYear()}${two(t.getMonth() + 1)}${two(t.getDate())}-` +
                         `${two(t.getHours())}${two(t.getMinutes())}${two(t.getSeconds())}.png`);
          }
          return allowed;
        }, from);
        let found = null;
        for (const name of names) {
          if (found === null && await downloaded(page, downloads, name) !== null) found = name;
        }
        check(found !== null, `no screenshot named ${names.join(' or ')}; the downloads are ` +
                              `${fs.readdirSync(downloads).join(', ') || 'none'}`);
        const differ = differences(expected, pngPixels(path.join(downloads, found)));
        check(differ.length === 0, `${found} differs from the native screen at ${differ.join('; ')}`);
      });
    },
  });

  return tests;
}
