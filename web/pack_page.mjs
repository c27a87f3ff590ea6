// Makes the page one file: the HTML shell with the compiled program's script
// and its WebAssembly inside, deflated together and written in base64. A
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

// `Module` is the compiled script's own name for its settings; with the
// bytes given it fetches no file of its own. The script runs as a script
// element, at the top level as it expects.
const loader = `<script>
(() => {
${inflateSource.trim()}
  const text = atob('${packed.toString('base64')}');
  const packed = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) packed[i] = text.charCodeAt(i);
  const bytes = inflate(packed, ${whole.length});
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
