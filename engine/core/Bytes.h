// Little-endian whole numbers read from a byte string (file headers: RIFF, Ogg), and the
// bitwise equality of plain values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace Engine {

// The caller checks that the bytes at `at` exist.
inline uint16_t ReadLe16(std::string_view bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

inline uint32_t ReadLe32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  return v;
}

inline uint64_t ReadLe64(std::string_view bytes, size_t at) {
  return static_cast<uint64_t>(ReadLe32(bytes, at)) | (static_cast<uint64_t>(ReadLe32(bytes, at + 4)) << 32);
}

// Equal bit for bit: for caches that must notice any change of a value (-0 and 0 differ, a NaN
// equals itself).
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace Engine
