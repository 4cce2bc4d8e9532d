// The page's journal: work left unsaved by a reload is offered back, and a tab that is still open
// keeps its journal to itself.
import path from 'node:path';
import { check, expectScreen } from './checks.js';
import { canvasPixels, differences, journalStored, openPage, pressKeys, runNative } from './driver.js';
import { withContext } from './page_steps.js';

// It ends with the pen up where the pointer starts, so the restored canvas shows the pointer there.
const kDrawing = '<Enter> 6*30 3*20 + 8*40 - 4*60 + 1*30 7*20 - 6*60 2*10';

function legendSays(page) {
  return page.evaluate(() => document.getElementById('legend-says').textContent);
}

// The page reloaded, the program waiting on the title and the canvas taking the keys.
async function reloaded(page) {
  await page.reload();
  await page.evaluate(() => window.celwheelPage.whenIdle(0));
  await page.click('#screen');
}

// A page whose journal stores the browser refuses, as with its quota used up, while
// failJournalStores(page, true) holds (through reloads too).
function openPageWithFailingJournal(context, url) {
  return openPage(context, url, (at) => at.evaluateOnNewDocument(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (this.name === 'journals' && sessionStorage.getItem('failJournal') === 'yes') {
        throw new DOMException('the quota is used up', 'QuotaExceededError');
      }
      return put.apply(this, args);
    };
  }));
}

function failJournalStores(page, fail) {
  return page.evaluate((fail) => {
    if (fail) sessionStorage.setItem('failJournal', 'yes');
    else sessionStorage.removeItem('failJournal');
  }, fail);
}

export function journalTests({ native }) {
  const tests = [];

  // The second case loses the store begun as the page is left, as WebKit does, in every engine:
  // what it held comes back through localStorage.
  const kLeavings = [
    { name: '', prepare: async () => {} },
    {
      name: ' (the store begun as the page is left lost)',
      prepare: (at) => at.evaluateOnNewDocument(() => {
        let leaving = false;
        window.addEventListener('pagehide', () => { leaving = true; }, { capture: true });
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (leaving) throw new DOMException('the page is gone', 'AbortError');
          return put.apply(this, args);
        };
      }),
    },
  ];
  for (const leaving of kLeavings) {
    tests.push({
      name: `journal: draw, reload without saving, "Restore Unsaved Work?", Yes: the same canvas${leaving.name}`,
      async run({ browser, url, scratch }) {
        const journals = path.join(scratch, 'journals');
        const nativeFolder = path.join(scratch, 'native');
        runNative(native, kDrawing, nativeFolder, ['--journal', journals]);
        const restored = runNative(native, '<Enter> 5', nativeFolder, ['--journal', journals]);
        await withContext(browser, undefined, async (context) => {
          const page = await openPage(context, url, leaving.prepare);
          await pressKeys(page, kDrawing);
          const drawn = await canvasPixels(page);
          await reloaded(page);
          await pressKeys(page, '<Enter>');
          const asked = await legendSays(page);
          check(asked.includes('Restore Unsaved Work?'), `after the reload the page says "${asked}"`);
          await pressKeys(page, '5');
          await expectScreen(page, restored, 'restored as natively');
          const found = differences(drawn, await canvasPixels(page));
          check(found.length === 0, `the restored canvas differs from the drawn one at ${found.join('; ')}`);
          const rescues = await page.evaluate(() => Object.keys(localStorage)
            .filter((name) => name.startsWith('celwheel-journal-rescue-')).length);
          check(rescues === 0, `${rescues} rescued journals are left in localStorage after the restore`);
          check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
        });
      },
    });
  }

  tests.push({
    name: 'the mode switched mid-session: undo and redo work from the switch, and the journal keeps them',
    async run({ browser, url, scratch }) {
      // A classic stroke, the switch, the toolbar opened and closed (the drawing loop of the new
      // mode starts), a second stroke, undo, redo and undo again: the second stroke is gone.
      const before = '<Enter> + 6*8 -';
      const after = '<F1> <Esc> + 2*5 - / * /';
      const journals = path.join(scratch, 'journals');
      const nativeFolder = path.join(scratch, 'native');
      const undone = runNative(native, `${before} ${after}`, nativeFolder, ['--tools', '--journal', journals]);
      // The page starts classic again (?mode=classic); the restored picture is the same.
      const restored = runNative(native, '<Enter> 5', nativeFolder, ['--journal', journals]);
      await withContext(browser, undefined, async (context) => {
        const page = await openPage(context, url);
        await pressKeys(page, before);
        await page.click('#tool-mode');
        await page.click('#screen');
        await pressKeys(page, after);
        await expectScreen(page, undone, 'undone after the switch as natively in tool mode');
        await reloaded(page);
        await pressKeys(page, '<Enter> 5');
        await expectScreen(page, restored, 'restored after the switch as natively');
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  });

  tests.push({
    name: 'journal: a second tab does not take the journal of one still open; No discards it',
    async run({ browser, url }) {
      await withContext(browser, undefined, async (context) => {
        const first = await openPage(context, url);
        await pressKeys(first, kDrawing);
        await journalStored();
        const second = await openPage(context, url);
        await pressKeys(second, '<Enter>');
        const says = await legendSays(second);
        check(!says.includes('Restore'), `a second tab was offered the open tab's work: "${says}"`);
        await second.close();
        await first.close();
        let page = await openPage(context, url);
        await pressKeys(page, '<Enter>');
        check((await legendSays(page)).includes('Restore Unsaved Work?'),
              'the closed tab\'s work was not offered');
        await pressKeys(page, '2 5');
        await page.close();
        page = await openPage(context, url);
        await pressKeys(page, '<Enter>');
        const after = await legendSays(page);
        check(!after.includes('Restore'), `the work was offered again after No: "${after}"`);
      });
    },
  });

  tests.push({
    name: 'journal: a tab closed as "Animation Saved" shows is not offered back what it saved',
    async run({ browser, url }) {
      const context = await browser.createBrowserContext();
      try {
        let page = await openPage(context, url);
        await pressKeys(page, kDrawing);
        await journalStored();
        // The save's keys but the last, which is pressed without waiting for the program.
        await pressKeys(page, '<F1> 6*21 5 5 demo');
        await page.keyboard.press('Numpad5');
        await page.waitForFunction(() => document.getElementById('legend-says').textContent.includes('closes by itself') ||
                                         document.getElementById('legend-keys').textContent.includes('closes by itself'),
                                   { timeout: 10000 });
        await page.close();
        page = await openPage(context, url);
        await pressKeys(page, '<Enter>');
        const says = await legendSays(page);
        check(!says.includes('Restore'), `the saved work was offered back: "${says}"`);
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      } finally {
        await context.close();
      }
    },
  });

  tests.push({
    name: 'journal: a store that fails is said on the page until storing works again',
    async run({ browser, url }) {
      await withContext(browser, undefined, async (context) => {
        const page = await openPageWithFailingJournal(context, url);
        const journalNote = () => page.evaluate(() => {
          const line = document.getElementById('journal-note');
          return line ? line.textContent : '';
        });
        await pressKeys(page, '<Enter>');
        await journalStored();
        await failJournalStores(page, true);
        await pressKeys(page, '6*10 2*10');
        await journalStored();
        const said = await journalNote();
        check(said.includes('cannot be kept') && said.includes('the quota is used up'),
              `a failed store says "${said}"`);
        await failJournalStores(page, false);
        await pressKeys(page, '4*10');
        await journalStored();
        const after = await journalNote();
        check(after === '', `after a store that worked the page still says "${after}"`);
        check(page.problems.length === 0, `page errors: ${page.problems.join('; ')}`);
      });
    },
  });

  tests.push({
    name: 'journal: after a restore whose new journal the browser refused, the old one is still offered',
    async run({ browser, url }) {
      await withContext(browser, undefined, async (context) => {
        const page = await openPageWithFailingJournal(context, url);
        const offered = async () => {
          await reloaded(page);
          await pressKeys(page, '<Enter>');
          return (await legendSays(page)).includes('Restore Unsaved Work?');
        };
        await pressKeys(page, kDrawing);
        await journalStored();
        await failJournalStores(page, true);
        check(await offered(), 'the drawing was not offered after the first reload');
        await pressKeys(page, '5');
        await journalStored();
        await failJournalStores(page, false);
        check(await offered(), 'the journal restored from was dropped though no new one was kept');
      });
    },
  });

  return tests;
}
