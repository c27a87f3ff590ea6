// Makes the page one file: the HTML shell with the compiled program's script
// and its WebAssembly inside, deflated together and written as text (see
// page_text.mjs: a sixth smaller than base64 would be). A short loader, at
// the script's place in the page, unpacks them with a module of a few
// kilobytes of its own (unpack.cpp, written in base64), synchronously, so
// that the script runs as the page is read, as an inline script would; it
// runs the script, which compiles the program's module from the bytes it is
// handed, so nothing is fetched. The whole file is about half of what the
// script and the module written in base64 as they are would take.
//
//   node pack_page.mjs SHELL.html PROGRAM.js PROGRAM.wasm UNPACK.wasm OUT.html [LIMIT-BYTES]
//
// Checks, with the same unpacker, that the page's text gives back what went
// in, and prints the page's size; with a limit, also how far it is under
// it, and warns (without failing) when the page is larger.
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateRawSync, constants } from 'node:zlib';
import { toText, unpack } from './page_text.mjs';

const [shellPath, scriptPath, wasmPath, unpackerPath, outPath, limitText] = process.argv.slice(2);
if (!outPath) {
  console.error('usage: node pack_page.mjs SHELL.html PROGRAM.js PROGRAM.wasm UNPACK.wasm OUT.html [LIMIT-BYTES]');
  process.exit(2);
}

const shell = readFileSync(shellPath, 'utf8');
const script = readFileSync(scriptPath);
const wasm = readFileSync(wasmPath);
const unpacker = readFileSync(unpackerPath);
const kMarker = '{{{ SCRIPT }}}';
if (shell.split(kMarker).length !== 2) {
  console.error(`${shellPath}: needs exactly one ${kMarker} where the script goes`);
  process.exit(1);
}

// The script first, then the module: the loader splits them at the length.
const whole = Buffer.concat([script, wasm]);
const packed = deflateRawSync(whole, { level: constants.Z_BEST_COMPRESSION });
const text = toText(packed);
const back = unpack(unpacker, text, packed.length, whole.length);
if (!back || Buffer.compare(Buffer.from(back), whole) !== 0) {
  console.error(`${unpackerPath}: does not give back what was packed`);
  process.exit(1);
}

// `Module` is the compiled script's own name for its settings. Its module
// is compiled and started at once, on the page's own thread, rather than
// handed over to compile elsewhere and started some tasks later: compiling
// it takes a millisecond or two, the hand-over most of the time to the
// title page. The script runs as a script element, at the top level as it
// expects, and starts the program before it ends.
const loader = `<script>
(() => {
  const unpacker = new WebAssembly.Instance(new WebAssembly.Module(
    Uint8Array.from(atob('${unpacker.toString('base64')}'), (c) => c.charCodeAt(0)))).exports;
  const text = \`${text}\`;
  const at = unpacker.vorlix_unpack_room(${text.length + packed.length + whole.length});
  const memory = new Uint8Array(unpacker.memory.buffer);
  new TextEncoder().encodeInto(text, memory.subarray(at, at + ${text.length}));
  const out = at + ${text.length + packed.length};
  if (!unpacker.vorlix_unpack(at, ${text.length}, at + ${text.length}, ${packed.length}, out, ${whole.length})) {
    throw new Error('the page is damaged: its program cannot be unpacked');
  }
  const wasm = memory.subarray(out + ${script.length}, out + ${whole.length});
  window.Module = {
    instantiateWasm(imports, receive) {
      const module = new WebAssembly.Module(wasm);
      const instance = new WebAssembly.Instance(module, imports);
      receive(instance, module);
      return instance.exports;
    },
  };
  const program = document.createElement('script');
  program.textContent = new TextDecoder().decode(memory.subarray(out, out + ${script.length}));
  document.currentScript.after(program);
})();
</script>`;

// A function as the replacement keeps any "$" in the text as it is.
const page = shell.replace(kMarker, () => loader);
writeFileSync(outPath, page);

const size = Buffer.byteLength(page);
let report = `vorlix page: ${size} bytes (script ${script.length}, module ${wasm.length}, ` +
  `packed ${packed.length}, unpacker ${unpacker.length})`;
if (limitText) {
  const limit = Number(limitText);
  report += size <= limit ? `, ${limit - size} under its limit of ${limit}`
    : `, OVER its limit of ${limit} by ${size - limit}`;
}
console.log(report);
