// A small program that opens an image in an image view, for trying the
// view by hand: imageview_demo <image file>
//   wheel: zoom around the pointer     1: 100 %     F: fit to the window
//   S: select mode (drag a rectangle)  P: scroll mode (drag the picture)
// The view decodes the picture step by step on its own thread.
#include "common/threads/ThreadLib.h"
#include "framework/user/MessageLoop.h"
#include "framework/user/Messaging.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "imagesource/image/Image.h"
#include "imageview/view/ImageView.h"
#include "imageview/view/ZoomAroundPoint.h"
#include "imaging/buffer/DIBFactory.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/manager/PlugInManager.h"

#include <QApplication>

#include <cstdio>
#include <memory>
#include <string>

namespace {

class DemoView : public ImageView {
public:
    using ImageView::ImageView;

    LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL) {
            const short delta = static_cast<short>(HIWORD(wParam));
            POINT pointer{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            ScreenToClient(hwnd, &pointer);
            ZoomAroundPoint(*this, GetZoom() * (delta > 0 ? 1.25 : 0.8), pointer);
            return 0;
        }
        if (message == WM_KEYDOWN) {
            RECT client{};
            GetClientRect(hwnd, &client);
            switch (wParam) {
            case '1':
                SetZoom(1.0, FALSE);
                break;
            case 'F':
                FitToSize(client.right, client.bottom);
                break;
            case 'S':
                SetSelectMode();
                break;
            case 'P':
                SetScrollMode();
                break;
            default:
                break;
            }
            return 0;
        }
        if (message == WM_LBUTTONDOWN)
            SetFocus(hwnd);
        return ImageView::WindowProc(hwnd, message, wParam, lParam);
    }
};

DemoView* g_view = nullptr;

LRESULT FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (g_view)
            MoveWindow(g_view->GetWindow(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: imageview_demo <image file>\n");
        return 2;
    }
    ThreadLib::Initialize(31, 1033);
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
    QApplication qt(argc, argv);

    const std::string folder = PIXORY_PLUGIN_DIR;
    PlugInManager plugIns(std::wstring(folder.begin(), folder.end()));
    PlugInHostInfo info;
    info.companyName = L"Zvk Systems";
    info.applicationName = L"Pixory Keystone";
    plugIns.Init(info);
    plugIns.Scan(kFamilyAll);
    Image::SetPlugInManager(&plugIns);
    CreateDIBFactory();

    const std::string file = argv[1];
    std::shared_ptr<Image> image = Image::CreateFromFile(std::wstring(file.begin(), file.end()));
    if (!image || image->Open() < 0) {
        std::fprintf(stderr, "imageview_demo: cannot open %s\n", argv[1]);
        return 1;
    }
    image->CloseDecoder();

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &FrameProc;
    wc.lpszClassName = L"ImageViewDemoFrame";
    RegisterClassExW(&wc);
    HWND frame = CreateWindowExW(0, L"ImageViewDemoFrame", L"Image view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                                 900, 650, nullptr, nullptr, nullptr, nullptr);
    DemoView view(nullptr, frame);
    g_view = &view;
    RECT client{};
    GetClientRect(frame, &client);
    view.SetImage(image, 0, 0);
    view.FitToSize(client.right, client.bottom);
    view.StartDecodeThread(0, -1);
    const int code = RunMessageLoop();
    g_view = nullptr;
    view.StopDecodeThread();
    Image::SetPlugInManager(nullptr);
    return code;
}
