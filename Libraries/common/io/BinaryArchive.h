#pragma once
// Raw binary archives: a stream of little-endian fields with no framing,
// read from or written to a file or memory. Records of several owners may
// follow one another in one archive, so a reader takes exactly what it
// asks for and nothing more.
#include "platform/WinTypes.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

// Thrown when an archive ends before the bytes asked for.
class ArchiveShortRead : public std::runtime_error {
public:
    ArchiveShortRead(SIZE_T requested, SIZE_T delivered);
    SIZE_T requested;
    SIZE_T delivered;
};

class BinaryInputArchive {
public:
    // Reads from an open file (not closed here) or from bytes the caller
    // keeps alive while the archive is used.
    explicit BinaryInputArchive(std::FILE* file) : file_(file) {}
    BinaryInputArchive(const void* data, SIZE_T size) : data_(static_cast<const BYTE*>(data)), size_(size) {}

    // Fills `buffer` with the next `bytes` bytes; throws ArchiveShortRead
    // when fewer remain (what was there is consumed).
    void Read(void* buffer, SIZE_T bytes);
    INT ReadInt32();

private:
    std::FILE* file_ = nullptr;
    const BYTE* data_ = nullptr;
    SIZE_T size_ = 0;
    SIZE_T position_ = 0;
};

class BinaryOutputArchive {
public:
    // Appends to the caller's byte vector, or writes to an open file.
    explicit BinaryOutputArchive(std::vector<BYTE>& bytes) : bytes_(&bytes) {}
    explicit BinaryOutputArchive(std::FILE* file) : file_(file) {}

    // False when the file refuses the bytes or memory runs out.
    bool Write(const void* data, SIZE_T bytes);
    bool WriteInt32(INT value);

private:
    std::vector<BYTE>* bytes_ = nullptr;
    std::FILE* file_ = nullptr;
};
