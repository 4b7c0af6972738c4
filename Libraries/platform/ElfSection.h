#pragma once
// Reads one named section of an ELF file (64-bit, little-endian) from disk,
// without loading the file as a module. Every offset and size in the file
// is checked against the file before it is followed.
#include <cstdint>
#include <string>
#include <vector>

enum class ElfSectionResult {
    Found,
    NoSection,      // a valid ELF file without that section
    Unreadable,     // not an ELF file of this kind, or damaged
};

ElfSectionResult ReadElfSection(const std::string& path, const char* sectionName, std::vector<std::uint8_t>& contents);
