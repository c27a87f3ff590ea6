// Raw deflate (RFC 1951) undone, synchronously: the page's loader uses it
// so that the program's script runs while the page is being read, as an
// inline script would, and not after it has loaded. `size` is the length
// of what comes out.
function inflate(src, size) {
  const out = new Uint8Array(size);
  let pos = 0, buf = 0, cnt = 0, o = 0;
  const bits = (n) => {
    while (cnt < n) { buf |= src[pos++] << cnt; cnt += 8; }
    const v = buf & ((1 << n) - 1);
    buf >>>= n; cnt -= n;
    return v;
  };
  const table = (lengths) => {
    const count = new Uint16Array(16), offs = new Uint16Array(16), symbol = new Uint16Array(lengths.length);
    for (const l of lengths) ++count[l];
    count[0] = 0;
    for (let l = 1; l < 15; ++l) offs[l + 1] = offs[l] + count[l];
    lengths.forEach((l, s) => { if (l) symbol[offs[l]++] = s; });
    return { count, symbol };
  };
  const decode = (h) => {
    let code = 0, first = 0, index = 0;
    for (let l = 1; l < 16; ++l) {
      code |= bits(1);
      const c = h.count[l];
      if (code - c < first) return h.symbol[index + code - first];
      index += c; first = (first + c) << 1; code <<= 1;
    }
    throw new Error('bad code');
  };
  const run = (base, extra, i) => base[i] + bits(extra[i]);
  const lbase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
  const lext = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
  const dbase = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
  const dext = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
  const order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
  let last;
  do {
    last = bits(1);
    const type = bits(2);
    if (type === 0) {
      buf = cnt = 0;
      const n = src[pos] | src[pos + 1] << 8;
      pos += 4;
      out.set(src.subarray(pos, pos + n), o);
      pos += n; o += n;
      continue;
    }
    let lit, dist;
    if (type === 1) {
      const l = [];
      for (let s = 0; s < 288; ++s) l.push(s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8);
      lit = table(l);
      dist = table(new Array(30).fill(5));
    } else {
      const nlit = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4;
      const cl = new Array(19).fill(0);
      for (let i = 0; i < ncode; ++i) cl[order[i]] = bits(3);
      const ch = table(cl);
      const l = [];
      while (l.length < nlit + ndist) {
        const s = decode(ch);
        if (s < 16) l.push(s);
        else if (s === 16) for (let r = bits(2) + 3, p = l[l.length - 1]; r > 0; --r) l.push(p);
        else for (let r = s === 17 ? bits(3) + 3 : bits(7) + 11; r > 0; --r) l.push(0);
      }
      lit = table(l.slice(0, nlit));
      dist = table(l.slice(nlit));
    }
    for (let s; (s = decode(lit)) !== 256;) {
      if (s < 256) { out[o++] = s; continue; }
      const n = run(lbase, lext, s - 257), d = run(dbase, dext, decode(dist));
      for (let k = 0; k < n; ++k, ++o) out[o] = out[o - d];
    }
  } while (!last);
  return out;
}
