#include "commonui/shell/BrowseForFolder.h"

#include "framework/user/WindowEntry.h"
#include "platform/CodePages.h"

#include <QFileDialog>

#include <cwchar>
#include <filesystem>

namespace {
constexpr size_t kPathCapacity = 260;
}

namespace zvk {

std::wstring PickerStartFolder(const std::wstring& path)
{
    if (path.empty())
        return {};
    std::error_code error;
    std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(WideToUtf8(path)), error);
    if (error)
        return {};
    folder = folder.lexically_normal();
    std::string text = folder.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    folder = text;
    while (!std::filesystem::is_directory(folder, error)) {
        if (!folder.has_relative_path())
            return {};
        folder = folder.parent_path();
    }
    return Utf8ToWide(folder.string());
}

} // namespace zvk

bool BrowseForFolder(HWND owner, wchar_t* path, LPCWSTR title, bool allowNewFolder)
{
    if (!path)
        return false;
    const std::wstring start = zvk::PickerStartFolder(path);
    QWidget* parent = nullptr;
    if (auto entry = WindowTable::Find(owner))
        parent = entry->host;
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    if (!allowNewFolder)
        options |= QFileDialog::ReadOnly;
    const QString chosen = QFileDialog::getExistingDirectory(parent, QString::fromStdWString(title ? title : L""),
                                                             QString::fromStdWString(start), options);
    if (chosen.isEmpty())
        return false;
    const std::wstring result = chosen.toStdWString();
    if (result.size() >= kPathCapacity)
        return false;
    std::wmemcpy(path, result.c_str(), result.size() + 1);
    return true;
}
