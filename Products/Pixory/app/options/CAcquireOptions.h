#pragma once
// Importing pictures from cameras, card readers and scanners: the device used
// last, the size of the import window's previews, what happens to imported
// files, and the rename templates the user picks from.
//
// The built-in templates come from a language text at each load and are never
// stored; they always replace user templates of the same name. The user
// templates are stored in the sub-key "ImpRenameTemplates", one numbered
// sub-key each.
#include "app/options/COptionsTemplate.h"
#include "app/options/TRenameTemplate.h"
#include "platform/WinTypes.h"

#include <string>

class CAcquireOptions : public COptionsTemplate {
public:
    // More stored templates than this are not read.
    static constexpr int kMaxStoredTemplates = 1024;

    explicit CAcquireOptions(const wchar_t* keyPath);
    ~CAcquireOptions() override;

    void Load() override;
    void Save() override;
    // Leaves every value and template as it is.
    void Reset() override;

    void GetRenameTemplates(RenameTemplateMap& templates) const { templates = m_userTemplates; }
    void GetDefaultRenameTemplates(RenameTemplateMap& templates) const { templates = m_builtInTemplates; }
    // Nothing is written until Save.
    void SetRenameTemplates(const RenameTemplateMap& templates) { m_userTemplates = templates; }

    LONG AcquireDeviceType = 0;
    LONG AcquireMSDDrive = -1;
    std::wstring AcquireWIADeviceID;
    std::wstring AcquireTWAINSource;
    std::wstring AcquireDCName;
    LONG AcquireRenameFiles = 0;
    std::wstring AcquireNameTemplate;
    LONG AcquireAutoRotate = 1;
    LONG AcquireDeleteFiles = 0;
    LONG AcquireImageEncodeFormatID = 0;
    LONG AcquireBrowseImages = 1;
    LONG AcquireThumbSizeWidth = 80;
    LONG AcquireThumbSizeHeight = 60;

protected:
    void WriteValues(OptionsValueWriter& writer) override;

private:
    void BuildBuiltInTemplates();
    void LoadUserTemplates(const CRegistryKey& key);
    void WriteTemplates(CRegistryKey& templatesKey) const;
    OptionsValueSnapshot Snapshot();

    RenameTemplateMap m_userTemplates;
    RenameTemplateMap m_builtInTemplates;
    OptionsValueSnapshot m_synced;
};
