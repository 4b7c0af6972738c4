#pragma once
// Constants and small settings of the online mode, its sharing dialog and
// the web viewer the online windows and the geotag map embed.
#include "platform/WinTypes.h"

#include <functional>
#include <optional>
#include <string>

// Appended (with their leading "\") to the online temp folder to give the
// folders of downloaded files and of prepared upload packages. Transfer
// threads read them; they are never written.
inline constexpr wchar_t kDownloadCacheFolder[] = L"\\DownloadCache";
inline constexpr wchar_t kUploadCacheFolder[] = L"\\UploadCache";

// The characters besides letters and digits that one dot-separated atom of
// an e-mail address's local part, and one label of its domain, may hold.
inline constexpr wchar_t kEmailLocalPartCharacters[] = L"!#$%&'*+-/=?^_`{|}~";
inline constexpr wchar_t kEmailDomainCharacters[] = L"-_~";

// Under HKEY_LOCAL_MACHINE; its default value names the default mail program.
inline constexpr wchar_t kMailClientsKey[] = L"Software\\Clients\\Mail";

// Under the per-user product key: the upload format last chosen in the
// sharing dialog.
inline constexpr wchar_t kSharingUploadFormatValue[] = L"SharingUploadFormat";
constexpr DWORD kDefaultSharingUploadFormat = 3;

// Every embedded web viewer is a child window of the web viewer class with
// this window name.
inline constexpr wchar_t kWebViewerWindowName[] = L"WebViewerCtrl";

// The sharing dialog's address check: an at sign; a non-empty local part
// whose dot-separated atoms hold only letters, digits and the local-part
// characters (an empty atom passes); a domain of at least two labels, the
// first starting with a letter or digit, the last ending with a letter, each
// holding only letters, digits and the domain characters.
bool IsValidEmailAddress(const std::wstring& address);

// Kinds of default mail program; the sharing dialog picks its address-book
// source by them.
enum MailProgramKind
{
    kNoMailProgram = 0,
    kMailProgramOutlook = 1,
    kMailProgramOutlookExpress = 2,
    kMailProgramWindowsMail = 3,
    kMailProgramNetscape = 4,
    kMailProgramEudora = 5,
    kOtherMailProgram = 6,
};

// The kind named by a mail program name, compared without regard to case.
MailProgramKind MailProgramKindForName(const std::wstring& name);

// The kind of the default mail program of the machine; nothing when its key
// cannot be opened. The key is only read, so it is opened for reading only
// (a user without rights on the machine's keys still gets the kind).
std::optional<MailProgramKind> ReadDefaultMailProgramKind();

// The upload format of the sharing dialog: the per-user value, then the
// machine-wide one; 3 when neither holds it.
DWORD ReadSharingUploadFormat();
// Through the same pair of keys as every per-user setting; 0 or the error.
LONG WriteSharingUploadFormat(DWORD format);

// The generated class name of the web viewer, empty until the class has been
// registered.
std::wstring WebViewerClassName();

// Registers the web viewer class on the first call that succeeds:
// `registerClass` registers it and gives the generated class name, or nothing
// on failure (tried again at the next call). Later calls return true at once.
// User-interface thread only.
bool EnsureWebViewerClass(const std::function<std::optional<std::wstring>()>& registerClass);
