// The page's side of the web back end (web_backend.cpp calls into it).
//
// Each key press goes to the program as the browser names it, with the
// character it types and the modifiers held; the program's key table
// decides what it is and whether the page keeps it from the browser
// (web_backend.cpp, page_keys.cpp). Drawing copies the changed cells from
// the program's picture of the screen to the canvas, and keeps the hidden
// text copy of the screen, one element a row, for screen readers.
var vorlixPage = (() => {
  'use strict';

  const kColumns = 80, kRows = 25, kCellWidth = 9, kCellHeight = 16;
  const kWidth = kColumns * kCellWidth, kHeight = kRows * kCellHeight;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const textRows = [];
  const screenText = document.getElementById('screen-text');
  for (let r = 0; r < kRows; ++r) textRows.push(screenText.appendChild(document.createElement('div')));

  // Where the program takes a key's name (page.start).
  let nameBuffer = 0, nameSize = 0;
  const encoder = new TextEncoder();
  let running = true;
  let waiter = null;
  let audio = null;
  let lastTone = -Infinity;
  const page = { bells: 0, drops: 0 };

  // The screen's size, in device pixels per screen pixel: a whole factor
  // when one fills at least 80 % of the window's limiting dimension, else
  // the largest size that fits. Square pixels from a whole factor or any
  // enlargement (nearest neighbour); smooth only below one device pixel
  // per screen pixel, where nearest neighbour would drop whole rows.
  const stage = document.getElementById('stage');
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const fits = Math.min(stage.clientWidth * ratio / kWidth, stage.clientHeight * ratio / kHeight);
    const inWindow = Math.min(window.innerWidth * ratio / kWidth, window.innerHeight * ratio / kHeight);
    const whole = Math.floor(fits);
    const scale = whole >= 1 && whole >= 0.8 * inWindow ? whole : Math.max(fits, 0.01);
    canvas.classList.toggle('smooth', scale < 1);
    canvas.style.width = `${kWidth * scale / ratio}px`;
    canvas.style.height = `${kHeight * scale / ratio}px`;
  }
  // Zoom changes the device pixel ratio and the window's size in CSS pixels;
  // showing or hiding the keys changes the room the screen has. The first
  // size waits for the end of the page's text (with the on-screen keys'
  // first showing, below), by which time the program
  // has drawn its first screen: asking for sizes here would lay out the
  // page before that, and the page is laid out for its first paint anyway.
  window.addEventListener('resize', fit);
  new ResizeObserver(fit).observe(stage);

  // Calls the program's export `name` with the key of `event`: its name,
  // the character it types (0 for none) and the modifiers held, as bits
  // (web/page_keys.h).
  function callWithKey(name, event) {
    const bytes = encoder.encode(event.key);
    if (!nameBuffer || bytes.length >= nameSize) return 0;
    HEAPU8.set(bytes, nameBuffer);
    HEAPU8[nameBuffer + bytes.length] = 0;
    const chars = [...event.key];
    const character = chars.length === 1 ? chars[0].codePointAt(0) : 0;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const modifiers = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0) |
                      (event.metaKey ? 8 : 0) | (altGraph ? 16 : 0);
    return Module['_' + name](nameBuffer, character, modifiers);
  }

  // Every key, typed or offered by a tap or an on-screen key, goes in here:
  // the program cannot tell one from the other. Returns whether the key
  // was one for the program.
  function offerKey(event) {
    if (event.isComposing) return false;
    const taken = callWithKey('vorlix_page_key', event);
    if (!taken) return false;
    startAudio();
    if (taken === 2) ++page.drops;
    if (waiter) waiter();
    return true;
  }
  const offer = (key) => offerKey({ key, getModifierState: () => false });

  window.addEventListener('keydown', (event) => {
    if (!running) {
      endKey(event);
      return;
    }
    // Enter and Space on one of the page's own buttons press that button.
    if (event.target instanceof HTMLButtonElement && (event.key === 'Enter' || event.key === ' ')) return;
    if (offerKey(event)) event.preventDefault();
  });

  // A page may only make sound once the user has pressed something, so the
  // audio context is made at the first key. It is kept suspended between
  // tones: a running one costs processor time even when silent.
  function startAudio() {
    if (audio) return;
    try {
      audio = new AudioContext();
      audio.suspend();
    } catch (e) {
      audio = null;
    }
  }

  // A short square wave, as a PC speaker gives; the program keeps the bells
  // apart.
  function tone() {
    if (!audio) return;
    const now = performance.now();
    lastTone = now;
    audio.resume().then(() => {
      const oscillator = audio.createOscillator();
      const gain = audio.createGain();
      oscillator.type = 'square';
      oscillator.frequency.value = 800;
      gain.gain.value = 0.06;
      oscillator.connect(gain).connect(audio.destination);
      oscillator.onended = () => {
        if (performance.now() - lastTone >= 120) audio.suspend();
      };
      oscillator.start();
      oscillator.stop(audio.currentTime + 0.12);
    }, () => {});
  }

  const hex = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

  // What the page says if the program stops on the one exception it can
  // meet (see "When the program stops", below).
  let stopMessage = '';
  page.start = (buffer, size, stopped) => {
    nameBuffer = buffer;
    nameSize = size;
    stopMessage = stopped;
  };

  // Each run is a row's changed cells. Runs that fill most of the box round
  // them all (a whole screen, a block of rows) go in one copy: each copy
  // has a cost of its own, a fortieth of a whole screen's.
  page.draw = (pixels, runs, count) => {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, kWidth * kHeight * 4),
                                kWidth, kHeight);
    const r = HEAP32.subarray(runs >> 2, (runs >> 2) + 3 * count);
    let cells = 0, left = kColumns, right = 0;
    for (let i = 0; i < 3 * count; i += 3) {
      cells += r[i + 2];
      left = Math.min(left, r[i + 1]);
      right = Math.max(right, r[i + 1] + r[i + 2]);
    }
    const rows = r[3 * count - 3] - r[0] + 1;
    if (count > 1 && 2 * cells >= (right - left) * rows) {
      context.putImageData(image, 0, 0, left * kCellWidth, r[0] * kCellHeight,
                           (right - left) * kCellWidth, rows * kCellHeight);
      return;
    }
    for (let i = 0; i < 3 * count; i += 3) {
      context.putImageData(image, 0, 0, r[i + 1] * kCellWidth, r[i] * kCellHeight,
                           r[i + 2] * kCellWidth, kCellHeight);
    }
  };

  page.row = (row, text) => { textRows[row].textContent = text; };

  // What the program says: one announcement replaces the one before. The
  // same words again get a no-break space added or taken away, so that they
  // are a change and are said again, yet one change for one announcement.
  const narration = document.getElementById('narration');
  page.announce = (text) => {
    narration.textContent = narration.textContent === text ? text + '\u00a0' : text;
  };

  page.border = (rgb) => { document.body.style.backgroundColor = hex(rgb); };

  page.bell = () => {
    ++page.bells;
    tone();
  };

  // Resolves after `milliseconds` (never, when negative) or as soon as a
  // key has gone to the program.
  page.wait = (milliseconds) => new Promise((resolve) => {
    let timer = null;
    const done = () => {
      settleKeyWait();
      if (timer !== null) clearTimeout(timer);
      waiter = null;
      resolve();
    };
    if (milliseconds < 0) atKeyWait();
    waiter = done;
    if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
  });

  // ---- Taps and on-screen keys -------------------------------------------
  // A tap is turned into the keys a keyboard user would press there; the
  // page reads where things stand from the screen's own text.
  const rowText = (row) => (textRows[row - 1].textContent || '').padEnd(kColumns);
  const textAt = (row, column, length) => rowText(row).slice(column - 1, column - 1 + length);
  const kSlotRows = [6, 10, 14, 18];
  const kContinuePrompt = 'Press <C> to Continue';
  const kMostColumn = 21, kLeastColumn = 27;
  const onQuestionnaire = () => /^Screen +\d+ +of 24\.$/.test(textAt(4, 55, 17).trim());
  const onTitlePage = () => textAt(7, 15, 11) === 'V O R L I X';

  function tapKeys(row, column) {
    if (onTitlePage()) return ['Enter'];
    // A continue prompt, also the one under the last questionnaire screen
    // when no pattern matched.
    if (textRows.some((r) => r.textContent.startsWith(kContinuePrompt))) return ['c'];
    if (!onQuestionnaire()) return ['c'];
    const marks = [];
    for (const r of kSlotRows) {
      for (const c of [kMostColumn, kLeastColumn]) if (textAt(r, c, 1) === 'X') marks.push({ r, c });
    }
    if (marks.length === 0) return [];
    // Once MOST is chosen its X stays, and a second X starts at the top of
    // the LEAST column: that one is the marker.
    const at = marks.find((m) => m.c === kLeastColumn) ?? marks[0];
    if (row < 4 || row > 20) return [];
    const slotRow = kSlotRows.reduce((a, b) => (Math.abs(b - row) < Math.abs(a - row) ? b : a));
    let targetColumn;
    if (column >= 19 && column <= 24) targetColumn = kMostColumn;
    else if (column >= 25 && column <= 30) targetColumn = kLeastColumn;
    else if (column >= 31 && column <= 51) targetColumn = at.c;
    else return [];
    if (slotRow === at.r && targetColumn === at.c) return ['Enter'];
    const keys = [];
    if (targetColumn !== at.c) keys.push(targetColumn === kMostColumn ? 'ArrowLeft' : 'ArrowRight');
    const steps = (slotRow - at.r) / 4;
    for (let i = 0; i < Math.abs(steps); ++i) keys.push(steps > 0 ? 'ArrowDown' : 'ArrowUp');
    return keys;
  }

  const keys = document.getElementById('keys');
  const showKeys = document.getElementById('show-keys');
  const typing = document.getElementById('typing');
  function setKeysShown(shown) {
    keys.hidden = !shown;
    showKeys.setAttribute('aria-pressed', String(shown));
  }
  // Taps and the on-screen keys are wired, and the keys shown where the
  // pointer is a finger, once the page's text is read: by then the program
  // has drawn its first screen, and nothing can be tapped before the page
  // is first painted. The wiring and the media query on the pointer cost
  // as much as the rest of the page's set-up. The screen is first sized
  // then too.
  function whenRead() {
    wireTouch();
    setKeysShown(window.matchMedia('(pointer: coarse)').matches);
    fit();
  }
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', whenRead);
  else whenRead();

  function wireTouch() {
    canvas.style.touchAction = 'manipulation';
    canvas.addEventListener('click', (event) => {
      if (!running) return;
      const box = canvas.getBoundingClientRect();
      const column = Math.floor((event.clientX - box.left) / box.width * kColumns) + 1;
      const row = Math.floor((event.clientY - box.top) / box.height * kRows) + 1;
      if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
      for (const key of tapKeys(row, column)) offer(key);
    });
    showKeys.addEventListener('click', () => setKeysShown(keys.hidden));
    for (const button of keys.querySelectorAll('button[data-key]')) {
      // A key leaves the focus where it was, on an end page's action too.
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      button.addEventListener('click', () => {
        if (running) offer(button.dataset.key);
        else endKey({ key: button.dataset.key, preventDefault: () => {} });
      });
    }
    // Any other key: the system keyboard, through a field that passes on
    // what is typed into it (the keys a virtual keyboard sends often carry
    // no name).
    document.getElementById('keyboard').addEventListener('click', () => typing.focus());
    typing.addEventListener('input', () => {
      if (running) for (const ch of typing.value) offer(ch);
      typing.value = '';
    });
  }

  const fullScreen = document.getElementById('full-screen');
  fullScreen.hidden = !document.fullscreenEnabled;
  fullScreen.addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else document.documentElement.requestFullscreen().catch(() => {});
  });
  document.addEventListener('fullscreenchange', () => {
    fullScreen.textContent = document.fullscreenElement ? 'Leave full screen' : 'Full screen';
  });

  // ---- What the end keeps ---------------------------------------------------
  // The screen to copy and to save as a picture: the report page as first
  // drawn, else the last questionnaire screen at its prompt. Taken when the
  // program waits for a key, so the screen is whole.
  let kept = null;      // { text, picture }
  let keptReport = false;
  const printOut = document.getElementById('print');
  const kPrintLater = 'The report comes at the end of the run; this is the screen as it stands.';
  const screenLines = () => textRows.map((r) => r.textContent.padEnd(kColumns));

  // One copy, drawn over at each key wait until the report page is kept.
  // Made at the first keep, not before the first screen.
  let keptPicture = null;
  function keep() {
    if (!keptPicture) {
      keptPicture = document.createElement('canvas');
      keptPicture.width = kWidth;
      keptPicture.height = kHeight;
    }
    keptPicture.getContext('2d').drawImage(canvas, 0, 0);
    kept = { text: screenLines().join('\n') + '\n', picture: keptPicture };
  }

  // What a key wait keeps is taken on a task of its own, after the screen
  // has been shown, rather than between the drawing and the showing of the
  // frame a key brought; it is taken at once when the wait ends first, or
  // for printing, since until then the screen stays as it is.
  let keepDue = false;
  const keepLater = new MessageChannel();
  keepLater.port1.onmessage = () => settleKeyWait();
  function atKeyWait() {
    if (!running || keepDue) return;
    keepDue = true;
    keepLater.port2.postMessage(0);
  }
  function settleKeyWait() {
    if (!keepDue) return;
    keepDue = false;
    if (!keptReport && textAt(23, 1, kContinuePrompt.length) === kContinuePrompt) {
      keptReport = true;
      keep();
    } else if (!keptReport && onQuestionnaire()) {
      keep();
    }
    printOut.textContent = screenLines().map((l) => l.trimEnd()).join('\n') + '\n\n' + kPrintLater + '\n';
  }

  const result = { text: '', code: '', link: '', title: null };
  page.saved = null;   // the last file saved, for the tests: { name, text or blob }
  page.copied = null;  // the last text copied

  function download(name, blob) {
    const link = document.createElement('a');
    link.download = name;
    link.href = URL.createObjectURL(blob);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  const endMessage = document.getElementById('end-message');
  function say(text) {
    endMessage.textContent = text;
  }

  async function copy(text, what) {
    page.copied = text;
    try {
      await navigator.clipboard.writeText(text);
      say(`${what} copied.`);
    } catch {
      // No clipboard access (a file: page in some browsers): the old way.
      const back = document.activeElement;
      const area = document.createElement('textarea');
      area.value = text;
      Object.assign(area.style, { position: 'fixed', left: '0', top: '0', opacity: '0' });
      document.body.appendChild(area);
      area.select();
      const done = document.execCommand('copy');
      area.remove();
      if (back) back.focus();
      say(done ? `${what} copied.` : `${what} could not be copied.`);
    }
  }

  const here = () => location.href.split('#')[0];
  function linkText() {
    return `vorlix result code: ${result.code}\n` +
           `Link: ${result.link}\n` +
           'The link opens this result where this page is hosted; a page opened from a file: ' +
           'address opens only on this machine. In any copy of the page, add # and the code to ' +
           'its address.\n';
  }

  const actions = {
    again: () => restart(''),
    save: () => {
      const text = result.text;
      page.saved = { name: 'vorlix-result.txt', text };
      download('vorlix-result.txt', new Blob([text], { type: 'text/plain;charset=utf-8' }));
      say('The report is saved as vorlix-result.txt.');
    },
    'print-report': () => window.print(),
    'copy-link': () => copy(linkText(), 'The link to this result'),
    'copy-screen': () => copy(kept ? kept.text : screenLines().join('\n') + '\n', 'The screen'),
    'save-picture': () => {
      // Twice the size, each screen pixel a 2 x 2 block.
      const source = kept ? kept.picture : canvas;
      const big = document.createElement('canvas');
      big.width = 2 * kWidth;
      big.height = 2 * kHeight;
      const g = big.getContext('2d');
      g.imageSmoothingEnabled = false;
      g.drawImage(source, 0, 0, big.width, big.height);
      // Made at once rather than with toBlob, whose encoding may wait for a
      // busy machine long after the press.
      const bytes = atob(big.toDataURL('image/png').split(',')[1]);
      const blob = new Blob([Uint8Array.from(bytes, (c) => c.charCodeAt(0))], { type: 'image/png' });
      page.saved = { name: 'vorlix-screen.png', blob };
      download('vorlix-screen.png', blob);
      say('The screen is saved as vorlix-screen.png.');
    },
  };
  const endButtons = [...document.querySelectorAll('#end button')];
  for (const button of endButtons) button.addEventListener('click', () => actions[button.id]());

  // The end page's keys: each action's letter, and the arrows between them.
  function endKey(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (document.getElementById('end').hidden) return;
    const byLetter = endButtons.find((b) => b.dataset.key === event.key.toUpperCase());
    if (byLetter) {
      event.preventDefault();
      byLetter.focus();
      actions[byLetter.id]();
      return;
    }
    // Enter on an action presses it; a real key's Enter does that itself.
    if (event.key === 'Enter' && !(event instanceof KeyboardEvent) && endButtons.includes(document.activeElement)) {
      actions[document.activeElement.id]();
      return;
    }
    const step = { ArrowDown: 1, ArrowRight: 1, ArrowUp: -1, ArrowLeft: -1 }[event.key];
    if (step) {
      event.preventDefault();
      const at = endButtons.indexOf(document.activeElement);
      endButtons[(at + step + endButtons.length) % endButtons.length].focus();
    }
  }

  // Lays each action's button over the cells of the screen that name it.
  function placeEndButtons() {
    for (const button of endButtons) {
      const label = button.dataset.label;
      const row = textRows.findIndex((r) => r.textContent.includes(label));
      if (row < 0) {
        // No end page drawn (the run stopped on an error): Start again
        // shows as a button of its own, the rest are not there.
        button.hidden = button.id !== 'again';
        button.classList.toggle('shown', !button.hidden);
        continue;
      }
      // From the key letter in front of the label to the label's end.
      const column = textRows[row].textContent.indexOf(label) - 3;
      Object.assign(button.style, {
        left: `${(column / kColumns) * 100}%`, top: `${(row / kRows) * 100}%`,
        width: `${((label.length + 3) / kColumns) * 100}%`, height: `${100 / kRows}%`,
      });
    }
  }

  // Whether the page was opened for the team view alone (see below).
  page.teamOnly = location.hash === '#team';

  // The shared result the page was opened for, if any: the part of the
  // address after '#', which never leaves the browser.
  page.sharedCode = () => {
    if (page.teamOnly) return '';
    let code = location.hash.slice(1);
    try {
      code = decodeURIComponent(code);
    } catch {}
    return code.trim();
  };
  document.getElementById('shared').hidden = page.sharedCode() === '';

  // What the run gave: its JSON report and its text report.
  page.result = (json, text) => {
    const report = JSON.parse(json);
    result.title = report.title;
    result.code = report.code ?? '';
    result.link = result.code ? `${here()}#${result.code}` : '';
    result.text = text + (result.link ? `\nThis result in the browser page, where it is hosted:\n  ${result.link}\n` : '');
    document.getElementById('end-title').textContent = report.title ?? 'No pattern matched these answers';
    printOut.textContent = result.text;
  };

  page.finish = (message) => {
    running = false;
    typing.blur();
    say(message);
    const end = document.getElementById('end');
    end.hidden = false;
    placeEndButtons();
    // Without a result (a code that cannot be read, an error) there is
    // nothing to keep, and nothing shared.
    for (const id of ['save', 'print-report', 'copy-link', 'copy-screen', 'save-picture', 'shared']) {
      if (!result.text) document.getElementById(id).hidden = true;
    }
    if (!result.text && page.sharedCode() && !message) {
      document.getElementById('end-title').textContent = 'The result code in this page\'s address cannot be read.';
    }
    document.documentElement.dataset.run = 'finished';  // for the tests
    document.getElementById('again').focus();
    // The program has said its end page; a run that stopped early says why.
    if (message) page.announce(message);
  };

  window.addEventListener('beforeprint', () => {
    if (!running) return;
    keepDue = true;
    settleKeyWait();
  });
  // Keys go to the screen from the start. Focus lays out the page, so it
  // waits for the first frame, which lays it out anyway, rather than doing
  // it before the program has drawn anything.
  requestAnimationFrame(() => {
    window.focus();
    document.getElementById('app').focus();
  });

  // ---- The team view ---------------------------------------------------------
  // A panel over the screen takes the team's lines; the program then draws
  // their team report on the screen a page at a time, as it draws its own
  // pages, and Escape there (or the bar's "Back to the lines", which types
  // it) leaves the report. The program takes what the page asks for (the
  // view of the lines, or Back) only while no run is under way: at the end,
  // where the view opens over the end page and Back draws that again, and
  // on a page opened for the view alone ("#team"). While a run is under
  // way (on its title page), "Team view" starts the page afresh in that
  // way, and that page's Back afresh for a run. The lines go along in the
  // page's own history entry, never anywhere else. While the panel is open
  // no key goes to the program.
  const kAskTeam = 1, kAskBack = 2;  // as web_backend.cpp reads them
  const team = {
    open: document.getElementById('team-open'),
    leave: document.getElementById('team-leave'),
    panel: document.getElementById('team'),
    lines: document.getElementById('team-lines'),
    problem: document.getElementById('team-problem'),
    save: document.getElementById('team-save'),
    mode: 'closed',  // 'panel' (the lines), 'report' (the program shows it)
    left: false,     // the program has left what it showed when the panel opened
    ask: null,       // { kind, lines } until the program takes it
    asksTaken: page.teamOnly,  // the program waits for the page's asks
  };
  team.lines.value = (history.state && history.state.teamLines) || '';
  page.asked = () => (team.ask ? team.ask.kind : 0);
  page.askLines = () => (team.ask ? team.ask.lines : '');
  page.takeAsk = () => {
    const lines = page.askLines();
    team.ask = null;
    return lines;
  };

  // The page afresh, with `hash` (or none) after its address, the lines kept.
  function restart(hash) {
    history.replaceState({ teamLines: team.lines.value }, '', location.pathname + location.search + hash);
    location.reload();
  }

  const onTitle = () => (textRows[6].textContent || '').slice(14, 25) === 'V O R L I X';
  function placeTeamButtons() {
    team.open.hidden = team.mode !== 'closed' || (running && !onTitle());
    team.leave.hidden = team.mode !== 'report';
  }

  function askProgram(kind, lines = '') {
    team.ask = { kind, lines };
    team.left = true;
    running = true;  // the program shows something again, and takes keys
    document.getElementById('end').hidden = true;
    if (waiter) waiter();
  }

  function openPanel() {
    team.mode = 'panel';
    team.left = false;
    team.problem.textContent = '';
    placeTeamButtons();
    team.panel.showModal();
    team.lines.focus();
  }

  function showReport() {
    if (team.mode !== 'panel') return;
    team.mode = 'report';
    team.problem.textContent = '';
    team.panel.close();
    placeTeamButtons();
    // The screen's code page has accented letters only as one character
    // each: a letter typed with a combining accent is composed first.
    askProgram(kAskTeam, team.lines.value.normalize('NFC'));
  }

  function back() {
    if (team.mode !== 'panel') return;
    if (page.teamOnly) {
      restart('');
      return;
    }
    team.mode = 'closed';
    team.panel.close();
    if (team.left) askProgram(kAskBack);
    placeTeamButtons();
    team.open.focus();
  }

  // The program is done with the report: all its pages read, or left, or
  // a line that cannot be read, which the panel says plainly.
  page.teamDone = (problem) => {
    team.mode = 'closed';
    openPanel();
    team.left = true;
    team.problem.textContent = problem;
    if (!problem) page.announce('The team report is over. Its lines again, and the report to save.');
  };

  // The report as text, to save.
  page.teamReport = (text) => {
    if (team.save.href) URL.revokeObjectURL(team.save.href);
    team.save.href = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    team.save.hidden = false;
  };

  team.open.addEventListener('click', () => {
    if (team.asksTaken) openPanel();
    else restart('#team');
  });
  team.leave.addEventListener('click', () => {
    if (team.mode === 'report') offer('Escape');
  });
  document.getElementById('team-show').addEventListener('click', showReport);
  document.getElementById('team-back').addEventListener('click', back);
  team.panel.addEventListener('cancel', (event) => {
    event.preventDefault();
    back();
  });
  // Before every other handler: the panel's keys are its own.
  window.addEventListener('keydown', (event) => {
    if (team.mode !== 'panel') return;
    event.stopImmediatePropagation();
    if (event.key === 'Escape') {
      event.preventDefault();
      back();
    }
  }, true);

  const drawRow = page.row;
  page.row = (row, text) => {
    drawRow(row, text);
    if (row === 6) placeTeamButtons();
  };
  const finishRun = page.finish;
  page.finish = (message) => {
    team.asksTaken = true;
    finishRun(message);
    placeTeamButtons();
  };
  if (page.teamOnly) openPanel();

  // ---- When the program stops ------------------------------------------------
  // The page's program is built without catching exceptions: one it throws
  // reaches the page as a number (the only one it can meet is the console's
  // value out of range, which it never asks for), and an abort as a trap.
  // Either stops it where it stands; the page then ends as a run that
  // stopped early does, with a plain message and Start again. Its team view
  // then starts the page afresh, as during a run.
  function stopped(event, error) {
    if (typeof error !== 'number' && !(error instanceof WebAssembly.RuntimeError)) return;
    event.preventDefault();
    if (team.panel.open) team.panel.close();
    team.mode = 'closed';
    page.finish(typeof error === 'number' ? stopMessage : 'The program stopped on an error of its own.');
    team.asksTaken = false;
  }
  window.addEventListener('error', (event) => stopped(event, event.error));
  window.addEventListener('unhandledrejection', (event) => stopped(event, event.reason));

  return page;
})();
