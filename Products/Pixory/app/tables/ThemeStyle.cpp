#include "app/tables/ThemeStyle.h"

namespace {

std::atomic<int>& StyleNumber()
{
    static std::atomic<int> style{0};
    return style;
}

std::atomic<ThemeElementDrawer>& Drawer()
{
    static std::atomic<ThemeElementDrawer> drawer{nullptr};
    return drawer;
}

} // namespace

void SetThemeStyleNumber(int style)
{
    StyleNumber().store(style == 0 || style == 3 ? style : 2);
}

int ThemeStyleNumber()
{
    return StyleNumber().load();
}

void SetThemeElementDrawer(ThemeElementDrawer drawer)
{
    Drawer().store(drawer);
}

bool DrawThemeElement(HDC__* dc, const RECT& rect, const char* elementName)
{
    const ThemeElementDrawer drawer = Drawer().load();
    if (!drawer || !elementName)
        return false;
    drawer(dc, rect, elementName);
    return true;
}
