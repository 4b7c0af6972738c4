#include "app/application/CCategoryAccelUpdater.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// A category menu: the categories in menu order.
class FakeTree : public CategoryMenuSource {
public:
    std::vector<DWORD> categories;
    int rebuilds = 0;

    void RebuildTree() override { ++rebuilds; }
    void BuildCommandMap(CategoryCommandMap& commands, UINT firstCommand) override
    {
        for (std::size_t i = 0; i < categories.size(); ++i)
            commands[firstCommand + static_cast<UINT>(i)] = categories[i];
    }
};

class FakeOwner : public AcceleratorOwner {
public:
    HACCEL table = nullptr;
    int replacements = 0;

    ~FakeOwner() override { DestroyAcceleratorTable(table); }
    HACCEL GetAcceleratorTable() override { return table; }
    void ReplaceAcceleratorTable(HACCEL replacement) override
    {
        DestroyAcceleratorTable(table);
        table = replacement;
        ++replacements;
    }

    void Set(const std::vector<ACCEL>& entries)
    {
        DestroyAcceleratorTable(table);
        table = CreateAcceleratorTableW(entries.data(), static_cast<int>(entries.size()));
    }
    std::vector<std::tuple<BYTE, WORD, WORD>> Entries() const
    {
        std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
        CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
        std::vector<std::tuple<BYTE, WORD, WORD>> out;
        for (const ACCEL& entry : entries)
            out.emplace_back(entry.fVirt, entry.key, entry.cmd);
        return out;
    }
};

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

class CategoryAccelUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_tree.categories = {10, 42, 77};
        // Ctrl+1 on category 42 (command 8001), Ctrl+2 on 77 (8002), and two
        // shortcuts of ordinary commands on either side.
        m_owner.Set({{kCtrl, 'O', 57601}, {kCtrl, '1', 8001}, {kCtrl, '2', 8002}, {FVIRTKEY, 0x70, 9501}});
    }

    FakeTree m_tree;
    FakeOwner m_owner;
    CCategoryAccelUpdater m_updater{&m_tree, &m_owner};
};

TEST_F(CategoryAccelUpdaterTest, ShortcutsFollowTheirCategoriesToNewNumbers)
{
    m_updater.Capture();
    m_tree.categories = {5, 10, 42, 77};  // a category inserted before them
    m_updater.Refresh();
    EXPECT_EQ(m_tree.rebuilds, 1);
    using E = std::tuple<BYTE, WORD, WORD>;
    EXPECT_EQ(m_owner.Entries(), (std::vector<E>{E{kCtrl, 'O', 57601}, E{FVIRTKEY, 0x70, 9501}, E{kCtrl, '1', 8002},
                                                 E{kCtrl, '2', 8003}}))
        << "other commands first, in their order; category shortcuts after them";
}

TEST_F(CategoryAccelUpdaterTest, ADeletedCategoryLosesItsShortcutAndTheOthersStay)
{
    CategoryCommandMap before;
    m_tree.BuildCommandMap(before, kFirstCategoryCommand);
    m_updater.Apply(before);  // the first apply captures the table as it stands
    m_tree.categories = {10, 77};
    m_updater.Refresh();
    using E = std::tuple<BYTE, WORD, WORD>;
    EXPECT_EQ(m_owner.Entries(), (std::vector<E>{E{kCtrl, 'O', 57601}, E{FVIRTKEY, 0x70, 9501}, E{kCtrl, '2', 8001}}));
}

TEST_F(CategoryAccelUpdaterTest, NothingHappensWithoutATreeOrWithoutCategoryShortcuts)
{
    FakeOwner owner;
    owner.Set({{kCtrl, '1', 8001}});
    CCategoryAccelUpdater noTree(nullptr, &owner);
    noTree.Capture();
    noTree.Refresh();
    noTree.RefreshFromCatalogue();
    noTree.Apply({{8000, 42}});
    EXPECT_EQ(owner.replacements, 0);

    m_owner.Set({{kCtrl, 'O', 57601}});
    m_updater.Refresh();
    EXPECT_EQ(m_owner.replacements, 0) << "no category shortcut saved: the table stays";
}

}  // namespace
