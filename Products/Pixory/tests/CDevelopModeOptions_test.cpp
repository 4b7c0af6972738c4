#include "app/options/CDevelopModeOptions.h"

#include "OptionsTestRegistry.h"

#include <gtest/gtest.h>

namespace {

using options_test::kProductKey;
using options_test::OptionsTestRegistry;

class CDevelopModeOptionsTest : public ::testing::Test {
protected:
    OptionsTestRegistry m_registry;
};

TEST_F(CDevelopModeOptionsTest, ResetTurnsRipsOffAndDeletingDoesNotSave)
{
    {
        CDevelopModeOptions options(kProductKey);
        EXPECT_EQ(options.AlwaysGenerateRIPs, 1);
        options.Reset();
        EXPECT_EQ(options.AlwaysGenerateRIPs, 0);
    }
    EXPECT_FALSE(OptionsTestRegistry::Read(L"AlwaysGenerateRIPs").present);
}

}  // namespace
