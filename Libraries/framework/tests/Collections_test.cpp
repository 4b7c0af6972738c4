#include "framework/afx/CArray.h"
#include "framework/afx/CList.h"
#include "framework/afx/CMap.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CArray, GrowsInsertsAndRemoves)
{
    CDWordArray a;
    a.Add(1);
    a.Add(3);
    a.InsertAt(1, 2);
    a.SetAtGrow(5, 6);
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[1], 2u);
    EXPECT_EQ(a[4], 0u);
    a.RemoveAt(3, 10);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetUpperBound(), 2);
    a.RemoveAt(7); // out of range: nothing happens
    EXPECT_EQ(a.GetSize(), 3);

    CStringArray names;
    names.Add(L"a");
    names.Add(CString(L"b"));
    EXPECT_EQ(names[1], L"b");
}

TEST(CList, WalksAndRemovesByPosition)
{
    CStringList list;
    list.AddTail(L"b");
    list.AddHead(L"a");
    POSITION c = list.AddTail(L"d");
    list.InsertBefore(c, L"c");
    std::vector<std::wstring> seen;
    for (POSITION p = list.GetHeadPosition(); p;)
        seen.push_back(list.GetNext(p).Str());
    EXPECT_EQ(seen, (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
    POSITION found = list.Find(L"b");
    ASSERT_NE(found, nullptr);
    list.RemoveAt(found);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.RemoveHead(), L"a");
    EXPECT_EQ(list.RemoveTail(), L"d");
    EXPECT_EQ(list.GetHead(), L"c");
    EXPECT_EQ(list.Find(L"zz"), nullptr);
}

TEST(CMap, LooksUpReplacesAndWalksInInsertionOrder)
{
    CMapStringToPtr map(10);
    int one = 1, two = 2, three = 3;
    map.SetAt(L"one", &one);
    map[L"two"] = &two;
    map.SetAt(L"three", &three);
    map.SetAt(L"one", &three);
    void* value = nullptr;
    ASSERT_TRUE(map.Lookup(L"one", value));
    EXPECT_EQ(value, &three);
    EXPECT_FALSE(map.Lookup(L"ONE", value)); // keys are exact
    EXPECT_TRUE(map.RemoveKey(L"two"));
    EXPECT_FALSE(map.RemoveKey(L"two"));

    std::vector<std::wstring> keys;
    POSITION p = map.GetStartPosition();
    while (p) {
        CString key;
        map.GetNextAssoc(p, key, value);
        keys.push_back(key.Str());
    }
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"one", L"three"}));

    CTypedPtrMap<CMapStringToPtr, CString, int*> typed;
    typed.SetAt(L"k", &two);
    int* typedValue = nullptr;
    ASSERT_TRUE(typed.Lookup(L"k", typedValue));
    EXPECT_EQ(*typedValue, 2);

    CMap<int, int, double, double> numbers;
    numbers[-4] = 2.5;
    double d = 0;
    EXPECT_TRUE(numbers.Lookup(-4, d));
    EXPECT_EQ(d, 2.5);
    numbers.RemoveAll();
    EXPECT_TRUE(numbers.IsEmpty());
}

// Growing the array moves its elements: a value taken from the array
// itself must be read before that.
TEST(CArray, GrowingWithOneOfItsOwnElements)
{
    const CString text(L"a value long enough to live outside the string object");
    CArray<CString> a;
    a.Add(text);
    a.SetAtGrow(4, a[0]);
    ASSERT_EQ(a.GetSize(), 5);
    EXPECT_EQ(a[4], text);
    EXPECT_TRUE(a[2].IsEmpty());

    CArray<CString> b;
    b.Add(text);
    b.InsertAt(3, b[0], 2);
    ASSERT_EQ(b.GetSize(), 5);
    EXPECT_EQ(b[3], text);
    EXPECT_EQ(b[4], text);

    CStringArray names;
    names.Add(text);
    names.SetAtGrow(2, names[0]);
    EXPECT_EQ(names[2], text);
}

// A walk may start from BEFORE_START_POSITION as well as from
// GetStartPosition; on an empty map it ends at once.
TEST(CMap, WalkFromBeforeTheStart)
{
    CMapStringToString map;
    map.SetAt(L"a", L"1");
    map.SetAt(L"b", L"2");
    POSITION at = BEFORE_START_POSITION;
    CString key;
    CString value;
    map.GetNextAssoc(at, key, value);
    EXPECT_EQ(key, L"a");
    EXPECT_EQ(value, L"1");
    ASSERT_NE(at, nullptr);
    map.GetNextAssoc(at, key, value);
    EXPECT_EQ(key, L"b");
    EXPECT_EQ(at, nullptr);

    CMapStringToString empty;
    at = BEFORE_START_POSITION;
    empty.GetNextAssoc(at, key, value);
    EXPECT_EQ(at, nullptr);
    EXPECT_EQ(key, L"b"); // untouched
}
