// SPDX-License-Identifier: MIT
#include "QvZjQd2YsRuleLib/CSimpleArray.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "QvZjQd2YsRuleLib/CString.h"
#include "support/AllocationFailure.h"

namespace {

// Counts live instances, so a leaked or twice-destroyed element shows.
struct Counted {
    static int live;
    int value;
    explicit Counted(int v) noexcept : value(v) { ++live; }
    Counted(const Counted& other) noexcept : value(other.value) { ++live; }
    // A moved-from object still runs its destructor, so a move counts as one more instance, like a
    // copy.
    Counted(Counted&& other) noexcept : value(other.value) { ++live; }
    Counted& operator=(const Counted&) noexcept = default;
    Counted& operator=(Counted&&) noexcept = default;
    ~Counted() { --live; }
};
int Counted::live = 0;

std::vector<std::string> Elements(const CSimpleArray<std::string>& a) {
    return std::vector<std::string>(a.GetData(), a.GetData() + a.GetSize());
}

using Texts = std::vector<std::wstring>;

Texts Elements(const CSimpleArray<CString>& a) {
    Texts texts;
    for (int i = 0; i < a.GetSize(); ++i)
        texts.emplace_back(a[i].GetString(), static_cast<std::size_t>(a[i].GetLength()));
    return texts;
}

std::vector<int> Values(const CSimpleArray<Counted>& a) {
    std::vector<int> values;
    for (int i = 0; i < a.GetSize(); ++i)
        values.push_back(a[i].value);
    return values;
}

CSimpleArray<Counted> ZeroToFour() {
    CSimpleArray<Counted> a;
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(a.Add(Counted(i)));
    return a;
}

// Long enough that copying it allocates.
std::string LongText(char c) {
    return std::string(64, c);
}

CSimpleArray<std::string> FourLongTexts() {
    CSimpleArray<std::string> a;
    for (char c : {'a', 'b', 'c', 'd'})
        EXPECT_TRUE(a.Add(LongText(c)));
    return a;
}

}  // namespace

TEST(CSimpleArray, GrowsByDoublingFromFour) {
    CSimpleArray<int> a;
    std::vector<int> grownAtSize;
    for (int i = 0; i < 70; ++i) {
        // Read anew on each turn, because push_back below allocates too. Adding an int allocates
        // just when the block grows, so the recorded i is the old capacity: 4 is recorded when the
        // fifth element turns room for 4 into room for 8.
        const long before = qvtest::AllocationCount();
        ASSERT_TRUE(a.Add(i));
        if (qvtest::AllocationCount() != before)
            grownAtSize.push_back(i);
    }
    EXPECT_EQ(grownAtSize, (std::vector<int>{0, 4, 8, 16, 32, 64}));
    ASSERT_EQ(a.GetSize(), 70);
    for (int i = 0; i < 70; ++i)
        EXPECT_EQ(a[i], i);
}

TEST(CSimpleArray, RemoveAllDestroysElementsAndFreesStorage) {
    {
        // The inner scope ends the array's life before the last count, so its destructor is
        // checked as well.
        CSimpleArray<Counted> a = ZeroToFour();
        EXPECT_EQ(Counted::live, 5);
        a.RemoveAll();
        EXPECT_EQ(Counted::live, 0);
        EXPECT_EQ(a.GetSize(), 0);
        EXPECT_EQ(a.GetData(), nullptr);
        a.RemoveAll();
        EXPECT_TRUE(a.Add(Counted(7)));
        EXPECT_EQ(Values(a), std::vector<int>{7});
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(CSimpleArray, RemoveAtKeepsTheOrderOfTheOthers) {
    struct Row {
        int index;
        bool removed;
        std::vector<int> left;
    };
    // First, middle and last element, then the two nearest indices out of range: 5 is the size and
    // -1 lies below the start. Those two return false and change nothing.
    const std::vector<Row> rows = {
        {0, true, {1, 2, 3, 4}},     {2, true, {0, 1, 3, 4}},      {4, true, {0, 1, 2, 3}},
        {5, false, {0, 1, 2, 3, 4}}, {-1, false, {0, 1, 2, 3, 4}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "RemoveAt(" << row.index << ")");
        {
            CSimpleArray<Counted> a = ZeroToFour();
            EXPECT_EQ(a.RemoveAt(row.index), row.removed);
            EXPECT_EQ(Values(a), row.left);
            // Removing index 2 of five must leave 4 live; shifting the later elements down without
            // destroying the vacated last one would leave 5.
            EXPECT_EQ(Counted::live, static_cast<int>(row.left.size()));
        }
        EXPECT_EQ(Counted::live, 0);
    }
    CSimpleArray<Counted> one;
    ASSERT_TRUE(one.Add(Counted(1)));
    EXPECT_TRUE(one.RemoveAt(0));
    EXPECT_EQ(one.GetSize(), 0);
    EXPECT_FALSE(one.RemoveAt(0));
}

TEST(CSimpleArray, CopiesAreIndependent) {
    CSimpleArray<CString> a;
    for (const wchar_t* text : {L"a", L"b", L"c"})
        ASSERT_TRUE(a.Add(CString(text)));
    CSimpleArray<CString> copy(a);
    // The copied CString may still share its text with a[0], so this write must not show there.
    // The copy goes from a, b, c to ax, b, c, d and then, without index 1, to ax, c, d.
    copy[0] += L"x";
    ASSERT_TRUE(copy.Add(CString(L"d")));
    EXPECT_TRUE(copy.RemoveAt(1));
    CSimpleArray<CString> assigned;
    ASSERT_TRUE(assigned.Add(CString(L"old")));
    assigned = a;
    assigned.RemoveAll();
    EXPECT_EQ(Elements(a), (Texts{L"a", L"b", L"c"}));
    EXPECT_EQ(Elements(copy), (Texts{L"ax", L"c", L"d"}));
    EXPECT_NE(copy.GetData(), a.GetData());

    // Self-assignment through a reference: releasing the old elements before copying would destroy
    // the source.
    const CSimpleArray<CString>& alias = a;
    a = alias;
    EXPECT_EQ(Elements(a), (Texts{L"a", L"b", L"c"}));

    CSimpleArray<CString> moved(std::move(a));
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(Elements(moved), (Texts{L"a", L"b", L"c"}));
    EXPECT_EQ(moved.Find(CString(L"c")), 2);
    EXPECT_EQ(moved.Find(CString(L"x")), -1);
}

TEST(CSimpleArray, AddOfItsOwnElementSurvivesGrowth) {
    CSimpleArray<std::string> a = FourLongTexts();  // full: the next Add grows
    // a[0] refers into the block that growth replaces, so it must be copied before that block is
    // released. The second Add has room to spare and copies a[4], the element just added, within
    // the same block.
    ASSERT_TRUE(a.Add(a[0]));
    ASSERT_TRUE(a.Add(a[4]));
    EXPECT_EQ(Elements(a), (std::vector<std::string>{LongText('a'), LongText('b'), LongText('c'),
                                                     LongText('d'), LongText('a'), LongText('a')}));
}

TEST(CSimpleArray, AddThatCannotGrowReturnsFalseAndLeavesArrayIntact) {
    {
        SCOPED_TRACE("empty array");
        CSimpleArray<CString> a;
        const CString value(L"e");
        {
            qvtest::ScopedAllocationFailure fail(1);
            EXPECT_FALSE(a.Add(value));
            EXPECT_TRUE(qvtest::AllocationFailed());
        }
        EXPECT_EQ(a.GetSize(), 0);
        EXPECT_EQ(a.GetData(), nullptr);
    }
    {
        SCOPED_TRACE("full array");
        CSimpleArray<CString> a;
        for (const wchar_t* text : {L"a", L"b", L"c", L"d"})
            ASSERT_TRUE(a.Add(CString(text)));
        const CString* data = a.GetData();
        const CString value(L"e");
        {
            qvtest::ScopedAllocationFailure fail(1);
            EXPECT_FALSE(a.Add(value));
            EXPECT_TRUE(qvtest::AllocationFailed());
        }
        EXPECT_EQ(a.GetData(), data);
        EXPECT_EQ(Elements(a), (Texts{L"a", L"b", L"c", L"d"}));
        EXPECT_TRUE(a.Add(value));
        EXPECT_EQ(a.GetSize(), 5);
    }
}

// Add reports a missing block by returning false, but an exception from copying the element passes
// through to the caller.
TEST(CSimpleArray, ElementCopyThatThrowsLeavesArrayIntact) {
    const std::string value = LongText('e');
    {
        SCOPED_TRACE("copy into a new block");
        CSimpleArray<std::string> a = FourLongTexts();
        const std::string* data = a.GetData();
        {
            qvtest::ScopedAllocationFailure fail(2);  // 1: the new block, 2: the copy
            EXPECT_THROW(a.Add(value), std::bad_alloc);
        }
        EXPECT_EQ(a.GetData(), data);
        EXPECT_EQ(a.GetSize(), 4);
        EXPECT_EQ(a[3], LongText('d'));
    }
    {
        SCOPED_TRACE("copy into spare room");
        CSimpleArray<std::string> a = FourLongTexts();
        // Leaves three elements in a block for four, so the next Add needs no new block and its
        // first allocation is the string's own.
        EXPECT_TRUE(a.RemoveAt(3));
        {
            qvtest::ScopedAllocationFailure fail(1);
            EXPECT_THROW(a.Add(value), std::bad_alloc);
        }
        EXPECT_EQ(a.GetSize(), 3);
    }
}

TEST(CSimpleArray, CopyThatCannotAllocateRaisesBadAlloc) {
    CSimpleArray<CString> a;
    ASSERT_TRUE(a.Add(CString(L"a")));
    {
        qvtest::ScopedAllocationFailure fail(1);
        EXPECT_THROW(CSimpleArray<CString>{a}, std::bad_alloc);
    }
    CSimpleArray<CString> target;
    ASSERT_TRUE(target.Add(CString(L"kept")));
    {
        qvtest::ScopedAllocationFailure fail(1);
        // The new block must be obtained before the old elements go, or target would lose its text
        // here.
        EXPECT_THROW(target = a, std::bad_alloc);
    }
    EXPECT_EQ(Elements(target), Texts{L"kept"});
    EXPECT_EQ(Elements(a), Texts{L"a"});
}
