#pragma once
// The lower layers' long-lived objects that the application owns: the
// plug-in host, the component manager with its host adapter, the XMP
// toolkit, the image view's companions and the image-buffer factory.
// Start-up starts each at its own step; Stop ends them in the reverse order
// (components, adapter, XMP toolkit, plug-in host, image buffers) and does
// nothing the second time.
//
// The plug-in host is started with the first window group, not at
// start-up, so a start that only runs in the tray never scans modules.
// Main thread only.
#include "platform/WinTypes.h"

#include <filesystem>
#include <memory>
#include <string>

class CComponentManager;
class COptions;
class ComponentManagerHostAdapter;
class PlugInManager;

class ProgramServices {
public:
    // The plug-in and component folders beside the running program.
    ProgramServices();
    // Other folders, for tests.
    ProgramServices(std::filesystem::path plugInFolder, std::filesystem::path componentFolder);
    ~ProgramServices();
    ProgramServices(const ProgramServices&) = delete;
    ProgramServices& operator=(const ProgramServices&) = delete;

    // Starts the XMP toolkit with the program's namespaces and installs the
    // image view's companions (the navigator takes its menu from the
    // module). False when the toolkit did not start; the program runs on
    // and metadata that needs XMP is not read or written.
    bool StartMetadataAndViews(HINSTANCE languageModule);
    // Makes the process's image-buffer factory, which every decoded page
    // and edit needs.
    void StartImageBuffers();

    // Initialises the plug-in host, scans every family, loads the standard
    // codec and hands the host to the image object and the open dialog.
    // Runs once; later calls do nothing.
    void InitPlugInHost(HINSTANCE languageModule, const std::wstring& productName, bool handleExceptions);
    bool IsPlugInHostInitialised() const { return m_plugInHostInitialised; }
    // Exception handling of plug-in calls; kept for a host started later.
    void SetHandleExceptions(bool handle);

    // Lists the component libraries of the component folder.
    void LoadComponents();
    // Makes the host adapter, binds it and hands it to the component
    // manager. A second call replaces the first adapter.
    void BindHostAdapter(HINSTANCE instance, void* dataManager, COptions* firstOptions);

    void Stop();

    PlugInManager& PlugIns() { return *m_plugIns; }
    CComponentManager& Components() { return *m_components; }
    ComponentManagerHostAdapter* HostAdapter() const { return m_hostAdapter.get(); }

private:
    std::unique_ptr<PlugInManager> m_plugIns;
    std::unique_ptr<CComponentManager> m_components;
    std::unique_ptr<ComponentManagerHostAdapter> m_hostAdapter;
    bool m_xmpStarted = false;
    bool m_imageBuffersStarted = false;
    bool m_componentsLoaded = false;
    bool m_plugInHostInitialised = false;
    bool m_handleExceptions = true;
};
