#pragma once
// Reads a TIFF block (the EXIF kind's byte form) into the flat EXIF table:
// the entries of the first image directory, the EXIF directory (tag 0x8769)
// and the GPS directory (tag 0x8825, its tags stored as 0xB000 + n). The
// directory pointers themselves are kept as entries too. Every offset and
// count is checked against the block; a directory met twice is read once;
// an entry whose value lies outside the block is left out. The thumbnail
// directory and the interoperability directory are not read: their tags
// would clash with the first directory's and the pseudo-tags.
#include "metadata/exif/ExifMetadata.h"

#include <cstddef>

constexpr std::uint16_t kExifIfdPointerTag = 0x8769;
constexpr std::uint16_t kGpsIfdPointerTag = 0x8825;
constexpr std::uint16_t kGpsTagBase = 0xB000;
// Tags no EXIF directory uses, under which the tables carry what decoders
// give as separate items: caption, keywords, page number and comment.
constexpr std::uint16_t kExifCaptionPseudoTag = 1;
constexpr std::uint16_t kExifKeywordsPseudoTag = 5;
constexpr std::uint16_t kExifPageNumberPseudoTag = 8;
constexpr std::uint16_t kExifCommentPseudoTag = 11;

// False, with the table untouched, when the block has no TIFF header or its
// first directory lies outside it; otherwise true, with what could be read.
bool ReadExifBlock(const BYTE* data, std::size_t size, ExifMetadata& table);
