#pragma once
// Views in a parent window that records what the view tells it, over images
// written as BMP files with a known pattern and opened through the standard
// codec.
#include "framework/tests/TestSupport.h"
#include "framework/user/Messaging.h"
#include "framework/win/NotifyRecords.h"
#include "imagesource/image/Image.h"
#include "imagesource/tests/ImageTestSupport.h"
#include "imageview/view/ImageView.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace view_test {

// What the parent window received.
struct ParentRecord {
    struct Notice {
        UINT code;
        HWND from;
        UINT_PTR id;
    };
    std::vector<Notice> notices;
    std::vector<POINT> contextMenus; // screen points
    std::vector<std::pair<WPARAM, LPARAM>> decodeEnds;
};

constexpr UINT kNotifyMessage = 0x8123;
constexpr int kViewId = 0; // child windows made by the view carry no id

// The pixel of the test pattern at (x, y): blue, green, red.
inline void PatternPixel(int x, int y, std::uint8_t* bgr)
{
    bgr[0] = static_cast<std::uint8_t>((x * 5) & 0xFF);
    bgr[1] = static_cast<std::uint8_t>((y * 7) & 0xFF);
    bgr[2] = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) ? 220 : 30);
}

// The pattern pixel as Qt shows it.
inline QRgb Pattern(int x, int y)
{
    std::uint8_t bgr[3];
    PatternPixel(x, y, bgr);
    return qRgb(bgr[2], bgr[1], bgr[0]);
}

// A 24-bit bottom-up BMP file of the pattern.
std::vector<std::uint8_t> PatternBmp(int width, int height);

// A view that counts its two selection hooks and records its paint
// rectangles; it also opens the protected state tests need to read.
class RecordingView : public ImageView {
public:
    using ImageView::ImageView;
    void OnSelectionDone() override { ++selectionDone; }
    void OnSelectionClick() override { ++selectionClicks; }
    void OnPaint(const PAINTSTRUCT& paint, HDC dc) override
    {
        paints.push_back(paint.rcPaint);
        ImageView::OnPaint(paint, dc);
    }
    int CacheBuilds() const { return cache_.BuildCount(); }
    bool AutoScrolling() const { return autoScrollRunning_; }

    int selectionDone = 0;
    int selectionClicks = 0;
    std::vector<RECT> paints;
};

class ViewTest : public image_test::ImageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A decoded image of the pattern, or a null one on failure.
    std::shared_ptr<Image> OpenPattern(int width, int height, bool decode = true);
    // A parent of the given client size with a view filling it.
    void MakeView(int width, int height);
    // Runs the message queue until `done` or a generous bound.
    bool PumpUntil(const std::function<bool()>& done);
    // Paints the view afresh and returns the picture.
    QImage Grab();
    // What the window shows now (its top-level's backing store), without
    // painting again.
    QImage Shown();

    // Mouse messages to the view as the input router delivers them.
    void Mouse(UINT message, int x, int y, WPARAM keys);

    HWND parent_ = nullptr;
    std::unique_ptr<RecordingView> view_;
    ParentRecord record_;
    int imageCount_ = 0;
};

} // namespace view_test
