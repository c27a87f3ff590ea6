// Makes the page one file: the HTML shell with the compiled program's script
// and its WebAssembly inside, deflated together and written as text (see
// page_text.mjs: a sixth smaller than base64 would be). A short loader, at
// the script's place in the page, turns the text back into bytes with a
// module of a few hundred bytes of its own (unpack.cpp, written in base64),
// has the browser inflate them and runs the script, which compiles the
// program's module from the bytes it is handed, so nothing is fetched. All
// of it runs as the page is read, as an inline script would: the browser's
// inflate hands its output on in promise callbacks, which run before the
// page's reading goes on. The whole file is about half of what the script
// and the module written in base64 as they are would take.
//
//   node pack_page.mjs SHELL.html PROGRAM.js PROGRAM.wasm UNPACK.wasm OUT.html [LIMIT-BYTES]
//
// Checks, with the same unpacker and an inflate like the browser's, that the
// page's text gives back what went in, and prints the page's size; with a limit, also how far it is under
// it, and warns (without failing) when the page is larger.
import { readFileSync, writeFileSync } from 'node:fs';
import { constants, deflateRawSync, inflateRawSync } from 'node:zlib';
import { fromText, kNotInComment, toText } from './page_text.mjs';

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
// The comment it stands in must hold it whole.
if (kNotInComment.test(text)) {
  console.error('the page\'s text has a character that a comment cannot hold');
  process.exit(1);
}
const back = fromText(unpacker, text, packed.length);
if (!back || Buffer.compare(inflateRawSync(back), whole) !== 0) {
  console.error(`${unpackerPath}: does not give back what was packed`);
  process.exit(1);
}

// `Module` is the compiled script's own name for its settings. Its module
// is compiled and started at once, on the page's own thread, rather than
// handed over to compile elsewhere and started some tasks later: compiling
// it takes a millisecond or two, the hand-over most of the time to the
// title page. Once the program waits for the first time its main returns,
// and the script's runtime would then throw to say so, which costs more
// than the rest of that step: that is let go, any other error is not. The
// script runs as a script element, at the top level as it expects, and
// starts the program before it ends. The text stands in a comment just
// before the loader: the page's reading passes over a comment faster than
// over anything else that can hold it (a script element that is no
// script, a template, a hidden element: about 1 ms more for its 80 KB),
// and the loader's script would have to be read through it. A blank opens
// the comment, since one that begins with '>' would end at once.
const unpackerText = unpacker.toString('base64');
const loader = `<!-- ${text}--><script>
(() => {
  const loader = document.currentScript;
  const code = '${unpackerText}';
  const unpacker = new WebAssembly.Instance(new WebAssembly.Module(Uint8Array.fromBase64
    ? Uint8Array.fromBase64(code) : Uint8Array.from(atob(code), (c) => c.charCodeAt(0)))).exports;
  const text = loader.previousSibling.data.slice(1);
  loader.previousSibling.remove();
  const at = unpacker.vorlix_unpack_room(${text.length + packed.length});
  const memory = new Uint8Array(unpacker.memory.buffer);
  new TextEncoder().encodeInto(text, memory.subarray(at, at + ${text.length}));
  if (!unpacker.vorlix_unpack(at, ${text.length}, at + ${text.length}, ${packed.length})) {
    throw new Error('the page is damaged: its program cannot be unpacked');
  }
  const inflate = new DecompressionStream('deflate-raw');
  const writer = inflate.writable.getWriter();
  writer.write(memory.subarray(at + ${text.length}, at + ${text.length + packed.length}));
  writer.close();
  const reader = inflate.readable.getReader();
  const bytes = new Uint8Array(${whole.length});
  let length = 0;
  const start = () => {
    const wasm = bytes.subarray(${script.length});
    window.Module = {
      instantiateWasm(imports, receive) {
        const module = new WebAssembly.Module(wasm);
        const instance = new WebAssembly.Instance(module, imports);
        receive(instance, module);
        return instance.exports;
      },
      quit(status, thrown) {
        if (!(thrown && thrown.name === 'ExitStatus')) throw thrown;
      },
    };
    const program = document.createElement('script');
    program.textContent = new TextDecoder().decode(bytes.subarray(0, ${script.length}));
    loader.after(program);
  };
  const take = ({ done, value }) => {
    if (done) return start();
    bytes.set(value, length);
    length += value.length;
    return reader.read().then(take);
  };
  reader.read().then(take);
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
