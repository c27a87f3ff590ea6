// The page's unpacker (web/unpack.cpp, as built) on text written as the
// page writes it (web/page_text.mjs): every byte comes back, whatever the
// length (the last digit or two carry what is left over) and whichever
// pairs carry 14 bits and which 13; text that holds fewer bytes than asked
// for is refused.
//
//   node unpack_test.mjs UNPACK.wasm
import assert from 'node:assert/strict';
import { randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { fromText, kDigits, kNotInComment, toText } from '../../web/page_text.mjs';

const [unpackerPath] = process.argv.slice(2);
const unpacker = readFileSync(unpackerPath);

const cases = [
  ['nothing', Buffer.alloc(0)],
  ['zeros (every pair 14 bits)', Buffer.alloc(1000, 0)],
  ['all bits set (every pair 13 bits)', Buffer.alloc(1000, 0xff)],
  ['random, long', randomBytes(100000)],
];
for (let n = 1; n <= 40; ++n) cases.push([`${n} random bytes`, randomBytes(n)]);
for (const [name, input] of cases) {
  const text = toText(input);
  assert.ok([...text].every((c) => kDigits.includes(c.charCodeAt(0))), `${name}: a character that is no digit`);
  // The page keeps the text in a comment: nothing in it may end that
  // comment, open anything, or be changed as HTML is read.
  assert.ok(!kNotInComment.test(text), `${name}: a character a comment cannot hold`);
  const back = fromText(unpacker, text, input.length);
  assert.ok(back, `${name}: refused`);
  assert.ok(Buffer.from(back).equals(input), `${name}: not the same bytes`);
}

// Text for 500 bytes asked for one more, or a pair short.
const input = randomBytes(500);
const text = toText(input);
assert.equal(fromText(unpacker, text, input.length + 1), null, 'one byte more than the text holds');
assert.equal(fromText(unpacker, text.slice(0, -2), input.length), null, 'the text cut short');
console.log('unpack: passed');
