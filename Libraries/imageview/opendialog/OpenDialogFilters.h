#pragma once
// The filter list of the open-image dialog: pairs of description and
// patterns, each ended by a zero, the list by one more.
#include <string>

struct OpenDialogFilterEntries {
    std::wstring allFiles;        // string 3206, with "*.*"
    std::wstring combined;        // the plug-in host's combined entry (label \0 patterns \0), or empty
    std::wstring sequences;       // string 3207, with "*.XSQ"
    std::wstring singleFormats;   // the plug-in host's per-format entries
};

struct OpenDialogFilterList {
    std::wstring text;
    bool hasCombined = false;
};

// The combined entry is left out when its patterns exceed 330 characters;
// the sequence entry comes only when sequences are offered.
OpenDialogFilterList BuildOpenDialogFilterList(const OpenDialogFilterEntries& entries, bool offerSequences);

// The 1-based entry to preselect from the remembered value: 1 picks the
// sequence entry (3), 0 the combined entry (2) when it is there; anything
// else, and the sequence entry when sequences are not offered, "*.*" (1).
int InitialOpenFilterIndex(int remembered, bool hasCombined, bool offerSequences);
