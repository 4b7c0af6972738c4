#include "common/text/ResourceStrings.h"

#include "common/text/WindowsFormat.h"

#include <atomic>
#include <cstdarg>

namespace {

std::atomic<ResourceStringLoader> g_loader{nullptr};

// Larger outputs are refused as an invalid size, like the safe string
// functions do.
constexpr std::size_t kMaxOutputChars = 2147483647;

}  // namespace

void SetResourceStringLoader(ResourceStringLoader loader) {
  g_loader.store(loader);
}

int LoadResourceString(HINSTANCE module, UINT id, wchar_t* buffer, int bufferChars) {
  if (buffer == nullptr || bufferChars <= 0) return 0;
  buffer[0] = L'\0';
  ResourceStringLoader loader = g_loader.load();
  if (loader == nullptr) return 0;
  int length = loader(module, id, buffer, bufferChars);
  if (length <= 0) {
    buffer[0] = L'\0';
    return 0;
  }
  if (length >= bufferChars) length = bufferChars - 1;
  buffer[length] = L'\0';
  return length;
}

HRESULT FormatResourceString(wchar_t* out, std::size_t outBytes, HINSTANCE module, UINT id, ...) {
  std::size_t capacity = outBytes / sizeof(wchar_t);
  if (out == nullptr || capacity == 0 || capacity > kMaxOutputChars) return kResultInvalidArg;
  out[0] = L'\0';
  wchar_t format[256];
  if (LoadResourceString(module, id, format, 256) == 0) return kResultInvalidArg;
  va_list arguments;
  va_start(arguments, id);
  int written = VSPrintfW(out, capacity, format, arguments);
  va_end(arguments);
  return written < 0 ? kResultInsufficientBuffer : kResultOk;
}
