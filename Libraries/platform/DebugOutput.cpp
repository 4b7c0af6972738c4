#include "platform/DebugOutput.h"

#include "platform/CodePages.h"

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

void Write(const std::wstring& text)
{
    DebugOutputState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.hook)
        state.hook(text);
    if (WritesToStderr()) {
        const std::string utf8 = WideToUtf8(text);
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
        Write(Utf8ToWide(text));
}

namespace zvk::platform {

void SetDebugOutputHook(DebugOutputHook hook)
{
    DebugOutputState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.hook = std::move(hook);
}

}  // namespace zvk::platform
