#include "app/application/ComponentManagerHostAdapter.h"
#include "app/application/ProgramServices.h"
#include "imagesource/components/IImage.h"
#include "imagesource/image/Image.h"
#include "imaging/buffer/DIBFactory.h"
#include "plugins/components/ComponentManager.h"
#include "plugins/host/ID_PlugIn.h"
#include "plugins/manager/PlugInManager.h"
#include "testing/BuiltModules.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

namespace {

namespace fs = std::filesystem;

void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A plain 24-bit Windows bitmap file, which the standard codec reads.
void WriteBitmapFile(const fs::path& path, int width, int height)
{
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
    const std::uint32_t pixels = stride * static_cast<std::uint32_t>(height);
    std::vector<std::uint8_t> bytes(54 + pixels, 0x80);
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutLittleEndian(bytes, 2, static_cast<std::uint32_t>(bytes.size()), 4);
    PutLittleEndian(bytes, 6, 0, 4);
    PutLittleEndian(bytes, 10, 54, 4);
    PutLittleEndian(bytes, 14, 40, 4);
    PutLittleEndian(bytes, 18, static_cast<std::uint32_t>(width), 4);
    PutLittleEndian(bytes, 22, static_cast<std::uint32_t>(height), 4);
    PutLittleEndian(bytes, 26, 1, 2);
    PutLittleEndian(bytes, 28, 24, 2);
    PutLittleEndian(bytes, 30, 0, 4);
    PutLittleEndian(bytes, 34, pixels, 4);
    PutLittleEndian(bytes, 38, 2835, 4);
    PutLittleEndian(bytes, 42, 2835, 4);
    PutLittleEndian(bytes, 46, 0, 4);
    PutLittleEndian(bytes, 50, 0, 4);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ProgramServicesTest : public ::testing::Test {
protected:
    ProgramServicesTest()
    {
        fs::create_directory(PlugIns());
        fs::create_directory(m_temp.Path() / "Components");
    }

    fs::path PlugIns() const { return m_temp.Path() / "PlugIns"; }

    void InstallCodecAs(const char* fileName)
    {
        fs::copy_file(testing_support::BuiltModulePath("IDE_ZvkStd"), PlugIns() / fileName);
    }

    static int DecoderCount(const PlugInManager& plugIns)
    {
        Table<ID_PlugIn> decoders;
        plugIns.CopyDecoderModules(decoders);
        return decoders.GetCount();
    }

    testing_support::ScopedUserHome m_home;
    testing_support::ScopedTempDir m_temp;
};

TEST_F(ProgramServicesTest, ThePlugInHostServesImagesOnlyBetweenStartAndStop)
{
    InstallCodecAs("IDE_ZvkStd.zpm");
    ProgramServices services(PlugIns(), m_temp.Path() / "Components");
    EXPECT_EQ(Image::GetPlugInManager(), nullptr) << "nothing is scanned before the first window group";

    services.InitPlugInHost(nullptr, L"Pixory Keystone", true);
    EXPECT_TRUE(services.IsPlugInHostInitialised());
    EXPECT_EQ(Image::GetPlugInManager(), &services.PlugIns());
    EXPECT_EQ(DecoderCount(services.PlugIns()), 1);
    services.InitPlugInHost(nullptr, L"Pixory Keystone", true);
    EXPECT_EQ(DecoderCount(services.PlugIns()), 1) << "a second start scans nothing twice";

    services.Stop();
    EXPECT_EQ(Image::GetPlugInManager(), nullptr) << "no image reaches released modules";
    EXPECT_FALSE(services.IsPlugInHostInitialised());
    services.Stop();
}

TEST_F(ProgramServicesTest, ImageBuffersHaveTheirFactoryFromStartToStop)
{
    ProgramServices services(PlugIns(), m_temp.Path() / "Components");
    services.StartImageBuffers();
    const std::shared_ptr<CDIBFactory> factory = CDIBFactory::GetInstance();
    EXPECT_NE(factory, nullptr);
    services.Stop();
    EXPECT_EQ(CDIBFactory::GetInstance(), nullptr) << "no new buffer after shut-down";
    EXPECT_EQ(factory.use_count(), 1) << "a holder keeps the factory it took";
}

TEST_F(ProgramServicesTest, RetiredCommandModulesAreNeverLoadedWhateverTheirCase)
{
    InstallCodecAs("IDE_ZvkStd.zpm");
    InstallCodecAs("cx_zvkwebalbum.ZPM");
    InstallCodecAs("CX_ZvkPrintLayout.zpm");
    InstallCodecAs("Other.zpm");
    ProgramServices services(PlugIns(), m_temp.Path() / "Components");
    services.InitPlugInHost(nullptr, L"Pixory Keystone", true);

    Table<PlugIn> all;
    services.PlugIns().CopyAllModules(all);
    // One file gives a module object per family it serves.
    std::set<std::wstring> files;
    for (int i = 0; i < all.GetCount(); ++i)
        files.insert(fs::path(all.GetAt(i)->FileName()).filename().wstring());
    EXPECT_EQ(files, (std::set<std::wstring>{L"IDE_ZvkStd.zpm", L"Other.zpm"}));
}

TEST_F(ProgramServicesTest, ComponentsGetImagesThroughTheHostAdapterAndNoViewsYet)
{
    InstallCodecAs("IDE_ZvkStd.zpm");
    const fs::path picture = m_temp.Path() / "picture.bmp";
    WriteBitmapFile(picture, 7, 5);
    ProgramServices services(PlugIns(), m_temp.Path() / "Components");
    services.InitPlugInHost(nullptr, L"Pixory Keystone", true);
    services.LoadComponents();
    EXPECT_EQ(services.Components().CreateImage(picture.wstring()), nullptr) << "no adapter bound yet";

    int dataManager = 0;
    services.BindHostAdapter(nullptr, &dataManager, nullptr);
    CComponentManager& components = services.Components();
    EXPECT_EQ(components.GetDataManager(), &dataManager);

    IImage* image = components.CreateImage(picture.wstring());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPageWidth(-1), 7);
    EXPECT_EQ(image->GetPageHeight(-1), 5);
    image->Release();
    EXPECT_EQ(components.CreateImage(L""), nullptr);

    int parent = 0;
    EXPECT_EQ(components.CreateImageView(nullptr, &parent), nullptr);
    EXPECT_EQ(components.CreatePlugInView(nullptr, &parent), nullptr);
    EXPECT_EQ(components.CreateHistogramView(nullptr, &parent), nullptr);
    EXPECT_EQ(components.CreateThumbnailView(nullptr, &parent), nullptr);

    services.Stop();
    EXPECT_EQ(services.HostAdapter(), nullptr);
    EXPECT_EQ(components.CreateImage(picture.wstring()), nullptr) << "the deleted adapter is never called";
    EXPECT_EQ(components.GetDataManager(), nullptr);
}

}  // namespace
