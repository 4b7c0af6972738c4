#include "commonui/shell/SystemImageList.h"

#include "framework/gdi/GdiObjects.h"
#include "framework/res/ResourceFile.h"
#include "framework/user/Metrics.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QMimeDatabase>
#include <QPainter>
#include <QStyle>

#include <cstring>
#include <map>
#include <mutex>

namespace {

constexpr WORD kGroupIconType = 14;
constexpr WORD kIconType = 3;

struct SystemLists {
    std::mutex mutex;
    HIMAGELIST small = nullptr;
    HIMAGELIST large = nullptr;
    std::map<QString, int> byIconName; // icons of file types added so far
};

QIcon StandardIcon(QStyle::StandardPixmap which)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app ? QApplication::style()->standardIcon(which) : QIcon();
}

// The theme's icon of that name, else Qt's standard one.
QIcon ThemeOrStandard(const char* themeName, QStyle::StandardPixmap fallback)
{
    QIcon icon = QIcon::fromTheme(QString::fromLatin1(themeName));
    return icon.isNull() ? StandardIcon(fallback) : icon;
}

// The icon at `size` pixels; a plain sheet when there is no icon to draw.
QImage Render(const QIcon& icon, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (!icon.isNull() && QCoreApplication::instance()) {
        icon.paint(&p, image.rect());
    } else {
        p.setPen(QColor(96, 96, 96));
        p.setBrush(QColor(240, 240, 240));
        p.drawRect(QRect(size / 8, 0, size - size / 4 - 1, size - 1));
    }
    return image;
}

// Appends `image` (premultiplied, list-sized) through a 32-bit DIB section.
int AddImage(HIMAGELIST list, const QImage& image)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.width();
    info.bmiHeader.biHeight = -image.height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return -1;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(static_cast<BYTE*>(bits) + static_cast<size_t>(y) * pixels.width() * 4, pixels.constScanLine(y),
                    static_cast<size_t>(pixels.width()) * 4);
    const int index = ImageList_Add(list, bitmap, nullptr);
    DeleteObject(bitmap);
    return index;
}

// Adds the icon to both lists; its index, the same in both.
int AddToBoth(SystemLists& lists, const QIcon& icon)
{
    int cx = 0, cy = 0;
    ImageList_GetIconSize(lists.small, &cx, &cy);
    const int index = AddImage(lists.small, Render(icon, cx));
    ImageList_GetIconSize(lists.large, &cx, &cy);
    const int other = AddImage(lists.large, Render(icon, cx));
    return index == other ? index : -1;
}

SystemLists& Lists()
{
    // Kept for the run, as the lists' handles are handed out freely.
    static SystemLists* lists = [] {
        auto* made = new SystemLists;
        const int small = GetSystemMetrics(SM_CXSMICON) > 0 ? GetSystemMetrics(SM_CXSMICON) : 16;
        const int large = GetSystemMetrics(SM_CXICON) > 0 ? GetSystemMetrics(SM_CXICON) : 32;
        made->small = ImageList_Create(small, small, ILC_COLOR32 | ILC_MASK, 8, 8);
        made->large = ImageList_Create(large, large, ILC_COLOR32 | ILC_MASK, 8, 8);
        // In the order of SystemImageIndex.
        AddToBoth(*made, ThemeOrStandard("text-x-generic", QStyle::SP_FileIcon));
        AddToBoth(*made, ThemeOrStandard("folder", QStyle::SP_DirClosedIcon));
        AddToBoth(*made, ThemeOrStandard("folder-open", QStyle::SP_DirOpenIcon));
        AddToBoth(*made, ThemeOrStandard("drive-harddisk", QStyle::SP_DriveHDIcon));
        AddToBoth(*made, ThemeOrStandard("computer", QStyle::SP_ComputerIcon));
        AddToBoth(*made, ThemeOrStandard("image-x-generic", QStyle::SP_FileIcon));
        return made;
    }();
    return *lists;
}

bool IsDriveRoot(const QString& name)
{
    return name == QLatin1String("/") ||
           (name.size() >= 2 && name.size() <= 3 && name[0].isLetter() && name[1] == QLatin1Char(':') &&
            (name.size() == 2 || name[2] == QLatin1Char('\\') || name[2] == QLatin1Char('/')));
}

// The icon of a file type from the theme, added on first use; -1 when the
// theme has none.
int ThemeIconIndex(SystemLists& lists, const QMimeType& type)
{
    for (const QString& iconName : {type.iconName(), type.genericIconName()}) {
        if (iconName.isEmpty() || !QIcon::hasThemeIcon(iconName))
            continue;
        std::lock_guard lock(lists.mutex);
        if (auto it = lists.byIconName.find(iconName); it != lists.byIconName.end())
            return it->second;
        const int index = AddToBoth(lists, QIcon::fromTheme(iconName));
        if (index >= 0)
            lists.byIconName.emplace(iconName, index);
        return index;
    }
    return -1;
}

QString FromWide(LPCWSTR text) { return text ? QString::fromWCharArray(text) : QString(); }

// A new icon of `image` scaled into a square of `size` pixels.
HICON IconFromImage(const QImage& image, int size)
{
    HIMAGELIST scratch = ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 1, 1);
    QImage square(size, size, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    {
        QPainter p(&square);
        const QImage scaled = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawImage(QPoint((size - scaled.width()) / 2, (size - scaled.height()) / 2), scaled);
    }
    HICON icon = AddImage(scratch, square) == 0 ? ImageList_GetIcon(scratch, 0, ILD_NORMAL) : nullptr;
    ImageList_Destroy(scratch);
    return icon;
}

// The icon group at `index` (stored order) or with the id -index.
HICON IconFromResources(const ResourceFile& resources, int index, int size)
{
    const ResourceEntry* group = nullptr;
    int seen = 0;
    for (const ResourceEntry& entry : resources.Entries()) {
        if (!entry.type.isOrdinal || entry.type.ordinal != kGroupIconType)
            continue;
        const bool wanted = index < 0 ? entry.name.isOrdinal && entry.name.ordinal == -index : seen++ == index;
        if (wanted) {
            group = &entry;
            break;
        }
    }
    if (!group || group->size < 6)
        return nullptr;
    std::vector<BYTE> directory(resources.Data(*group), resources.Data(*group) + group->size);
    // The lookup trusts the directory's count: it must not reach past the
    // entries that are there.
    constexpr size_t kEntryBytes = 14;
    WORD count = 0;
    std::memcpy(&count, directory.data() + 4, sizeof count);
    const size_t present = (directory.size() - 6) / kEntryBytes;
    if (present == 0 || count == 0)
        return nullptr;
    if (count > present) {
        count = static_cast<WORD>(present);
        std::memcpy(directory.data() + 4, &count, sizeof count);
    }
    const int id = LookupIconIdFromDirectoryEx(directory.data(), TRUE, size, size, 0);
    if (id <= 0 || id > 0xFFFF)
        return nullptr;
    const ResourceEntry* image =
        resources.Find(ResourceId{true, kIconType, {}}, ResourceId{true, static_cast<WORD>(id), {}}, group->language);
    if (!image)
        return nullptr;
    return CreateIconFromResourceEx(resources.Data(*image), image->size, TRUE, 0x30000, size, size, 0);
}

} // namespace

HIMAGELIST GetSystemImageList(bool small) { return small ? Lists().small : Lists().large; }

int SystemImageIndexOf(LPCWSTR wideName, bool folder, bool open)
{
    SystemLists& lists = Lists();
    const QString name = FromWide(wideName);
    if (IsDriveRoot(name))
        return kSystemIconDrive;
    if (folder)
        return open ? kSystemIconOpenFolder : kSystemIconFolder;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    const QString leaf = name.mid(slash + 1);
    if (!leaf.contains(QLatin1Char('.')))
        return kSystemIconFile;
    static const QMimeDatabase mimeDatabase;
    const QMimeType type = mimeDatabase.mimeTypeForFile(leaf, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return kSystemIconFile;
    if (const int themed = ThemeIconIndex(lists, type); themed >= 0)
        return themed;
    return type.name().startsWith(QLatin1String("image/")) ? kSystemIconImageFile : kSystemIconFile;
}

int GetGenericFileIconIndex()
{
    static const int index = SystemImageIndexOf(L".*", false, false);
    return index;
}

HICON ExtractFileIcon(LPCWSTR file, int index, bool large)
{
    const QString path = FromWide(file);
    if (path.isEmpty())
        return nullptr;
    const int size = GetSystemMetrics(large ? SM_CXICON : SM_CXSMICON);
    if (size <= 0)
        return nullptr;
    ResourceFile resources;
    if (resources.Load(path.toStdString()))
        return IconFromResources(resources, index, size);
    if (index != 0 || !QFileInfo(path).isFile())
        return nullptr;
    if (path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive))
        return static_cast<HICON>(LoadImageW(nullptr, file, IMAGE_ICON, size, size, LR_LOADFROMFILE));
    QImageReader reader(path);
    const QImage image = reader.read();
    return image.isNull() ? nullptr : IconFromImage(image, size);
}
