#include "app/globals/ImportFileTypeSets.h"

#include "common/containers/OnceOnly.h"

#include <cwctype>

namespace {

constexpr const wchar_t* kImageCodes[] = {
    L"BMP", L"GIF", L"JPG", L"JPEG", L"JPE", L"PNG", L"PSD", L"TIF", L"TIFF", L"DNG",
    L"HEIC", L"WEBP",
    // Camera RAW formats.
    L"3FR", L"ARW", L"CR2", L"CR3", L"CRW", L"DCR", L"ERF", L"K25", L"KDC", L"MEF",
    L"MOS", L"MRW", L"NEF", L"NRW", L"ORF", L"PEF", L"RAF", L"RAW", L"RW2", L"RWL",
    L"SR2", L"SRF", L"SRW", L"X3F",
};

constexpr const wchar_t* kVideoCodes[] = {
    L"3G2", L"3GP", L"ASF", L"AVI", L"M2TS", L"M4V", L"MOD", L"MOV", L"MP4",
    L"MPEG", L"MPG", L"MTS", L"TOD", L"WMV",
};

constexpr const wchar_t* kAudioCodes[] = {
    L"AIF", L"AIFF", L"M4A", L"MP3", L"WAV", L"WMA",
};

template <std::size_t N>
void Fill(std::set<DWORD>& set, const wchar_t* const (&codes)[N])
{
    for (const wchar_t* code : codes) {
        set.insert(ImportFileTypeSets::PackFormatCode(code));
    }
}

}  // namespace

ImportFileTypeSets::ImportFileTypeSets()
{
    Fill(m_image, kImageCodes);
    Fill(m_video, kVideoCodes);
    Fill(m_audio, kAudioCodes);
}

DWORD ImportFileTypeSets::PackFormatCode(const wchar_t* extension)
{
    if (extension == nullptr) {
        return 0;
    }
    DWORD code = 0;
    int length = 0;
    for (; extension[length] != L'\0'; ++length) {
        const wint_t c = std::towupper(static_cast<wint_t>(extension[length]));
        if (length == 4 || c > 0x7F) {
            return 0;
        }
        code |= static_cast<DWORD>(c) << (8 * length);
    }
    return code;
}

const ImportFileTypeSets& GetImportFileTypeSets()
{
    static OnceOnly<ImportFileTypeSets> sets;
    return *sets.Get([] { return new ImportFileTypeSets(); });
}
