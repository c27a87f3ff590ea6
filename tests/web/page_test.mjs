// The web edition in a real browser: Debian's chromium, headless, the page
// opened from disk and driven with real key events.
//
//   node page_test.mjs CASE PAGE GLYPH_TABLE EXPECT_TOOL
//
// CASE title_page: the page's text copy, language and title; the pixels of
// chosen cells in a screenshot at twice the size; keys that the program
// does not use stay the browser's; a cursor key confirms nothing; and, as
// a figure, the processor time at a prompt.
// CASE glyph_table: the glyphs' shapes that the screens rely on.
// CASE whole_run: all 24 screens answered, the predicted report, the closing
// pages, the end of the run and the text report it offers to save; and the
// README's picture of the page (written to VORLIX_WEB_PICTURE, else web.png
// in the current directory).
//
// Chromium: VORLIX_CHROMIUM, else `chromium` on the PATH.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { decodePng } from './png.mjs';

const [testCase, pagePath, glyphTablePath, expectTool] = process.argv.slice(2);
if (!expectTool) {
  console.error('usage: node page_test.mjs title_page|whole_run|glyph_table PAGE GLYPH_TABLE EXPECT_TOOL');
  process.exit(2);
}

// Each screen: MOST, then LEAST, as slots 1..4 (the answers favour C).
const kAnswers = '41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14 41 32 23 14'.split(' ');
const expected = JSON.parse(execFileSync(expectTool, kAnswers, { encoding: 'utf8' }));

// The colours the checks look for, from the standard text palette.
const kGreen = 0x00aa00, kBlue = 0x0000aa, kLightGreen = 0x55ff55, kLightRed = 0xff5555,
  kWhite = 0xffffff, kBlack = 0x000000;
const kWait = 5000;   // for anything but the two 5-second pauses
const kPause = 10000;

function chromiumPath() {
  if (process.env.VORLIX_CHROMIUM) return process.env.VORLIX_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on the PATH (set VORLIX_CHROMIUM)');
}

// Processor time (user and system, in 1/100 s) of the processes of the
// browser that uses `profile`, from /proc: all of them, and the renderers
// (where the page runs) alone.
function processTicks(profile) {
  const ticks = { all: 0, renderers: 0 };
  for (const pid of readdirSync('/proc').filter((p) => /^[0-9]+$/.test(p))) {
    try {
      const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!command.includes(profile)) continue;
      const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      const used = Number(fields[11]) + Number(fields[12]);
      ticks.all += used;
      if (command.includes('--type=renderer')) ticks.renderers += used;
    } catch {}
  }
  return ticks;
}
let browserTicks = () => ({ all: 0, renderers: 0 });

async function openPage(viewport) {
  const profile = mkdtempSync(join(tmpdir(), 'vorlix-chromium-'));
  browserTicks = () => processTicks(profile);
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(), headless: true, userDataDir: profile, args,
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.setViewport(viewport);
  // Every change of the live region, as it happens.
  await page.evaluateOnNewDocument(() => {
    window.narrationLog = [];
    document.addEventListener('DOMContentLoaded', () => {
      const region = document.getElementById('narration');
      new MutationObserver((records) => {
        for (const r of records) if (r.type === 'childList') window.narrationLog.push(region.textContent);
      }).observe(region, { childList: true, characterData: true, subtree: true });
    });
  });
  await page.goto(pathToFileURL(pagePath).href);
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
    assert.deepEqual(errors, [], 'errors in the page');
  };
  return { page, close };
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
    throw new Error(`"${text}" not at (${row}, ${column}) within ${timeout} ms; row ${row} is "${rows[row - 1]}"`);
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
    // At the top edge Up beeps: the program's bell reaches the page.
    const bells = await page.evaluate(() => vorlixPage.bells);
    await press(page, 'ArrowUp');
    await page.waitForFunction((b) => vorlixPage.bells === b + 1, { timeout: kWait }, bells);

    // Waiting at a prompt: how much work the page does in 5 s.
    const client = await page.createCDPSession();
    await client.send('Performance.enable');
    const taskTime = async () =>
      (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
    const [before, ticksBefore] = [await taskTime(), browserTicks()];
    await new Promise((r) => setTimeout(r, 5000));
    const busy = (await taskTime()) - before;
    const ticksAfter = browserTicks();
    const ms = (key) => (ticksAfter[key] - ticksBefore[key]) * 10;
    console.log(`at a prompt, in 5 s: ${(busy * 1000).toFixed(1)} ms of work on the page's main thread; ` +
                `processor time ${ms('renderers')} ms in the renderers, ${ms('all')} ms in all of chromium`);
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
    await press(page, 'c');

    await page.waitForFunction(() => document.documentElement.dataset.run === 'finished', { timeout: kWait });
    const end = await narration(page);
    assert.ok(end.at(-1).startsWith('The run is over.'), 'the end is said too');
    assert.deepEqual((await screenRows(page)).filter((r) => r !== ''), [], 'the final clear');
    const after = await page.evaluate(() => ({
      focus: document.activeElement.id,
      panel: !document.getElementById('end').hidden,
      save: !document.getElementById('save').hidden,
    }));
    assert.deepEqual(after, { focus: 'again', panel: true, save: true }, 'start again, by keyboard');
    // The file that "Save the result" gives: the program's text report.
    const saved = await page.evaluate(async () => {
      const link = document.getElementById('save');
      return { name: link.download, text: await (await fetch(link.href)).text() };
    });
    assert.equal(saved.name, 'vorlix-result.txt');
    assert.equal(saved.text, expected.textReport);
    assert.ok(saved.text.includes(expected.reportTitle));
    const s = await screenshot(page);
    assert.equal(hex(s.cell(25, 1, 4, 8)), hex(kBlue), 'the blue screen stays');
    assert.equal(hex(s.shot.at(2, 2)), hex(kLightGreen), 'in its light green border');
    console.log(`whole run: ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } finally {
    await close();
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

const cases = { title_page: titlePage, whole_run: wholeRun, glyph_table: glyphTable };
if (!cases[testCase]) {
  console.error(`no case ${testCase}`);
  process.exit(2);
}
await cases[testCase]();
console.log(`${testCase}: passed`);
