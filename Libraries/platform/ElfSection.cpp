#include "platform/ElfSection.h"

#include <elf.h>

#include <cstring>
#include <fstream>

namespace {

// Sections larger than this are not version information.
constexpr std::uint64_t kSectionLimit = 1 << 20;

bool ReadAt(std::ifstream& file, std::uint64_t fileSize, std::uint64_t offset, void* to, std::uint64_t size)
{
    if (offset > fileSize || size > fileSize - offset)
        return false;
    file.seekg(static_cast<std::streamoff>(offset));
    file.read(static_cast<char*>(to), static_cast<std::streamsize>(size));
    return static_cast<bool>(file);
}

}  // namespace

ElfSectionResult ReadElfSection(const std::string& path, const char* sectionName, std::vector<std::uint8_t>& contents)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return ElfSectionResult::Unreadable;
    const std::uint64_t fileSize = static_cast<std::uint64_t>(file.tellg());
    Elf64_Ehdr header;
    if (!ReadAt(file, fileSize, 0, &header, sizeof(header)) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum)
        return ElfSectionResult::Unreadable;

    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!ReadAt(file, fileSize, header.e_shoff, sections.data(), sections.size() * sizeof(Elf64_Shdr)))
        return ElfSectionResult::Unreadable;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    if (names.sh_size > kSectionLimit)
        return ElfSectionResult::Unreadable;
    std::vector<char> nameTable(names.sh_size + 1, 0);
    if (!ReadAt(file, fileSize, names.sh_offset, nameTable.data(), names.sh_size))
        return ElfSectionResult::Unreadable;

    for (const Elf64_Shdr& section : sections) {
        if (section.sh_name >= names.sh_size || std::strcmp(&nameTable[section.sh_name], sectionName) != 0)
            continue;
        if (section.sh_type == SHT_NOBITS || section.sh_size > kSectionLimit)
            return ElfSectionResult::Unreadable;
        contents.resize(section.sh_size);
        if (!ReadAt(file, fileSize, section.sh_offset, contents.data(), section.sh_size))
            return ElfSectionResult::Unreadable;
        return ElfSectionResult::Found;
    }
    return ElfSectionResult::NoSection;
}
