// Feeds the key decoder arbitrary bytes in arbitrary reads, with the escape
// timeout passing between some of them, in UTF-8 and in the other locales.
// Nothing may crash; every key that comes out is a cursor key or a key the
// type-ahead can hold (one character, or two after character 0); a timeout
// always settles what was held; and where no time passes between reads, how
// the bytes were split into reads changes nothing.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

using vorlix::KeyDecoder;
using vorlix::KeyEvent;

// One read: its bytes, and whether the timeout passes after it.
struct Read {
  std::string_view bytes;
  bool timeoutAfter;
};

// Each read is a control byte (its low five bits the length, 0 to 31; bit 5
// a timeout after it) and then its bytes.
std::vector<Read> SplitIntoReads(const std::uint8_t* data, std::size_t size) {
  std::vector<Read> reads;
  std::size_t pos = 0;
  while (pos < size) {
    const std::uint8_t control = data[pos++];
    const std::size_t length = std::min<std::size_t>(control & 0x1F, size - pos);
    reads.push_back({std::string_view(reinterpret_cast<const char*>(data + pos), length),
                     (control & 0x20) != 0});
    pos += length;
  }
  return reads;
}

void CheckKeys(const std::vector<KeyEvent>& keys) {
  for (const KeyEvent& key : keys) {
    if (key.cursor) {
      const int code = static_cast<int>(*key.cursor);
      if (!key.key.empty() || code < 11 || code > 14) std::abort();
    } else if (key.key.size() == 2) {
      if (key.key[0] != '\0') std::abort();
    } else if (key.key.size() != 1) {
      std::abort();
    }
  }
}

std::vector<KeyEvent> Decode(bool utf8, const std::vector<Read>& reads, bool timeouts) {
  KeyDecoder decoder(utf8);
  std::vector<KeyEvent> keys;
  KeyDecoder::Clock::time_point now{};
  for (const Read& read : reads) {
    decoder.Add(read.bytes, now, keys);
    if (!read.timeoutAfter) continue;
    if (timeouts) {
      now += KeyDecoder::kEscapeTimeout;
      decoder.Timeout(now, keys);
      if (decoder.HoldsPartialKey()) std::abort();
    } else {
      // Time short of any deadline settles nothing, so the keys must be
      // those of one read.
      decoder.Timeout(now + KeyDecoder::kEscapeTimeout - std::chrono::milliseconds(1), keys);
    }
  }
  decoder.Timeout(now + KeyDecoder::kEscapeTimeout, keys);
  if (decoder.HoldsPartialKey()) std::abort();
  CheckKeys(keys);
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<Read> reads = SplitIntoReads(data, size);
  std::string all;
  for (const Read& read : reads) all += read.bytes;
  const std::vector<Read> oneRead = {{all, false}};
  for (const bool utf8 : {true, false}) {
    Decode(utf8, reads, true);
    if (Decode(utf8, reads, false) != Decode(utf8, oneRead, false)) std::abort();
  }
  return 0;
}
