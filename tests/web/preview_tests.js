// The looping preview beside the canvas: its frames are the panels from 1 to the last drawn, as the
// native program leaves them for the same keys, brought up to date by every DROP and undo and by
// nothing else; hidden on a narrow screen until its switch shows it, and still while unseen.
import path from 'node:path';
import { check } from './checks.js';
import { openPage, pressKeys, runNative } from './driver.js';
import { withContext } from './page_steps.js';

// The top-left corners of the panels' frames (the fixed panel table).
const kPanels = [[2, 6], [66, 6], [130, 6], [194, 6], [258, 6], [2, 70], [66, 70], [194, 70],
                 [258, 70], [2, 134], [66, 134], [130, 134], [194, 134], [258, 134]];
const kCell = 59;

function panelPixels(screen, panel) {
  const [left, top] = kPanels[panel - 1];
  const out = Buffer.alloc(kCell * kCell * 4);
  for (let y = 0; y < kCell; ++y) {
    const from = ((top + 1 + y) * screen.width + left + 1) * 4;
    screen.data.copy(out, y * kCell * 4, from, from + kCell * 4);
  }
  return out;
}

async function previewFrames(page) {
  const frames = await page.evaluate(() => {
    const shown = [];
    for (let i = 0; i < CelwheelPreview.frameCount; ++i) {
      shown.push(btoa(String.fromCharCode.apply(null, CelwheelPreview.framePixels(i))));
    }
    return shown;
  });
  return frames.map((frame) => Buffer.from(frame, 'base64'));
}

// The preview holds exactly the native screen's panels 1 to `last`.
async function expectFrames(page, native, last, what) {
  const frames = await previewFrames(page);
  check(frames.length === last, `${what}: the preview has ${frames.length} frames, expected ${last}`);
  for (let panel = 1; panel <= last; ++panel) {
    check(frames[panel - 1].equals(panelPixels(native, panel)),
          `${what}: frame ${panel} differs from the native panel ${panel}`);
  }
}

const updates = (page) => page.evaluate(() => CelwheelPreview.state.updates);

export function previewTests({ native }) {
  return [
    {
      name: 'the preview: the panels from 1 to the last drawn, brought up to date by each DROP and undo only',
      async run({ browser, server, scratch }) {
        // A stroke dropped with N into panels 1, 2 and 3, the cursor moved, the last drop undone,
        // and the same with the toolbar's DROP into panel 5, which leaves panel 4 empty between.
        const stages = [
          ['<Enter>', 0],
          ['6*5 n', 1],
          ['2*5 n 4*5 n', 3],
          ['- 6*4 8*4', 3],
          ['/', 2],
          ['<F1> 6*10 5 6*2 5', 5],
        ];
        await withContext(browser, {}, async (context) => {
          const page = await openPage(context, `${server}?mode=tools`);
          let keys = '';
          for (const [index, [more, last]] of stages.entries()) {
            const before = await updates(page);
            await pressKeys(page, more);
            keys += ` ${more}`;
            const expected = runNative(native, keys, path.join(scratch, `stage${index}`), ['--tools']);
            await expectFrames(page, expected, last, `after "${keys.trim()}"`);
            if (index === 3) {
              check(await updates(page) === before,
                    'moving the cursor, which changes no panel, sent the preview new frames');
            }
          }
          check(await page.evaluate(() => CelwheelPreview.playing), 'the preview of five panels does not play');
          check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
        });
      },
    },
    {
      name: 'the preview: hidden on a narrow screen until its switch shows it, and still while hidden or out of view',
      async run({ browser, server }) {
        await withContext(browser, {}, async (context) => {
          const page = await openPage(context, `${server}?mode=tools`, (page) => page.setViewport({ width: 480, height: 700 }));
          await pressKeys(page, '<Enter> 6*5 n 2*5 n');
          const hidden = () => page.$eval('#preview', (figure) => figure.hidden);
          check(await hidden(), 'on a narrow screen the preview shows from the start');
          // No timer or animation frame is asked for over 400 ms.
          const still = async (what) => {
            const asked = await page.evaluate(() => CelwheelPreview.state.wakeUps);
            await new Promise((resolve) => setTimeout(resolve, 400));
            check(await page.evaluate((before) => CelwheelPreview.state.wakeUps === before, asked),
                  `the preview ${what} asks to be woken`);
          };
          await still('hidden');
          await page.click('#preview-switch');
          check(!(await hidden()), 'the switch did not show the preview');
          check(await page.$eval('#preview-switch', (button) => button.getAttribute('aria-pressed')) === 'true',
                'the switch does not say it is on');
          await page.waitForFunction(() => CelwheelPreview.state.framesDrawn > 2, { timeout: 5000 });
          const drawn = () => page.evaluate(() => CelwheelPreview.state.framesDrawn);
          await page.evaluate(() => { document.getElementById('preview').style.marginTop = '5000px'; });
          await page.waitForFunction(() => !CelwheelPreview.playing, { timeout: 5000 });
          await still('out of view');
          const before = await drawn();
          await page.evaluate(() => { document.getElementById('preview').style.marginTop = ''; });
          await page.waitForFunction((before) => CelwheelPreview.state.framesDrawn > before + 1, { timeout: 5000 }, before);
          await page.click('#preview-switch');
          check(await hidden(), 'the switch did not hide the preview again');
        });
      },
    },
  ];
}
