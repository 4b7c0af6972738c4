#pragma once
// Golden pictures of drawing tests: a picture is compared with the reference
// PNG of its name in tests/fixtures/golden within a small tolerance, since
// anti-aliasing and font rasterising may move by a level or a pixel between
// library versions. PIXORY_UPDATE_GOLDEN=1 writes the references instead.
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>

inline QString GoldenPath(const char* name)
{
    return QString(PIXORY_FRAMEWORK_FIXTURES) + "/golden/" + name + ".png";
}

// Pixels whose channels differ by more than `levels` may make up at most
// `share` of the picture.
inline ::testing::AssertionResult MatchesGolden(const QImage& actual, const char* name, int levels = 24,
                                                double share = 0.01)
{
    const QString path = GoldenPath(name);
    const QImage shown = actual.convertToFormat(QImage::Format_ARGB32);
    if (const char* update = std::getenv("PIXORY_UPDATE_GOLDEN"); update && *update == '1') {
        if (!shown.save(path, "PNG"))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    const QImage golden = QImage(path).convertToFormat(QImage::Format_ARGB32);
    if (golden.isNull())
        return ::testing::AssertionFailure() << "no reference " << path.toStdString();
    if (golden.size() != shown.size())
        return ::testing::AssertionFailure() << "size differs from " << path.toStdString();
    long long off = 0;
    for (int y = 0; y < golden.height(); ++y)
        for (int x = 0; x < golden.width(); ++x) {
            const QRgb a = golden.pixel(x, y), b = shown.pixel(x, y);
            const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                    std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            if (d > levels)
                ++off;
        }
    const double allowed = share * golden.width() * golden.height();
    if (double(off) > allowed)
        return ::testing::AssertionFailure() << off << " pixels differ from " << path.toStdString();
    return ::testing::AssertionSuccess();
}
