// Turns an 8 x 16 bitmap font in the X11 PCF format (gzipped, as Debian ships
// it) into the page's glyph table: a C++ header with 16 row bytes for each of
// the 256 codes, bit 7 the leftmost pixel. The first face must be in the
// code page 437 encoding, so that a glyph's encoding is its character code;
// the few codes it lacks come from the second, a Unicode face of the same
// family.
//
//   node make_glyph_table.mjs DOS-FACE.pcf.gz UNICODE-FACE.pcf.gz OUT.h
import { readFileSync, writeFileSync } from 'node:fs';
import { gunzipSync } from 'node:zlib';

const [dosPath, unicodePath, outPath] = process.argv.slice(2);
if (!dosPath || !unicodePath || !outPath) {
  console.error('usage: node make_glyph_table.mjs DOS-FACE.pcf.gz UNICODE-FACE.pcf.gz OUT.h');
  process.exit(2);
}
const kWidth = 8, kHeight = 16;

// Codes that the DOS face leaves out, with the Unicode character that stands
// for each in code page 437: taken from the same family's Unicode face.
const kFillIns = new Map([[7, 0x2022], [14, 0x266b]]);

// Table types in the table of contents.
const PCF_ACCELERATORS = 1 << 1, PCF_METRICS = 1 << 2, PCF_BITMAPS = 1 << 3,
  PCF_BDF_ENCODINGS = 1 << 5, PCF_BDF_ACCELERATORS = 1 << 8;
// Format bits, in the first word of each table.
const PCF_BYTE_MASK = 1 << 2, PCF_BIT_MASK = 1 << 3, PCF_COMPRESSED_METRICS = 0x100;

function fail(path, why) {
  console.error(`${path}: ${why}`);
  process.exit(1);
}

// Reads a PCF font; returns a function from an encoding (byte1 * 256 +
// byte2) to the glyph's kHeight row bytes in the cell, or null when the font
// has no glyph for it.
function loadPcf(path) {
  const raw = readFileSync(path);
  const data = path.endsWith('.gz') ? gunzipSync(raw) : raw;
  if (data.toString('latin1', 0, 4) !== '\x01fcp') fail(path, 'not a PCF font');

  const tables = new Map();
  const tableCount = data.readInt32LE(4);
  for (let i = 0; i < tableCount; ++i) {
    const at = 8 + i * 16;
    tables.set(data.readInt32LE(at), { offset: data.readInt32LE(at + 12) });
  }

  // A reader over one table: its own format word says the byte order of the rest.
  function table(type) {
    const t = tables.get(type);
    if (!t) return null;
    const format = data.readInt32LE(t.offset);
    const big = (format & PCF_BYTE_MASK) !== 0;
    let pos = t.offset + 4;
    const take = (n, le, be) => {
      const v = big ? be.call(data, pos) : le.call(data, pos);
      pos += n;
      return v;
    };
    return {
      format,
      big,
      get pos() { return pos; },
      i32: () => take(4, data.readInt32LE, data.readInt32BE),
      i16: () => take(2, data.readInt16LE, data.readInt16BE),
      u16: () => take(2, data.readUInt16LE, data.readUInt16BE),
      u8: () => data.readUInt8(pos++),
      skip: (n) => { pos += n; },
    };
  }
  const need = (type, name) => table(type) ?? fail(path, `no ${name} table`);

  // The font's ascent places every glyph on the common baseline.
  const accel = table(PCF_BDF_ACCELERATORS) ?? need(PCF_ACCELERATORS, 'accelerator');
  accel.skip(8);  // flags and padding
  const fontAscent = accel.i32();
  const fontDescent = accel.i32();
  if (fontAscent + fontDescent !== kHeight) fail(path, `cell height ${fontAscent + fontDescent}, not ${kHeight}`);

  const m = need(PCF_METRICS, 'metrics');
  const metrics = [];
  if (m.format & PCF_COMPRESSED_METRICS) {
    const n = m.i16();
    for (let i = 0; i < n; ++i) {
      const [left, right, , ascent, descent] = [m.u8(), m.u8(), m.u8(), m.u8(), m.u8()].map((v) => v - 0x80);
      metrics.push({ left, right, ascent, descent });
    }
  } else {
    const n = m.i32();
    for (let i = 0; i < n; ++i) {
      const [left, right, , ascent, descent] = [m.i16(), m.i16(), m.i16(), m.i16(), m.i16()];
      m.skip(2);  // attributes
      metrics.push({ left, right, ascent, descent });
    }
  }

  const b = need(PCF_BITMAPS, 'bitmap');
  const glyphCount = b.i32();
  const offsets = Array.from({ length: glyphCount }, () => b.i32());
  b.skip(16);  // the bitmap sizes for the four paddings
  const bitmapStart = b.pos;
  const rowPad = 1 << (b.format & 3);
  const scanUnit = 1 << ((b.format >> 4) & 3);
  const msbFirst = (b.format & PCF_BIT_MASK) !== 0;

  function pixel(glyph, x, y) {
    const { left, right } = metrics[glyph];
    const rowBytes = Math.ceil((right - left) / (rowPad * 8)) * rowPad;
    let byte = Math.floor(x / 8);
    // Within a scan unit the bytes follow the table's byte order.
    if (scanUnit > 1 && b.big !== msbFirst) {
      const unitStart = byte - (byte % scanUnit);
      byte = unitStart + scanUnit - 1 - (byte - unitStart);
    }
    const v = data[bitmapStart + offsets[glyph] + y * rowBytes + byte];
    const bit = x % 8;
    return ((msbFirst ? v >> (7 - bit) : v >> bit) & 1) !== 0;
  }

  const enc = need(PCF_BDF_ENCODINGS, 'encoding');
  const minCol = enc.i16(), maxCol = enc.i16(), minRow = enc.i16(), maxRow = enc.i16();
  enc.skip(2);  // default character
  const cols = maxCol - minCol + 1;
  const glyphIndex = Array.from({ length: cols * (maxRow - minRow + 1) }, () => enc.u16());

  return (code) => {
    const row = code >> 8, col = code & 0xff;
    if (row < minRow || row > maxRow || col < minCol || col > maxCol) return null;
    const at = glyphIndex[(row - minRow) * cols + (col - minCol)];
    if (at === 0xffff) return null;
    const g = metrics[at];
    const cell = new Array(kHeight).fill(0);
    const top = fontAscent - g.ascent;
    for (let y = 0; y < g.ascent + g.descent; ++y) {
      for (let x = 0; x < g.right - g.left; ++x) {
        const cx = g.left + x, cy = top + y;
        if (cx >= 0 && cx < kWidth && cy >= 0 && cy < kHeight && pixel(at, x, y)) cell[cy] |= 0x80 >> cx;
      }
    }
    return cell;
  };
}

const dosFace = loadPcf(dosPath);
const unicodeFace = loadPcf(unicodePath);
const rows = [];
for (let code = 0; code < 256; ++code) {
  // Code 0 shows as a blank on the text screen, whatever the font draws
  // there (Terminus: its dotted box for a missing character).
  let cell = code === 0 ? null : dosFace(code);
  if (!cell && kFillIns.has(code)) cell = unicodeFace(kFillIns.get(code));
  // Codes 0, 32 and 255 are blank anyway; any other gap is a wrong font.
  if (!cell && code !== 0 && code !== 32 && code !== 255) fail(dosPath, `no glyph for code ${code}`);
  rows.push(cell ?? new Array(kHeight).fill(0));
}

const hex = (v) => `0x${v.toString(16).padStart(2, '0')}`;
const lines = rows.map((cell, code) => `    {${cell.map(hex).join(', ')}},  // ${code}`);
writeFileSync(outPath, `// Generated by web/make_glyph_table.mjs from ${dosPath.split('/').pop()}
// and ${unicodePath.split('/').pop()}; do not edit.
// Terminus Font, SIL Open Font License 1.1 (see web/FONT-LICENSE).
#pragma once

#include <cstdint>

namespace vorlix::web {

// 16 rows per character code, bit 7 the leftmost of the 8 pixel columns.
inline constexpr std::uint8_t kGlyphRows[256][16] = {
${lines.join('\n')}
};

}  // namespace vorlix::web
`);
