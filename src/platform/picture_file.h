// Writing a picture (the screenshots) to a file with no image library: PNG, compressed
// with a small deflate of our own, or BMP when the name ends in ".bmp".
// Pure functions, any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// `rgba`: width * height pixels, 4 bytes each, rows top to bottom. The alpha channel is
// dropped (screenshots are opaque). False (and `error` set) if the file cannot be written.
bool WritePicture(const std::string& path, std::span<const uint8_t> rgba, int width, int height, std::string& error);

// The PNG file as bytes (RGB, 8 bits per channel).
std::vector<uint8_t> EncodePng(std::span<const uint8_t> rgba, int width, int height);

// A zlib stream (RFC 1950) of `data`, deflated with fixed Huffman codes.
std::vector<uint8_t> ZlibCompress(std::span<const uint8_t> data);

}  // namespace engine
