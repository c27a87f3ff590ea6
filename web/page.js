// The page's side of the web back end (web_backend.cpp calls into it).
//
// Keyboard events only put keys into `queue`; the compiled program takes
// them one at a time in its waits (takeKey), never from inside an event
// handler. Drawing copies the changed cells from the program's picture of
// the screen to the canvas, and keeps the hidden text copy of the screen,
// one element a row, for screen readers.
var vorlixPage = (function () {
  'use strict';

  const kColumns = 80, kRows = 25, kCellWidth = 9, kCellHeight = 16;
  const kWidth = kColumns * kCellWidth, kHeight = kRows * kCellHeight;
  // As many keys as the console's type-ahead holds.
  const kTypeAhead = 15;

  // How a key is handed to the program (see web_backend.cpp).
  const kExtended = 0x100, kCursor = 0x200;
  const kNamed = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };
  const kCursorKeys = { ArrowUp: 11, ArrowLeft: 12, ArrowRight: 13, ArrowDown: 14 };
  // Keys without a character: character 0, then the PC scan code.
  const kScanCodes = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    F11: 133, F12: 134, Home: 71, End: 79, PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
  };
  const kShiftTab = 15;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const textRows = [];
  const screenText = document.getElementById('screen-text');
  for (let r = 0; r < kRows; ++r) textRows.push(screenText.appendChild(document.createElement('div')));

  // Typed character -> code page 437 code, from the program's own table.
  let codeOf = null;
  const queue = [];  // numbers as above, or a character typed before start
  let held = 0;      // keys the console holds and has not read yet
  let running = true;
  let waiter = null;
  let audio = null;
  let lastTone = -Infinity;
  const page = { bells: 0, drops: 0 };

  function fit() {
    // A whole number of device pixels per screen pixel keeps them square.
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / kWidth,
                                                  window.innerHeight * ratio / kHeight)));
    canvas.style.width = `${kWidth * scale / ratio}px`;
    canvas.style.height = `${kHeight * scale / ratio}px`;
  }
  window.addEventListener('resize', fit);
  fit();

  function keyFor(event) {
    // Chords stay the browser's (reload, close, leave), except AltGr,
    // which some keyboards need for plain characters.
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if (!altGraph && (event.ctrlKey || event.altKey || event.metaKey)) return null;
    if (event.isComposing) return null;
    const key = event.key;
    if (key === 'Tab' && event.shiftKey) return kExtended | kShiftTab;
    if (Object.hasOwn(kNamed, key)) return kNamed[key];
    if (Object.hasOwn(kCursorKeys, key)) return kCursor | kCursorKeys[key];
    if (Object.hasOwn(kScanCodes, key)) return kExtended | kScanCodes[key];
    if (key.length > 0 && [...key].length === 1) {
      if (!codeOf) return key;  // mapped when the program takes it
      const code = codeOf.get(key);
      if (code !== undefined) return code;
    }
    return null;
  }

  window.addEventListener('keydown', (event) => {
    if (!running) return;
    const key = keyFor(event);
    if (key === null) return;
    event.preventDefault();
    startAudio();
    if (queue.length + held >= kTypeAhead) {
      ++page.drops;
      tone();
      return;
    }
    queue.push(key);
    if (waiter) waiter();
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

  // A short square wave, as a PC speaker gives; at most one in 150 ms.
  function tone() {
    const now = performance.now();
    if (now - lastTone < 150 || !audio) return;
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

  page.start = (glyphs) => {
    codeOf = new Map();
    [...glyphs].forEach((glyph, code) => {
      if (code !== 0 && !codeOf.has(glyph)) codeOf.set(glyph, code);
    });
  };

  page.draw = (pixels, runs, count) => {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, kWidth * kHeight * 4),
                                kWidth, kHeight);
    const r = HEAP32.subarray(runs >> 2, (runs >> 2) + 3 * count);
    for (let i = 0; i < 3 * count; i += 3) {
      context.putImageData(image, 0, 0, r[i + 1] * kCellWidth, r[i] * kCellHeight,
                           r[i + 2] * kCellWidth, kCellHeight);
    }
  };

  // Keys typed and not yet handed to the program.
  page.queued = () => queue.length;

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

  // The oldest key, when the console may take one now; -1 when not.
  page.takeKey = (mayTake, typeAheadUsed) => {
    held = typeAheadUsed;
    while (mayTake && queue.length) {
      const key = queue.shift();
      if (typeof key === 'number') {
        held = 1;
        return key;
      }
      const code = codeOf && codeOf.get(key);
      if (code !== undefined) {
        held = 1;
        return code;
      }
    }
    return -1;
  };

  // Resolves after `milliseconds` (never, when negative) or, with
  // `wakeOnKey`, as soon as a key is queued.
  page.wait = (milliseconds, wakeOnKey) => new Promise((resolve) => {
    let timer = null;
    const done = () => {
      if (timer !== null) clearTimeout(timer);
      waiter = null;
      resolve();
    };
    if (wakeOnKey && queue.length) return done();
    waiter = wakeOnKey ? done : null;
    if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
  });

  page.finish = (message) => {
    running = false;
    document.getElementById('end-message').textContent = message;
    document.getElementById('end').hidden = false;
    document.documentElement.dataset.run = 'finished';  // for the tests
    document.getElementById('again').focus();
    page.announce(`${document.getElementById('end-title').textContent} ${message}`.trim());
  };

  // The hook for the text of the result: a link that saves it as a file.
  page.offerResult = (text) => {
    const save = document.getElementById('save');
    save.href = URL.createObjectURL(new Blob([text], { type: 'text/plain;charset=utf-8' }));
    save.hidden = false;
  };

  document.getElementById('again').addEventListener('click', () => location.reload());
  window.focus();
  document.getElementById('app').focus();
  return page;
})();
