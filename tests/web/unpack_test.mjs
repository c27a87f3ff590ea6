// The page's unpacker (web/unpack.cpp, as built) on what Node's deflate
// makes of inputs that reach each kind of block and code, written as the
// page writes them (web/page_text.mjs): it gives back every byte, and
// refuses a stream cut short or a size that does not match.
//
//   node unpack_test.mjs UNPACK.wasm
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { constants, deflateRawSync } from 'node:zlib';
import { toText, unpack } from '../../web/page_text.mjs';

const [unpackerPath] = process.argv.slice(2);
const unpacker = readFileSync(unpackerPath);

const words = Buffer.from('the quick brown profile jumps over the lazy questionnaire; '.repeat(3000));
// Random bytes with copies of a few of them at distances that take each
// number of extra bits up to the farthest Node's deflate goes (32,506).
const far = randomBytes(40000);
for (const distance of [600, 1500, 3000, 6000, 12000, 20000, 32000]) far.copy(far, 1000 + distance, 1000, 1300);
const cases = [
  ['nothing', Buffer.alloc(0), {}],
  ['one byte', Buffer.from([0x2a]), {}],
  ['text, codes of its own', words, { level: constants.Z_BEST_COMPRESSION }],
  ['text, the fixed codes', words, { strategy: constants.Z_FIXED }],
  ['text, no matches', words, { strategy: constants.Z_HUFFMAN_ONLY }],
  ['runs at distance one', Buffer.alloc(70000, 0x41), { strategy: constants.Z_RLE }],
  ['stored blocks', randomBytes(150000), { level: 0 }],
  ['random bytes at the best level', randomBytes(20000), { level: constants.Z_BEST_COMPRESSION }],
  ['matches far back', far, { level: constants.Z_BEST_COMPRESSION }],
  ['several blocks', Buffer.concat([words, randomBytes(70000), words]), { level: 6, memLevel: 1 }],
];
for (const [name, input, options] of cases) {
  const packed = deflateRawSync(input, options);
  const back = unpack(unpacker, toText(packed), packed.length, input.length);
  assert.ok(back, `${name}: refused`);
  assert.ok(Buffer.from(back).equals(input), `${name}: not the same bytes`);
}

// Every length of text up to a few pairs, for the last digit's bits.
for (let n = 1; n <= 40; ++n) {
  const input = randomBytes(n);
  const packed = deflateRawSync(input, { level: 0 });
  const back = unpack(unpacker, toText(packed), packed.length, input.length);
  assert.ok(back && Buffer.from(back).equals(input), `${n} random bytes`);
}

{
  const packed = deflateRawSync(words, { level: constants.Z_BEST_COMPRESSION });
  const cut = packed.subarray(0, packed.length - 40);
  assert.equal(unpack(unpacker, toText(cut), cut.length, words.length), null, 'a stream cut short');
  const text = toText(packed);
  assert.equal(unpack(unpacker, text, packed.length, words.length + 1), null, 'one byte too many asked for');
  assert.equal(unpack(unpacker, text, packed.length, words.length - 1), null, 'one byte too few');
}
console.log('unpack: passed');
