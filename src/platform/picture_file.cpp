/*
 * Turns 8-bit RGBA pixels into a picture file: 24-bit BMP when the path ends in .bmp, RGB PNG
 * otherwise, with alpha dropped in both. For PNG, filtered rows are joined into one buffer,
 * deflated by a small matcher with fixed Huffman codes, and wrapped in checksummed chunks. The
 * whole file is built in memory before it is opened for writing.
 */
#include "platform/picture_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Packs bits into bytes from the low end up, with at most 7 bits pending between calls. The vector
// is shared with the caller, so Finish must run before whole bytes are appended to it directly.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>& out) : out_(out) {}
  // Low `count` bits of `v`, least significant first (deflate's order for everything
  // except Huffman codes).
  void Bits(uint32_t v, int count) {
    // `v` is not masked: a bit set above `count` would spill into whatever is written next.
    acc_ |= static_cast<uint64_t>(v) << fill_;
    fill_ += count;
    while (fill_ >= 8) {
      out_.push_back(static_cast<uint8_t>(acc_));
      acc_ >>= 8;
      fill_ -= 8;
    }
  }
  // A Huffman code, most significant bit first.
  void Code(uint32_t code, int length) {
    // Bits sends the low end first, so the code is mirrored: 0011 of length 4 goes in as 1100.
    uint32_t rev = 0;
    for (int i = 0; i < length; ++i) rev |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(rev, length);
  }
  void Finish() {
    if (fill_ > 0) out_.push_back(static_cast<uint8_t>(acc_));
    acc_ = 0;
    fill_ = 0;
  }

 private:
  std::vector<uint8_t>& out_;
  uint64_t acc_ = 0;
  int fill_ = 0;
};

// Smallest match length of each deflate length code from 257 up; the table below gives how many
// extra bits pick the exact length within the range.
constexpr std::array<uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistBase = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,
                                                33,  49,  65,  97,  129, 193,  257,  385,  513,  769,
                                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Fixed Huffman code for literals (0..255), end of block (256) and length codes (257 and up).
void Literal(BitWriter& w, int sym) {
  if (sym < 144) w.Code(0x30 + sym, 8);
  else if (sym < 256) w.Code(0x190 + (sym - 144), 9);
  else if (sym < 280) w.Code(sym - 256, 7);
  else w.Code(0xC0 + (sym - 280), 8);
}

// Needs length 3..258 and distance 1..32768. Length 20 falls under base 19, index 12: symbol 269,
// then 1 in 2 extra bits. Distance 100 falls under base 97, index 13: code 13, then 3 in 5 extra
// bits.
void Match(BitWriter& w, int length, int distance) {
  int li = static_cast<int>(std::upper_bound(kLengthBase.begin(), kLengthBase.end(), length) - kLengthBase.begin()) - 1;
  Literal(w, 257 + li);
  if (kLengthExtra[li]) w.Bits(length - kLengthBase[li], kLengthExtra[li]);
  int di = static_cast<int>(std::upper_bound(kDistBase.begin(), kDistBase.end(), distance) - kDistBase.begin()) - 1;
  w.Code(di, 5);
  if (kDistExtra[di]) w.Bits(distance - kDistBase[di], kDistExtra[di]);
}

uint32_t Adler32(std::span<const uint8_t> d) {
  uint32_t a = 1, b = 0;
  for (std::size_t i = 0; i < d.size();) {
    std::size_t end = std::min(d.size(), i + 5552);  // the largest run before the sums can overflow
    for (; i < end; ++i) a += d[i], b += a;
    a %= 65521;
    b %= 65521;
  }
  return (b << 16) | a;
}

// Passing an earlier result as `crc` continues it over more bytes, since the inversion on entry
// undoes the one on exit.
uint32_t Crc32(const uint8_t* p, std::size_t n, uint32_t crc = 0) {
  static const auto table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], std::span<const uint8_t> body) {
  Put32(out, static_cast<uint32_t>(body.size()));
  // Taken after the length field, because a chunk's CRC covers its type and body only.
  std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), body.begin(), body.end());
  Put32(out, Crc32(out.data() + start, out.size() - start));
}

// Picks the neighbour nearest to a + b - c. Ties go to a, then b, and that order is part of the
// format: a decoder must make the same choice.
uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

}  // namespace

std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data) {
  constexpr int kWindow = 32768, kMinMatch = 3, kMaxMatch = 258, kMaxChain = 48;
  constexpr int kHashBits = 15;
  // zlib header: deflate with a 32 KiB window. Read as one number, 30721, the bytes are a multiple
  // of 31, as the format demands.
  std::vector<uint8_t> out = {0x78, 0x01};
  BitWriter w(out);
  w.Bits(1, 1);  // the final block
  w.Bits(1, 2);  // fixed Huffman codes
  const int n = static_cast<int>(data.size());
  // `head` holds the newest position for each hash, `prev` the one before it with the same hash,
  // in a ring indexed by position modulo the window; -1 ends a chain.
  std::vector<int> head(1 << kHashBits, -1), prev(kWindow, -1);
  // Reads three bytes, so `i` must be at least that far from the end. Collisions only cost time,
  // as the bytes themselves are compared.
  auto hash = [&](int i) {
    uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    return static_cast<int>((v * 2654435761u) >> (32 - kHashBits));
  };
  auto insert = [&](int i) {
    if (i + kMinMatch > n) return;
    int h = hash(i);
    prev[i % kWindow] = head[h];
    head[h] = i;
  };
  int i = 0;
  while (i < n) {
    int bestLen = 0, bestDist = 0;
    if (i + kMinMatch <= n) {
      int limit = std::min(kMaxMatch, n - i);
      int cand = head[hash(i)];
      // Position `i` is inserted only after its search, so a candidate exactly 32768 back still
      // has its own link in the ring slot the two share.
      for (int chain = 0; cand >= 0 && i - cand <= kWindow && chain < kMaxChain; ++chain) {
        // A longer match must also agree at offset bestLen, so one comparison rejects most
        // candidates.
        if (data[cand + bestLen] == data[i + bestLen]) {
          // The match may overlap itself: in "aaaaaa", position 1 matches 5 bytes at distance 1.
          int len = 0;
          while (len < limit && data[cand + len] == data[i + len]) ++len;
          if (len > bestLen) {
            bestLen = len;
            bestDist = i - cand;
            if (len == limit) break;
          }
        }
        int next = prev[cand % kWindow];
        if (next >= cand) break;  // the slot was reused by a newer position
        cand = next;
      }
    }
    if (bestLen >= kMinMatch) {
      Match(w, bestLen, bestDist);
      // Positions inside the match are indexed too, so later matches can start there.
      for (int k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      Literal(w, data[i]);
      insert(i);
      ++i;
    }
  }
  Literal(w, 256);
  w.Finish();
  // The checksum is over the uncompressed input, big-endian.
  Put32(out, Adler32(data));
  return out;
}

// Returns an empty vector for a non-positive size or too few pixels.
std::vector<uint8_t> EncodePng(std::span<const uint8_t> rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return {};
  const std::size_t stride = static_cast<std::size_t>(width) * 3;
  // Each row takes the filter that leaves the smallest residues: flat art turns into
  // long runs of zeros, which the matcher packs well.
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * height);
  // `up` starts as zeros, which is how PNG defines the row above the first.
  std::vector<uint8_t> cur(stride), up(stride, 0), best, trial(stride);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 3; ++c) cur[x * 3 + c] = row[x * 4 + c];
    long bestScore = -1;
    uint8_t bestFilter = 0;
    for (uint8_t f = 0; f <= 4; ++f) {
      long score = 0;
      for (std::size_t i = 0; i < stride; ++i) {
        int a = i >= 3 ? cur[i - 3] : 0, b = up[i], c = i >= 3 ? up[i - 3] : 0;
        int pred = f == 0 ? 0 : f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : Paeth(a, b, c);
        // Wraps modulo 256 (5 - 250 gives 11), and a decoder's addition wraps back.
        trial[i] = static_cast<uint8_t>(cur[i] - pred);
        // Scored as signed, so a residue of 255 counts as 1, not 255.
        score += std::abs(static_cast<int8_t>(trial[i]));
      }
      if (bestScore < 0 || score < bestScore) bestScore = score, bestFilter = f, best = trial;
    }
    raw.push_back(bestFilter);
    raw.insert(raw.end(), best.begin(), best.end());
    // Predictions use the unfiltered row above, so `cur` is kept rather than `best`.
    std::swap(up, cur);
  }

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(width));
  Put32(ihdr, static_cast<uint32_t>(height));
  ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, adaptive filters, no interlace
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", ZlibCompress(raw));
  Chunk(png, "IEND", {});
  return png;
}

namespace {

std::vector<uint8_t> EncodeBmp(std::span<const uint8_t> rgba, int width, int height) {
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 and takes 16. The padding stays
  // zero from the vector's fill.
  const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;
  const uint32_t size = 54 + stride * static_cast<uint32_t>(height);
  std::vector<uint8_t> out(size, 0);
  auto le = [&](std::size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  out[0] = 'B', out[1] = 'M';
  le(2, size, 4);
  le(10, 54, 4);
  le(14, 40, 4);
  le(18, static_cast<uint32_t>(width), 4);
  le(22, static_cast<uint32_t>(height), 4);  // positive: rows bottom to top
  le(26, 1, 2);
  le(28, 24, 2);
  le(34, stride * static_cast<uint32_t>(height), 4);
  for (int y = 0; y < height; ++y) {
    const uint8_t* src = rgba.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
    uint8_t* dst = out.data() + 54 + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      // BMP stores blue first.
      dst[x * 3 + 0] = src[x * 4 + 2];
      dst[x * 3 + 1] = src[x * 4 + 1];
      dst[x * 3 + 2] = src[x * 4 + 0];
    }
  }
  return out;
}

// Only `s` is lowercased, so `suffix` must be given in lower case.
bool EndsWith(const std::string& s, const char* suffix) {
  std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

}  // namespace

bool WritePicture(const std::string& path, std::span<const uint8_t> rgba, int width, int height, std::string& error) {
  // EncodeBmp relies on this check, having none of its own.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    error = "no picture to write";
    return false;
  }
  std::vector<uint8_t> bytes = EndsWith(path, ".bmp") ? EncodeBmp(rgba, width, height) : EncodePng(rgba, width, height);
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    error = "cannot write " + path;
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing flushes buffered bytes, so a full disk may show up only here. fclose stands first so
  // that the file is closed even after a short write.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) error = "cannot write " + path;
  return ok;
}

}  // namespace engine
