#pragma once
// Module files the manager treats by name. The standard codec is part of the
// program; the others are outside modules whose names the program knows.
inline constexpr wchar_t kStandardCodecModule[] = L"IDE_ZvkStd.zpm";
inline constexpr wchar_t kRawDecoderModule[] = L"ID_ZvkRaw.zpm";
inline constexpr wchar_t kDngEncoderModule[] = L"IE_ZvkDng.zpm";
// The decoders of video and sound files, whose renditions are fixed-size
// icons rather than pictures of the file.
inline constexpr wchar_t kMediaDecoderModules[][20] = {L"ID_ZvkMedia.zpm", L"ID_ZvkVideo.zpm"};
// Version 1.1.0 of this archive module must never be registered.
inline constexpr wchar_t kCabinetArchiveModule[] = L"AM_Cabinet.zpm";
// Starts disabled until the person enables it.
inline constexpr wchar_t kPictureSendingModule[] = L"CX_SendPictures.zpm";

#include <string>

// Folder and file-name keys: lower case, so that "*.ZPM" and "*.zpm" meet;
// the paths themselves keep their case.
std::wstring LowerCase(const std::wstring& text);
// File names and extensions compared without regard to case.
bool EqualNoCase(const std::wstring& first, const std::wstring& second);
// The text after the last dot of the file name part; empty without one.
std::wstring FileExtension(const std::wstring& path);
// The file name part of a path.
std::wstring FileNamePart(const std::wstring& path);
