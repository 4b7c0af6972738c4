#include "imageview/tests/ViewTestSupport.h"

#include "framework/user/Window.h"
#include "framework/user/WindowEntry.h"

#include <QGuiApplication>
#include <QScreen>

#include <chrono>
#include <cstring>
#include <thread>

namespace view_test {

namespace {

ParentRecord* g_record = nullptr;

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (g_record) {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            g_record->notices.push_back({header->code, header->hwndFrom, header->idFrom});
            return 0;
        }
        if (message == WM_CONTEXTMENU) {
            g_record->contextMenus.push_back(
                POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
            return 0;
        }
        if (message == kNotifyMessage) {
            g_record->decodeEnds.emplace_back(wParam, lParam);
            return 0;
        }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    std::memcpy(out.data() + at, &value, 4);
}

} // namespace

std::vector<std::uint8_t> PatternBmp(int width, int height)
{
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t(3);
    const std::size_t offset = 14 + 40;
    std::vector<std::uint8_t> out(offset + stride * height, 0);
    out[0] = 'B';
    out[1] = 'M';
    Put32(out, 2, static_cast<std::uint32_t>(out.size()));
    Put32(out, 10, static_cast<std::uint32_t>(offset));
    Put32(out, 14, 40);
    Put32(out, 18, static_cast<std::uint32_t>(width));
    Put32(out, 22, static_cast<std::uint32_t>(height));
    out[26] = 1;
    out[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = out.data() + offset + static_cast<std::size_t>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x)
            PatternPixel(x, y, row + x * 3);
    }
    return out;
}

void ViewTest::SetUp()
{
    TestApplication();
    StartHost({"IDE_ZvkStd"});
    g_record = &record_;
    RegisterTestClass(L"ImageViewTestParent", &ParentProc);
}

void ViewTest::TearDown()
{
    view_.reset();
    if (parent_)
        DestroyWindow(parent_);
    parent_ = nullptr;
    g_record = nullptr;
    ImageTest::TearDown();
}

std::shared_ptr<Image> ViewTest::OpenPattern(int width, int height, bool decode)
{
    const auto path = temp_.Path() / ("pattern" + std::to_string(++imageCount_) + ".bmp");
    image_test::WriteFile(path, PatternBmp(width, height));
    std::shared_ptr<Image> image = Image::CreateFromFile(path.wstring());
    if (!image || image->Open() < 0)
        return nullptr;
    image->CloseDecoder();
    if (decode && image->Decode(0) != 0)
        return nullptr;
    return image;
}

void ViewTest::MakeView(int width, int height)
{
    parent_ = CreateWindowExW(0, L"ImageViewTestParent", L"view test", WS_POPUP | WS_VISIBLE, 0, 0, width, height,
                              nullptr, nullptr, nullptr, nullptr);
    view_ = std::make_unique<RecordingView>(nullptr, parent_);
    view_->SetNotifyTarget(parent_, kNotifyMessage);
    // Let the new windows be exposed, so that repaints draw at once.
    QApplication::processEvents();
}

bool ViewTest::PumpUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        QApplication::processEvents();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}

QImage ViewTest::Grab()
{
    auto entry = WindowTable::Find(view_->GetWindow());
    if (!entry || !entry->host)
        return {};
    return entry->host->grab().toImage();
}

QImage ViewTest::Shown()
{
    auto entry = WindowTable::Find(parent_);
    if (!entry || !entry->host)
        return {};
    return QGuiApplication::primaryScreen()->grabWindow(entry->host->winId()).toImage();
}

void ViewTest::Mouse(UINT message, int x, int y, WPARAM keys)
{
    SendMessageW(view_->GetWindow(), message, keys, MAKELPARAM(x, y));
}

} // namespace view_test
