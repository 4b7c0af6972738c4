#pragma once
// The one translation between clipboard formats and the desktop's MIME
// data, shared by the clipboard and drag and drop: wide text as text, a
// packed DIB as an image, the file list (CF_HDROP) as local file URLs
// (text/uri-list), registered formats under their own MIME type with their
// exact bytes. Data of other programs is checked as it is read: URLs that
// are not local files are left out of a file list.
#include "framework/win/WinDefs.h"

#include <optional>
#include <string>
#include <vector>

class QMimeData;

// MIME type under which a registered format travels on the desktop.
std::string MimeTypeOfRegisteredFormat(const std::wstring& name);
// Adds the format's bytes in its desktop form; formats without one are left out.
void AddFormatToMime(QMimeData& mime, UINT format, const std::vector<BYTE>& bytes);
// The format's bytes from MIME data of any program; nullopt when absent.
std::optional<std::vector<BYTE>> FormatFromMime(const QMimeData& mime, UINT format);
// The formats FormatFromMime can give for this data, in a fixed order.
std::vector<UINT> FormatsInMime(const QMimeData& mime);
