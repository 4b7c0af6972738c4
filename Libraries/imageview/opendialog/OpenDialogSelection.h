#pragma once
// What the open-image dialog returns: the chosen names turned into full
// paths, each file tried as an image first.
#include <functional>
#include <string>
#include <vector>

constexpr size_t kMaxOpenDialogPaths = 10000;

struct OpenDialogSelection {
    std::vector<std::wstring> paths;
    bool skipped = false;  // a name too long, or a file that did not open
};

// `buffer` is the dialog's result: one full path, or the folder followed by
// the names, each ended by a zero and the list by one more. A name whose
// path with the folder would reach 260 characters is skipped; a path that
// does not exist is replaced by the name itself (it may be a full path).
// Files are tried with `opensAsImage` unless sequences are offered and the
// file is not an ".xsq" file. At most 10000 paths, in reverse order of
// choice.
OpenDialogSelection CollectOpenDialogSelection(const std::wstring& buffer, bool offerSequences,
                                               const std::function<bool(const std::wstring&)>& opensAsImage);
