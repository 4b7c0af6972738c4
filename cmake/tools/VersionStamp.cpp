// Writes the version resource of a module for the build, which puts it into
// the module's ".zvk_version" section.
//
//   VersionStamp <out> [FILEVERSION a.b.c.d] [PRODUCTVERSION a.b.c.d]
//                [TRANSLATION <language hex> <code page hex> [Name=Value]...]...
#include "platform/CodePages.h"
#include "platform/VersionResource.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

bool ParseVersion(const char* text, WORD (&version)[4])
{
    unsigned parts[4] = {};
    if (std::sscanf(text, "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) < 1)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (parts[i] > 0xFFFF)
            return false;
        version[i] = static_cast<WORD>(parts[i]);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: VersionStamp <out> [FILEVERSION v] [PRODUCTVERSION v] [TRANSLATION l c Name=Value...]\n");
        return 2;
    }
    VersionResourceContents contents;
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "FILEVERSION" && i + 1 < argc) {
            if (!ParseVersion(argv[++i], contents.fileVersion))
                return 2;
        } else if (word == "PRODUCTVERSION" && i + 1 < argc) {
            if (!ParseVersion(argv[++i], contents.productVersion))
                return 2;
        } else if (word == "TRANSLATION" && i + 2 < argc) {
            VersionResourceContents::Translation translation;
            translation.language = static_cast<WORD>(std::strtoul(argv[i + 1], nullptr, 16));
            translation.codePage = static_cast<WORD>(std::strtoul(argv[i + 2], nullptr, 16));
            contents.translations.push_back(translation);
            i += 2;
        } else if (word.find('=') != std::string::npos && !contents.translations.empty()) {
            const std::size_t equals = word.find('=');
            contents.translations.back().strings[Utf8ToWide(word.substr(0, equals))] = Utf8ToWide(word.substr(equals + 1));
        } else {
            std::fprintf(stderr, "VersionStamp: unexpected argument %s\n", word.c_str());
            return 2;
        }
    }
    const std::vector<BYTE> bytes = BuildVersionResource(contents);
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return out ? 0 : 1;
}
