// Makes the page one file: the HTML shell with the compiled program's script
// and its WebAssembly inside, gzipped together and written in base64. A
// short loader unpacks them with the browser's own DecompressionStream, runs
// the script and hands it the module's bytes, so nothing is fetched. The
// whole file is about half of what the script and the module written in
// base64 as they are would take.
//
//   node pack_page.mjs SHELL.html PROGRAM.js PROGRAM.wasm OUT.html [LIMIT-BYTES]
//
// Prints the page's size; with a limit, also how far it is under it, and
// warns (without failing) when the page is larger.
import { readFileSync, writeFileSync } from 'node:fs';
import { gzipSync, constants } from 'node:zlib';

const [shellPath, scriptPath, wasmPath, outPath, limitText] = process.argv.slice(2);
if (!outPath) {
  console.error('usage: node pack_page.mjs SHELL.html PROGRAM.js PROGRAM.wasm OUT.html [LIMIT-BYTES]');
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
const packed = gzipSync(Buffer.concat([script, wasm]), { level: constants.Z_BEST_COMPRESSION });

// `Module` is the compiled script's own name for its settings; with the
// bytes given it fetches no file of its own. The script runs as a script
// element, at the top level as it expects.
// The browser decodes the base64 itself, as a data URL, and unpacks it as a
// stream: both several times faster than doing either in script.
const loader = `<script>
(async () => {
  const packed = await fetch('data:application/octet-stream;base64,${packed.toString('base64')}');
  const stream = packed.body.pipeThrough(new DecompressionStream('gzip'));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  window.Module = { wasmBinary: bytes.subarray(${script.length}) };
  const program = document.createElement('script');
  program.textContent = new TextDecoder().decode(bytes.subarray(0, ${script.length}));
  document.body.appendChild(program);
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
