#pragma once
// The sets of file types by which portable-device items are classed as image,
// video or audio files when the device reports no content type. Format codes
// are packed: the three- or four-letter code in a 32-bit integer, first letter
// in the low byte.
#include "platform/WinTypes.h"

#include <set>

class ImportFileTypeSets {
public:
    ImportFileTypeSets();

    // The packed code of an extension such as "jpg" (letters taken as upper
    // case); 0 for a text that is empty or longer than four characters.
    static DWORD PackFormatCode(const wchar_t* extension);

    bool IsImage(DWORD code) const { return m_image.count(code) != 0; }
    bool IsVideo(DWORD code) const { return m_video.count(code) != 0; }
    bool IsAudio(DWORD code) const { return m_audio.count(code) != 0; }

private:
    std::set<DWORD> m_image;
    std::set<DWORD> m_video;
    std::set<DWORD> m_audio;
};

// The process-wide sets, made on first use and never replaced.
const ImportFileTypeSets& GetImportFileTypeSets();
