#include "framework/afx/CFileDialog.h"

#include "framework/afx/CWinApp.h"
#include "framework/comdlg/FileDialog.h"
#include "framework/user/Messaging.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

// A multiple selection needs room for many names.
constexpr size_t kSingleFileBuffer = 260;
constexpr size_t kMultipleFileBuffer = 65535;

std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.rfind(L'/');
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash == 0 ? 1 : slash);
}

std::wstring NameOf(const std::wstring& path)
{
    const size_t slash = path.rfind(L'/');
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExtension, LPCWSTR fileName, DWORD flags,
                         LPCWSTR filter, CWnd* parent, DWORD size, BOOL)
    : m_bOpenFileDialog(openFileDialog)
{
    m_pParentWnd = parent;
    m_ofn.lStructSize = size ? size : sizeof(OPENFILENAMEW);
    m_ofn.Flags = flags | OFN_ENABLEHOOK | OFN_EXPLORER;
    m_file.assign((flags & OFN_ALLOWMULTISELECT) ? kMultipleFileBuffer : kSingleFileBuffer, L'\0');
    if (fileName) {
        const size_t n = std::min(std::wcslen(fileName), m_file.size() - 1);
        std::copy_n(fileName, n, m_file.data());
    }
    m_title.assign(kSingleFileBuffer, L'\0');
    m_ofn.lpstrFile = m_file.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
    m_ofn.lpstrFileTitle = m_title.data();
    m_ofn.nMaxFileTitle = static_cast<DWORD>(m_title.size());
    if (defaultExtension) {
        m_defaultExtension = defaultExtension;
        m_ofn.lpstrDefExt = m_defaultExtension.c_str();
    }
    if (filter) {
        // "a|b|c|d||" becomes the NUL-separated pairs the dialog reads.
        m_filter.assign(filter, filter + std::wcslen(filter));
        std::replace(m_filter.begin(), m_filter.end(), L'|', L'\0');
        m_filter.push_back(L'\0');
        m_filter.push_back(L'\0');
        m_ofn.lpstrFilter = m_filter.data();
    }
    m_ofn.lpfnHook = &CFileDialog::HookProc;
    m_ofn.lCustData = reinterpret_cast<LPARAM>(this);
}

void CFileDialog::SetTemplate(UINT childTemplateId)
{
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCEW(static_cast<WORD>(childTemplateId));
}

// The object takes over the dialog's own part when it starts; the message
// map sees everything from WM_INITDIALOG on.
UINT_PTR CFileDialog::HookProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    auto* ofn = reinterpret_cast<OPENFILENAMEW*>(lParam);
    auto* dialog = ofn ? reinterpret_cast<CFileDialog*>(ofn->lCustData) : nullptr;
    if (!dialog || dialog->m_hWnd || !dialog->SubclassWindow(hwnd))
        return 0;
    return static_cast<UINT_PTR>(dialog->OnInitDialog());
}

INT_PTR CFileDialog::DoModal()
{
    if (m_hWnd)
        return -1;
    m_ofn.hwndOwner = m_pParentWnd ? m_pParentWnd->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
    m_ofn.lpstrFile = m_file.data();
    const BOOL chosen = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::AskParent(UINT message) const
{
    HWND parent = m_hWnd ? ::GetParent(m_hWnd) : nullptr;
    if (!parent)
        return CString();
    const LRESULT needed = ::SendMessageW(parent, message, 0, 0);
    if (needed >= 0)
        return CString();
    std::vector<wchar_t> buffer(static_cast<size_t>(-needed), L'\0');
    ::SendMessageW(parent, message, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.data());
}

CString CFileDialog::GetPathName() const
{
    if (m_hWnd)
        return AskParent(CDM_GETFILEPATH);
    return CString(m_ofn.lpstrFile);
}

CString CFileDialog::GetFileName() const { return CString(NameOf(GetPathName().GetString()).c_str()); }

CString CFileDialog::GetFileExt() const
{
    const std::wstring name = NameOf(GetPathName().GetString());
    const size_t dot = name.rfind(L'.');
    return CString(dot == std::wstring::npos ? L"" : name.substr(dot + 1).c_str());
}

CString CFileDialog::GetFileTitle() const
{
    const std::wstring name = NameOf(GetPathName().GetString());
    const size_t dot = name.rfind(L'.');
    return CString(name.substr(0, dot).c_str());
}

CString CFileDialog::GetFolderPath() const
{
    if (m_hWnd)
        return AskParent(CDM_GETFOLDERPATH);
    return CString(FolderOf(m_ofn.lpstrFile).c_str());
}

// Positions are offsets into the result buffer, plus one.
POSITION CFileDialog::GetStartPosition() const
{
    return m_ofn.lpstrFile && m_ofn.lpstrFile[0] ? reinterpret_cast<POSITION>(static_cast<uintptr_t>(1)) : nullptr;
}

CString CFileDialog::GetNextPathName(POSITION& position) const
{
    const wchar_t* buffer = m_ofn.lpstrFile;
    const size_t at = reinterpret_cast<uintptr_t>(position);
    if (!buffer || at == 0 || at > m_ofn.nMaxFile) {
        position = nullptr;
        return CString();
    }
    const std::wstring first = buffer;
    const bool several = (m_ofn.Flags & OFN_ALLOWMULTISELECT) && first.size() + 1 < m_ofn.nMaxFile &&
                         buffer[first.size() + 1] != L'\0';
    if (!several) {
        position = nullptr;
        return CString(first.c_str());
    }
    // The folder comes first; the names follow it.
    size_t offset = at == 1 ? first.size() + 1 : at - 1;
    const std::wstring name = buffer + offset;
    offset += name.size() + 1;
    position = offset < m_ofn.nMaxFile && buffer[offset] != L'\0' ? reinterpret_cast<POSITION>(offset + 1) : nullptr;
    std::wstring path = first;
    if (path.empty() || path.back() != L'/')
        path.push_back(L'/');
    return CString((path + name).c_str());
}

void CFileDialog::SetControlText(int id, LPCWSTR text)
{
    ::SendMessageW(::GetParent(m_hWnd), CDM_SETCONTROLTEXT, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(text));
}

void CFileDialog::HideControl(int id) { ::SendMessageW(::GetParent(m_hWnd), CDM_HIDECONTROL, static_cast<WPARAM>(id), 0); }

void CFileDialog::SetDefExt(LPCWSTR extension)
{
    ::SendMessageW(::GetParent(m_hWnd), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(extension));
}

void CFileDialog::OnInitDone() {}
void CFileDialog::OnFileNameChange() {}
void CFileDialog::OnFolderChange() {}
void CFileDialog::OnTypeChange() {}
BOOL CFileDialog::OnFileNameOK() { return FALSE; }

// The dialog's part never ends the dialog itself: Enter and Esc belong to
// the common dialog.
void CFileDialog::OnOK() {}
void CFileDialog::OnCancel() { ::SendMessageW(::GetParent(m_hWnd), WM_COMMAND, IDCANCEL, 0); }

BOOL CFileDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (CDialog::OnNotify(wParam, lParam, result))
        return TRUE;
    const auto* notice = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (!notice || !result || notice->hdr.hwndFrom != ::GetParent(m_hWnd))
        return FALSE;
    switch (notice->hdr.code) {
    case CDN_INITDONE:
        OnInitDone();
        break;
    case CDN_SELCHANGE:
        OnFileNameChange();
        break;
    case CDN_FOLDERCHANGE:
        OnFolderChange();
        break;
    case CDN_TYPECHANGE:
        OnTypeChange();
        break;
    case CDN_FILEOK:
        *result = OnFileNameOK();
        return TRUE;
    default:
        return FALSE;
    }
    *result = 0;
    return TRUE;
}
