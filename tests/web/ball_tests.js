// The ball task in the page, as a user of tool mode would do it: the six-frame bouncing ball drawn
// with the pointer and the N key (tests/fixtures/ball/pointer.keys, whose ball the native tests
// check frame by frame), saved, and exported through the dialog as a GIF at four times the size,
// in at most 40 actions (a click, a drag or a key each). The GIF equals `celwheel export`'s.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { check } from './checks.js';
import { openPage, runNative } from './driver.js';
import { exportThrough } from './export_tests.js';
import { withDownloads } from './page_steps.js';
import { play } from './pointer_tests.js';

const kMostActions = 40;
// Besides the script: the click that gives the canvas the keys, and in the dialog Export…, the
// scale typed and Download.
const kPageActions = 4;

// Actions of a key script: a press (with its drags and release) or a click is one, as is each key;
// a word is a key a letter.
export function actionsOf(script) {
  let actions = 0;
  for (const [token] of script.matchAll(/<[^>]*>|\S+/g)) {
    if (/^<(Drag|Release)\b/.test(token)) continue;
    actions += token.startsWith('<') ? 1 : token.length;
  }
  return actions;
}

export function ballTests({ native, fixtures }) {
  return [{
    name: 'the ball task: pointer, N and the dialog\'s GIF at 4x, at most 40 actions, equal to celwheel export',
    async run({ browser, server, scratch }) {
      const script = fs.readFileSync(path.join(fixtures, '..', 'ball', 'pointer.keys'), 'utf8')
        .replace(/\/\/.*$/gm, '');
      const actions = actionsOf(script) + kPageActions;
      check(actions <= kMostActions, `the ball task takes ${actions} actions`);
      const nativeFolder = path.join(scratch, 'native');
      runNative(native, script, nativeFolder, ['--tools']);
      const run = spawnSync(native, ['export', 'ball.cwl', '--gif', 'ball.gif', '--scale', '4'], { cwd: nativeFolder });
      check(run.status === 0, `celwheel export: ${run.stderr}`);
      await withDownloads(browser, scratch, async (context, downloads) => {
        const page = await openPage(context, `${server}?mode=tools`);
        await play(page, script, 'mouse');
        // The dialog starts on the screen as it is (the ball just saved), the settings at their defaults.
        const [gif] = await exportThrough(page, downloads, '', [['export-scale', 4]], ['ball.gif']);
        check(gif.equals(fs.readFileSync(path.join(nativeFolder, 'ball.gif'))),
              'the ball\'s GIF differs from celwheel export\'s');
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
      console.log(`     the ball task in the page: ${actions} actions`);
    },
  }];
}
