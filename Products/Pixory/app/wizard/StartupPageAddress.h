#pragma once
// The addresses of the start-up wizard's pages and menu. Pages are files
// "<n>.html" numbered from 0 without gaps, and "menu.html", in the folder
// "startup" beside the program. Parameters travel in the query,
// percent-encoded, so a value (a folder path above all) can neither end
// its parameter nor add one; the view inserts them into the page escaped.
#include "framework/win/WinDefs.h"

#include <string>
#include <utility>
#include <vector>

struct StartupPageValues {
    int scaling = 100;
    bool openLast = false;
    LONG backupInterval = 0;
    bool scanTargetIsSet = false;
    std::wstring defaultPath;
};

using PageParameters = std::vector<std::pair<std::wstring, std::wstring>>;

// The page parameters in their order: scaling, OpenLast (when on),
// BackupInterval, ScanTargetIsSet (when set), DefaultPath.
PageParameters MakePageParameters(const StartupPageValues& values);
// "&name=value" for each parameter in order, values percent-encoded as UTF-8.
std::wstring BuildPageQuery(const PageParameters& parameters);
std::wstring PercentEncode(const std::wstring& value);

// "<folder>/<page>.html?<query>".
std::wstring PageAddress(const std::wstring& folder, UINT page, const std::wstring& query);
// "file://<folder>/menu.html?founddb=..&pagenum=..&viewer=..&scaling=..".
std::wstring MenuAddress(const std::wstring& folder, BOOL catalogueFound, UINT page, BOOL viewer, int scaling);
// The last page number: n - 1 for pages 0 ... n - 1 when n >= 2, else n.
UINT LastStartupPage(const std::wstring& folder);
// The program's own page folder: "startup" beside the running program.
std::wstring ProgramStartupFolder();
