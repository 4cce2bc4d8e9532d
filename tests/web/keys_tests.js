// The page's table of keys: an action of tool mode given a new key by pressing it, or one more
// key, or a key taken off, which the editor, its legend and the keypad then follow; the keys kept
// through a reload; held, classic and bad kept keys refused in words, and an action left without
// a key the page can give; the classic program unchanged.
import path from 'node:path';
import { check, expectScreen, statusText } from './checks.js';
import { differences, openPage, pressKeys, runNative } from './driver.js';
import { withContext } from './page_steps.js';

const kStroke = '<Enter> + 6*5 -';

function keysSay(page) {
  return page.$eval('#keys-says', (element) => element.textContent);
}

// The table's row of `action`: { keys, enabled } as shown.
function tableRow(page, action) {
  return page.evaluate((name) => {
    const button = document.querySelector(`#keys-rows button[data-action="${name}"]`);
    const cells = button.closest('tr').querySelectorAll('td');
    const keys = [...cells[2].querySelectorAll('button')].map((chip) => chip.dataset.off);
    return { keys: keys.join(', '), enabled: !button.disabled };
  }, action);
}

// The table's dialog comes in a script of its own, fetched the first time.
async function openTable(page) {
  await page.click('#keys');
  await page.waitForSelector('#keys-dialog[open] #keys-rows button', { timeout: 10000 });
}

// Opens the table, presses Change (or Add, with `add`) on `action`'s row and then each browser key
// of `keys`, and gives what the table said after each.
async function pressForAction(page, action, keys, add = false) {
  await openTable(page);
  await page.click(`#keys-rows button[data-${add ? 'add' : 'action'}="${action}"]`);
  const said = [];
  for (const key of keys) {
    await page.keyboard.press(key);
    said.push(await keysSay(page));
  }
  return said;
}

// Presses the × of the key labelled `label` on `action`'s row; what the table said.
async function takeOff(page, action, label) {
  await page.click(`#keys-rows button[data-of="${action}"][data-off="${label}"]`);
  return keysSay(page);
}

// The canvas is focused by the script: a click on it would draw in tool mode.
async function closeTable(page) {
  await page.evaluate(() => document.getElementById('keys-dialog').close());
  await page.evaluate(() => document.getElementById('screen').focus());
}

async function reloaded(page) {
  await page.reload();
  await page.evaluate(() => window.celwheelPage.whenIdle(0));
  await page.evaluate(() => document.getElementById('screen').focus());
}

async function keptKeys(page) {
  return page.evaluate(() => localStorage.getItem('celwheel.keys'));
}

export function keysTests({ native }) {
  return [{
    name: 'keys: undo given "u" in the table undoes with it, kept after a reload; held and classic keys refused',
    async run({ browser, server, scratch }) {
      const undone = runNative(native, `${kStroke} /`, path.join(scratch, 'undone'), ['--tools']);
      const drawn = runNative(native, kStroke, path.join(scratch, 'drawn'), ['--tools']);
      check(differences(drawn, undone).length > 0, 'natively undo changes nothing');
      await withContext(browser, undefined, async (context) => {
        const page = await openPage(context, `${server}?mode=tools`);
        await pressKeys(page, '<Enter>');
        const said = await pressForAction(page, 'undo', ['o', 'Numpad5', 'u']);
        check(said[0].includes('"O" is already the key of onion-skin'), `a held key: "${said[0]}"`);
        check(said[1].includes('"5" is the classic program\'s key for choose'), `a classic key: "${said[1]}"`);
        check(said[2] === 'undo: U.', `the new key: "${said[2]}"`);
        const row = await tableRow(page, 'undo');
        check(row.keys === 'U', `the table shows undo's keys as "${row.keys}"`);
        await closeTable(page);
        // The legend of the drawing loop, told again, and the keypad follow.
        const legendKeys = await page.$eval('#legend-keys', (element) => element.textContent);
        check(legendKeys.includes('U undo') && !legendKeys.includes('/'), `the legend says "${legendKeys}"`);
        const keypadUndo = await page.$eval('#keypad', (keypad) =>
          [...keypad.children].find((button) => button.textContent === 'Undo').dataset.key);
        check(keypadUndo === 'u', `the keypad's Undo presses "${keypadUndo}"`);

        await reloaded(page);
        const kept = await keptKeys(page);
        check(kept === 'undo = u, U\n', `the browser keeps "${kept}"`);
        await pressKeys(page, `${kStroke} /`);
        await expectScreen(page, drawn, '"/" is no longer undo');
        await pressKeys(page, 'u');
        await expectScreen(page, undone, 'undone with the new key after a reload');

        await openTable(page);
        await page.click('#keys-defaults');
        const back = await tableRow(page, 'undo');
        const gone = await keptKeys(page);
        check(back.keys === '/' && gone === null, `after Default keys undo has "${back.keys}", kept "${gone}"`);
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  }, {
    name: 'keys: the classic program keeps its keys with undo given "u"; the table changes nothing there',
    async run({ browser, url, scratch }) {
      const classic = runNative(native, `${kStroke} u /`, path.join(scratch, 'classic'));
      await withContext(browser, undefined, async (context) => {
        const page = await openPage(context, url);
        await page.evaluate(() => localStorage.setItem('celwheel.keys', 'undo = u, U\n'));
        await reloaded(page);
        await openTable(page);
        const row = await tableRow(page, 'undo');
        const defaultsShut = await page.$eval('#keys-defaults', (button) => button.disabled);
        check(!row.enabled && defaultsShut, 'the classic program\'s table lets keys be changed');
        await closeTable(page);
        await pressKeys(page, `${kStroke} u /`);
        await expectScreen(page, classic, 'the classic program');
      });
    },
  }, {
    name: 'keys: a kept text with a bad line names it; its good lines hold and the rest keep their defaults',
    async run({ browser, server, scratch }) {
      const undone = runNative(native, `${kStroke} /`, path.join(scratch, 'undone'), ['--tools']);
      await withContext(browser, undefined, async (context) => {
        const page = await openPage(context, `${server}?mode=tools`);
        await page.evaluate(() => localStorage.setItem('celwheel.keys', 'undo = u\nredo = Nothing\n'));
        await reloaded(page);
        const said = await statusText(page);
        check(said.includes('line 2: no key is called "Nothing"') && said.includes('default keys'),
              `the status line says "${said}"`);
        await openTable(page);
        const redo = await tableRow(page, 'redo');
        await closeTable(page);
        check(redo.keys === '*', `redo has "${redo.keys}"`);
        await pressKeys(page, `${kStroke} u`);
        await expectScreen(page, undone, 'undone with the kept key');
      });
    },
  }, {
    name: 'keys: undo given a second key undoes with both, kept after a reload; one taken off, the other still undoes',
    async run({ browser, server, scratch }) {
      const undone = runNative(native, `${kStroke} /`, path.join(scratch, 'undone'), ['--tools']);
      const drawn = runNative(native, kStroke, path.join(scratch, 'drawn'), ['--tools']);
      await withContext(browser, undefined, async (context) => {
        const page = await openPage(context, `${server}?mode=tools`);
        await pressKeys(page, '<Enter>');
        const said = await pressForAction(page, 'undo', ['o', 'u'], true);
        check(said[0].includes('"O" is already the key of onion-skin') && said[0].includes('Press another key'),
              `a held key added: "${said[0]}"`);
        check(said[1] === 'undo: /, U.', `the added key: "${said[1]}"`);
        await closeTable(page);
        const both = await keptKeys(page);
        check(both === 'undo = KP_Divide, Ctrl+Z, u, U\n', `the browser keeps "${both}"`);

        await reloaded(page);
        await openTable(page);
        const row = await tableRow(page, 'undo');
        check(row.keys === '/, U', `after a reload the table shows undo's keys as "${row.keys}"`);
        await closeTable(page);
        await pressKeys(page, `${kStroke} u`);
        await expectScreen(page, undone, 'undone with the added key');
        await pressKeys(page, '*');
        await expectScreen(page, drawn, 'redone');
        await pressKeys(page, '/');
        await expectScreen(page, undone, 'undone with the first key');

        await openTable(page);
        const off = await takeOff(page, 'undo', '/');
        check(off === '/ is off undo; undo: U.', `taken off: "${off}"`);
        // Ctrl+Z is left, but the browser keeps it: the page would have no undo.
        const last = await takeOff(page, 'undo', 'U');
        check(last === 'undo keeps its keys: undo would be left with no key the page can use: give it another key first.',
              `the last key taken off: "${last}"`);
        const left = await tableRow(page, 'undo');
        check(left.keys === 'U', `undo's keys are "${left.keys}"`);
        await closeTable(page);
        const legendKeys = await page.$eval('#legend-keys', (element) => element.textContent);
        check(legendKeys.includes('U undo'), `the legend says "${legendKeys}"`);
        await pressKeys(page, '* /');
        await expectScreen(page, drawn, '"/" is no longer undo');
        await pressKeys(page, 'u');
        await expectScreen(page, undone, 'undone with the key left');

        await reloaded(page);
        const kept = await keptKeys(page);
        await openTable(page);
        const again = await tableRow(page, 'undo');
        check(kept === 'undo = Ctrl+Z, u, U\n' && again.keys === 'U',
              `after a reload the browser keeps "${kept}" and the table shows "${again.keys}"`);
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  }, {
    name: 'keys: a tab follows a change of keys made in another at once, without opening its own table',
    async run({ browser, server, scratch }) {
      const undone = runNative(native, `${kStroke} /`, path.join(scratch, 'undone'), ['--tools']);
      const drawn = runNative(native, kStroke, path.join(scratch, 'drawn'), ['--tools']);
      await withContext(browser, undefined, async (context) => {
        // The other tab keeps what its table made (as the first test shows it doing); it stays in
        // the background, where Chromium lets no frame of it be drawn.
        const other = await openPage(context, `${server}?mode=tools`);
        const page = await openPage(context, `${server}?mode=tools`);
        await pressKeys(page, '<Enter>');
        const legend = async (words) => {
          const followed = await page.waitForFunction(
            (wanted) => document.getElementById('legend-keys').textContent.includes(wanted), { timeout: 10000 }, words)
            .then(() => true, () => false);
          const shown = await page.$eval('#legend-keys', (element) => element.textContent);
          check(followed, `the legend says "${shown}", not "${words}"`);
        };
        await other.evaluate(() => localStorage.setItem('celwheel.keys', 'undo = u, U\n'));
        await legend('U undo');
        const dialogLoaded = await page.evaluate(() => typeof window.CelwheelKeysDialog !== 'undefined');
        check(!dialogLoaded, 'this tab fetched the table\'s dialog');
        await pressKeys(page, '+ 6*5 - /');
        await expectScreen(page, drawn, '"/" is no longer undo here');
        await pressKeys(page, 'u');
        await expectScreen(page, undone, 'undone with the key the other tab gave');
        // Default keys there: the defaults here.
        await other.evaluate(() => localStorage.removeItem('celwheel.keys'));
        await legend('/ or Ctrl+Z undo');
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  }];
}
