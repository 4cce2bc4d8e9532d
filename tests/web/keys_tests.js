// The page's table of keys: an action of tool mode given a new key by pressing it, which the
// editor, its legend and the keypad then follow; the binding kept through a reload; held, classic
// and bad kept keys refused in words; the classic program unchanged.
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
    return { keys: cells[2].textContent, enabled: !button.disabled };
  }, action);
}

// The table's dialog comes in a script of its own, fetched the first time.
async function openTable(page) {
  await page.click('#keys');
  await page.waitForSelector('#keys-dialog[open] #keys-rows button', { timeout: 10000 });
}

// Opens the table, presses Change on `action`'s row and then each browser key of `keys`, and gives
// what the table said after each.
async function pressForAction(page, action, keys) {
  await openTable(page);
  await page.click(`#keys-rows button[data-action="${action}"]`);
  const said = [];
  for (const key of keys) {
    await page.keyboard.press(key);
    said.push(await keysSay(page));
  }
  return said;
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
  }];
}
