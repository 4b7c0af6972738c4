#include "app/tables/OnlineModeConstants.h"

#include "common/product/ProductIdentity.h"
#include "common/registry/RegistryKey.h"
#include "common/text/CaseFold.h"
#include "platform/registry/Registry.h"

#include <iterator>
#include <string_view>
#include <memory>
#include <mutex>
#include <vector>

namespace {

bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool HoldsOnly(const std::wstring& text, const wchar_t* extra)
{
    for (wchar_t c : text)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && std::wstring_view(extra).find(c) == std::wstring_view::npos)
            return false;
    return true;
}

std::vector<std::wstring> SplitAtDots(const std::wstring& text)
{
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = text.find(L'.', start);
        parts.push_back(text.substr(start, dot == std::wstring::npos ? std::wstring::npos : dot - start));
        if (dot == std::wstring::npos)
            return parts;
        start = dot + 1;
    }
}

struct WebViewerClass
{
    std::mutex lock;
    std::wstring name;
    bool registered = false;
};

WebViewerClass& TheWebViewerClass()
{
    static WebViewerClass webViewer;
    return webViewer;
}

} // namespace

bool IsValidEmailAddress(const std::wstring& address)
{
    const std::size_t at = address.find(L'@');
    if (at == std::wstring::npos || at == 0)
        return false;
    for (const std::wstring& atom : SplitAtDots(address.substr(0, at)))
        if (!HoldsOnly(atom, kEmailLocalPartCharacters))
            return false;

    const std::vector<std::wstring> labels = SplitAtDots(address.substr(at + 1));
    if (labels.size() < 2)
        return false;
    const std::wstring& first = labels.front();
    const std::wstring& last = labels.back();
    if (first.empty() || !(IsAsciiLetter(first.front()) || IsAsciiDigit(first.front())))
        return false;
    if (last.empty() || !IsAsciiLetter(last.back()))
        return false;
    for (const std::wstring& label : labels)
        if (!HoldsOnly(label, kEmailDomainCharacters))
            return false;
    return true;
}

MailProgramKind MailProgramKindForName(const std::wstring& name)
{
    struct NamedKind
    {
        const wchar_t* name;
        MailProgramKind kind;
    };
    static constexpr NamedKind kKinds[] = {
        {L"Microsoft Outlook", kMailProgramOutlook}, {L"Outlook Express", kMailProgramOutlookExpress},
        {L"Windows Mail", kMailProgramWindowsMail}, {L"Netscape", kMailProgramNetscape},
        {L"Eudora", kMailProgramEudora},
    };
    if (name.empty())
        return kNoMailProgram;
    for (const NamedKind& entry : kKinds)
        if (CompareNoCase(name.c_str(), entry.name) == 0)
            return entry.kind;
    return kOtherMailProgram;
}

std::optional<MailProgramKind> ReadDefaultMailProgramKind()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kMailClientsKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring name;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ) && size >= 2) {
        std::vector<BYTE> data(size);
        if (RegQueryValueExW(key, nullptr, nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
            // Stored text is UTF-16LE; the value may lack its terminator.
            for (DWORD i = 0; i + 1 < size; i += 2) {
                const wchar_t c = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
                if (c == 0)
                    break;
                name += c;
            }
        }
    }
    RegCloseKey(key);
    return MailProgramKindForName(name);
}

DWORD ReadSharingUploadFormat()
{
    CRegistryKey key;
    key.SetReadKey(HKEY_CURRENT_USER, product::kProductKey);
    key.SetFallbackReadKey(HKEY_LOCAL_MACHINE, product::kProductKey);
    return key.ReadDword(kSharingUploadFormatValue, kDefaultSharingUploadFormat);
}

LONG WriteSharingUploadFormat(DWORD format)
{
    CRegistryKey key;
    key.OpenOnRoots(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, product::kProductKey);
    return key.WriteDword(kSharingUploadFormatValue, format);
}

std::wstring WebViewerClassName()
{
    WebViewerClass& webViewer = TheWebViewerClass();
    std::lock_guard<std::mutex> guard(webViewer.lock);
    return webViewer.name;
}

bool EnsureWebViewerClass(const std::function<std::optional<std::wstring>()>& registerClass)
{
    WebViewerClass& webViewer = TheWebViewerClass();
    std::lock_guard<std::mutex> guard(webViewer.lock);
    if (webViewer.registered)
        return true;
    if (!registerClass)
        return false;
    std::optional<std::wstring> name = registerClass();
    if (!name)
        return false;
    webViewer.name = std::move(*name);
    webViewer.registered = true;
    return true;
}
