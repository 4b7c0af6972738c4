#pragma once
// The open dialog for image files: "all files", the formats the decoder
// plug-ins read (combined and one by one) and, on request, the program's
// image-sequence files; many files at once; with the language module's
// preview template, a pane in which an image view shows the selected file.
// Every chosen file is tried as an image before it is returned.
#include "framework/win/WinDefs.h"

#include <memory>
#include <string>
#include <vector>

class Image;
class PlugInManager;

class ImageOpenDialog {
public:
    ImageOpenDialog();
    ImageOpenDialog(const ImageOpenDialog&) = delete;
    ImageOpenDialog& operator=(const ImageOpenDialog&) = delete;
    ~ImageOpenDialog();

    // The plug-in host whose decoders give the filter entries (none: only
    // "all files" and the sequence entry).
    static void SetPlugInManager(const PlugInManager* manager);

    // Shows the dialog; 1 when at least one path is returned.
    int Run();

    // --- the caller's options (in) and what comes back (out) ---
    HINSTANCE module = nullptr;     // strings, the preview template 3222
    HWND owner = nullptr;
    DWORD extraCheckBox = 0;        // in: bit 0 shows box 3224; out: whether it is checked
    BOOL multiSelect = FALSE;
    BOOL offerSequences = FALSE;
    BOOL preview = FALSE;           // in and out: box 3211
    int previewOption = 0;          // handed to the preview view
    int rememberedFilter = 0;       // in: 0 combined, 1 sequences, other all files; out: chosen entry - 1
    double previewGamma = 1.0;
    wchar_t titleBuffer[40] = {};
    const wchar_t* title = titleBuffer;  // filled from string 3205
    std::wstring initialDirectory;
    std::wstring initialPath;

    const std::vector<std::wstring>& GetPaths() const { return paths_; }
    bool SomeFilesSkipped() const { return skipped_; }

private:
    std::vector<std::wstring> paths_;
    bool skipped_ = false;
};

// A new image over a file.
std::shared_ptr<Image> MakeImageForPath(const std::wstring& path);

// The dialog hook of the preview pane (Explorer style, template 3222).
UINT_PTR OpenPreviewHookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The folder the dialog opens in when the caller names none: the folder of
// the last file returned.
std::wstring GetLastOpenFolder();
