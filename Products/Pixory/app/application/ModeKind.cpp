#include "app/application/ModeKind.h"

ModeKind KindOfMode(int modeNumber)
{
    switch (modeNumber) {
    case kModeView:
    case kModeDevelop:
    case kModeEdit:
        return ModeKind::Viewer;
    case kModeOnline:
        return ModeKind::Online;
    case kModePhotos:
        return ModeKind::Photos;
    case kModeDashboard:
        return ModeKind::Dashboard;
    default:
        return ModeKind::Manage;
    }
}

bool ModeOfSwitchCommand(UINT command, int& modeNumber, ModeKind& kind)
{
    static constexpr int kModes[] = {kModeManage, kModePhotos, kModeView,     kModeDevelop,
                                     kModeEdit,   kModeOnline, kModeDashboard};
    if (command < ID_MODE_MANAGE || command > ID_MODE_DASHBOARD)
        return false;
    modeNumber = kModes[command - ID_MODE_MANAGE];
    kind = KindOfMode(modeNumber);
    return true;
}
