// Archive and command lookups, the file dialogs' filter strings built from
// the format rows, and the texts for the result codes of module calls.
#include "plugins/manager/PlugInManager.h"

#include "common/text/ResourceStrings.h"
#include "platform/CodePages.h"
#include "plugins/manager/FormatRowSearch.h"
#include "plugins/manager/FormatRowText.h"
#include "plugins/manager/ModuleNames.h"
#include "plugins/tables/PlugInTables.h"

#include <algorithm>
#include <cwctype>
#include <strings.h>

namespace {

constexpr UINT kAllImagesText = 6766;

// Appends the entry when it and the final zero still fit; once one does
// not, nothing more is added.
class FilterWriter {
public:
    FilterWriter(wchar_t* buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}

    bool Add(const std::wstring& entry)
    {
        if (full_ || !buffer_ || static_cast<int>(text_.size() + entry.size()) + 1 > capacity_) {
            full_ = true;
            return false;
        }
        text_ += entry;
        return true;
    }

    // Writes the text and its final zero; the characters before it.
    int Finish()
    {
        if (!buffer_ || capacity_ <= 0)
            return 0;
        std::copy(text_.begin(), text_.end(), buffer_);
        buffer_[text_.size()] = 0;
        return static_cast<int>(text_.size());
    }

private:
    wchar_t* buffer_;
    int capacity_;
    std::wstring text_;
    bool full_ = false;
};

// "*.a;*.b;" with the last ";" replaced by `last`.
std::wstring Patterns(const std::vector<std::string>& extensions, wchar_t last)
{
    std::wstring patterns;
    for (const std::string& extension : extensions)
        patterns += L"*." + AnsiToWide(extension) + L";";
    if (!patterns.empty())
        patterns.back() = last;
    return patterns;
}

std::wstring UpperCase(std::wstring text)
{
    for (wchar_t& letter : text)
        letter = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(letter)));
    return text;
}

// Result codes 0 to -13 of each family, then the text for any other code.
constexpr UINT kDecoderTexts[] = {6742, 6743, 6744, 6745, 6746, 6747, 6748, 6749,
                                  6750, 6751, 6752, 6757, 6743, 6743, 6743};
constexpr UINT kEncoderTexts[] = {6742, 6743, 6744, 6745, 6746, 6761, 6750, 6757,
                                  6762, 6763, 6748, 6764, 6743, 6765, 6743};
constexpr UINT kArchiveTexts[] = {6742, 6748, 6749, 6747, 6754, 6745, 6755, 6746,
                                  6756, 6757, 6743, 6758, 6743, 6743, 6743};
constexpr UINT kCommandTexts[] = {6742, 6743, 6744, 6745, 6746, 6759, 6757, 6743,
                                  6743, 6743, 6743, 6743, 6743, 6743, 6743};
constexpr int kCodedTexts = 14;

}  // namespace

AM_PlugIn* PlugInManager::FindArchiveHandler(const std::wstring& extension, int* row) const
{
    if (row)
        *row = -1;
    const std::string ansi = WideToAnsi(extension);
    Table<AM_PlugIn> archives(32);
    CopyArchiveModules(archives);
    return FindFormatRow(
        archives, [&ansi](const IDP_FormatInfoS& format) { return ExtensionListHas(format.extensions, ansi); }, row);
}

AM_PlugIn* PlugInManager::FindArchiveHandlerForFile(void* request, const char* path)
{
    if (!path)
        return nullptr;
    const std::wstring extension = FileExtension(AnsiToWide(path));
    if (!extension.empty()) {
        AM_PlugIn* archive = FindArchiveHandler(extension);
        return archive && archive->Load() == PlugIn::kLoaded ? archive : nullptr;
    }
    // Without an extension every module is asked whether it can open it.
    Table<AM_PlugIn> archives(32);
    CopyArchiveModules(archives);
    for (int i = 0; i < archives.GetCount(); ++i) {
        AM_PlugIn* archive = archives.GetAt(i);
        if (!archive->IsEnabled())
            continue;
        void* handle = nullptr;
        if (archive->CallEntry(AM_PlugIn::kOpenArchive, request, &handle) != 0)
            continue;
        std::uint8_t closeBlock[24] = {};
        archive->CallEntry(AM_PlugIn::kCloseArchive, handle, static_cast<void*>(closeBlock));
        return archive->Load() == PlugIn::kLoaded ? archive : nullptr;
    }
    return nullptr;
}

bool PlugInManager::IsArchiveFile(const std::wstring& path) const
{
    const std::wstring extension = FileExtension(path);
    return !extension.empty() && IsArchiveExtension(extension);
}

bool PlugInManager::IsArchiveExtension(const std::wstring& extension) const
{
    return FindArchiveHandler(extension) != nullptr;
}

CX_PlugIn* PlugInManager::FindCommandPlugIn(const std::wstring& fileName) const
{
    Table<CX_PlugIn> commands(32);
    CopyCommandModules(commands);
    for (int i = 0; i < commands.GetCount(); ++i) {
        CX_PlugIn* command = commands.GetAt(i);
        if (command->IsEnabled() && command->Info() && EqualNoCase(command->FileName(), fileName))
            return command;
    }
    return nullptr;
}

int PlugInManager::BuildOpenFilter(HINSTANCE resourceModule, wchar_t* buffer, int capacity, bool perFormat) const
{
    std::vector<const IDP_FormatInfoS*> rows;
    Table<ID_PlugIn> decoders(32);
    CopyDecoderModules(decoders);
    for (int i = 0; i < decoders.GetCount(); ++i) {
        const ID_PlugIn* decoder = decoders.GetAt(i);
        if (decoder->IsEnabled() && decoder->Info())
            for (const auto& row : decoder->Rows())
                rows.push_back(&row->row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const IDP_FormatInfoS* a, const IDP_FormatInfoS* b) {
        return CompareFormatRowsByName(a->formatName, b->formatName) < 0;
    });

    FilterWriter writer(buffer, capacity);
    if (perFormat) {
        for (const IDP_FormatInfoS* row : rows) {
            const std::vector<std::string> extensions = ExtensionList(row->extensions);
            if (extensions.empty())
                continue;
            const std::wstring label = UpperCase(AnsiToWide(FieldText(row->formatName))) + L" " +
                                       AnsiToWide(FieldText(row->description)) + L" (";
            std::wstring entry = label + Patterns(extensions, L')');
            entry += L'\0';
            entry += Patterns(extensions, L'\0');
            if (!writer.Add(entry))
                break;
        }
        return writer.Finish();
    }
    wchar_t title[81] = {};
    LoadResourceString(resourceModule, kAllImagesText, title, 81);
    std::wstring head = title;
    head += L'\0';
    if (!writer.Add(head))
        return writer.Finish();
    // The patterns run together; only the last one's ";" becomes the zero
    // that ends the pattern, so it is held back until the end.
    bool any = false;
    for (const IDP_FormatInfoS* row : rows)
        for (const std::string& extension : ExtensionList(row->extensions)) {
            const std::wstring pattern = std::wstring(any ? L";" : L"") + L"*." + AnsiToWide(extension);
            if (!writer.Add(pattern))
                break;
            any = true;
        }
    if (any)
        writer.Add(std::wstring(1, L'\0'));
    return writer.Finish();
}

int PlugInManager::BuildSaveFilter(wchar_t* buffer, int capacity, std::uint32_t formatCode,
                                   std::uint32_t options) const
{
    std::vector<const IEP_FormatInfoS*> rows;
    Table<IE_PlugIn> encoders(32);
    CopyEncoderModules(encoders);
    for (int i = 0; i < encoders.GetCount(); ++i) {
        const IE_PlugIn* encoder = encoders.GetAt(i);
        if (!encoder->IsEnabled() || !encoder->Info())
            continue;
        if (IsRawDecoderPlugIn(encoder) && !(options & kSaveFilterRawModule))
            continue;
        for (std::size_t r = 0; r < encoder->RowCount(); ++r) {
            const IEP_FormatInfoS* row = encoder->Row(r);
            if (strncasecmp(row->formatName, "DNG", sizeof(row->formatName)) == 0 && !(options & kSaveFilterDng))
                continue;
            if (IsLayeredRow(*row) && !(options & kSaveFilterLayered))
                continue;
            rows.push_back(row);
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const IEP_FormatInfoS* a, const IEP_FormatInfoS* b) {
        return CompareFormatRowsByName(a->formatName, b->formatName) < 0;
    });

    FilterWriter writer(buffer, capacity);
    int selected = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::wstring entry = AnsiToWide(FieldText(rows[i]->formatName)) + L" - " +
                             AnsiToWide(FieldText(rows[i]->description));
        entry += L'\0';
        entry += L"*." + LowerCase(AnsiToWide(FieldText(rows[i]->defaultExtension)));
        entry += L'\0';
        if (!writer.Add(entry))
            break;
        if (rows[i]->formatCode == formatCode)
            selected = static_cast<int>(i);
    }
    writer.Finish();
    return selected;
}

int PlugInManager::ErrorText(HINSTANCE resourceModule, PlugIn* module, std::int32_t code, const UINT* ids,
                             int failure, wchar_t* buffer, int capacity) const
{
    if (!buffer || capacity <= 0)
        return failure;
    if (code <= PI_ERR_MODULE_OWN && module) {
        char text[512] = {};
        if (module->CallGetError(code, text, static_cast<std::int32_t>(sizeof(text) - 1)) == 0 && text[0] != 0) {
            const std::wstring wide = AnsiToWide(std::string(text, strnlen(text, sizeof(text))));
            const std::size_t copied = std::min(wide.size(), static_cast<std::size_t>(capacity) - 1);
            std::copy(wide.begin(), wide.begin() + static_cast<std::ptrdiff_t>(copied), buffer);
            buffer[copied] = 0;
            return 0;
        }
    }
    const UINT id = (code <= 0 && code > -kCodedTexts) ? ids[-code] : ids[kCodedTexts];
    return LoadResourceString(resourceModule, id, buffer, capacity) > 0 ? 0 : failure;
}

int PlugInManager::GetDecoderErrorText(HINSTANCE resourceModule, ID_PlugIn* module, std::int32_t code,
                                       wchar_t* buffer, int capacity) const
{
    return ErrorText(resourceModule, module, code, kDecoderTexts, -1, buffer, capacity);
}

int PlugInManager::GetEncoderErrorText(HINSTANCE resourceModule, IE_PlugIn* module, std::int32_t code,
                                       wchar_t* buffer, int capacity) const
{
    return ErrorText(resourceModule, module, code, kEncoderTexts, -1, buffer, capacity);
}

int PlugInManager::GetArchiveErrorText(HINSTANCE resourceModule, AM_PlugIn* module, std::int32_t code,
                                       wchar_t* buffer, int capacity) const
{
    return ErrorText(resourceModule, module, code, kArchiveTexts, -10, buffer, capacity);
}

int PlugInManager::GetCommandModuleErrorText(HINSTANCE resourceModule, std::int32_t code, wchar_t* buffer,
                                             int capacity) const
{
    // Command modules have no text entry of their own.
    return ErrorText(resourceModule, nullptr, code, kCommandTexts, -3, buffer, capacity);
}
