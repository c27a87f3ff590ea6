// The page's figures, for make bench: its size; the time from navigation to
// the title page drawn, beside a naive canvas page that draws the same
// text (each cell a fillRect and a fillText) in the same headless
// chromium, the two opened in turn; a Down key to the X drawn; and the
// work done in 5 s at a prompt.
//
//   node page_bench.mjs PAGE
//
// "Drawn" is the moment the page's hidden text copy shows the title, which
// the page sets right after it has put the pixels on the canvas; the naive
// page keeps such a copy too, so that one observer times both.
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';
import { chromiumPath } from './chromium.mjs';

const [pagePath] = process.argv.slice(2);
if (!pagePath) {
  console.error('usage: node page_bench.mjs PAGE');
  process.exit(2);
}
const kRounds = Number(process.env.ROUNDS ?? 15);
const kMoves = 20;
const kTitle = 'V O R L I X';

// Runs in each page before its own scripts: the time the text copy first
// shows the title, and for each key the time from its event to the next
// change of the copy.
function observe(title) {
  window.benchTitleAt = null;
  window.benchKeyTimes = [];
  let keyAt = null;
  window.addEventListener('keydown', (e) => { keyAt = e.timeStamp; }, true);
  new MutationObserver(() => {
    const now = performance.now();
    const copy = document.getElementById('screen-text');
    if (!copy) return;
    if (window.benchTitleAt === null && copy.textContent.includes(title)) window.benchTitleAt = now;
    if (keyAt !== null) {
      window.benchKeyTimes.push(now - keyAt);
      keyAt = null;
    }
  }).observe(document, { subtree: true, childList: true, characterData: true });
}

// The naive page: the title page's rows as text, drawn cell by cell.
function naivePage(rows) {
  return `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>naive</title></head>
<body style="margin:0;background:#000">
<canvas id="c" width="720" height="400"></canvas><div id="screen-text"></div>
<script>
const rows = ${JSON.stringify(rows)};
const g = document.getElementById('c').getContext('2d');
g.font = '16px monospace';
g.textBaseline = 'top';
for (let r = 0; r < 25; ++r) {
  const line = (rows[r] || '').padEnd(80);
  for (let c = 0; c < 80; ++c) {
    g.fillStyle = r >= 2 && r < 12 && c >= 4 && c < 40 ? '#00AA00' : '#0000AA';
    g.fillRect(c * 9, r * 16, 9, 16);
    g.fillStyle = '#FFFFFF';
    g.fillText(line[c], c * 9, r * 16);
  }
}
const copy = document.getElementById('screen-text');
for (const line of rows) copy.appendChild(document.createElement('div')).textContent = line;
</script></body></html>`;
}

// Processor time so far, in clock ticks, of the browser's processes (those
// started with this profile), and of its renderers alone.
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

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const fixed = (value, digits) => value.toFixed(digits);

const profile = mkdtempSync(join(tmpdir(), 'vorlix-page-bench-'));
const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, userDataDir: profile, args });
try {
  const open = async (url) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1500, height: 850 });
    await page.evaluateOnNewDocument(observe, kTitle);
    await page.goto(url);
    await page.waitForFunction(() => window.benchTitleAt !== null, { timeout: 10000, polling: 10 });
    return page;
  };
  const ours = pathToFileURL(pagePath).href;

  // The title's rows, for the naive page to draw.
  const first = await open(ours);
  const rows = await first.evaluate(() =>
    [...document.getElementById('screen-text').children].map((d) => d.textContent));
  await first.close();
  const naivePath = join(profile, 'naive.html');
  writeFileSync(naivePath, naivePage(rows));
  const naive = pathToFileURL(naivePath).href;

  const times = { ours: [], naive: [] };
  for (let round = 0; round < kRounds; ++round) {
    for (const [name, url] of round % 2 === 0 ? [['ours', ours], ['naive', naive]] : [['naive', naive], ['ours', ours]]) {
      const page = await open(url);
      times[name].push(await page.evaluate(() => window.benchTitleAt));
      await page.close();
    }
  }

  // A Down key at the first questionnaire screen, the X drawn a row lower.
  const page = await open(ours);
  await page.waitForFunction(() => document.getElementById('screen-text').children[21].textContent.trim() !== '',
    { timeout: 15000, polling: 20 });
  await page.keyboard.press('x');
  const xAt = (row) => page.waitForFunction((r) =>
    document.getElementById('screen-text').children[r - 1].textContent.charAt(20) === 'X',
  { timeout: 5000, polling: 5 }, row);
  await xAt(6);
  await page.evaluate(() => { window.benchKeyTimes = []; });
  for (let i = 0; i < kMoves; ++i) {
    await page.keyboard.press(i % 2 === 0 ? 'ArrowDown' : 'ArrowUp');
    await xAt(i % 2 === 0 ? 10 : 6);
  }
  const keys = await page.evaluate(() => window.benchKeyTimes);

  // Waiting at that prompt: how much work the page does in 5 s.
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const taskTime = async () =>
    (await client.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const [taskBefore, ticksBefore] = [await taskTime(), processTicks(profile)];
  await new Promise((r) => setTimeout(r, 5000));
  const idleWork = (await taskTime()) - taskBefore;
  const ticksAfter = processTicks(profile);
  const idleMs = (key) => (ticksAfter[key] - ticksBefore[key]) * 10;
  await page.close();

  const size = statSync(pagePath).size;
  const o = median(times.ours), n = median(times.naive);
  console.log(`page: ${size} bytes; navigation to the title drawn, median of ${kRounds}: ` +
    `${fixed(o, 1)} ms, a naive canvas page ${fixed(n, 1)} ms (${fixed(o / n, 2)} times it); ` +
    `a key to the X drawn, median of ${keys.length}: ${fixed(median(keys), 2)} ms, slowest ${fixed(Math.max(...keys), 2)} ms; ` +
    `at a prompt for 5 s: ${fixed(idleWork * 1000, 1)} ms of work on the page's main thread, ` +
    `processor time ${idleMs('renderers')} ms in the renderers, ${idleMs('all')} ms in all of chromium`);
} finally {
  await browser.close();
  rmSync(profile, { recursive: true, force: true });
}
