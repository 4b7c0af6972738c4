#include "common/text/Base64.h"

namespace {

constexpr char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

DWORD Base64EncodedLength(DWORD inLength) {
  return (inLength + 2) / 3 * 4;
}

HRESULT Base64Encode(char* out, const BYTE* in, DWORD inLength) {
  if (out == nullptr || in == nullptr) return kResultPointer;
  DWORD o = 0;
  for (DWORD i = 0; i < inLength; i += 3) {
    DWORD remaining = inLength - i;
    uint32_t group = static_cast<uint32_t>(in[i]) << 16;
    if (remaining > 1) group |= static_cast<uint32_t>(in[i + 1]) << 8;
    if (remaining > 2) group |= in[i + 2];
    out[o++] = kAlphabet[(group >> 18) & 0x3F];
    out[o++] = kAlphabet[(group >> 12) & 0x3F];
    out[o++] = remaining > 1 ? kAlphabet[(group >> 6) & 0x3F] : '=';
    out[o++] = remaining > 2 ? kAlphabet[group & 0x3F] : '=';
  }
  return kResultOk;
}

HRESULT Base64Decode(BYTE* out, DWORD outCapacity, DWORD* outLength, const char* in,
                     DWORD inLength) {
  if (outLength != nullptr) *outLength = 0;
  if (out == nullptr || outLength == nullptr || in == nullptr || inLength == 0) {
    return kResultPointer;
  }
  DWORD written = 0;
  DWORD i = 0;
  while (i < inLength) {
    uint32_t group = 0;
    int count = 0;
    while (count < 4 && i < inLength && in[i] != '=') {
      int value = ValueOf(in[i]);
      if (value < 0) return kResultUnexpected;
      group = (group << 6) | static_cast<uint32_t>(value);
      ++count;
      ++i;
    }
    if (count < 2) return kResultUnexpected;
    group <<= 6 * (4 - count);
    int bytes = count - 1;
    if (outCapacity - written < static_cast<DWORD>(bytes)) return kResultInsufficientBuffer;
    out[written++] = static_cast<BYTE>(group >> 16);
    if (bytes > 1) out[written++] = static_cast<BYTE>(group >> 8);
    if (bytes > 2) out[written++] = static_cast<BYTE>(group);
    *outLength = written;
    if (bytes < 3) break;
  }
  return kResultOk;
}
