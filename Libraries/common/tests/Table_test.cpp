#include "common/containers/RefCountPtr.h"
#include "common/containers/STable.h"
#include "common/containers/Stack.h"
#include "common/containers/Table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Elements that record their own release, so ownership is visible.
struct Tracked {
    explicit Tracked(int v, std::vector<int>* log = nullptr) : value(v), released(log) {}
    virtual ~Tracked()
    {
        if (released != nullptr) {
            released->push_back(value);
        }
    }
    int value;
    std::vector<int>* released;
};

using TrackedTable = Table<Tracked>;

std::vector<int> Values(const TrackedTable& table)
{
    std::vector<int> values;
    for (Tracked* element : table) {
        values.push_back(element->value);
    }
    return values;
}

TEST(Table, NewTableHasRoomFor32AndGrowsBy64)
{
    TrackedTable table;
    EXPECT_EQ(table.GetCapacity(), 32);
    EXPECT_EQ(table.GetLastIndex(), 31);
    EXPECT_EQ(table.GetGrowStep(), 64);
    EXPECT_FALSE(table.OwnsElements());

    std::vector<Tracked> storage;
    storage.reserve(100);
    for (int i = 0; i < 32; ++i) {
        storage.emplace_back(i);
        table.Add(&storage.back());
    }
    EXPECT_EQ(table.GetCapacity(), 32);
    storage.emplace_back(32);
    table.Add(&storage.back());
    EXPECT_EQ(table.GetCapacity(), 96);
    EXPECT_EQ(table.GetCount(), 33);
    for (int i = 33; i < 97; ++i) {
        storage.emplace_back(i);
        table.Add(&storage.back());
    }
    EXPECT_EQ(table.GetCapacity(), 160);
    for (int i = 0; i < table.GetCount(); ++i) {
        ASSERT_EQ(table.GetAt(i)->value, i);
    }
}

TEST(Table, NullElementsAreNeverStored)
{
    TrackedTable table;
    table.Add(nullptr);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetAt(0), nullptr);
    EXPECT_EQ(table.GetAt(-1), nullptr);
}

TEST(Table, NegativeCapacityGivesATableThatStillGrowsOnAdd)
{
    TrackedTable table(-5, &TrackedTable::DeleteElement);
    Tracked element(1);
    table.Add(&element);
    EXPECT_EQ(table.GetCount(), 1);
    EXPECT_EQ(table.GetCapacity(), 64);
}

TEST(Table, OwningTableReleasesElementsInIndexOrder)
{
    std::vector<int> released;
    {
        TrackedTable table;
        table.SetOwnsElements(TRUE);
        for (int i = 0; i < 3; ++i) {
            table.Add(new Tracked(i, &released));
        }
        table.RemoveAll();
        EXPECT_EQ(released, (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(table.GetCount(), 0);
        EXPECT_TRUE(table.OwnsElements());

        table.Add(new Tracked(7, &released));
        table.Add(new Tracked(8, &released));
    }
    EXPECT_EQ(released, (std::vector<int>{0, 1, 2, 7, 8}));
}

TEST(Table, NonOwningTableLeavesElementsAlive)
{
    std::vector<int> released;
    Tracked a(1, &released);
    Tracked b(2, &released);
    {
        TrackedTable table;
        table.Add(&a);
        table.Add(&b);
        table.RemoveAll();
        EXPECT_EQ(table.GetCount(), 0);
        table.Add(&a);
    }
    EXPECT_TRUE(released.empty());
}

TEST(Table, RemoveAllRestartsWith32SlotsWhateverTheCapacityWas)
{
    TrackedTable table(100, &TrackedTable::DeleteElement);
    EXPECT_EQ(table.GetCapacity(), 100);
    table.SetGrowStep(10);
    table.RemoveAll();
    EXPECT_EQ(table.GetLastIndex(), 31);
    EXPECT_EQ(table.GetGrowStep(), 64);
}

TEST(Table, CustomReleaseFunctionIsUsedOnlyWhenOwning)
{
    static std::vector<std::wstring> freed;
    freed.clear();
    auto freeText = [](wchar_t* text) {
        freed.emplace_back(text);
        delete[] text;
    };
    auto makeText = [](const wchar_t* source) {
        auto* text = new wchar_t[wcslen(source) + 1];
        wcscpy(text, source);
        return text;
    };
    Table<wchar_t> texts(32, freeText);
    texts.SetOwnsElements(TRUE);
    texts.Add(makeText(L"one"));
    texts.Add(makeText(L"two"));
    texts.RemoveAll();
    EXPECT_EQ(freed, (std::vector<std::wstring>{L"one", L"two"}));
}

// Callers disagree about whether removing one element releases it, so the two
// behaviours are two operations.
TEST(Table, RemoveAtHandsTheElementBackAndDeleteAtReleasesIt)
{
    std::vector<int> released;
    TrackedTable table;
    table.SetOwnsElements(TRUE);
    for (int i = 0; i < 4; ++i) {
        table.Add(new Tracked(i, &released));
    }

    Tracked* taken = table.RemoveAt(1);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->value, 1);
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(Values(table), (std::vector<int>{0, 2, 3}));
    delete taken;
    released.clear();

    table.DeleteAt(0);
    EXPECT_EQ(released, (std::vector<int>{0}));
    EXPECT_EQ(Values(table), (std::vector<int>{2, 3}));

    // Indexes outside the table change nothing.
    EXPECT_EQ(table.RemoveAt(2), nullptr);
    EXPECT_EQ(table.RemoveAt(-1), nullptr);
    table.DeleteAt(5);
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_EQ(released.size(), 1u);
}

TEST(Table, DeleteAtOnANonOwningTableDoesNotRelease)
{
    std::vector<int> released;
    Tracked a(1, &released);
    TrackedTable table;
    table.Add(&a);
    table.DeleteAt(0);
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_TRUE(released.empty());
}

TEST(Table, CopyFromSharesElementsWithoutOwningThem)
{
    std::vector<int> released;
    TrackedTable source(40, &TrackedTable::DeleteElement);
    source.SetOwnsElements(TRUE);
    source.Add(new Tracked(1, &released));
    source.Add(new Tracked(2, &released));
    {
        TrackedTable copy;
        copy.SetOwnsElements(TRUE);
        copy.Add(new Tracked(9, &released));
        copy.CopyFrom(source);
        EXPECT_EQ(released, (std::vector<int>{9}));  // its own elements went
        EXPECT_FALSE(copy.OwnsElements());
        EXPECT_EQ(copy.GetCapacity(), 40);
        EXPECT_EQ(Values(copy), (std::vector<int>{1, 2}));
        EXPECT_EQ(copy.GetAt(0), source.GetAt(0));

        TrackedTable constructed(source);
        EXPECT_FALSE(constructed.OwnsElements());
        EXPECT_EQ(Values(constructed), (std::vector<int>{1, 2}));
    }
    EXPECT_EQ(released, (std::vector<int>{9}));  // destroying copies kept 1 and 2

    TrackedTable empty;
    TrackedTable fromEmpty;
    fromEmpty.CopyFrom(empty);
    EXPECT_EQ(fromEmpty.GetCount(), 0);
    EXPECT_EQ(fromEmpty.GetCapacity(), 32);

    source.CopyFrom(source);  // onto itself: unchanged, still owning
    EXPECT_TRUE(source.OwnsElements());
    EXPECT_EQ(Values(source), (std::vector<int>{1, 2}));
}

TEST(Table, AddSortedKeepsEqualKeysInInsertionOrder)
{
    std::vector<Tracked> storage{Tracked(5), Tracked(3), Tracked(5), Tracked(1)};
    TrackedTable table;
    auto byValue = [](Tracked* a, Tracked* b) { return a->value < b->value; };
    std::vector<int> positions;
    for (Tracked& element : storage) {
        positions.push_back(table.AddSorted(&element, byValue));
    }
    EXPECT_EQ(positions, (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(Values(table), (std::vector<int>{1, 3, 5, 5}));
    EXPECT_EQ(table.GetAt(2), &storage[0]);  // the first 5 stays first
    EXPECT_EQ(table.AddSorted(nullptr, byValue), -1);
}

TEST(Table, CursorWalksEveryElementThenAnswersNull)
{
    std::vector<Tracked> storage{Tracked(1), Tracked(2)};
    TrackedTable table;
    EXPECT_EQ(table.GetFirst(), nullptr);
    table.Add(&storage[0]);
    table.Add(&storage[1]);
    EXPECT_EQ(table.GetFirst(), &storage[0]);
    EXPECT_EQ(table.GetNext(), &storage[1]);
    EXPECT_EQ(table.GetNext(), nullptr);
    EXPECT_EQ(table.GetNext(), nullptr);
}

// A table of counted pointers holds one reference per slot and drops them
// with its slots; removing an element moves its reference out.
TEST(Table, CountedElementsAreReleasedWithTheirSlots)
{
    std::vector<int> released;
    using Counted = RefCountPtr<Tracked>;
    Counted kept(new Tracked(1, &released));
    {
        Table<Tracked, Counted> table;
        table.SetOwnsElements(TRUE);
        table.Add(kept);
        table.Add(Counted(new Tracked(2, &released)));
        table.Add(Counted());
        EXPECT_EQ(table.GetCount(), 2);

        Counted taken = table.RemoveAt(1);
        EXPECT_TRUE(released.empty());
        taken.Release();
        EXPECT_EQ(released, (std::vector<int>{2}));

        for (int i = 0; i < 40; ++i) {
            table.Add(kept);
        }
        table.RemoveAll();
        EXPECT_EQ(released, (std::vector<int>{2}));
        table.Add(kept);
    }
    EXPECT_EQ(released, (std::vector<int>{2}));
    EXPECT_EQ(kept->value, 1);
    kept.Release();
    EXPECT_EQ(released, (std::vector<int>{2, 1}));
}

int CompareDescending(Tracked* const& a, Tracked* const& b)
{
    return b->value - a->value;
}

TEST(STable, SortsAndFindsByTheComparison)
{
    std::vector<int> released;
    STable<Tracked> table;
    EXPECT_FALSE(table.OwnsElements());
    table.SetOwnsElements(TRUE);
    for (int value : {4, 9, 1, 7}) {
        table.Add(new Tracked(value, &released));
    }
    table.Sort(&CompareDescending);
    std::vector<int> order;
    for (Tracked* element : table) {
        order.push_back(element->value);
    }
    EXPECT_EQ(order, (std::vector<int>{9, 7, 4, 1}));

    Tracked probe(4);
    EXPECT_EQ(table.Find(&probe, &CompareDescending), 2);
    probe.value = 5;
    EXPECT_EQ(table.Find(&probe, &CompareDescending), -1);

    table.RemoveAll();
    EXPECT_EQ(released.size(), 4u);
}

TEST(Stack, PushPopAndDropTop)
{
    std::vector<int> released;
    Stack<Tracked> stack;
    stack.SetOwnsElements(TRUE);
    EXPECT_EQ(stack.Top(), nullptr);
    EXPECT_EQ(stack.Pop(), nullptr);
    stack.Push(new Tracked(1, &released));
    stack.Push(new Tracked(2, &released));
    stack.Push(new Tracked(3, &released));
    EXPECT_EQ(stack.Top()->value, 3);

    Tracked* popped = stack.Pop();
    EXPECT_EQ(popped->value, 3);
    EXPECT_TRUE(released.empty());
    delete popped;

    stack.DropTop();
    EXPECT_EQ(released, (std::vector<int>{3, 2}));
    EXPECT_EQ(stack.GetCount(), 1);
    EXPECT_EQ(stack.Top()->value, 1);
}

}  // namespace
