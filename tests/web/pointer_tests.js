// The pointer in the page: drags, clicks and taps on the canvas and on the toolbar leave the canvas
// exactly as the native program leaves its screen for the same events in a key script, in tool
// mode; in the classic program they change nothing. The events are made in the page, so every
// engine runs them alike.
import path from 'node:path';
import { check, expectScreen } from './checks.js';
import { differences, openPage, pressKeys, runNative } from './driver.js';

const kPointerToken = /<(Press|RightPress|Drag|Release|Click|RightClick|WheelUp|WheelDown)(?: (\d+),(\d+))?>/g;

// Dispatches one pointer event at a screen pixel, as a mouse or a finger would make it.
async function pointerEvent(page, type, x, y, { button = 0, pointerType = 'mouse', deltaY = 0 } = {}) {
  await page.evaluate((type, x, y, button, pointerType, deltaY) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const init = {
      bubbles: true, cancelable: true, button, buttons: type === 'pointerup' ? 0 : 1 << button,
      clientX: box.left + (x + 0.5) * box.width / 320, clientY: box.top + (y + 0.5) * box.height / 200,
      pointerId: pointerType === 'touch' ? 7 : 1, pointerType, isPrimary: true,
    };
    canvas.dispatchEvent(type === 'wheel' ? new WheelEvent('wheel', { ...init, deltaY, deltaMode: 1 })
                                          : new PointerEvent(type, init));
  }, type, x, y, button, pointerType, deltaY);
}

// Plays a native key script with pointer tokens in the page: each event or key once the program
// has taken the one before. Returns the events and keys it gave.
export async function play(page, script, pointerType) {
  let at = 0;
  let last = [160, 100];
  const give = async (type, x, y, options) => {
    await pointerEvent(page, type, x, y, { pointerType, ...options });
    // Every event the page was given so far, the focusing click's too, taken.
    await page.evaluate(() => window.celwheelPage.whenIdle(window.celwheelPage.keysTaken,
                                                           window.celwheelPage.pointersPressed));
  };
  for (const match of script.matchAll(kPointerToken)) {
    const keys = script.slice(at, match.index).trim();
    if (keys) await pressKeys(page, keys);
    at = match.index + match[0].length;
    const [x, y] = match[2] ? [Number(match[2]), Number(match[3])] : last;
    last = [x, y];
    const right = match[1].startsWith('Right') ? { button: 2 } : {};
    switch (match[1]) {
      case 'Press': case 'RightPress': await give('pointerdown', x, y, right); break;
      case 'Drag': await give('pointermove', x, y); break;
      case 'Release': await give('pointerup', x, y); break;
      case 'Click': case 'RightClick':
        await give('pointerdown', x, y, right);
        await give('pointerup', x, y, right);
        break;
      case 'WheelUp': await give('wheel', x, y, { deltaY: -1 }); break;
      case 'WheelDown': await give('wheel', x, y, { deltaY: 1 }); break;
    }
  }
  const rest = script.slice(at).trim();
  if (rest) await pressKeys(page, rest);
}

// A stroke dragged across the cell, the toolbar opened by a click on its strip, the line tool
// chosen by a click on its slot and a line fixed by two clicks, a panel picked by a click.
const kDrawing = '<Enter> <Press 140,80> <Drag 170,95> <Drag 150,125> <Drag 250,125> <Release> ' +
  '<Click 50,10> <Click 135,10> <Click 140,120> <Click 185,75> ' +
  '<Click 50,10> <Click 255,10> <Click 30,30>';

export function pointerTests({ native }) {
  const drawn = (pointerType) => async ({ browser, server, scratch }) => {
    const expected = runNative(native, kDrawing, path.join(scratch, 'native'), ['--tools']);
    const untouched = runNative(native, '<Enter>', path.join(scratch, 'untouched'), ['--tools']);
    check(differences(expected, untouched).length > 0, 'natively the pointer drew nothing');
    const context = await browser.createBrowserContext();
    try {
      const page = await openPage(context, `${server}?mode=tools`);
      await play(page, kDrawing, pointerType);
      await expectScreen(page, expected, 'after the drags and clicks');
    } finally {
      await context.close();
    }
  };
  return [
    { name: 'the pointer in tool mode: a mouse drags a stroke and clicks the toolbar, a tool and a panel',
      run: drawn('mouse') },
    { name: 'the pointer in tool mode: a finger does the same with taps', run: drawn('touch') },
    {
      name: 'the pointer in tool mode: the legend names the point of the edit cell and the slot under it',
      async run({ browser, server }) {
        const context = await browser.createBrowserContext();
        try {
          const page = await openPage(context, `${server}?mode=tools`);
          await pressKeys(page, '<Enter>');
          const pointed = (text) => page.waitForFunction(
            (wanted) => document.getElementById('legend-pointed').textContent === wanted, { timeout: 5000 }, text)
            .then(() => true, () => false);
          await pointerEvent(page, 'pointermove', 141, 91);
          check(await pointed('Under the pointer: the edit cell at 10, 20'), 'the edit cell\'s point is not named');
          // With the toolbar open, slot 11 is named as its legend names it when the keys move there.
          await pressKeys(page, '<F1> 6*10');
          const says = await page.$eval('#legend-says', (element) => element.textContent);
          await pointerEvent(page, 'pointermove', 250, 10);
          check(await pointed(`Under the pointer: ${says}`), `slot 11 is not named as "${says}"`);
          await page.evaluate(() => document.getElementById('screen')
            .dispatchEvent(new PointerEvent('pointerleave', { pointerId: 1, pointerType: 'mouse' })));
          check(await pointed(''), 'the legend still names a place after the pointer left the canvas');
          check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
        } finally {
          await context.close();
        }
      },
    },
    {
      name: 'the pointer in the classic program changes nothing',
      async run({ browser, url, scratch }) {
        const keysOnly = kDrawing.replace(kPointerToken, ' ').replace(/\s+/g, ' ').trim() + ' 6*5';
        const expected = runNative(native, keysOnly, path.join(scratch, 'native'));
        const context = await browser.createBrowserContext();
        try {
          const page = await openPage(context, url);
          await play(page, `${kDrawing} <WheelDown> <RightClick 160,100> 6*5`, 'mouse');
          await expectScreen(page, expected, 'after pointer events in the classic program');
        } finally {
          await context.close();
        }
      },
    },
  ];
}
