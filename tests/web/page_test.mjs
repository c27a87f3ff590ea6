// The web edition in a real browser: Debian's chromium, headless, the page
// opened from disk and driven with real key events and taps. Every case
// also checks that no page makes a request beyond the page itself.
//
//   node page_test.mjs CASE PAGE GLYPH_TABLE EXPECT_TOOL VORLIX
//
// CASE title_page: the page's text copy, language and title; the pixels of
// chosen cells in a screenshot at twice the size; keys that the program
// does not use stay the browser's; a cursor key confirms nothing; printing
// before the end; and, as figures, a key's time to the screen and the
// processor time at a prompt.
// CASE glyph_table: the glyphs' shapes that the screens rely on.
// CASE program_stops: the page's message when its program stops on an
// exception.
// CASE whole_run: all 24 screens answered, the predicted report, the closing
// pages, and the end page: the result, why it came out, its actions, all
// said in one announcement with the last key; the report saved,
// printed and copied, the report page copied and saved as a picture; and
// the README's picture of the page (written to VORLIX_WEB_PICTURE, else
// web.png in the current directory).
// CASE window_sizes: the screen's size at window sizes and zooms, with and
// without the on-screen keys; full screen; tablets' layout.
// CASE shared_result: pages opened with a share code (VORLIX makes them):
// with a pattern, without one, and with one character changed; each page
// said in one announcement.
// CASE touch_upright, touch_on_its_side: a phone's layout, and a whole run
// by taps on the screen or on the on-screen keys.
//
// Chromium: VORLIX_CHROMIUM, else `chromium` on the PATH.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { chromiumPath } from './chromium.mjs';
import { decodePng } from './png.mjs';

const [testCase, pagePath, glyphTablePath, expectTool, vorlixTool] = process.argv.slice(2);
if (!vorlixTool) {
  console.error('usage: node page_test.mjs CASE PAGE GLYPH_TABLE EXPECT_TOOL VORLIX');
  process.exit(2);
}

// Each screen: MOST, then LEAST, as slots 1..4 (the answers favour C).
const kAnswers = '41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14'.split(' ');
// Answers that match no pattern.
const kNoPatternRun = '43 23 14 42 23 34 42 31 43 13 13 13 23 34 41 21 31 23 21 41 12 12 34 23'.split(' ');
const expected = JSON.parse(execFileSync(expectTool, kAnswers, { encoding: 'utf8' }));
// The working behind a result, as the program's JSON report gives it.
const whyOf = (answers) =>
  JSON.parse(execFileSync(vorlixTool, ['--answers', answers.join(' '), '--json'], { encoding: 'utf8' })).why;

// The colours the checks look for, from the standard text palette.
const kGreen = 0x00aa00, kBlue = 0x0000aa, kLightGreen = 0x55ff55, kLightRed = 0xff5555,
  kWhite = 0xffffff, kBlack = 0x000000;
const kWait = 5000;   // for anything but the two 5-second pauses
const kPause = 10000;

// Processor time (user and system, in 1/100 s) of the processes of the
// browser that uses `profile`, from /proc: all of them, and the renderers
// (where the page runs) alone.

// One browser, and in it pages opened from disk (with `hash`, the part
// after '#'). Closing it checks that no page made an error or a request
// beyond the page itself: nothing is sent anywhere.
async function openBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'vorlix-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync',
    // Pages side by side in one browser: those in the background run as the one in front.
    '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
    '--disable-backgrounding-occluded-windows'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
  });
  const errors = [];
  const requests = [];
  const pageUrl = pathToFileURL(pagePath).href;
  const open = async (viewport, hash = '') => {
    const page = await browser.newPage();
    page.on('pageerror', (e) => errors.push(e.message));
    page.on('request', (r) => {
      const url = r.url();
      // A blob: address is a file the page saves, when a test asks it to;
      // a data: address would be something the page loads.
      if (url.split('#')[0] !== pageUrl && !url.startsWith('blob:')) requests.push(url);
    });
    await page.setViewport(viewport);
    // Every change of the live region, as it happens. The page's script may
    // speak while the page is still being read, before DOMContentLoaded, so
    // the whole document is watched from the start.
    await page.evaluateOnNewDocument(() => {
      window.narrationLog = [];
      new MutationObserver((records) => {
        for (const r of records) {
          const node = r.target.nodeType === Node.ELEMENT_NODE ? r.target : r.target.parentElement;
          const region = node?.closest('#narration');
          if (r.type === 'childList' && region) window.narrationLog.push(region.textContent);
        }
      }).observe(document, { childList: true, characterData: true, subtree: true });
    });
    await page.goto(pageUrl + (hash ? `#${hash}` : ''));
    return page;
  };
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
    assert.deepEqual(errors, [], 'errors in the page');
    assert.deepEqual(requests, [], 'requests beyond the page itself');
  };
  return { open, close };
}

async function openPage(viewport, hash = '') {
  const browser = await openBrowser();
  return { page: await browser.open(viewport, hash), close: browser.close };
}

// The hidden text copy of the screen, row by row (1-based rows and columns,
// as the program positions).
const screenRows = (page) =>
  page.evaluate(() => [...document.getElementById('screen-text').children].map((d) => d.textContent));
const textAt = (rows, row, column, length) => (rows[row - 1] ?? '').slice(column - 1, column - 1 + length).padEnd(length);

async function waitForText(page, row, column, text, timeout = kWait) {
  try {
    await page.waitForFunction((r, c, t) => {
      const line = document.getElementById('screen-text').children[r - 1].textContent.padEnd(80);
      return line.slice(c - 1, c - 1 + t.length) === t;
    }, { timeout, polling: 20 }, row, column, text);
  } catch {
    const rows = await screenRows(page);
    throw new Error(`"${text}" not at (${row}, ${column}) within ${timeout} ms; row ${row} is "${rows[row - 1]}"; ` +
                    `the screen:\n${rows.map((r, i) => `${String(i + 1).padStart(2)} ${r}`).join('\n')}`);
  }
}

const narration = (page) => page.evaluate(() => window.narrationLog.slice());

// Presses `key` and waits until the live region has changed `changes`
// times since; returns what it said then.
async function pressAndHear(page, key, changes = 1) {
  const before = await page.evaluate(() => window.narrationLog.length);
  await page.keyboard.press(key);
  try {
    await page.waitForFunction((b, c) => window.narrationLog.length >= b + c,
                               { timeout: kPause, polling: 20 }, before, changes);
  } catch {
    throw new Error(`${key}: said ${JSON.stringify((await narration(page)).slice(before))}, ` +
                    `not ${changes} announcement(s)`);
  }
  return (await narration(page)).slice(before);
}

async function press(page, key, times = 1) {
  for (let i = 0; i < times; ++i) await page.keyboard.press(key);
}

// A screenshot as pixels, with the canvas's place in it.
async function screenshot(page) {
  const shot = decodePng(Buffer.from(await page.screenshot({ type: 'png' })));
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width };
  });
  const scale = box.width / 720;
  // Pixel (x, y) of cell (row, column), in screen pixels of the 9 x 16 cell.
  const cell = (row, column, x, y) =>
    shot.at(Math.round(box.left + ((column - 1) * 9 + x) * scale), Math.round(box.top + ((row - 1) * 16 + y) * scale));
  return { shot, box, scale, cell };
}

function glyphRows(code) {
  const line = readFileSync(glyphTablePath, 'utf8').split('\n').find((l) => l.endsWith(`},  // ${code}`));
  return line.match(/0x[0-9a-f]{2}/g).map((h) => parseInt(h, 16));
}

// Every pixel of the cell: the glyph in `fg` on `bg`, with the ninth column
// as the glyph's own rule gives it.
function checkCell(s, row, column, code, fg, bg) {
  const rows = glyphRows(code);
  for (let y = 0; y < 16; ++y) {
    const line = [];
    const want = [];
    for (let x = 0; x < 9; ++x) {
      const bit = x < 8 ? rows[y] & (0x80 >> x) : code >= 192 && code <= 223 && rows[y] & 1;
      want.push(bit ? fg : bg);
      line.push(s.cell(row, column, x, y));
    }
    assert.deepEqual(line.map(hex), want.map(hex), `cell (${row}, ${column}), pixel row ${y}`);
  }
}
const hex = (v) => '#' + v.toString(16).padStart(6, '0');

async function titlePage() {
  // 1500 x 850: room for the screen at exactly twice its size.
  const { page, close } = await openPage({ width: 1500, height: 850 });
  try {
    await waitForText(page, 15, 7, expected.titleNotice);
    const rows = await screenRows(page);
    assert.equal(textAt(rows, 7, 15, 11), 'V O R L I X');
    assert.equal(textAt(rows, 3, 5, 3), '╔══', 'the box in the text copy, as Unicode');
    const about = await page.evaluate(() => ({
      lang: document.documentElement.lang,
      title: document.title,
      rowsLive: document.getElementById('screen-text').getAttribute('aria-live'),
      live: document.getElementById('narration').getAttribute('aria-live'),
      canvasHidden: document.getElementById('screen').getAttribute('aria-hidden'),
      focus: document.activeElement.id,
      role: document.activeElement.getAttribute('role'),
      label: document.activeElement.getAttribute('aria-label'),
    }));
    assert.match(about.title, /^vorlix/);
    assert.ok(about.label, 'the application has a name');
    assert.deepEqual({ ...about, title: 'set', label: 'set' },
                     { lang: 'en', title: 'set', rowsLive: null, live: 'polite', canvasHidden: 'true',
                       focus: 'app', role: 'application', label: 'set' }, 'keys go to the application');
    const title = await narration(page);
    assert.equal(title.length, 1, 'one announcement for what the title page shows first');
    assert.ok(title[0].includes('Personality Profiler') && title[0].includes(expected.titleNotice), title[0]);

    const s = await screenshot(page);
    assert.equal(s.scale, 2, 'a whole scale factor');
    assert.equal(hex(s.shot.at(3, 3)), hex(kLightRed), 'the border colour around the screen');
    checkCell(s, 3, 5, 201, kWhite, kGreen);   // ╔
    checkCell(s, 3, 6, 205, kWhite, kGreen);   // ═
    checkCell(s, 7, 15, 'V'.charCodeAt(0), kWhite, kGreen);
    // The shadow: black cells right of the box.
    assert.equal(hex(s.cell(10, 40, 4, 8)), hex(kBlack));
    // The double line joins across the cell edge: the ninth column carries it.
    const ruleRow = glyphRows(205).findIndex((r) => r === 0xff);
    assert.notEqual(ruleRow, -1);
    for (let x = 0; x < 18; ++x) assert.equal(hex(s.cell(3, 6, x, ruleRow)), hex(kWhite), `rule pixel ${x}`);
    // Crisp: each screen pixel is a 2 x 2 block of one colour.
    const x0 = Math.round(s.box.left + (4 * 9 + 2) * 2), y0 = Math.round(s.box.top + (2 * 16) * 2);
    for (let dy = 0; dy < 32; dy += 2) {
      for (let dx = 0; dx < 18; dx += 2) {
        const v = s.shot.at(x0 + dx, y0 + dy);
        assert.deepEqual([s.shot.at(x0 + dx + 1, y0 + dy), s.shot.at(x0 + dx, y0 + dy + 1)].map(hex), [hex(v), hex(v)]);
      }
    }

    await waitForText(page, 22, 1, expected.titlePrompt, kPause);
    // Printed before the end: the screen as text, and a word that the
    // report comes at the end.
    await page.emulateMediaType('print');
    const printed = await page.evaluate(() => document.getElementById('print').textContent);
    await page.emulateMediaType(null);
    assert.ok(printed.includes('V O R L I X') && printed.includes(expected.titlePrompt.trimEnd()), printed);
    assert.match(printed, /report comes at the end/);
    // Whether the page handled each key, seen after its own handler.
    await page.evaluate(() => {
      window.seenKeys = [];
      window.addEventListener('keydown', (e) => window.seenKeys.push([e.key, e.defaultPrevented]));
    });
    await page.keyboard.down('Control');
    await page.keyboard.press('r');
    await page.keyboard.up('Control');
    await page.keyboard.press('Shift');
    const seen = await page.evaluate(() => window.seenKeys);
    assert.deepEqual(seen, [['Control', false], ['r', false], ['Shift', false]], 'left to the browser');
    assert.equal(textAt(await screenRows(page), 22, 29, 1), ' ', 'Ctrl+R is no key for the program');

    await press(page, 'x');
    await waitForText(page, 4, 55, expected.counters[0]);
    await waitForText(page, 6, 21, 'X');
    await page.evaluate(() => { window.seenKeys = []; });
    await press(page, 'ArrowDown');
    await waitForText(page, 10, 21, 'X');
    await press(page, 'ArrowUp');
    await waitForText(page, 6, 21, 'X');
    const after = await screenRows(page);
    assert.equal(textAt(after, 10, 21, 1), ' ');
    assert.equal(textAt(after, 6, 27, 1), ' ', 'no MOST confirmed: the LEAST X is not there');
    assert.equal(textAt(after, 4, 55, expected.counters[0].length), expected.counters[0]);
    assert.deepEqual(await page.evaluate(() => window.seenKeys),
                     [['ArrowDown', true], ['ArrowUp', true]], 'cursor keys do not scroll the page');
    // As a figure: from a key's event to its X on the screen (the text copy
    // follows the canvas in the same present).
    const latencies = await page.evaluate(async () => {
      const row = (r) => document.getElementById('screen-text').children[r - 1];
      const times = [];
      for (let i = 0; i < 20; ++i) {
        const [key, target] = i % 2 ? ['ArrowUp', 6] : ['ArrowDown', 10];
        const seen = new Promise((resolve) => {
          const watch = new MutationObserver(() => {
            if (row(target).textContent[20] === 'X') {
              watch.disconnect();
              resolve(performance.now());
            }
          });
          watch.observe(row(target), { childList: true, characterData: true, subtree: true });
        });
        const start = performance.now();
        window.dispatchEvent(new KeyboardEvent('keydown', { key }));
        times.push((await seen) - start);
      }
      return times.sort((a, b) => a - b);
    });
    console.log(`a cursor key to its X on the screen: median ${latencies[10].toFixed(2)} ms, ` +
                `slowest ${latencies[19].toFixed(2)} ms`);
    // At the top edge Up beeps: the program's bell reaches the page.
    const bells = await page.evaluate(() => vorlixPage.bells);
    await press(page, 'ArrowUp');
    await page.waitForFunction((b) => vorlixPage.bells === b + 1, { timeout: kWait }, bells);

  } finally {
    await close();
  }
}

async function wholeRun() {
  const started = Date.now();
  const { page, close } = await openPage({ width: 800, height: 450 });
  try {
    await waitForText(page, 22, 1, expected.titlePrompt, kPause);
    await page.waitForFunction(() => window.narrationLog.length === 2, { timeout: kWait });
    // Key by key on the first screens: each key changes the live region
    // once, to what the key did; `heard` counts every change since the
    // title page, so a key that said more would show in the sum.
    let heard = 2;
    const word = (k, slot) => expected.words[4 * (k - 1) + slot - 1];
    const kKeyByKey = 20;
    const first = await pressAndHear(page, 'x');
    heard += 1;
    assert.match(first[0], /^Screen 1 of 24\. .*: (\w+), (\w+), (\w+), (\w+)\. MOST: \1$/);
    for (let k = 1; k <= 24; ++k) {
      await waitForText(page, 4, 55, expected.counters[k - 1]);
      await waitForText(page, 6, 21, 'X');
      if (k === 2) {
        const picture = process.env.VORLIX_WEB_PICTURE || 'web.png';
        await page.screenshot({ path: picture, type: 'png' });
      }
      const [most, least] = [...kAnswers[k - 1]].map(Number);
      if (k <= kKeyByKey) {
        for (const [column, slot, chosen] of [['MOST', most, 'Most'], ['LEAST', least, 'Least']]) {
          for (let s = 2; s <= slot; ++s) {
            assert.deepEqual(await pressAndHear(page, 'ArrowDown'), [`${column}: ${word(k, s)}`], `screen ${k}`);
          }
          const [said] = await pressAndHear(page, 'Enter');
          assert.ok(said.startsWith(`${chosen} like you: ${word(k, slot)}. `), said);
          heard += slot;
        }
        assert.equal((await narration(page)).length, heard, `screen ${k}: one change a key`);
        continue;
      }
      // Typed ahead: the page hands the keys over one at a time, in order.
      await press(page, 'ArrowDown', most - 1);
      await press(page, 'Enter');
      await press(page, 'ArrowDown', least - 1);
      await press(page, 'Enter');
    }
    await waitForText(page, 1, 35, expected.reportTitle);
    await waitForText(page, 23, 1, expected.continuePrompt);
    const reportShot = await screenshot(page);
    // The report page in words: the four factors by name, with their levels.
    await page.waitForFunction((p) => window.narrationLog.at(-1).includes(p), { timeout: kWait },
                               expected.continuePrompt.replace(/ :\s*$/, ''));
    const report = (await narration(page)).at(-1);
    assert.ok(report.includes(`${expected.reportTitle} `), report);
    for (const f of expected.factors) {
      assert.ok(report.includes(`${f.name} (${f.name[0]}), level ${f.level} of 6`), `${f.name} in ${report}`);
    }
    heard = (await narration(page)).length;
    // Only C continues; other keys are echoed after the prompt, the keys
    // without a character as character 0 (a blank) and their scan code.
    // Each echo shows its codes as code page 437 glyphs, in the text copy as
    // Unicode: 27 is ←, 8 ◘, 15 ☼, 134 å, 130 é.
    const kEchoes = [
      ['F1', ' ;'], ['Home', ' G'], ['PageDown', ' Q'], ['Delete', ' S'], ['F12', ' å'],
      ['Shift+Tab', ' ☼'], ['Escape', '←'], ['Backspace', '◘'], ['é', 'é'], ['x', 'x'],
    ];
    const client = await page.createCDPSession();
    for (const [key, echo] of kEchoes) {
      if (key === 'Shift+Tab') {
        await page.keyboard.down('Shift');
        await press(page, 'Tab');
        await page.keyboard.up('Shift');
      } else if (key === 'é') {
        // Not on the US layout that puppeteer types with: the raw event.
        await client.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key });
        await client.send('Input.dispatchKeyEvent', { type: 'keyUp', key });
      } else {
        await press(page, key);
      }
      await waitForText(page, 23, 25, echo);
      // The prompt is asked again, and said again.
      await page.waitForFunction((n) => window.narrationLog.length === n, { timeout: kWait }, heard + 1);
      ++heard;
    }
    assert.equal(textAt(await screenRows(page), 1, 35, expected.reportTitle.length), expected.reportTitle);
    await press(page, 'c');
    await waitForText(page, 16, 7, expected.pageOne);
    // During the pause: 20 keys for a type-ahead of 15; the last 5 are
    // dropped with a beep, the 15 others read in turn at the prompt.
    await press(page, 'x', 20);
    assert.equal(await page.evaluate(() => vorlixPage.drops), 5, 'keys dropped');
    await waitForText(page, 5, 45, expected.pageOneNote, kPause);
    await waitForText(page, 22, 25, 'x');
    await waitForText(page, 22, 1, expected.continuePrompt);
    await press(page, 'C');
    await waitForText(page, 5, 7, expected.pageTwo);
    await waitForText(page, 22, 1, expected.continuePrompt);
    heard = (await narration(page)).length;
    await press(page, 'c');

    await page.waitForFunction(() => document.documentElement.dataset.run === 'finished', { timeout: kWait, polling: 20 });
    await checkEndPage(page, expected, { focus: 'again', why: whyOf(kAnswers), heard });
    // The report text as saved, printed and copied; the screen kept is the
    // report page as first drawn, before the keys echoed at its prompt.
    await press(page, 's');
    const saved = await page.evaluate(() => vorlixPage.saved.text);
    assert.ok(saved.startsWith(expected.textReport), 'the saved report begins with the text report');
    await checkPrint(page, saved);
    await press(page, 't');
    const copied = (await page.evaluate(() => vorlixPage.copied)).split('\n');
    assert.deepEqual(copied.slice(0, 25).map((l) => l.length), Array(25).fill(80), '25 lines of 80 columns');
    assert.equal(copied[22].trimEnd(), expected.continuePrompt.trimEnd(), 'the prompt, nothing echoed yet');
    assert.equal(textAt(copied, 1, 35, expected.reportTitle.length), expected.reportTitle);
    await press(page, 'i');
    const picture = await savedPicture(page);
    assert.deepEqual([picture.width, picture.height], [1440, 800], 'the picture at twice the size');
    for (const [row, column] of [[1, 35], [3, 3], [12, 40], [23, 1]]) {
      for (const [x, y] of [[2, 5], [6, 10]]) {
        assert.equal(hex(picture.at(((column - 1) * 9 + x) * 2, ((row - 1) * 16 + y) * 2)),
                     hex(reportShot.cell(row, column, x, y)), `the report page's cell (${row}, ${column})`);
      }
    }
    const s = await screenshot(page);
    assert.equal(hex(s.shot.at(2, 2)), hex(kBlue), 'the end page in its blue border');
    console.log(`whole run: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } finally {
    await close();
  }
}

// The end page: the result as the screen shows it, and its six actions as
// real buttons with those names, each laid over the line that names it.
const kActions = ['Start again', 'Save the report', 'Print', 'Copy the link to this result',
  'Copy the screen as text', 'Save that screen as a picture'];
// With `why` (the JSON report's), the working shown and said too: each
// factor's band beside its bar, the deciding or nearest rule, the first
// nearby result; and with `heard` (the live region's changes before the
// last key), the page said in one announcement: the result, the factors
// with their names and levels, the why and the actions.
async function checkEndPage(page, want, { focus, shared = false, why, heard }) {
  const rows = await screenRows(page);
  const text = rows.join('\n');
  const title = want.reportTitle || 'No pattern matched these answers';
  assert.ok(text.includes(title), `the result on the end page:\n${text}`);
  assert.equal(text.includes('shared result'), shared, 'whether it says it is a shared result');
  const levels = rows.map((r) => r.match(/^ {6}([DISC])  \w+ +\S{6}  \1: difference -?\d+, level (\d) /))
    .filter(Boolean).map((m) => m[1] + m[2]);
  assert.deepEqual(levels, want.levels.map((l, i) => 'DISC'[i] + l), `the four factors and their levels:\n${text}`);
  if (why) {
    const bands = why.bands.map((b) => b.text);
    bands.forEach((b, i) => assert.ok(rows[6 + i].endsWith(`  ${b}`), `"${b}" on row ${7 + i}:\n${text}`));
    const flat = rows.slice(11, 15).map((r) => r.trim()).join(' ');
    const rule = why.rule ? `rule ${why.rule}: ${why.condition}` : `rule ${why.nearest} (`;
    assert.ok(flat.includes(rule), `"${rule}" under the factors:\n${text}`);
    if (!why.rule) assert.ok(flat.startsWith('No rule holds.') && flat.includes(`fails on: ${why.failing}`), flat);
    const near = why.nearby[0];
    if (near) assert.ok(flat.includes(`screen ${near.screen}, ${near.answer} instead of `), `the first nearby result:\n${flat}`);
    if (heard !== undefined) {
      const said = (await narration(page)).slice(heard);
      assert.equal(said.length, 1, `one announcement for the key: ${JSON.stringify(said)}`);
      const words = said[0].replace(/\s+/g, ' ');
      assert.ok(words.startsWith(`vorlix: ${shared ? 'a shared' : 'your'} result. ${title}`), words);
      for (const [i, f] of want.factors.entries()) {
        assert.ok(words.includes(`${f.name} (${f.name[0]}), level ${f.level} of 6: ${bands[i]}`), `${f.name} in ${words}`);
      }
      for (const part of [rule, 'Actions: A, Start again; S, Save the report', 'Press a letter']) {
        assert.ok(words.includes(part), `"${part}" in ${words}`);
      }
      if (near) assert.ok(words.includes(`screen ${near.screen}, ${near.answer} instead of `), words);
    }
  }
  const buttons = await page.evaluate(() => [...document.querySelectorAll('#end button')]
    .filter((b) => !b.hidden).map((b) => {
      const r = b.getBoundingClientRect();
      return { tag: b.tagName, name: b.textContent, row: Math.floor((r.top + r.height / 2 -
        document.getElementById('screen').getBoundingClientRect().top) / r.height), id: b.id };
    }));
  assert.deepEqual(buttons.map((b) => b.name), kActions);
  for (const b of buttons) assert.ok(rows[b.row].includes(b.name), `"${b.name}" lies over its line`);
  if (focus) assert.equal(await page.evaluate(() => document.activeElement.id), focus);
}

// Print media: the text report alone, black on white, monospace.
async function checkPrint(page, report) {
  await page.emulateMediaType('print');
  const print = await page.evaluate(() => {
    const out = document.getElementById('print');
    const style = getComputedStyle(out);
    return {
      text: out.textContent, colour: style.color, background: getComputedStyle(document.body).backgroundColor,
      mono: style.fontFamily, screen: getComputedStyle(document.getElementById('stage')).display,
      bar: getComputedStyle(document.getElementById('bar')).display,
    };
  });
  await page.emulateMediaType(null);
  assert.equal(print.text, report);
  assert.ok(report.split('\n').every((l) => l.length <= 80 || l.includes('file:')), 'lines of 80 columns');
  assert.deepEqual({ ...print, text: '' }, { text: '', colour: 'rgb(0, 0, 0)', background: 'rgb(255, 255, 255)',
    mono: 'monospace', screen: 'none', bar: 'none' });
}

async function savedPicture(page) {
  await page.waitForFunction(() => vorlixPage.saved?.blob, { timeout: kWait, polling: 20 });
  const bytes = await page.evaluate(async () => [...new Uint8Array(await vorlixPage.saved.blob.arrayBuffer())]);
  return decodePng(Buffer.from(bytes));
}

// The middle of cell (row, column) of the canvas, in CSS pixels.
async function cellPoint(page, row, column) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  return { x: r.left + (column - 0.5) * r.width / 80, y: r.top + (row - 0.5) * r.height / 25 };
}
async function tapCell(page, row, column) {
  const { x, y } = await cellPoint(page, row, column);
  await page.touchscreen.tap(x, y);
}
const tapKey = (page, name) => page.locator(`#keys button[aria-label="${name}"]`).click();

// On a touch screen: the screen whole inside the window, no scrolling, and
// the on-screen keys as buttons with their names, big enough to hit, below
// the screen.
async function checkTouchLayout(page, viewport) {
  const layout = await page.evaluate(() => {
    const box = (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height };
    };
    return {
      canvas: box(document.getElementById('screen')),
      keys: [...document.querySelectorAll('#keys button')].map((b) => ({
        tag: b.tagName, name: b.getAttribute('aria-label'), ...box(b) })),
      scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      window: [innerWidth, innerHeight],
    };
  });
  const c = layout.canvas;
  assert.ok(c.left >= 0 && c.top >= 0 && c.right <= viewport.width && c.bottom <= viewport.height,
            `the screen inside the window: ${JSON.stringify(c)}`);
  assert.deepEqual(layout.scroll, layout.window, 'no page scrolling');
  assert.deepEqual(layout.keys.map((k) => k.name), ['Left', 'Up', 'Down', 'Right', 'Enter', 'C', 'Keyboard']);
  for (const k of layout.keys) {
    assert.equal(k.tag, 'BUTTON');
    assert.ok(k.width >= 44 && k.height >= 44, `${k.name} is ${k.width} x ${k.height}`);
    assert.ok(k.top >= c.bottom && k.bottom <= viewport.height, `${k.name} below the screen, in the window`);
  }
}

// On a phone, upright and on its side: the screen whole inside the window,
// no scrolling, the on-screen keys as buttons big enough to hit and off
// the screen; and a whole run taken with taps alone, on the screen's word
// boxes (upright) or on the keys (on its side).
async function touchRun(viewport, answers, byKeys) {
  const want = JSON.parse(execFileSync(expectTool, answers, { encoding: 'utf8' }));
  const { page, close } = await openPage({ ...viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  try {
    await checkTouchLayout(page, viewport);

    await waitForText(page, 7, 15, 'V O R L I X');
    await tapCell(page, 12, 40);   // the title page: Enter, kept until it asks
    for (let k = 1; k <= 24; ++k) {
      await waitForText(page, 4, 55, want.counters[k - 1], kPause);
      await waitForText(page, 6, 21, 'X');
      const [most, least] = [...answers[k - 1]].map(Number);
      const rowOf = (slot) => 6 + 4 * (slot - 1);
      if (byKeys) {
        for (let i = 1; i < most; ++i) await tapKey(page, 'Down');
        await tapKey(page, 'Enter');
        // The X for LEAST starts at the top of its column.
        await waitForText(page, 6, 27, 'X');
        for (let i = 1; i < least; ++i) await tapKey(page, 'Down');
        await tapKey(page, 'Enter');
      } else {
        // A tap on a box moves the X there; a tap on the box with the X
        // chooses it. Each X starts at the top of its column.
        if (most !== 1) {
          await tapCell(page, rowOf(most), 21);
          await waitForText(page, rowOf(most), 21, 'X');
        }
        await tapCell(page, rowOf(most), 21);
        await waitForText(page, 6, 27, 'X');
        if (least !== 1) {
          await tapCell(page, rowOf(least) + 1, 28);
          await waitForText(page, rowOf(least), 27, 'X');
        }
        await tapCell(page, rowOf(least), 27);
      }
      if (k < 24) await waitForText(page, 4, 55, want.counters[k]);
    }
    // The report page, or for no pattern the last screen, asks for C.
    if (want.reportTitle) await waitForText(page, 1, 35, want.reportTitle);
    await waitForText(page, 23, 1, want.continuePrompt);
    if (byKeys) {
      await tapCell(page, 12, 40);
    } else {
      // The system keyboard: what it types arrives as text, with no key event.
      await tapKey(page, 'Keyboard');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
      await page.keyboard.sendCharacter('z');
      await waitForText(page, 23, 25, 'z');
      await page.keyboard.sendCharacter('c');
    }
    await waitForText(page, 16, 7, want.pageOne);
    await waitForText(page, 22, 1, want.continuePrompt, kPause);
    await tapCell(page, 12, 40);
    await waitForText(page, 5, 7, want.pageTwo);
    await waitForText(page, 22, 1, want.continuePrompt);
    await tapCell(page, 12, 40);
    await page.waitForFunction(() => document.documentElement.dataset.run === 'finished', { timeout: kWait, polling: 20 });
    await checkEndPage(page, want, { why: whyOf(answers) });
    // The screen kept: the report page, or for no pattern the last screen
    // of the questionnaire with its prompt.
    if (byKeys) {
      // The on-screen keys work on the end page as the real ones do, and
      // leave the focus on the actions.
      await page.evaluate(() => document.getElementById('again').focus());
      for (let i = 0; i < 4; ++i) await tapKey(page, 'Down');
      assert.equal(await page.evaluate(() => document.activeElement.id), 'copy-screen');
      await tapKey(page, 'Enter');
    } else {
      await page.locator('#copy-screen').click();
    }
    await page.waitForFunction(() => vorlixPage.copied !== null, { timeout: kWait, polling: 20 });
    const copied = (await page.evaluate(() => vorlixPage.copied)).split('\n');
    if (want.reportTitle) {
      assert.equal(textAt(copied, 1, 35, want.reportTitle.length), want.reportTitle);
    } else {
      assert.equal(textAt(copied, 4, 55, 17), want.counters[23].padEnd(17));
    }
    assert.equal(copied[22].trimEnd(), want.continuePrompt.trimEnd());
    await page.locator('#again').click();
    await waitForText(page, 7, 15, 'V O R L I X');
  } finally {
    await close();
  }
}

// Window sizes and zoom, in device pixels: the screen fills at least 80 %
// of the limiting dimension, whole factors crisp, with no page scrolling.
async function windowSizes() {
  const { page, close } = await openPage({ width: 800, height: 600 });
  try {
    const kSizes = [
      [800, 600, 1], [1366, 768, 1], [1920, 1080, 1], [683, 384, 2], [1500, 850, 1], [360, 240, 1],
    ];
    const controls = await page.evaluate(() => ['full-screen', 'show-keys'].map((id) => {
      const e = document.getElementById(id);
      return [e.tagName, e.textContent, e.hidden];
    }));
    assert.deepEqual(controls, [['BUTTON', 'Full screen', false], ['BUTTON', 'On-screen keys', false]]);
    assert.ok(await page.evaluate(() => document.getElementById('keys').hidden), 'no on-screen keys with a mouse');
    const kSizesWithKeys = [[1366, 768, 1, 'keys'], [800, 600, 1, 'keys']];
    for (const [width, height, ratio, withKeys] of [...kSizes, ...kSizesWithKeys]) {
      if (withKeys && await page.evaluate(() => document.getElementById('keys').hidden)) {
        await page.locator('#show-keys').click();
      }
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      const m = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => {
        const r = document.getElementById('screen').getBoundingClientRect();
        const keys = document.getElementById('keys');
        resolve({ w: r.width * devicePixelRatio, h: r.height * devicePixelRatio, top: r.top, left: r.left,
                  bottom: r.bottom, right: r.right, smooth: document.getElementById('screen').classList.contains('smooth'),
                  scroll: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
                  keysTop: keys.hidden ? r.bottom : keys.getBoundingClientRect().top });
      })));
      const [W, H] = [width * ratio, height * ratio];
      const label = `${width} x ${height} at ${ratio * 100} %${withKeys ? ', with the on-screen keys' : ''}`;
      const widthLimits = W / 720 <= H / 400;
      const fill = widthLimits ? m.w / W : m.h / H;
      assert.ok(fill >= 0.8, `${label}: ${(fill * 100).toFixed(1)} % of the ${widthLimits ? 'width' : 'height'}`);
      assert.ok(m.left >= 0 && m.top >= 0 && m.right <= width && m.bottom <= height, `${label}: inside`);
      assert.deepEqual(m.scroll, [width, height], `${label}: no scrolling`);
      assert.ok(m.keysTop >= m.bottom, `${label}: the keys below the screen`);
      assert.equal(m.smooth, m.w < 720, `${label}: smooth only below one device pixel a pixel`);
      console.log(`${label}: ${Math.round(m.w)} x ${Math.round(m.h)}, ${(fill * 100).toFixed(1)} %`);
    }
    // Full screen and back, by the button; keys still go to the program.
    await page.setViewport({ width: 1366, height: 768 });
    await page.locator('#full-screen').click();
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: kWait, polling: 20 });
    // The label follows the page's fullscreenchange, which may come a moment later.
    await page.waitForFunction(() => document.getElementById('full-screen').textContent === 'Leave full screen',
                               { timeout: kWait, polling: 20 });
    await waitForText(page, 7, 15, 'V O R L I X');
    await press(page, 'x');
    await waitForText(page, 6, 21, 'X', kPause);
    await page.locator('#full-screen').click();
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: kWait, polling: 20 });
    // Tablets, upright and on their side, with touch.
    for (const [width, height] of [[768, 1024], [1024, 768]]) {
      const viewport = { width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
      await page.setViewport(viewport);
      await page.reload();
      await checkTouchLayout(page, viewport);
    }
  } finally {
    await close();
  }
}

// A result opened from a link: with a pattern, its report page and then
// the end page; with none, the end page at once; a code with one character
// changed, a message. Side by side in one browser.
async function sharedResult() {
  const kNoPattern = kNoPatternRun.join(' ');
  const codeOf = (list) => JSON.parse(execFileSync(vorlixTool, ['--answers', list, '--json'], { encoding: 'utf8' })).code;
  const browser = await openBrowser();
  try {
    const withPattern = async () => {
      const code = codeOf(kAnswers.join(' '));
      const page = await browser.open({ width: 1000, height: 600 }, code);
      await waitForText(page, 1, 35, expected.reportTitle);
      await waitForText(page, 23, 1, expected.continuePrompt);
      // The report page in one announcement, which first says whose it is.
      await page.waitForFunction(() => window.narrationLog.length > 0, { timeout: kWait, polling: 20 });
      const report = await narration(page);
      assert.equal(report.length, 1, JSON.stringify(report));
      assert.ok(report[0].startsWith(`A shared result, opened from its link. ${expected.reportTitle}`), report[0]);
      for (const f of expected.factors) {
        assert.ok(report[0].includes(`${f.name} (${f.name[0]}), level ${f.level} of 6`), `${f.name} in ${report[0]}`);
      }
      await press(page, 'c');
      await page.waitForFunction(() => document.documentElement.dataset.run === 'finished', { timeout: kWait, polling: 20 });
      await checkEndPage(page, expected, { focus: 'again', shared: true, why: whyOf(kAnswers), heard: 1 });
      await press(page, 'l');
      const link = await page.evaluate(() => vorlixPage.copied);
      assert.ok(link.includes(`: ${code}\n`), 'the bare code');
      assert.ok(link.includes(`${pathToFileURL(pagePath).href}#${code}`), 'the link');
      assert.match(link, /where.*hosted.*file:/s);
      await press(page, 's');
      const saved = await page.evaluate(() => vorlixPage.saved.text);
      assert.ok(saved.startsWith(expected.textReport) && saved.includes(`#${code}\n`), 'the report with its link');
      await checkPrint(page, saved);
      assert.ok(await page.evaluate(() => !document.getElementById('shared').hidden), 'the page says it is shared');
      await press(page, 'a');
      await waitForText(page, 7, 15, 'V O R L I X');
      assert.deepEqual(await page.evaluate(() => [location.hash, document.getElementById('shared').hidden]), ['', true]);
    };
    const withoutPattern = async () => {
      const want = JSON.parse(execFileSync(expectTool, kNoPattern.split(' '), { encoding: 'utf8' }));
      const page = await browser.open({ width: 1000, height: 600 }, codeOf(kNoPattern));
      await page.waitForFunction(() => document.documentElement.dataset.run === 'finished', { timeout: kWait, polling: 20 });
      await checkEndPage(page, want, { focus: 'again', shared: true, why: whyOf(kNoPatternRun), heard: 0 });
    };
    const refused = async () => {
      const code = codeOf(kAnswers.join(' '));
      const slip = code.slice(0, 5) + (code[5] === 'A' ? 'B' : 'A') + code.slice(6);
      const page = await browser.open({ width: 1000, height: 600 }, slip);
      await page.waitForFunction(() => document.documentElement.dataset.run === 'finished', { timeout: kWait, polling: 20 });
      const text = (await screenRows(page)).join('\n');
      assert.match(text, /cannot be read/, text);
      assert.ok(!text.includes(expected.reportTitle));
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('#end button')]
        .filter((b) => !b.hidden).map((b) => b.textContent)), ['Start again']);
      const said = await narration(page);
      assert.equal(said.length, 1, JSON.stringify(said));
      assert.match(said[0], /^vorlix: a shared result\. The result code in this page's address cannot be read: the code .+ Check the link .+ Actions: A, Start again\. Press a letter/, said[0]);
    };
    await Promise.all([withPattern(), withoutPattern(), refused()]);
  } finally {
    await browser.close();
  }
}

// The glyph table that the page was built with, by the shapes that the
// screens depend on rather than by the font's exact pixels.
function glyphTable() {
  const ones = (v) => [...v.toString(2)].filter((b) => b === '1').length;
  const full = (code) => glyphRows(code).filter((r) => r === 0xff).length;
  const empty = (code) => glyphRows(code).every((r) => r === 0);
  // Blank: 0 and 32, and 255, the no-break space; every other code draws.
  for (let code = 0; code < 256; ++code) assert.equal(empty(code), [0, 32, 255].includes(code), `code ${code}`);
  assert.equal(full(219), 16, '█ fills the cell');
  assert.equal(full(196), 1, '─ is one full row');
  assert.equal(full(205), 2, '═ is two full rows');
  assert.ok(glyphRows(205).every((r) => r === 0 || r === 0xff));
  // ║ and │: the same row all the way down, two and one pixels wide.
  for (const [code, width] of [[186, 2], [179, 1]]) {
    const rows = glyphRows(code);
    assert.ok(rows.every((r) => r === rows[0]) && ones(rows[0]) === width, `code ${code}`);
  }
  // ╔ joins ═ on its right and ║ below: its full-width rows are the right
  // part of ═'s, and its bottom row is ║'s.
  const corner = glyphRows(201);
  assert.equal(corner[15], glyphRows(186)[15]);
  glyphRows(205).forEach((r, y) => { if (r === 0xff) assert.equal(corner[y] & 1, 1, `╔ row ${y}`); });
}

// The page's program stops on an exception it throws (the console's value
// out of range, which the program never asks for; here one thrown from
// inside a present, as the program's own reach the page): the page ends as
// a run that stopped early, with the program's message, said, and Start
// again alone.
async function programStops() {
  const { page, close } = await openPage({ width: 1000, height: 600 });
  try {
    await waitForText(page, 7, 15, 'V O R L I X');
    await page.evaluate(() => { vorlixPage.row = () => { throw 4096; }; });
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.documentElement.dataset.run === 'finished',
                               { timeout: kPause, polling: 20 });
    const shown = await page.evaluate(() => ({
      message: document.getElementById('end-message').textContent,
      said: document.getElementById('narration').textContent,
      buttons: [...document.querySelectorAll('#end button')].filter((b) => !b.hidden).map((b) => b.id),
      focus: document.activeElement.id,
    }));
    assert.deepEqual(shown, { message: 'Illegal function call', said: 'Illegal function call',
                              buttons: ['again'], focus: 'again' });
  } finally {
    await close();
  }
}

const cases = {
  title_page: titlePage, program_stops: programStops, whole_run: wholeRun, glyph_table: glyphTable, window_sizes: windowSizes,
  shared_result: sharedResult,
  touch_upright: () => touchRun({ width: 390, height: 844 }, kAnswers, false),
  touch_on_its_side: () => touchRun({ width: 844, height: 390 }, kNoPatternRun, true),
};
if (!cases[testCase]) {
  console.error(`no case ${testCase}`);
  process.exit(2);
}
await cases[testCase]();
console.log(`${testCase}: passed`);
