#pragma once
// The one QApplication of the test process, on the off-screen platform with
// two screens side by side ("DP-1" primary, 800 x 600, and "HDMI-2",
// 640 x 480, at x 800), so that per-screen code meets more than one screen.
#include "imaging/buffer/DIBFactory.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <memory>

#include <cstdio>
#include <string>
#include <unistd.h>

inline QApplication& TestApplication()
{
    static QApplication* app = [] {
        static std::string config = "/tmp/pixory-imagingui-screens-" + std::to_string(getpid()) + ".json";
        if (FILE* file = std::fopen(config.c_str(), "w")) {
            std::fputs("{\"screens\": ["
                       "{\"name\": \"DP-1\", \"x\": 0, \"y\": 0, \"width\": 800, \"height\": 600,"
                       " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1},"
                       "{\"name\": \"HDMI-2\", \"x\": 800, \"y\": 0, \"width\": 640, \"height\": 480,"
                       " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}",
                       file);
            std::fclose(file);
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str());
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        static int argc = 1;
        static char name[] = "imagingui_tests";
        static char* argv[] = {name, nullptr};
        auto* application = new QApplication(argc, argv);
        std::remove(config.c_str());
        return application;
    }();
    return *app;
}

// A test with the application and an image factory of its own.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        CreateDIBFactory();
        factory = CDIBFactory::GetInstance();
    }
    void TearDown() override
    {
        factory.reset();
        DestroyDIBFactory();
    }
    std::shared_ptr<CDIBFactory> factory;
};
