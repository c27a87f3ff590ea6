// Makes the page one file: the HTML shell with the compiled program's script
// and its WebAssembly inside, deflated together and written as text (see
// Text, below: a sixth smaller than base64 would be). A
// short loader, at the script's place in the page, inflates them (with
// inflate.js, synchronously, so that the script runs as the page is read,
// as an inline script would), runs the script and hands it the module's
// bytes, so nothing is fetched. The whole file is about half of what the
// script and the module written in base64 as they are would take.
//
//   node pack_page.mjs SHELL.html PROGRAM.js PROGRAM.wasm INFLATE.js OUT.html [LIMIT-BYTES]
//
// Checks that the packed bytes inflate back to what went in, and prints the
// page's size; with a limit, also how far it is under it, and warns
// (without failing) when the page is larger.
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateRawSync, constants } from 'node:zlib';

const [shellPath, scriptPath, wasmPath, inflatePath, outPath, limitText] = process.argv.slice(2);
if (!outPath) {
  console.error('usage: node pack_page.mjs SHELL.html PROGRAM.js PROGRAM.wasm INFLATE.js OUT.html [LIMIT-BYTES]');
  process.exit(2);
}

const shell = readFileSync(shellPath, 'utf8');
const script = readFileSync(scriptPath);
const wasm = readFileSync(wasmPath);
const kMarker = '{{{ SCRIPT }}}';
if (shell.split(kMarker).length !== 2) {
  console.error(`${shellPath}: needs exactly one ${kMarker} where the script goes`);
  process.exit(1);
}

// The script first, then the module: the loader splits them at the length.
const whole = Buffer.concat([script, wasm]);
const packed = deflateRawSync(whole, { level: constants.Z_BEST_COMPRESSION });

// The same inflate as the page's, here, on what the page will carry.
const inflateSource = readFileSync(inflatePath, 'utf8').replace(/^\/\/.*\n/gm, '');
const inflate = new Function(`${inflateSource}; return inflate;`)();
if (Buffer.compare(Buffer.from(inflate(new Uint8Array(packed), whole.length)), whole) !== 0) {
  console.error(`${inflatePath}: does not give back what was packed`);
  process.exit(1);
}

// The deflated bytes as the characters of a template literal, two for each
// 13 or 14 bits, as basE91 does it with 91 characters: here with the 122
// ASCII characters that the literal and the page's script element take as
// they are, all but NUL (which HTML replaces), CR (which it turns into LF),
// '$', '\\' and '`' (which the literal would read) and '<' (so that the
// text can neither end the element nor change how HTML reads it).
const kDigits = [...Array(128).keys()].filter((c) => c && !'\r$<\\`'.includes(String.fromCharCode(c)));
const kBase = kDigits.length;  // 122
const kWide = kBase * kBase - 8192;  // values below this take 14 bits
function toText(bytes) {
  let text = '', bits = 0, count = 0;
  const put = (v) => { text += String.fromCharCode(kDigits[v % kBase], kDigits[Math.floor(v / kBase)]); };
  for (const byte of bytes) {
    bits |= byte << count;
    count += 8;
    if (count > 13) {
      let v = bits & 8191;
      if (v < kWide) {
        v = bits & 16383;
        bits >>= 14;
        count -= 14;
      } else {
        bits >>= 13;
        count -= 13;
      }
      put(v);
    }
  }
  if (count > 0) {
    text += String.fromCharCode(kDigits[bits % kBase]);
    if (count > 7 || bits >= kBase) text += String.fromCharCode(kDigits[Math.floor(bits / kBase)]);
  }
  return text;
}
// Its reverse, as the page runs it.
const fromText = `(text, size) => {
    const value = new Uint8Array(128);
    ${JSON.stringify(String.fromCharCode(...kDigits))}.split('').forEach((c, i) => { value[c.charCodeAt(0)] = i; });
    const out = new Uint8Array(size);
    let at = 0, bits = 0, count = 0;
    for (let i = 0; i < text.length; i += 2) {
      const v = value[text.charCodeAt(i)] + (i + 1 < text.length ? value[text.charCodeAt(i + 1)] * ${kBase} : 0);
      bits |= v << count;
      count += i + 1 < text.length ? ((v & 8191) < ${kWide} ? 14 : 13) : 8;
      while (count > 7 && at < size) {
        out[at++] = bits & 255;
        bits >>= 8;
        count -= 8;
      }
    }
    return out;
  }`;
const text = toText(packed);
if (Buffer.compare(Buffer.from(new Function(`return (${fromText})(\`${text}\`, ${packed.length});`)()), packed) !== 0) {
  console.error('pack_page.mjs: the text does not give back the packed bytes');
  process.exit(1);
}

// `Module` is the compiled script's own name for its settings; with the
// bytes given it fetches no file of its own. The script runs as a script
// element, at the top level as it expects.
const loader = `<script>
(() => {
${inflateSource.trim()}
  const bytes = inflate((${fromText})(\`${text}\`, ${packed.length}), ${whole.length});
  window.Module = { wasmBinary: bytes.subarray(${script.length}) };
  const program = document.createElement('script');
  program.textContent = new TextDecoder().decode(bytes.subarray(0, ${script.length}));
  document.currentScript.after(program);
})();
</script>`;

// A function as the replacement keeps any "$" in the text as it is.
const page = shell.replace(kMarker, () => loader);
writeFileSync(outPath, page);

const size = Buffer.byteLength(page);
let report = `vorlix page: ${size} bytes (script ${script.length}, module ${wasm.length}, ` +
  `packed ${packed.length})`;
if (limitText) {
  const limit = Number(limitText);
  report += size <= limit ? `, ${limit - size} under its limit of ${limit}`
    : `, OVER its limit of ${limit} by ${size - limit}`;
}
console.log(report);
