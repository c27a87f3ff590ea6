// The page's team view in a real browser (Debian's chromium, headless):
// the same lines give the same table on the page as on the command line.
//
//   node team_test.mjs PAGE VORLIX
//
// VORLIX is the native program, whose `--team -` gives the expected report
// and the message of a bad line. The view is opened by keyboard and by a
// tap; from a run's title page it starts the page afresh for the view
// alone, and that page's way back afresh for a run, the lines kept across
// both; the lines are typed into the panel with real key events, none of
// which may reach what is below it; each page of the report is read from
// the screen's text copy; a bad line's message shows in the panel; the
// report offered for saving is the command line's, byte for byte; Escape
// and the bar's button leave a report for the lines; from the end of a run
// the way back leads to that end page, drawn again; and the page makes no
// request beyond its own file.
//
// Chromium: VORLIX_CHROMIUM, else `chromium` on the PATH.
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { chromiumPath } from './chromium.mjs';

const [pagePath, vorlix] = process.argv.slice(2);
if (!vorlix) {
  console.error('usage: node team_test.mjs PAGE VORLIX');
  process.exit(2);
}

const kWait = 10000;  // for anything; the title page's pause is 5 s
const kPageLines = 20, kPromptRow = 22;

// Names beyond ASCII (all in the screen's code page), a share code, a link
// to a result and an answer list; a comment and a blank line.
const code = execFileSync(vorlix, ['--answers', '41 32 23 14 '.repeat(6), '--json'], { encoding: 'utf8' });
const kCode = JSON.parse(code).code;
const kLines = [
  '# the studio, spring',
  'Zoë Ångström: 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43 12 34 21 43',
  `José Núñez: ${kCode}`,
  '',
  `Björn Öberg: https://pages.example.net/vorlix.html#${kCode}`,
  '13 24 31 42 13 24 31 42 13 24 31 42 13 24 31 42 13 24 31 42 13 24 31 42',
].join('\n') + '\n';
const kBadLine = 'Ana Ruiz: 12 34 56';

function team(lines) {
  const run = spawnSync(vorlix, ['--team', '-'], { input: lines, encoding: 'utf8' });
  return { status: run.status, report: run.stdout, error: run.stderr.trim() };
}

const screenRows = (page) =>
  page.evaluate(() => [...document.getElementById('screen-text').children].map((d) => d.textContent));

async function waitForRow(page, row, test, what) {
  try {
    await page.waitForFunction((r, source) => {
      const line = document.getElementById('screen-text').children[r - 1].textContent;
      return new RegExp(source).test(line);
    }, { timeout: kWait, polling: 20 }, row, test.source);
  } catch {
    const rows = await screenRows(page);
    throw new Error(`${what}: row ${row} is "${rows[row - 1]}"`);
  }
}
const waitForTitle = (page) => waitForRow(page, 7, /^.{14}V O R L I X/, 'the title page');

// The accessible name and role of the element `selector`, as a screen
// reader gets them.
async function accessible(page, selector) {
  const node = await page.accessibility.snapshot({ root: await page.$(selector), interestingOnly: false });
  return { role: node.role, name: node.name };
}

const panelOpen = (page) => page.evaluate(() => document.getElementById('team').open);

// Does `act` and waits for the page it starts afresh (a change of the
// address alone would keep the mark).
async function startsAfresh(page, act) {
  await page.evaluate(() => { window.vorlixBefore = true; });
  await act();
  await page.waitForFunction(() => !window.vorlixBefore && document.readyState === 'complete',
                             { timeout: kWait, polling: 20 });
}

// Reads the report off the screen, page by page, pressing C at each
// prompt; returns its lines and the number of pages.
async function readReport(page) {
  const lines = [];
  for (let p = 1; ; ++p) {
    await waitForRow(page, kPromptRow, new RegExp(`^Press <C> to Continue : +page ${p} of \\d+$`), `page ${p}`);
    const rows = await screenRows(page);
    lines.push(...rows.slice(0, kPageLines).map((r) => r.trimEnd()));
    const pages = Number(rows[kPromptRow - 1].match(/of (\d+)$/)[1]);
    await page.keyboard.press('c');
    if (p === pages) return { lines, pages };
  }
}

// The report's lines, padded with empty rows to whole pages.
function paged(report) {
  const lines = report.split('\n');
  if (lines.at(-1) === '') lines.pop();
  while (lines.length % kPageLines !== 0) lines.push('');
  return lines;
}

const expected = team(kLines);
assert.equal(expected.status, 0, expected.error);
const bad = team(kLines + kBadLine + '\n');
assert.equal(bad.status, 2);
const badMessage = bad.error.slice(bad.error.indexOf('line '));
assert.match(badMessage, /^line 7: /);

const profile = mkdtempSync(join(tmpdir(), 'vorlix-chromium-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args });
const errors = [];
const requests = [];
try {
  const page = await browser.newPage();
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('request', (r) => requests.push(r.url()));
  await page.setViewport({ width: 1000, height: 700, hasTouch: true });
  await page.goto(pathToFileURL(pagePath).href);
  await waitForTitle(page);

  // Opened by keyboard: a real, named button, which starts the page afresh
  // for the view alone; the focus goes to the lines.
  assert.deepEqual(await accessible(page, '#team-open'), { role: 'button', name: 'Team view' });
  await page.focus('#team-open');
  await startsAfresh(page, () => page.keyboard.press('Enter'));
  assert.equal(await page.evaluate(() => location.hash), '#team');
  await page.waitForFunction(() => document.activeElement.id === 'team-lines', { timeout: kWait });
  assert.deepEqual(await accessible(page, '#team-lines'), { role: 'textbox', name: "The team's lines" });
  const emptyRows = await screenRows(page);
  await page.keyboard.type(kLines);
  assert.equal(await page.$eval('#team-lines', (t) => t.value), kLines, 'typed as given');
  assert.deepEqual(await screenRows(page), emptyRows, 'no key of the panel reached the program');

  // The report, page by page, as the command line gives it.
  await page.click('#team-show');
  const shown = await readReport(page);
  assert.ok(shown.pages > 1, 'more than one page');
  assert.deepEqual(shown.lines, paged(expected.report));
  await page.waitForFunction(() => document.getElementById('team').open, { timeout: kWait });
  const saved = await page.evaluate(async () => {
    const link = document.getElementById('team-save');
    return { hidden: link.hidden, name: link.download, text: await (await fetch(link.href)).text() };
  });
  assert.deepEqual(saved, { hidden: false, name: 'vorlix-team.txt', text: expected.report });

  // A bad line: its message in the panel, and nothing drawn.
  const before = await screenRows(page);
  await page.focus('#team-lines');
  await page.keyboard.press('End');
  await page.keyboard.down('Control');
  await page.keyboard.press('End');
  await page.keyboard.up('Control');
  await page.keyboard.type(kBadLine + '\n');
  await page.click('#team-show');
  await page.waitForFunction((m) => document.getElementById('team-problem').textContent === m,
                             { timeout: kWait }, badMessage);
  assert.equal(await panelOpen(page), true);
  assert.equal((await accessible(page, '#team-problem')).role, 'alert');
  assert.deepEqual(await screenRows(page), before, 'nothing drawn for a bad line');

  // Escape leaves the report for the lines, and shows no more of it;
  // Escape in the panel starts the page afresh for a run, from its title
  // page.
  await page.$eval('#team-lines', (t) => { t.value = t.value.replace(/^Ana.*\n/m, ''); });
  await page.click('#team-show');
  await waitForRow(page, kPromptRow, /page 1 of/, 'the report again');
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.getElementById('team').open, { timeout: kWait });
  assert.match((await screenRows(page))[kPromptRow - 1], /page 1 of/);
  await startsAfresh(page, () => page.keyboard.press('Escape'));
  assert.equal(await page.evaluate(() => location.hash), '');
  await waitForTitle(page);
  assert.equal(await panelOpen(page), false);

  // Opened by a tap; the lines are still there.
  await page.waitForFunction(() => !document.getElementById('team-open').hidden, { timeout: kWait });
  await startsAfresh(page, () => page.tap('#team-open'));
  await page.waitForFunction(() => document.getElementById('team').open, { timeout: kWait });
  assert.equal(await page.$eval('#team-lines', (t) => t.value), kLines);
  await page.tap('#team-show');
  assert.deepEqual((await readReport(page)).lines, paged(expected.report));

  // From the end of a run (here a shared result's, opened from its link),
  // and back to that end page, drawn again.
  const shared = await browser.newPage();
  shared.on('pageerror', (e) => errors.push(e.message));
  shared.on('request', (r) => requests.push(r.url()));
  await shared.setViewport({ width: 1000, height: 700 });
  await shared.goto(`${pathToFileURL(pagePath).href}#${kCode}`);
  await waitForRow(shared, 23, /^Press <C> to Continue/, 'the shared report page');
  await shared.keyboard.press('c');
  await shared.waitForFunction(() => document.documentElement.dataset.run === 'finished', { timeout: kWait });
  const endRows = await screenRows(shared);
  await shared.waitForFunction(() => !document.getElementById('team-open').hidden, { timeout: kWait });
  await shared.click('#team-open');
  await shared.keyboard.type(`Ann: ${kCode}\n`);
  await shared.click('#team-show');
  assert.deepEqual((await readReport(shared)).lines, paged(team(`Ann: ${kCode}\n`).report));
  await shared.waitForFunction(() => document.getElementById('team').open, { timeout: kWait });
  // Pasted lines with what typing cannot give: a NUL in a name, read as the
  // command line reads it, and a letter with a combining accent after it,
  // composed into the one letter the screen can show.
  await shared.$eval('#team-lines', (t, lines) => { t.value = lines; }, `a\u0000b: ${kCode}\nJose\u0301: ${kCode}\n`);
  await shared.click('#team-show');
  assert.deepEqual((await readReport(shared)).lines, paged(team(`a\u0000b: ${kCode}\nJos\u00e9: ${kCode}\n`).report));
  await shared.waitForFunction(() => document.getElementById('team').open, { timeout: kWait });
  // Left by the bar's button at its first page, the report again from
  // its start.
  await shared.$eval('#team-lines', (t, lines) => { t.value = lines; }, kLines);
  await shared.click('#team-show');
  await waitForRow(shared, kPromptRow, /page 1 of/, 'a longer report');
  await shared.click('#team-leave');
  await shared.waitForFunction(() => document.getElementById('team').open, { timeout: kWait });
  await shared.click('#team-show');
  assert.deepEqual((await readReport(shared)).lines, paged(expected.report));
  await shared.waitForFunction(() => document.getElementById('team').open, { timeout: kWait });
  await shared.keyboard.press('Escape');
  await shared.waitForFunction((want) => [...document.getElementById('screen-text').children]
    .map((d) => d.textContent).join('\n') === want, { timeout: kWait }, endRows.join('\n'));
  assert.deepEqual(await shared.evaluate(() => [document.getElementById('end').hidden, document.activeElement.id]),
                   [false, 'again'], 'the end page and its actions again');

  const foreign = requests.filter((u) => !u.startsWith('file:') && !u.startsWith('blob:'));
  assert.deepEqual(foreign, [], 'no request leaves the page');
  assert.ok(requests.length >= 1);
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
assert.deepEqual(errors, [], 'errors in the page');
console.log('team_view: passed');
