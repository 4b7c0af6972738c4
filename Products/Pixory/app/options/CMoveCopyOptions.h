#pragma once
// The state of the move and copy dialogs: what to do on a name collision, the
// last tab, and the image previews.
#include "app/options/COptionsTemplate.h"
#include "platform/WinTypes.h"

class CMoveCopyOptions : public COptionsTemplate {
public:
    explicit CMoveCopyOptions(const wchar_t* keyPath);
    ~CMoveCopyOptions() override;

    void Load() override;
    void Save() override;
    // Leaves every value as it is.
    void Reset() override;

    LONG MoveCopyCollideAction = 0;
    LONG MoveCopyTab = 0;
    LONG MoveCopyShowImages = 1;
    LONG MoveCopyScrollUnison = 1;

protected:
    void WriteValues(OptionsValueWriter& writer) override;
};
