#include "DibTestSupport.h"
#include "imaging/cache/RenderedImageCache.h"

#include <gtest/gtest.h>

namespace {

class SizedImage : public IRenderedImage {
public:
    SizedImage(double w, double h) : w_(w), h_(h) {}
    double GetWidth() const override { return w_; }
    double GetHeight() const override { return h_; }

private:
    double w_, h_;
};

// Renders a thumbnail as a blank buffer of the size asked for.
class BlankContext : public IRenderContext {
public:
    CDIBPtr RenderScaledCopy(const IRenderedImage&, float s, LONG width, LONG height) override
    {
        scale = s;
        return CDIBFactory::GetInstance()->GetDIB(width, height, 32, 0, nullptr, nullptr, false, 0);
    }
    float scale = 0;
};

using RenderedImageCacheTest = DibFactoryTest;

TEST_F(RenderedImageCacheTest, ALookupNeedsTheSameContextRectangleAndKeys)
{
    auto context = std::make_shared<BlankContext>();
    auto image = std::make_shared<SizedImage>(10, 10);
    CRenderedImageCache cache;
    EXPECT_EQ(cache.GetIndexKey(), -1);
    const RECT rect{0, 0, 10, 10};
    cache.Store(image, context, 5, rect, {1, 2}, false);
    EXPECT_EQ(cache.Lookup(context, rect, {1, 2}), image);
    EXPECT_EQ(cache.Lookup(std::make_shared<BlankContext>(), rect, {1, 2}), nullptr);
    EXPECT_EQ(cache.Lookup(context, RECT{0, 0, 10, 11}, {1, 2}), nullptr);
    EXPECT_EQ(cache.Lookup(context, rect, {1, 3}), nullptr);

    CRenderedImageCache below;
    below.Store(image, context, 2, rect, {1, 2}, false);
    for (CRenderedImageCache* c : {&cache, &below})
        c->InvalidateFrom(0, 3);
    EXPECT_EQ(cache.Lookup(context, rect, {1, 2}), nullptr);
    EXPECT_EQ(below.Lookup(context, rect, {1, 2}), image);
    below.InvalidateFrom(2, 0);
    EXPECT_EQ(below.Lookup(context, rect, {1, 2}), image);
    below.InvalidateFrom(1, 2);
    EXPECT_EQ(below.GetIndexKey(), -1);
}

TEST_F(RenderedImageCacheTest, ThumbnailsHaveAShorterSideOf300)
{
    struct Case {
        double w, h;
        LONG tw, th;
    };
    for (const Case& c : {Case{600, 200, 900, 300}, Case{100, 100, 300, 300}, Case{1200.7, 900.2, 400, 300}}) {
        double scale;
        LONG w, h;
        ASSERT_TRUE(CRenderedImageCache::ThumbnailSize(c.w, c.h, &scale, &w, &h));
        EXPECT_EQ(w, c.tw);
        EXPECT_EQ(h, c.th);
    }
    double scale;
    LONG w, h;
    EXPECT_FALSE(CRenderedImageCache::ThumbnailSize(0.5, 100, &scale, &w, &h));

    auto context = std::make_shared<BlankContext>();
    CRenderedImageCache cache;
    cache.Store(std::make_shared<SizedImage>(600, 200), context, 0, RECT{}, {}, true);
    ASSERT_TRUE(cache.GetThumbnail());
    EXPECT_EQ(cache.GetThumbnail()->GetWidth(), 900);
    EXPECT_FLOAT_EQ(context->scale, 1.5f);
    // Stored again without the switch: the old thumbnail goes.
    cache.Store(std::make_shared<SizedImage>(600, 200), context, 0, RECT{}, {}, false);
    EXPECT_FALSE(cache.GetThumbnail());
    cache.Store(std::make_shared<SizedImage>(600, 200), nullptr, 0, RECT{}, {}, true);
    EXPECT_FALSE(cache.GetThumbnail());
}

}  // namespace
