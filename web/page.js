// The page's side of the web back end (web_backend.cpp calls into it).
//
// Each key press goes to the program as the browser names it, with the
// character it types and the modifiers held; the program's key table
// decides what it is and whether the page keeps it from the browser
// (web_backend.cpp, page_keys.cpp). Drawing copies the changed cells from
// the program's picture of the screen to the canvas, and keeps the hidden
// text copy of the screen, one element a row, for screen readers.
var vorlixPage = (function () {
  'use strict';

  const kColumns = 80, kRows = 25, kCellWidth = 9, kCellHeight = 16;
  const kWidth = kColumns * kCellWidth, kHeight = kRows * kCellHeight;

  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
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

  window.addEventListener('keydown', (event) => {
    if (!running || event.isComposing || !callWithKey('vorlix_page_takes_key', event)) return;
    event.preventDefault();
    startAudio();
    if (callWithKey('vorlix_page_key', event)) ++page.drops;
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

  page.start = (buffer, size) => {
    nameBuffer = buffer;
    nameSize = size;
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
      if (timer !== null) clearTimeout(timer);
      waiter = null;
      resolve();
    };
    waiter = done;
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
