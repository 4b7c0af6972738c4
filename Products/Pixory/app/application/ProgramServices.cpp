#include "app/application/ProgramServices.h"

#include "app/application/ComponentManagerHostAdapter.h"
#include "common/diagnostics/DebugTrace.h"
#include "common/text/CaseFold.h"
#include "imagesource/image/Image.h"
#include "imaging/buffer/DIBFactory.h"
#include "imageview/companions/StandardCompanions.h"
#include "imageview/opendialog/ImageOpenDialog.h"
#include "metadata/xmp/XmpToolkit.h"
#include "plugins/components/ComponentManager.h"
#include "plugins/manager/PlugInHostInfo.h"
#include "plugins/manager/PlugInManager.h"

namespace {

constexpr wchar_t kCompanyName[] = L"Zvk Systems";
constexpr wchar_t kStandardCodecModule[] = L"IDE_ZvkStd.zpm";

// Older command modules whose work the program now does itself; loading
// them beside it would offer every command twice.
bool AcceptModuleFile(const wchar_t* fileName)
{
    if (!fileName)
        return false;
    for (const wchar_t* refused : {L"CX_ZvkPrintLayout.zpm", L"CX_ZvkWebAlbum.zpm"}) {
        if (CompareNoCase(fileName, refused) == 0)
            return false;
    }
    return true;
}

}  // namespace

ProgramServices::ProgramServices()
    : m_plugIns(std::make_unique<PlugInManager>()), m_components(std::make_unique<CComponentManager>())
{
}

ProgramServices::ProgramServices(std::filesystem::path plugInFolder, std::filesystem::path componentFolder)
    : m_plugIns(std::make_unique<PlugInManager>(plugInFolder.wstring())),
      m_components(std::make_unique<CComponentManager>(std::move(componentFolder)))
{
}

ProgramServices::~ProgramServices() { Stop(); }

bool ProgramServices::StartMetadataAndViews(HINSTANCE languageModule)
{
    if (!m_xmpStarted) {
        m_xmpStarted = RegisterProgramXmpNamespaces();
        if (!m_xmpStarted)
            DebugTrace(L"Pixory: the XMP toolkit did not start\n");
    }
    InstallStandardImageViewCompanions(languageModule);
    return m_xmpStarted;
}

void ProgramServices::StartImageBuffers()
{
    CreateDIBFactory();
    m_imageBuffersStarted = true;
}

void ProgramServices::InitPlugInHost(HINSTANCE languageModule, const std::wstring& productName, bool handleExceptions)
{
    if (m_plugInHostInitialised)
        return;
    PlugInHostInfo info;
    info.resourceModule = languageModule;
    info.companyName = kCompanyName;
    info.applicationName = productName;
    info.blockFlag = 1;
    m_plugIns->Init(info);
    m_plugIns->SetFileFilter(&AcceptModuleFile);
    m_handleExceptions = handleExceptions;
    m_plugIns->SetHandleExceptions(handleExceptions);
    const int modules = m_plugIns->Scan(kFamilyAll);
    m_plugInHostInitialised = true;
    // Images without a file of their own are offered only to loaded
    // decoders, so the standard codec is loaded at once.
    if (m_plugIns->LoadModulesByName(kStandardCodecModule) != 0)
        DebugTrace(L"Pixory: the standard codec module did not load\n");
    m_plugIns->CloseLoadProgress();
    Image::SetPlugInManager(m_plugIns.get());
    ImageOpenDialog::SetPlugInManager(m_plugIns.get());
    DebugTrace(L"Plug-in host ready with %d modules.\n", modules);
}

void ProgramServices::SetHandleExceptions(bool handle)
{
    m_handleExceptions = handle;
    if (m_plugInHostInitialised)
        m_plugIns->SetHandleExceptions(handle);
}

void ProgramServices::LoadComponents()
{
    if (m_componentsLoaded)
        return;
    m_components->ScanComponentFolder();
    m_componentsLoaded = true;
}

void ProgramServices::BindHostAdapter(HINSTANCE instance, void* dataManager, COptions* firstOptions)
{
    auto adapter = std::make_unique<ComponentManagerHostAdapter>(instance);
    adapter->SetDataManager(dataManager);
    adapter->SetOptions(firstOptions);
    m_components->SetHostAdapter(adapter.get());
    m_hostAdapter = std::move(adapter);
}

void ProgramServices::Stop()
{
    if (m_componentsLoaded) {
        m_components->FreeComponents();
        m_componentsLoaded = false;
    }
    m_components->SetHostAdapter(nullptr);
    m_hostAdapter.reset();
    if (m_xmpStarted) {
        TerminateXmp();
        m_xmpStarted = false;
    }
    if (m_plugInHostInitialised) {
        // Nothing may reach the modules once they are released.
        if (Image::GetPlugInManager() == m_plugIns.get())
            Image::SetPlugInManager(nullptr);
        ImageOpenDialog::SetPlugInManager(nullptr);
        m_plugIns->Shutdown();
        m_plugInHostInitialised = false;
    }
    if (m_imageBuffersStarted) {
        // Buffers still held elsewhere keep the factory until they go.
        DestroyDIBFactory();
        m_imageBuffersStarted = false;
    }
}
