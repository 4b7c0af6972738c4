#pragma once
// A program's plug-in host with the chosen decoder modules installed in a
// folder of its own, and encoded fixture images made by the standard codec.
#include "plugins/host/IE_PlugIn.h"
#include "plugins/manager/PlugInManager.h"
#include "testing/ScopedTempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace image_test {

std::wstring ModulePath(const char* name);
// A bottom-up packed bitmap: 24-bit colour, or 8 or 1 bits with a palette.
std::vector<std::uint8_t> MakeDib(int width, int height, int bits);
// A TIFF file of `pages` pages of 24-bit RGB, each one pixel wider.
std::vector<std::uint8_t> MakeTiff(int pages);
// A one-page grey TIFF of 8 or 16 bits per sample.
std::vector<std::uint8_t> MakeGreyTiff(int width, int height, int bitsPerSample);
void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

class ImageTest : public ::testing::Test {
protected:
    // Starts a host with the listed modules (file names without ".zpm").
    void StartHost(const std::vector<const char*>& modules);
    // The same, each module installed under a file name of its own
    // (built module, installed name without ".zpm").
    void StartHostAs(const std::vector<std::pair<const char*, const char*>>& modules);
    void TearDown() override;
    // The fixture encoded by the standard codec in the format, from the
    // first of 24, 8 and 1 bits per pixel that it accepts; empty when none.
    std::vector<std::uint8_t> Encode(std::uint32_t formatCode, int width, int height);
    // The fixture at exactly that depth; empty when the format refuses it.
    std::vector<std::uint8_t> EncodeAt(std::uint32_t formatCode, int width, int height, int bits);

    testing_support::ScopedUserHome home_;
    testing_support::ScopedTempDir temp_;
    std::unique_ptr<PlugInManager> manager_;
    std::unique_ptr<IE_PlugIn> encoder_;
};

}  // namespace image_test
