#pragma once
// The program's side of the component manager: through it a component
// library reaches the catalogue data manager and the option set, wraps
// images and asks for the program's standard views. The application makes
// one at start-up, binds it, hands it to the component manager and deletes
// it at shut-down after the components are unloaded. It owns nothing it is
// bound to.
//
// The thumbnail list, plug-in view, histogram and image view windows a
// component may ask for do not exist in this program yet: their makers
// answer null, which callers treat as "the window is not made".
#include "plugins/components/ComponentInterfaces.h"
#include "platform/WinTypes.h"

class COptions;

class ComponentManagerHostAdapter final : public IComponentManagerHostAdapter {
public:
    explicit ComponentManagerHostAdapter(HINSTANCE instance) : m_instance(instance) {}

    void* GetDataManager() override { return m_dataManager; }
    // A new wrapper (one reference, the caller's) over an unopened image of
    // the file; null for an empty path.
    IImage* CreateImage(const std::wstring& path) override;
    void* CreateImageView(void* instance, void* parent) override;
    void* CreatePlugInView(void* ignored, void* parent) override;
    void* CreateHistogramView(void* ignored, void* parent) override;
    void* CreateThumbnailView(void* ignored, void* parent) override;

    void SetDataManager(void* dataManager) { m_dataManager = dataManager; }
    COptions* GetOptions() const { return m_options; }
    void SetOptions(COptions* options) { m_options = options; }
    HINSTANCE Instance() const { return m_instance; }

private:
    HINSTANCE m_instance;
    void* m_dataManager = nullptr;
    COptions* m_options = nullptr;
};
