// Bytes as text in a comment of the page, and back, as the page's
// unpacker (unpack.cpp) reads it: two characters for each 13 or 14 bits,
// as basE91 does it with 91 characters, here with 121 ASCII characters:
// all but NUL (which HTML replaces), CR (which it turns into LF), '-' (so
// that the text can never end the comment it stands in), '<' (so that it
// can open nothing either) and '$', '\\' and '`', so that the text would
// stand in a template literal as it is too. A sixth less than base64.
export const kDigits = [...Array(128).keys()].filter((c) => c && !'\r$-<\\`'.includes(String.fromCharCode(c)));
// What a comment of the page cannot hold as it is.
export const kNotInComment = /[-<\0\r]/;
const kBase = kDigits.length;  // 121
const kWide = kBase * kBase - 8192;  // a pair whose low 13 bits are below this carries 14

export function toText(bytes) {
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

// The page's own step with the unpacker's module (its bytes): the text
// into the module's memory, back into `length` bytes there, which come
// back (a copy), or null when the unpacker refuses the text.
export function fromText(unpackerBytes, text, length) {
  const unpacker = new WebAssembly.Instance(new WebAssembly.Module(unpackerBytes)).exports;
  const at = unpacker.vorlix_unpack_room(text.length + length);
  const memory = new Uint8Array(unpacker.memory.buffer);
  new TextEncoder().encodeInto(text, memory.subarray(at, at + text.length));
  if (!unpacker.vorlix_unpack(at, text.length, at + text.length, length)) return null;
  return memory.slice(at + text.length, at + text.length + length);
}
