// The page as its users meet it: focus and keys, the legend, touch, full screen, offline starts,
// a new version, the pixel shape, the tool mode switch, hostile names and failures.
import fs from 'node:fs';
import path from 'node:path';
import { kLoadKeys, kSaveKeys } from './cases.js';
import { check, download, expectScreen } from './checks.js';
import { canvasPixels, differences, openPage, pngPixels, pressKeys, runNative, serve, waitUntilIdle } from './driver.js';
import { focusedId, idleWithin, keysTaken, legend, openFiles, untilStatus, withContext, withDownloads } from './page_steps.js';

export function pageTests({ native }) {
  const tests = [];

  tests.push({
    name: 'each button gives the focus back: Numpad6 then reaches the editor',
    async run({ browser, engine, url, scratch }) {
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, url);
        await pressKeys(page, '<Enter>');
        const buttons = ['#download', '#screenshot', '#keypad-switch', '#tool-mode', '#fullscreen',
                         '#leave-fullscreen', '#open'];
        for (const button of buttons) {
          if (button === '#leave-fullscreen' && !engine.can('full screen')) continue;
          if (button === '#open' && !engine.can('file chooser')) continue;
          if (button === '#open') {
            const [chooser] = await Promise.all([page.waitForFileChooser(), page.click(button)]);
            await chooser.cancel();
          } else {
            await page.waitForSelector(`${button}:not([hidden])`, { timeout: 5000 });
            await page.click(button);
          }
          const before = await keysTaken(page);
          await page.keyboard.press('Numpad6');
          await idleWithin(page, before + 1, `after ${button}`);
          check(await focusedId(page) === 'screen', `after ${button} the focus is on ${await focusedId(page)}`);
        }
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  });

  tests.push({
    name: 'Tab and Shift+Tab leave the canvas; the legend names every toolbar slot and each box',
    async run({ browser, url }) {
      await withContext(browser, {}, async (context) => {
        const page = await openPage(context, url);
        await pressKeys(page, '<Enter>');
        check((await legend(page)).keys.includes('F1'), 'the drawing loop\'s legend names no F1');
        const before = await keysTaken(page);
        for (const key of ['Tab', 'Shift+Tab']) {
          await page.click('#screen');
          if (key === 'Tab') await page.keyboard.press('Tab');
          else {
            await page.keyboard.down('Shift');
            await page.keyboard.press('Tab');
            await page.keyboard.up('Shift');
          }
          check(await focusedId(page) !== 'screen', `${key} left the focus on the canvas`);
        }
        check(await keysTaken(page) === before, 'Tab reached the editor');
        check(await page.$eval('#screen', (canvas) => canvas.getAttribute('role') === 'application' &&
                                                      canvas.getAttribute('aria-label') !== ''),
              'the canvas is not an application with a label');
        await page.click('#screen');
        await pressKeys(page, '<F1>');
        const seen = [];
        for (let step = 0; step <= 24; ++step) {
          const shown = await legend(page);
          const slot = (step % 24) + 1;
          check(shown.says.startsWith(`${slot} `), `slot ${slot}: the legend says "${shown.says}"`);
          check(shown.announced === shown.says, `slot ${slot}: announced "${shown.announced}"`);
          check(shown.keys.includes('5 choose'), `slot ${slot}: the keys read "${shown.keys}"`);
          seen.push(shown.says);
          await pressKeys(page, '6');
        }
        check(seen[10] === '11 DROP: copy the edit cell into a panel', `slot 11 reads "${seen[10]}"`);
        check(seen[1].endsWith('no command'), `slot 2 reads "${seen[1]}"`);
        check(new Set(seen.slice(0, 24)).size === 24, 'two slots read the same');
        // From slot 2: to the diskette, and its box.
        await pressKeys(page, '6*20 5');
        const box = await legend(page);
        check(box.says === 'Disk Mode: Save' && box.announced === box.says, `the disk box reads "${box.says}"`);
        // The box's value is read out as it changes.
        await pressKeys(page, '2');
        const stepped = await legend(page);
        check(stepped.says === 'Disk Mode: Load' && stepped.announced === stepped.says,
              `after a step the disk box reads "${stepped.says}", announced "${stepped.announced}"`);
        await pressKeys(page, '<Esc> <Esc>');
        check((await legend(page)).keys.includes('F1 toolbar'), 'back in the drawing loop, the legend did not follow');
      });
    },
  });

  tests.push({
    name: 'offline after one visit: reload, draw, save, reload and load with the network cut',
    async run({ browser, page: built, scratch }) {
      const nativeFolder = path.join(scratch, 'native');
      runNative(native, kSaveKeys, nativeFolder);
      const expected = runNative(native, kLoadKeys, nativeFolder);
      const server = await serve(built);
      try {
        await withContext(browser, {}, async (context) => {
          const page = await openPage(context, `${server.url}?mode=classic`);
          await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
          });
          server.stop();
          await page.reload();
          await waitUntilIdle(page, 0);
          check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
                'the reload is not served by the service worker');
          await page.click('#screen');
          await pressKeys(page, kSaveKeys);
          await page.reload();
          await waitUntilIdle(page, 0);
          await page.click('#screen');
          await pressKeys(page, kLoadKeys);
          await expectScreen(page, expected, 'loaded offline');
        });
      } finally {
        server.stop();
      }
    },
  });

  tests.push({
    name: 'a new version waits for the next start, and a note says it is ready',
    async run({ browser, page: built, scratch }) {
      const site = path.join(scratch, 'site');
      fs.cpSync(built, site, { recursive: true });
      const server = await serve(site);
      try {
        await withContext(browser, {}, async (context) => {
          const page = await openPage(context, `${server.url}?mode=classic`);
          const running = await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            return navigator.serviceWorker.controller ? 'controlled' : 'first visit';
          });
          await page.reload();
          await waitUntilIdle(page, 0);
          const worker = path.join(site, 'sw.js');
          fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const kVersion = '[^']*'/, "const kVersion = 'next'"));
          // The server compares whole seconds of the file's time: a rewrite within the second of
          // the copy would be answered "not modified".
          const later = new Date(Date.now() + 5000);
          fs.utimesSync(worker, later, later);
          await page.click('#screen');
          await pressKeys(page, '<Enter> 6*5');
          await page.evaluate(() => navigator.serviceWorker.getRegistration().then((registration) => registration.update()));
          await page.waitForFunction(() => {
            const note = document.getElementById('update-note');
            return note && note.textContent.includes('ready');
          }, { timeout: 10000 });
          check(await page.evaluate(() => window.celwheelPage.keysTaken) === 6, 'the page was reloaded under the user');
          const version = await page.evaluate(() => caches.keys());
          check(version.some((name) => name !== 'celwheel-next'),
                `the running version's cache is gone (${version.join(', ')}; ${running})`);
        });
      } finally {
        server.stop();
      }
    },
  });

  tests.push({
    name: 'touch: keypad taps give the canvas typed keys give; nothing clipped, controls of 44 px that fold away, the canvas the whole height on its side',
    async run({ browser, engine, url, scratch }) {
      const keys = '<Enter> + 6*6 3*4 - 9*3 <F1> 6*15 5 <Esc> 2*3 <F1> 4 5 <Esc>';
      const expected = runNative(native, keys, path.join(scratch, 'native'));
      await withContext(browser, {}, async (context) => {
        const shown = await openPage(context, url, async (opening) => {
          await opening.setViewport({ width: 390, height: 844, hasTouch: true, isMobile: true });
        });
        // Where the engine cannot make a coarse pointer, the run says so and the controls keep
        // their desktop size; the keypad's keys and the layout are checked all the same.
        const coarse = engine.can('coarse pointer');
        if (coarse) {
          check(await shown.$eval('#keypad', (pad) => !pad.hidden), 'no keypad on a touch screen');
        } else {
          await shown.click('#keypad-switch');
        }
        const tap = engine.can('tap') ? (selector) => shown.tap(selector) : (selector) => shown.click(selector);
        let taken = await keysTaken(shown);
        const named = { Enter: 'Enter', Esc: 'Escape', F1: 'F1' };
        for (const token of keys.split(' ')) {
          const [word, times] = token.split('*');
          const name = /^<(.+)>$/.exec(word);
          const key = name ? named[name[1]] : word;
          for (let i = 0; i < Number(times || 1); ++i) {
            await tap(`#keypad button[data-key="${key}"]`);
            await idleWithin(shown, ++taken, `the tap on ${key}`);
          }
        }
        const found = differences(expected, await canvasPixels(shown));
        check(found.length === 0, `the taps differ from the typed keys at ${found.join('; ')}`);
        check(await focusedId(shown) === 'screen', 'a tap took the focus off the canvas');

        // What is wrong with the page as it stands: controls outside the window or too small for a
        // finger, and on a phone's side a canvas short of the whole height.
        // Unfolded, only the controls are checked: the legend and the keypad may then scroll.
        const problemsShown = (checkFingers, controlsOnly) => shown.evaluate((checkFingers, controlsOnly) => {
          const problems = [];
          if (checkFingers && !matchMedia('(pointer: coarse)').matches) problems.push('the pointer is not coarse');
          const within = (box) => box.left >= 0 && box.top >= 0 && box.right <= innerWidth + 0.5 &&
                                  box.bottom <= innerHeight + 0.5;
          const checked = controlsOnly ? '#controls > *, #controls select'
                                       : '#controls > *, #controls select, #legend, #keypad button, #side button, #screen';
          for (const element of document.querySelectorAll(checked)) {
            const box = element.getBoundingClientRect();
            if (box.width === 0 && box.height === 0) continue;
            const what = element.id || element.textContent.trim();
            if (!within(box)) problems.push(`${what} at ${box.left},${box.top}-${box.right},${box.bottom}`);
            const finger = element.closest('#keypad') || (checkFingers && element.matches('button, select, label'));
            if (finger && (box.width < 44 || box.height < 44)) problems.push(`${what} is ${box.width}x${box.height}`);
          }
          if (controlsOnly) return problems;
          const canvas = document.getElementById('screen').getBoundingClientRect();
          if (canvas.width < 160) problems.push(`the canvas is ${canvas.width} wide`);
          if (innerWidth > innerHeight && innerHeight <= 500) {
            const stage = document.getElementById('stage').getBoundingClientRect();
            if (stage.top > 0.5 || stage.bottom < innerHeight - 0.5) problems.push(`the canvas's room is ${stage.top}-${stage.bottom} of ${innerHeight}`);
            // Where the room beside the controls is wide enough, nothing else takes from it.
            const room = document.getElementById('side').getBoundingClientRect().left;
            const short = room >= innerHeight * 4 / 3 ? canvas.height < innerHeight - 2
                                                      : canvas.height < stage.height - 2 && canvas.width < stage.width - 2;
            if (short) problems.push(`the canvas is ${canvas.width}x${canvas.height} in ${stage.width}x${stage.height}, ${room} wide beside the controls`);
          }
          const keys = [...document.querySelectorAll('#keypad button')].map((button) => button.textContent);
          for (const key of ['O', 'F2', 'Undo', 'Redo']) if (!keys.includes(key)) problems.push(`no ${key} on the keypad`);
          return problems;
        }, checkFingers, controlsOnly);
        const folding = () => shown.evaluate(() => {
          const fold = document.getElementById('fold');
          return { shown: fold.getBoundingClientRect().width > 0, says: fold.textContent,
                   open: document.getElementById('open').getBoundingClientRect().width > 0 };
        });

        for (const [width, height] of [[390, 844], [844, 390], [360, 640], [640, 360], [1024, 768]]) {
          const size = `${width}x${height}`;
          await shown.setViewport({ width, height, hasTouch: true, isMobile: true });
          await new Promise((resolve) => setTimeout(resolve, 200));
          await shown.screenshot({ path: path.join(scratch, `touch-${size}.png`) });
          const problems = await problemsShown(coarse, false);
          check(problems.length === 0, `${size}: ${problems.join('; ')}`);
          // The controls fold on a touch screen and on a phone's side, and come back with a tap.
          const folds = coarse || (width > height && height <= 500);
          const before = await folding();
          check(before.shown === folds && before.open === !folds,
                `${size}: the fold button is ${before.shown ? '' : 'not '}shown, Open files ${before.open ? '' : 'not '}shown`);
          if (!folds) continue;
          check(before.says === 'More…', `${size}: the fold button says "${before.says}"`);
          await tap('#fold');
          const after = await folding();
          check(after.open && after.says === 'Less', `${size}: "More…" showed ${after.open ? '' : 'no '}Open files and says "${after.says}"`);
          const unfolded = await problemsShown(coarse, true);
          check(unfolded.length === 0, `${size} unfolded: ${unfolded.join('; ')}`);
          // Full screen on its side keeps the legend and the keypad beside the whole-height canvas.
          if (width > height && height <= 500 && engine.can('full screen')) {
            await shown.click('#fullscreen');
            await shown.waitForFunction(() => document.fullscreenElement !== null, { timeout: 5000 });
            await new Promise((resolve) => setTimeout(resolve, 200));
            const outside = await shown.evaluate(() => {
              const problems = [];
              for (const element of document.querySelectorAll('#legend, #keypad button, #leave-fullscreen, #screen')) {
                const box = element.getBoundingClientRect();
                if (element.closest('[hidden]') && !element.matches('#leave-fullscreen')) continue;
                if (box.width === 0 || box.left < 0 || box.top < 0 || box.right > innerWidth + 0.5 || box.bottom > innerHeight + 0.5) {
                  problems.push(`${element.id || element.textContent} at ${box.left},${box.top}-${box.right},${box.bottom}`);
                }
              }
              const canvas = document.getElementById('screen').getBoundingClientRect();
              const stage = document.getElementById('stage').getBoundingClientRect();
              if (stage.top > 0.5 || stage.bottom < innerHeight - 0.5 ||
                  (canvas.height < stage.height - 2 && canvas.width < stage.width - 2)) {
                problems.push(`the canvas is ${canvas.width}x${canvas.height} in ${stage.width}x${stage.height} of ${innerWidth}x${innerHeight}`);
              }
              return problems;
            });
            check(outside.length === 0, `${size} in full screen: ${outside.join('; ')}`);
            await shown.click('#leave-fullscreen');
            await shown.waitForFunction(() => document.fullscreenElement === null, { timeout: 5000 });
          }
          await tap('#fold');
          check(!(await folding()).open, `${size}: "Less" did not fold the controls`);
        }
      });
    },
  });

  tests.push({
    name: 'the keypad in tool mode: each leap button moves as Shift with its direction does; none in the classic program',
    async run({ browser, server, scratch }) {
      // Each leap drawn with the pen down, so that a leap in the wrong direction or of the wrong
      // length leaves another picture.
      const leaps = [['leap right', 'Shift+Right'], ['leap down', 'Shift+Down'],
                     ['leap down and right', 'Shift+PgDn'], ['leap up and right', 'Shift+PgUp'],
                     ['leap up', 'Shift+Up'], ['leap up and left', 'Shift+Home'],
                     ['leap left', 'Shift+Left'], ['leap down and left', 'Shift+End']];
      const keys = `<Enter> + ${leaps.map(([, key]) => `<${key}>`).join(' ')} -`;
      const expected = runNative(native, keys, path.join(scratch, 'native'), ['--tools']);
      const untouched = runNative(native, '<Enter> + -', path.join(scratch, 'untouched'), ['--tools']);
      check(differences(expected, untouched).length > 0, 'natively the leaps drew nothing');
      await withContext(browser, {}, async (context) => {
        const page = await openPage(context, `${server}?mode=tools`);
        await page.click('#keypad-switch');
        await pressKeys(page, '<Enter> +');
        let taken = await keysTaken(page);
        for (const [spoken] of leaps) {
          await page.click(`#keypad button[aria-label="${spoken}"]`);
          await idleWithin(page, ++taken, `the tap on "${spoken}"`);
        }
        await pressKeys(page, '-');
        const found = differences(expected, await canvasPixels(page));
        check(found.length === 0, `the leap buttons differ from Shift with the directions at ${found.join('; ')}`);
        await page.click('#tool-mode');
        const shown = await page.$$eval('#keypad button[aria-label^="leap"]',
                                        (buttons) => buttons.filter((button) => !button.hidden).length);
        check(shown === 0, `${shown} leap buttons are shown in the classic program`);
      });
    },
  });

  tests.push({
    name: 'one pixel shape at every size: the window\'s rule, 4:3 or square as Pixels says, the picture sharp on the canvas; Screenshot the screen itself',
    async run({ browser, url, scratch }) {
      const drawing = '<Enter> + 6*20 3*12 - 8*5';
      const step = '+ 2*3 6*2 -';
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, url);
        await pressKeys(page, drawing);
        const shape = () => page.evaluate(() => {
          const ratio = window.devicePixelRatio || 1;
          const stage = document.getElementById('stage').getBoundingClientRect();
          const canvas = document.getElementById('screen');
          const square = document.getElementById('pixels').value === 'square' ? 1 : 0;
          const out = _malloc(24);
          _celwheel_layout_picture(Math.floor(stage.width * ratio), Math.floor(stage.height * ratio), square, out);
          const layout = Array.from(HEAP32.subarray(out >> 2, (out >> 2) + 6));
          _free(out);
          const box = canvas.getBoundingClientRect();
          // Each screen pixel's colour at its centre on the canvas, within what smoothing mixes in.
          const picture = window.CelwheelScreen.picture;
          const source = picture.getContext('2d').getImageData(0, 0, picture.width, picture.height).data;
          const drawn = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          // Drawn in part as the keys changed rows, the canvas is as it is drawn whole, but for
          // rounding (WebKit's is a level off here and there): no seam at a part's edge.
          window.CelwheelScreen.fit();
          const whole = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
          const seam = drawn.findIndex((value, i) => Math.abs(value - whole[i]) > 2);
          const wrong = seam < 0 ? [] : [`device pixel ${(seam >> 2) % canvas.width},${Math.floor((seam >> 2) / canvas.width)} is ${drawn.slice(seam & ~3, (seam & ~3) + 3)} drawn in part, ${whole.slice(seam & ~3, (seam & ~3) + 3)} drawn whole`];
          for (let y = 0; y < picture.height && wrong.length < 5; ++y) {
            const down = Math.floor((y + 0.5) * canvas.height / picture.height);
            for (let x = 0; x < picture.width && wrong.length < 5; ++x) {
              const across = Math.floor((x + 0.5) * canvas.width / picture.width);
              const i = (y * picture.width + x) * 4;
              const j = (down * canvas.width + across) * 4;
              if ([0, 1, 2].some((c) => Math.abs(source[i + c] - drawn[j + c]) > 24)) {
                wrong.push(`${x},${y} is ${drawn.slice(j, j + 3).join(',')}, not ${source.slice(i, i + 3).join(',')}`);
              }
            }
          }
          const inside = box.left >= stage.left && box.top >= stage.top && box.right <= stage.right && box.bottom <= stage.bottom;
          return { layout, ratio, box: [box.width, box.height], store: [canvas.width, canvas.height], inside, wrong };
        });
        for (const pixels of ['classic', 'square']) {
          if (pixels === 'square') await page.select('#pixels', 'square');
          const [across, down] = pixels === 'square' ? [8, 5] : [4, 3];
          // 1280 x 800 and 1280 x 1024 once gave square and 3:4 pixels; the others are areas where
          // the old page's rule and the window's differ.
          for (const [width, height] of [[1280, 800], [1280, 1024], [1280, 900], [1920, 1200], [1000, 760]]) {
            await page.setViewport({ width, height });
            await new Promise((resolve) => setTimeout(resolve, 100));
            // Keys after the resize: the canvas is redrawn in part.
            await pressKeys(page, step);
            const fit = await shape();
            const size = `${pixels} at ${width}x${height}`;
            check(fit.store[0] === fit.layout[2] && fit.store[1] === fit.layout[3] && fit.layout[4] > 0,
                  `${size}: the canvas holds ${fit.store}, the rule says ${fit.layout}`);
            check(Math.abs(fit.box[0] - fit.layout[2] / fit.ratio) < 0.5 && Math.abs(fit.box[1] - fit.layout[3] / fit.ratio) < 0.5,
                  `${size}: the canvas is ${fit.box} on the page, the rule says ${fit.layout}`);
            check(fit.inside, `${size}: the canvas sticks out of its room`);
            const aspect = (fit.layout[2] * down) / (fit.layout[3] * across);
            check(Math.abs(aspect - 1) < 0.025, `${size}: the picture is ${fit.layout[2]}x${fit.layout[3]}, not ${across}:${down}`);
            check(fit.wrong.length === 0, `${size}: the canvas differs from the picture at ${fit.wrong.join('; ')}`);
          }
        }
        // The screenshot is the screen as the program made it, one pixel a screen pixel, at any size.
        await page.click('#screenshot');
        let shot = null;
        for (let tries = 0; tries < 400 && !shot; ++tries) {
          if (page.takeDownloads) await page.takeDownloads();
          const name = fs.readdirSync(downloads).find((file) => file.endsWith('.png'));
          if (name && !fs.existsSync(path.join(downloads, `${name}.part`)) && fs.statSync(path.join(downloads, name)).size > 0) {
            shot = pngPixels(path.join(downloads, name));
          } else {
            await new Promise((resolve) => setTimeout(resolve, 25));
          }
        }
        check(shot !== null, 'Screenshot downloaded nothing');
        const expected = runNative(native, [drawing, ...Array(10).fill(step)].join(' '), path.join(scratch, 'native'));
        const found = differences(expected, shot);
        check(found.length === 0, `the screenshot differs from the native screen at ${found.join('; ')}`);
        await page.reload();
        await waitUntilIdle(page, 0);
        check(await page.$eval('#pixels', (setting) => setting.value) === 'square', 'the Pixels setting was not kept');
      });
    },
  });

  tests.push({
    name: 'tool mode: on by default and remembered; ?mode= chooses; the page\'s editor takes tool keys',
    async run({ browser, url, server, scratch }) {
      const keys = '<Enter> + 6*8 - 2*3 + 4*5 /';
      const tools = runNative(native, keys, path.join(scratch, 'tools'), ['--tools']);
      const classic = runNative(native, keys, path.join(scratch, 'classic'));
      await withContext(browser, {}, async (context) => {
        const page = await openPage(context, server);
        check(await page.$eval('#tool-mode', (box) => box.checked), 'tool mode is off by default');
        await pressKeys(page, keys);
        await expectScreen(page, tools, 'tool mode');
        await page.click('#tool-mode');
        await page.goto(server);
        await waitUntilIdle(page, 0);
        check(page.leavingAsked === 1, 'leaving a drawing not saved did not ask first');
        await page.goto(server);
        await waitUntilIdle(page, 0);
        check(page.leavingAsked === 1, 'leaving the title screen asked');
        check(!(await page.$eval('#tool-mode', (box) => box.checked)), 'the classic choice is not remembered');
        await page.goto(`${server}?mode=tools`);
        await waitUntilIdle(page, 0);
        check(await page.$eval('#tool-mode', (box) => box.checked), '?mode=tools did not start tool mode');
        await page.goto(url);
        await waitUntilIdle(page, 0);
        check(!(await page.$eval('#tool-mode', (box) => box.checked)), '?mode=classic did not start the classic');
        await page.click('#screen');
        // The drawing left unsaved above is offered back first; No leaves the screen as it was.
        await pressKeys(page, '<Enter> <Esc>');
        await pressKeys(page, keys.replace('<Enter> ', ''));
        await expectScreen(page, classic, 'the classic program');
      });
    },
  });

  tests.push({
    name: 'long and right-to-left names keep the controls in place and the status line in order',
    async run({ browser, url, scratch }) {
      const long = `${'a'.repeat(250)}.cwl`;
      const turned = '\u202Egnp.cwl';
      await withContext(browser, {}, async (context) => {
        const page = await openPage(context, url);
        const place = () => page.evaluate(() => ({
          canvas: document.getElementById('screen').getBoundingClientRect().top,
          files: document.getElementById('files').getBoundingClientRect().width,
        }));
        // Files opened before, so that the page's notes on storage are already shown.
        await openFiles(page, path.join(scratch, 'first'), { 'a.cwl': 'x', 'b.cwl': 'y' });
        await untilStatus(page, 'opening the first names');
        await page.waitForFunction(() => document.getElementById('storage-note') !== null);
        const before = await place();
        await page.evaluate(() => { document.getElementById('status').textContent = ''; });
        await openFiles(page, path.join(scratch, 'chosen'), { [long]: 'x', [turned]: 'y' });
        await untilStatus(page, 'opening the names');
        await page.waitForFunction((wanted) => [...document.getElementById('files').options]
          .some((option) => option.value === wanted), {}, long);
        await page.select('#files', long);
        const after = await place();
        check(after.canvas === before.canvas, `the canvas moved from ${before.canvas} to ${after.canvas}`);
        check(after.files === before.files, `the file list widened from ${before.files} to ${after.files}`);
        check(await page.$eval('#files', (list) => list.title) === long, 'the long name is not in the title');
        const status = await page.evaluate(() => {
          const line = document.getElementById('status');
          const words = document.createRange();
          words.setStart(line.firstChild, 0);
          words.setEnd(line.firstChild, 6);
          return {
            text: line.textContent,
            names: [...line.querySelectorAll('bdi')].map((name) => name.textContent),
            offset: words.getBoundingClientRect().left - line.getBoundingClientRect().left,
          };
        });
        check(status.text.startsWith('Copied') && status.offset < 2,
              `the status line starts ${status.offset}px in: "${status.text}"`);
        check(!status.text.includes('\u202E') && status.names.includes('\\u202Egnp.cwl'),
              `the turned name is shown as ${JSON.stringify(status.names)}`);
        const options = await page.$$eval('#files option', (all) => all.map((option) => option.textContent));
        check(options.includes('\\u202Egnp.cwl'), `the file list shows ${JSON.stringify(options)}`);
      });
    },
  });

  tests.push({
    name: 'a failure inside the program is shown on the page',
    async run({ browser, url }) {
      await withContext(browser, {}, async (context) => {
        const page = await openPage(context, url);
        await page.evaluate(() => {
          try { abort('out of memory'); } catch (ignored) { /* the abort's own throw */ }
        });
        const said = await page.$eval('#status', (status) => ({
          text: status.textContent, role: status.getAttribute('role'),
        }));
        check(said.role === 'alert' && said.text.includes('The editor stopped') &&
              said.text.includes('out of memory'), `the page says "${said.text}" (${said.role})`);
      });
    },
  });

  return tests;
}
