#pragma once
// The desktop's MIME database as the program's "open" and "open with"
// need it: the MIME type of a file name (by the shared glob patterns), the
// applications that handle a type (the user's and the system's mimeapps.list
// and mimeinfo.cache, defaults first) and their command lines. Everything is
// read from the XDG data and configuration folders each time it is asked.
#include <string>
#include <vector>

struct DesktopApplication {
    std::string id;    // the desktop file's name, e.g. "viewer.desktop"
    std::string name;  // its Name entry
    std::string exec;  // its Exec entry
};

// The MIME type of a file name by its glob patterns (the highest weight,
// then the longest pattern); empty when none matches.
std::string MimeTypeOfFileName(const std::string& fileName);

// The applications for a MIME type that are installed and not hidden,
// defaults first, each once.
std::vector<DesktopApplication> ApplicationsForMimeType(const std::string& mimeType);

// The argument vector of an application's Exec entry for one file: quoting
// as desktop files write it, the file codes (%f %F %u %U) replaced by the
// file as one argument, the file appended when there is none, other codes
// dropped. Empty when the entry cannot be split.
std::vector<std::string> ApplicationArguments(const std::string& exec, const std::string& file);
