// Choosing the decoder for an image and the encoder for a format, and the
// questions other subsystems ask about formats.
#include "plugins/manager/PlugInManager.h"

#include "platform/CodePages.h"
#include "plugins/manager/FormatRowSearch.h"
#include "plugins/manager/FormatRowText.h"
#include "plugins/manager/ModuleNames.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>

namespace {

bool IsUsable(const PlugIn* module, bool hasInfo)
{
    return module->IsEnabled() && hasInfo;
}

}  // namespace

bool IsRawDecoderPlugIn(const PlugIn* module)
{
    return module && EqualNoCase(module->FileName(), kRawDecoderModule);
}

bool IsDngEncoderPlugIn(const PlugIn* module)
{
    return module && EqualNoCase(module->FileName(), kDngEncoderModule);
}

bool IsMediaDecoderPlugIn(const PlugIn* module)
{
    if (!module)
        return false;
    for (const wchar_t* name : kMediaDecoderModules)
        if (EqualNoCase(module->FileName(), name))
            return true;
    return false;
}

bool PlugInManager::TryDecoder(ID_PlugIn* decoder, const IDP_OpenInfo& request, void** handle)
{
    void* opened = nullptr;
    if (decoder->OpenImage(request, &opened) != 0)
        return false;
    if (handle)
        *handle = opened;
    else
        decoder->CloseImage(opened);
    return true;
}

ID_PlugIn* PlugInManager::FindDecoder(const IDP_OpenInfo& request, ID_PlugIn* preferred, void** handle,
                                      bool namedFile)
{
    if (handle)
        *handle = nullptr;
    const std::wstring path = request.path ? static_cast<const wchar_t*>(request.path) : L"";
    const std::wstring extension = request.path ? FileExtension(path) : std::wstring();
    // A RAW decoder gets the first try at TIFF-like files, whose extension
    // many cameras' RAW files share.
    if (LowerCase(extension).find(L"tif") != std::wstring::npos)
        preferred = FindDecoderByFormatCode(MakeFormatCode("CR2"));

    std::vector<ID_PlugIn*> candidates;
    if (preferred) {
        candidates.push_back(preferred);
        if (TryDecoder(preferred, request, handle))
            return preferred;
    }
    auto tryFrom = [&](std::size_t first) -> ID_PlugIn* {
        for (std::size_t i = first; i < candidates.size(); ++i)
            if (TryDecoder(candidates[i], request, handle))
                return candidates[i];
        return nullptr;
    };
    auto isCandidate = [&](ID_PlugIn* decoder) {
        return std::find(candidates.begin(), candidates.end(), decoder) != candidates.end();
    };

    Table<ID_PlugIn> decoders(32);
    CopyDecoderModules(decoders);
    if (!extension.empty()) {
        const std::string ansi = WideToAnsi(extension);
        const std::size_t first = candidates.size();
        for (int i = 0; i < decoders.GetCount(); ++i) {
            ID_PlugIn* decoder = decoders.GetAt(i);
            if (!IsUsable(decoder, decoder->Info()) ||
                std::find(candidates.begin() + first, candidates.end(), decoder) != candidates.end())
                continue;
            for (const auto& row : decoder->Rows())
                if (ExtensionListHas(row->row.extensions, ansi)) {
                    candidates.push_back(decoder);
                    break;
                }
        }
        if (ID_PlugIn* found = tryFrom(first))
            return found;
    }

    const std::size_t first = candidates.size();
    if (!namedFile) {
        // Only modules already loaded are probed: identifying one image never
        // loads every decoder of the system.
        for (int i = 0; i < decoders.GetCount(); ++i) {
            ID_PlugIn* decoder = decoders.GetAt(i);
            if (decoder->IsEnabled() && decoder->IsLoaded() && !isCandidate(decoder))
                candidates.push_back(decoder);
        }
        return tryFrom(first);
    }
    if (!IsIgnoreFileExtension())
        return nullptr;
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    for (int i = 0; i < decoders.GetCount(); ++i) {
        ID_PlugIn* decoder = decoders.GetAt(i);
        if (EqualNoCase(decoder->FileName(), kStandardCodecModule) && decoder->IsEnabled() && decoder->IsLoaded() &&
            !isCandidate(decoder)) {
            candidates.push_back(decoder);
            break;
        }
    }
    return tryFrom(first);
}

ID_PlugIn* PlugInManager::FindDecoderByFormatCode(std::uint32_t formatCode, int* row) const
{
    Table<ID_PlugIn> decoders(32);
    CopyDecoderModules(decoders);
    return FindFormatRow(
        decoders, [formatCode](const IDP_FormatInfoS& format) { return format.formatCode == formatCode; }, row);
}

ID_PlugIn* PlugInManager::FindDecoderByExtension(const std::wstring& extension, int* row) const
{
    if (row)
        *row = -1;
    const std::string ansi = WideToAnsi(extension);
    Table<ID_PlugIn> decoders(32);
    CopyDecoderModules(decoders);
    return FindFormatRow(
        decoders, [&ansi](const IDP_FormatInfoS& format) { return ExtensionListHas(format.extensions, ansi); }, row);
}

std::uint32_t PlugInManager::GetFormatCodeForPath(const std::wstring& path) const
{
    const std::wstring extension = FileExtension(path);
    return extension.empty() ? kUnknownFormatCode : GetFormatCodeForExtension(extension);
}

std::uint32_t PlugInManager::GetFormatCodeForExtension(const std::wstring& extension) const
{
    int row = -1;
    const ID_PlugIn* decoder = FindDecoderByExtension(extension, &row);
    return decoder ? decoder->Rows()[row]->row.formatCode : kUnknownFormatCode;
}

bool PlugInManager::GetDecoderFormatName(std::wstring& text, std::uint32_t formatCode, bool description) const
{
    int row = -1;
    const ID_PlugIn* decoder = FindDecoderByFormatCode(formatCode, &row);
    if (!decoder)
        return false;
    const IDP_FormatInfoS& format = decoder->Rows()[row]->row;
    text = description ? AnsiToWide(FieldText(format.description)) : AnsiToWide(FieldText(format.formatName));
    return true;
}

std::int32_t PlugInManager::GetDecoderFormatColor(std::uint32_t formatCode) const
{
    int row = -1;
    const ID_PlugIn* decoder = FindDecoderByFormatCode(formatCode, &row);
    return decoder ? static_cast<std::int32_t>(decoder->Rows()[row]->row.color) : -1;
}

bool PlugInManager::IsDecodableFile(const std::wstring& path) const
{
    const std::wstring extension = FileExtension(path);
    return !extension.empty() && IsDecodableExtension(extension);
}

bool PlugInManager::IsDecodableExtension(const std::wstring& extension) const
{
    return FindDecoderByExtension(extension) != nullptr;
}

IE_PlugIn* PlugInManager::FindEncoderByFormatCode(std::uint32_t formatCode, int* row)
{
    Table<IE_PlugIn> encoders(32);
    CopyEncoderModules(encoders);
    for (int i = 0; i < encoders.GetCount(); ++i) {
        IE_PlugIn* encoder = encoders.GetAt(i);
        if (!IsUsable(encoder, encoder->Info()))
            continue;
        for (std::size_t r = 0; r < encoder->RowCount(); ++r) {
            const IEP_FormatInfoS* format = encoder->Row(r);
            if (format->formatCode != formatCode || (IsLayeredRow(*format) && !encoder->AllowsLayeredFormat()))
                continue;
            if (encoder->Load() != PlugIn::kLoaded)
                break;  // its other rows would not load either
            if (row)
                *row = static_cast<int>(r);
            return encoder;
        }
    }
    return nullptr;
}

IE_PlugIn* PlugInManager::FindEncoder(const std::wstring& name, int* row)
{
    if (EqualNoCase(name, L"TIF") || EqualNoCase(name, L"TIFF"))
        return FindEncoderByFormatCode(MakeFormatCode("TIFF"), row);
    const std::uint32_t code = GetFormatCodeForExtension(name);
    if (code != kUnknownFormatCode)
        return FindEncoderByFormatCode(code, row);
    const std::string ansi = WideToAnsi(name);
    Table<IE_PlugIn> encoders(32);
    CopyEncoderModules(encoders);
    for (int i = 0; i < encoders.GetCount(); ++i) {
        IE_PlugIn* encoder = encoders.GetAt(i);
        if (!encoder->Info())
            continue;
        for (std::size_t r = 0; r < encoder->RowCount(); ++r) {
            const IEP_FormatInfoS* format = encoder->Row(r);
            if (strcasecmp(FieldText(format->defaultExtension).c_str(), ansi.c_str()) != 0 ||
                (IsLayeredRow(*format) && !encoder->AllowsLayeredFormat()))
                continue;
            if (encoder->Load() != PlugIn::kLoaded)
                break;
            if (row)
                *row = static_cast<int>(r);
            return encoder;
        }
    }
    return nullptr;
}

bool PlugInManager::FindEncoderExtension(std::uint32_t formatCode, std::wstring& extension) const
{
    Table<IE_PlugIn> encoders(32);
    CopyEncoderModules(encoders);
    for (int i = 0; i < encoders.GetCount(); ++i) {
        const IE_PlugIn* encoder = encoders.GetAt(i);
        if (!encoder->Info())
            continue;
        for (std::size_t r = 0; r < encoder->RowCount(); ++r)
            if (encoder->Row(r)->formatCode == formatCode) {
                extension = LowerCase(AnsiToWide(FieldText(encoder->Row(r)->defaultExtension)));
                return true;
            }
    }
    return false;
}

void PlugInManager::ListEncoders(Table<IE_PlugIn>& target, bool includeAll) const
{
    CopyEncoderModules(target);
    if (includeAll)
        return;
    for (int i = target.GetCount() - 1; i >= 0; --i)
        if (IsRawDecoderPlugIn(target.GetAt(i)) || IsDngEncoderPlugIn(target.GetAt(i)))
            target.RemoveAt(i);
}

int PlugInManager::LoadModulesByName(const std::wstring& fileName)
{
    Table<PlugIn> modules(32);
    CopyAllModules(modules);
    bool matched = false;
    for (int i = 0; i < modules.GetCount(); ++i) {
        PlugIn* module = modules.GetAt(i);
        if (!EqualNoCase(module->FileName(), fileName))
            continue;
        if (module->Load() != PlugIn::kLoaded)
            return -1;
        matched = true;
    }
    return matched ? 0 : -1;
}

namespace {

bool OffersViews(const ID_PlugIn* module)
{
    for (const auto& row : module->Rows())
        if (row->row.formatFlags & IDP_FORMAT_VIEW)
            return true;
    return false;
}

}  // namespace

std::int32_t PlugInManager::CreateView(ID_PlugIn* module, IDP_ViewRecord* view)
{
    if (!module || !OffersViews(module))
        return -14;
    return module->CreateView(view);
}

std::int32_t PlugInManager::PreTranslateMessage(ID_PlugIn* module, void* window, void* message)
{
    if (!module || !OffersViews(module))
        return -14;
    return module->PreTranslateMessage(message, reinterpret_cast<std::intptr_t>(window));
}

bool PlugInManager::GetRawDecoderFolder(std::wstring& folder) const
{
    Table<ID_PlugIn> decoders(32);
    CopyDecoderModules(decoders);
    for (int i = 0; i < decoders.GetCount(); ++i)
        if (IsRawDecoderPlugIn(decoders.GetAt(i))) {
            const std::wstring& path = decoders.GetAt(i)->Path();
            folder = path.substr(0, path.find_last_of(L'/') + 1);
            return true;
        }
    return false;
}
