#include "imageview/clipboard/CopyImageToClipboard.h"

#include "commonui/progress/CreateProgressWindow.h"
#include "framework/ole/Clipboard.h"
#include "framework/ole/DropFiles.h"
#include "framework/res/Resources.h"
#include "framework/user/Cursors.h"
#include "framework/user/MessageBox.h"
#include "framework/user/Messaging.h"
#include "imagesource/image/Image.h"
#include "imageview/clipboard/CropBuffer.h"
#include "imageview/clipboard/PackedDibBlock.h"
#include "imaging/buffer/DIB.h"
#include "imaging/operations/TurnAndFlip.h"

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kGifFormat = 0x00464947;
constexpr UINT IDS_COPY_TITLE = 3208;
constexpr UINT IDS_COPY_MESSAGE = 3209;
constexpr UINT IDS_COPY_FAILED = 3210;

int RotationOf(DWORD flags)
{
    if (flags & COPYIMAGE_ROTATE_180)
        return 180;
    if (flags & COPYIMAGE_ROTATE_LEFT)
        return -90;
    if (flags & COPYIMAGE_ROTATE_RIGHT)
        return 90;
    return 0;
}

// The first "%d" of the text replaced by the code; the text is never used
// as a format, whatever the language module holds.
std::wstring WithCode(std::wstring text, int code)
{
    const size_t at = text.find(L"%d");
    const std::wstring number = std::to_wstring(code);
    if (at == std::wstring::npos)
        return text.empty() ? number : text;
    return text.replace(at, 2, number);
}

// The file path of an image read from a file; empty for memory and
// resource images.
std::wstring FilePathOf(const Image& image)
{
    int nameOnly = 0;
    const wchar_t* path = image.GetPath(&nameOnly);
    return path && *path && !nameOnly ? std::wstring(path) : std::wstring();
}

// Decodes the current page at 24 bits, bounded by the target size; the
// progress window is pumped between steps. 0 on success, 1 when cancelled,
// else the decoder's (negative) code.
int DecodeForCopy(Image& image, const SIZE* targetSize, IProgressWindow* progress)
{
    ImageDecodeRequest request;
    request.bitsPerPixel = 24;
    request.gamma = 1.0;
    if (targetSize) {
        request.maxWidth = targetSize->cx;
        request.maxHeight = targetSize->cy;
    }
    if (image.DecodeWithRequest(request) != 1)
        return image.GetLastResult() < 0 ? image.GetLastResult() : -1;
    while (!image.IsComplete()) {
        if (!image.DecodeStep(16, nullptr, nullptr)) {
            image.EndDecode(true);
            return image.GetLastResult() < 0 ? image.GetLastResult() : -1;
        }
        if (progress && (!progress->PumpMessages() || progress->IsCancelled())) {
            image.EndDecode(true);
            return 1;
        }
    }
    image.EndDecode(false);
    return 0;
}

bool PutOnClipboard(HWND owner, HGLOBAL dib, HGLOBAL drop)
{
    HGLOBAL effect = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
    if (effect) {
        const DWORD copy = 1;  // DROPEFFECT_COPY
        std::memcpy(GlobalLock(effect), &copy, sizeof copy);
        GlobalUnlock(effect);
    }
    if (!OpenClipboard(owner)) {
        for (HGLOBAL block : {dib, drop, effect})
            if (block)
                GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    bool set = true;
    if (dib)
        set = SetClipboardData(CF_DIB, dib) != nullptr && set;
    if (drop)
        set = SetClipboardData(CF_HDROP, drop) != nullptr && set;
    if (effect)
        SetClipboardData(RegisterClipboardFormatW(L"Preferred DropEffect"), effect);
    CloseClipboard();
    return set;
}

} // namespace

int CopyImageToClipboard(const std::shared_ptr<Image>& image, int page, const RECT* crop, const SIZE* targetSize,
                         HINSTANCE module, HWND owner, DWORD flags, const wchar_t* developSettings)
{
    if (!owner || !image)
        return 0;
    const std::wstring path = FilePathOf(*image);
    std::shared_ptr<Image> source = path.empty() ? image : Image::CreateFromFile(path);
    if (!source)
        return 0;
    if (developSettings)
        source->SetDevelopSettings(developSettings, static_cast<int>(std::wcslen(developSettings)));
    if (!source->EnsureOpen())
        return 0;
    const int rotation = RotationOf(flags);
    const bool quarter = rotation == 90 || rotation == -90;
    if (crop) {
        const int checkedPage = source->GetFormatCode() == kGifFormat ? source->GetCurrentPage() : page;
        LONG width = source->GetPageWidth(checkedPage), height = source->GetPageHeight(checkedPage);
        if (quarter)
            std::swap(width, height);
        if (crop->left < 0 || crop->left >= crop->right || crop->right >= width || crop->top < 0 ||
            crop->top >= crop->bottom || crop->bottom >= height)
            return 0;
    }
    std::shared_ptr<IProgressWindow> progress = CreateProgressWindow(module, owner, 500, 0, 0, 0);
    if (progress) {
        progress->SetTitle(IDS_COPY_TITLE);
        progress->SetMessage(IDS_COPY_MESSAGE);
    }
    if (source->GetFormatCode() != kGifFormat)
        source->SetCurrentPage(page);
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
    const int decoded = DecodeForCopy(*source, targetSize, progress.get());
    SetCursor(previous);
    if (decoded == 1)
        return 1;
    CDIBPtr picture = decoded == 0 ? source->GetPageDIB(source->GetCurrentPage()) : CDIBPtr();
    if (!picture) {
        if (progress)
            progress->Hide();
        MessageBoxW(owner, WithCode(LoadResourceString(IDS_COPY_FAILED, module), decoded).c_str(),
                    LoadResourceString(IDS_COPY_TITLE, module).c_str(), MB_OK);
        return 0;
    }
    if (progress)
        progress->Hide();
    if (rotation != 0) {
        picture = RotateDIB(picture, rotation, nullptr, nullptr, 0.0, 0.0);
        if (!picture)
            return 0;
    }
    if (crop) {
        picture = CropBuffer(picture, RECT{crop->left, crop->top, crop->right + 1, crop->bottom + 1});
        if (!picture)
            return 0;
    }
    HGLOBAL dib = CreatePackedDibBlock(picture);
    if (!dib)
        return 0;
    HGLOBAL drop = path.empty() ? nullptr : BuildDropFilesBlock({path});
    return PutOnClipboard(owner, dib, drop) ? 1 : 0;
}
