#pragma once
// Fixed-size integers at a byte position: ".dbf" values are little-endian,
// ".fpt" header and block values big-endian.
#include <cstdint>
#include <cstring>

namespace tableengine {

template <typename T>
T LoadLittle(const std::uint8_t* p) {
  T value = 0;
  for (unsigned i = 0; i < sizeof(T); ++i) value |= static_cast<T>(static_cast<T>(p[i]) << (8 * i));
  return value;
}

template <typename T>
void StoreLittle(std::uint8_t* p, T value) {
  for (unsigned i = 0; i < sizeof(T); ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline std::uint32_t LoadBig32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

inline void StoreBig32(std::uint8_t* p, std::uint32_t value) {
  p[0] = static_cast<std::uint8_t>(value >> 24);
  p[1] = static_cast<std::uint8_t>(value >> 16);
  p[2] = static_cast<std::uint8_t>(value >> 8);
  p[3] = static_cast<std::uint8_t>(value);
}

inline double LoadDouble(const std::uint8_t* p) {
  std::uint64_t bits = LoadLittle<std::uint64_t>(p);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline void StoreDouble(std::uint8_t* p, double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  StoreLittle(p, bits);
}

}  // namespace tableengine
