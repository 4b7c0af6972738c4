#include "platform/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

struct DebugOutputState {
    std::mutex lock;
    zvk::platform::DebugOutputHook hook;
};

DebugOutputState& State()
{
    static DebugOutputState* state = new DebugOutputState;
    return *state;
}

bool WritesToStderr()
{
    const char* value = std::getenv("PIXORY_DEBUG_OUTPUT");
    return value && std::strcmp(value, "1") == 0;
}

std::string ToUtf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t wc : text) {
        char32_t c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Malformed bytes become U+FFFD; debug text is never refused.
std::wstring FromUtf8(const char* text)
{
    std::wstring out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned char lead = *p;
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        if (extra < 0) {
            out += L'\xFFFD';
            ++p;
            continue;
        }
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        int i = 1;
        for (; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                break;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (i <= extra) {
            out += L'\xFFFD';
            p += i;
            continue;
        }
        out += static_cast<wchar_t>(c);
        p += extra + 1;
    }
    return out;
}

void Write(const std::wstring& text)
{
    DebugOutputState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.hook)
        state.hook(text);
    if (WritesToStderr()) {
        const std::string utf8 = ToUtf8(text);
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
        std::fflush(stderr);
    }
}

}  // namespace

void OutputDebugStringW(LPCWSTR text)
{
    if (text)
        Write(text);
}

void OutputDebugStringA(LPCSTR text)
{
    if (text)
        Write(FromUtf8(text));
}

namespace zvk::platform {

void SetDebugOutputHook(DebugOutputHook hook)
{
    DebugOutputState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.hook = std::move(hook);
}

}  // namespace zvk::platform
