// Painting in the image view, beside QPainter's own drawImage of the same
// scaled picture:
//   BM_PaintFitted: a 24-megapixel page (6000 x 4000) fitted into a
//     1920 x 1080 view, painted whole from a picture scaled afresh each time
//     (the first paint after the zoom changed); the reference scales and
//     draws the same page into a 1920 x 1080 image with smooth transforms.
//   BM_ScrollStep: one scroll step of 12 rows at 100 % in a 1920 x 1080
//     window (the shown pixels move, the uncovered strip is painted); the
//     reference draws the visible 1920 x 1080 part of the picture once, as
//     a view that repaints everything per step would.
// The page, the user home and the plug-in folder are made once per run in a
// private temp folder.
#include "common/threads/ThreadLib.h"
#include "framework/gdi/Drawing.h"
#include "framework/gdi/GdiObjects.h"
#include "framework/user/Window.h"
#include "framework/user/WindowClass.h"
#include "imagesource/image/Image.h"
#include "imageview/view/ImageView.h"
#include "imaging/buffer/DIB.h"
#include "imaging/buffer/DIBFactory.h"
#include "plugins/host/PlugInHostContext.h"
#include "plugins/manager/PlugInManager.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 6000;
constexpr int kHeight = 4000;
constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;

std::filesystem::path Folder()
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("imageview-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

void Put32(std::vector<char>& out, std::size_t at, std::uint32_t value) { std::memcpy(out.data() + at, &value, 4); }

// A 24-bit BMP of smooth gradients with a fine grid, so that scaling has
// detail to average.
std::string PageFile()
{
    const auto path = Folder() / "page.bmp";
    const std::size_t stride = static_cast<std::size_t>(kWidth) * 3;
    std::vector<char> header(54, 0);
    header[0] = 'B';
    header[1] = 'M';
    Put32(header, 2, static_cast<std::uint32_t>(54 + stride * kHeight));
    Put32(header, 10, 54);
    Put32(header, 14, 40);
    Put32(header, 18, kWidth);
    Put32(header, 22, kHeight);
    header[26] = 1;
    header[28] = 24;
    std::ofstream out(path, std::ios::binary);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    std::vector<char> row(stride);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool grid = x % 16 == 0 || y % 16 == 0;
            row[x * 3] = static_cast<char>(grid ? 255 : x * 255 / kWidth);
            row[x * 3 + 1] = static_cast<char>(grid ? 255 : y * 255 / kHeight);
            row[x * 3 + 2] = static_cast<char>(((x + y) / 32) % 256);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return path.string();
}

LRESULT ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A view that can drop its scaled picture, so that a paint scales afresh.
class BenchView : public ImageView {
public:
    using ImageView::ImageView;
    void ForgetScaledPicture() { cache_.Forget(); }
    void OnPaint(const PAINTSTRUCT& paint, HDC dc) override
    {
        ++paints;
        paintedRows += paint.rcPaint.bottom - paint.rcPaint.top;
        ImageView::OnPaint(paint, dc);
    }
    long long paints = 0;
    long long paintedRows = 0;
};

struct Setup {
    std::unique_ptr<QApplication> qt;
    std::unique_ptr<PlugInManager> host;
    std::shared_ptr<Image> image;
    HWND parent = nullptr;
    std::unique_ptr<BenchView> view;
};

Setup& Shared()
{
    static Setup setup = [] {
        Setup s;
        static int argc = 1;
        static char name[] = "imageview_benchmarks";
        static char* argv[] = {name, nullptr};
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
        s.qt = std::make_unique<QApplication>(argc, argv);
        ThreadLib::Initialize(31, 1033);
        const auto home = Folder() / "home";
        for (const char* sub : {".config", ".local/share", ".cache"})
            std::filesystem::create_directories(home / sub);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        setenv("XDG_DATA_HOME", (home / ".local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
        const auto plugIns = Folder() / "PlugIns";
        std::filesystem::create_directories(plugIns);
        std::filesystem::copy_file(std::string(PIXORY_PLUGIN_DIR) + "/IDE_ZvkStd.zpm", plugIns / "IDE_ZvkStd.zpm");
        s.host = std::make_unique<PlugInManager>(plugIns.wstring());
        PlugInHostInfo info;
        info.companyName = L"Zvk Systems";
        info.applicationName = L"Pixory Keystone";
        s.host->Init(info);
        s.host->Scan(kFamilyAll);
        HostContext().initBlock.handleExceptions = 1;
        HostContext().initBlock.quiet = 1;
        CreateDIBFactory();
        Image::SetPlugInManager(s.host.get());
        s.image = Image::CreateFromFile(std::filesystem::path(PageFile()).wstring());
        if (s.image && s.image->Decode(0) != 0)
            s.image.reset();
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = L"ImageViewBenchParent";
        RegisterClassExW(&wc);
        s.parent = CreateWindowExW(0, L"ImageViewBenchParent", L"", WS_POPUP | WS_VISIBLE, 0, 0, kViewWidth,
                                   kViewHeight, nullptr, nullptr, nullptr, nullptr);
        s.view = std::make_unique<BenchView>(nullptr, s.parent);
        s.view->SetImage(s.image, 0, 0);
        // Exposed, as a shown window is, so that repaints draw at once.
        QApplication::processEvents();
        return s;
    }();
    return setup;
}

QImage PageAsQImage(const CDIBPtr& page)
{
    // The decoded page is bottom-up; Qt sees its rows flipped, which costs
    // the reference nothing to draw.
    return QImage(page->GetPixels(), page->GetWidth(), page->GetHeight(), static_cast<qsizetype>(page->GetStride()),
                  QImage::Format_BGR888);
}

void BM_PaintFitted(benchmark::State& state)
{
    Setup& s = Shared();
    if (!s.image) {
        state.SkipWithError("the page did not decode");
        return;
    }
    s.view->FitToSize(kViewWidth, kViewHeight);
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, kViewWidth, kViewHeight);
    HGDIOBJ old = SelectObject(memory, bitmap);
    PAINTSTRUCT paint{};
    paint.rcPaint = RECT{0, 0, kViewWidth, kViewHeight};
    for (auto _ : state) {
        s.view->ForgetScaledPicture();
        s.view->OnPaint(paint, memory);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}
BENCHMARK(BM_PaintFitted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintFitted_Reference(benchmark::State& state)
{
    Setup& s = Shared();
    if (!s.image) {
        state.SkipWithError("the page did not decode");
        return;
    }
    const QImage page = PageAsQImage(s.image->GetPageDIB(0));
    const double zoom = std::min(static_cast<double>(kViewWidth) / kWidth, static_cast<double>(kViewHeight) / kHeight);
    const QRect target(0, 0, static_cast<int>(kWidth * zoom + 0.5), static_cast<int>(kHeight * zoom + 0.5));
    QImage screen(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.fillRect(screen.rect(), Qt::black);
        painter.drawImage(target, page);
    }
}
BENCHMARK(BM_PaintFitted_Reference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollStep(benchmark::State& state)
{
    Setup& s = Shared();
    if (!s.image) {
        state.SkipWithError("the page did not decode");
        return;
    }
    s.view->SetZoom(1.0, TRUE);
    s.view->ScrollBy(2000, 1500);
    UpdateWindow(s.view->GetWindow());
    int direction = 1;
    s.view->paints = 0;
    s.view->paintedRows = 0;
    for (auto _ : state) {
        const POINT applied = s.view->ScrollBy(0, 12 * direction);
        if (applied.y == 0)
            direction = -direction;
    }
    // Each step paints the 12 uncovered rows once.
    state.counters["paints/step"] = static_cast<double>(s.view->paints) / state.iterations();
    state.counters["rows/step"] = static_cast<double>(s.view->paintedRows) / state.iterations();
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScrollStep_Reference(benchmark::State& state)
{
    Setup& s = Shared();
    if (!s.image) {
        state.SkipWithError("the page did not decode");
        return;
    }
    const QImage page = PageAsQImage(s.image->GetPageDIB(0));
    QImage screen(kViewWidth, kViewHeight, QImage::Format_RGB32);
    int y = 1500;
    for (auto _ : state) {
        QPainter painter(&screen);
        painter.drawImage(QPoint(0, 0), page, QRect(2000, y, kViewWidth, kViewHeight));
        y = y == 1500 ? 1512 : 1500;
    }
}
BENCHMARK(BM_ScrollStep_Reference)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
