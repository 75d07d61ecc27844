// SPDX-License-Identifier: MIT
#include "QvZjQd2YsRuleLib/CString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <functional>
#include <new>
#include <utility>
#include <vector>

#include "support/AllocationFailure.h"

namespace {

// One mutating operation. The sharing test reaches just the operations listed in Writers(), so a
// new method that writes needs a row there.
struct Writer {
    const char* name;
    std::function<void(CString&)> write;
    const wchar_t* written;  // the text of "abc" after the write
};

// Every method that changes a text. Each starts from "abc".
std::vector<Writer> Writers() {
    return {
        {"+= CString", [](CString& s) { s += CString(L"de"); }, L"abcde"},
        {"+= const wchar_t*", [](CString& s) { s += L"de"; }, L"abcde"},
        {"+= wchar_t", [](CString& s) { s += L'd'; }, L"abcd"},
        {"Append", [](CString& s) { s.Append(L"dex", 2); }, L"abcde"},
        {"SetAt", [](CString& s) { s.SetAt(1, L'X'); }, L"aXc"},
        {"Empty", [](CString& s) { s.Empty(); }, L""},
        {"= CString",
         [](CString& s) {
             const CString other(L"xy");
             s = other;
         },
         L"xy"},
        {"= const wchar_t*", [](CString& s) { s = L"xy"; }, L"xy"},
        {"= moved CString", [](CString& s) { s = CString(L"xy"); }, L"xy"},
        {"= null", [](CString& s) { s = static_cast<const wchar_t*>(nullptr); }, L""},
    };
}

// "abc" in a buffer with room to spare, so an append could be done in place:
// the case where a missing copy-on-write check would write into a shared
// buffer.
CString AbcWithSpareRoom() {
    CString s(L"ab");
    s += L'c';  // grows to capacity 4
    return s;
}

}  // namespace

// Equal pointers prove that the copy took no buffer of its own; the append then has to move b to a
// new one before it writes.
TEST(CString, CopySharesUntilWritten) {
    CString a(L"abc");
    CString b(a);
    EXPECT_EQ(a.GetString(), b.GetString());
    b += L'd';
    EXPECT_STREQ(a, L"abc");
    EXPECT_STREQ(b, L"abcd");
}

TEST(CString, WritingACopyNeverChangesTheOther) {
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        {
            SCOPED_TRACE("writing the copy");
            const CString original = AbcWithSpareRoom();
            CString copy(original);
            writer.write(copy);
            EXPECT_STREQ(original, L"abc");
            EXPECT_EQ(original.GetLength(), 3);
            EXPECT_STREQ(copy, writer.written);
        }
        {
            SCOPED_TRACE("writing the original");
            CString original = AbcWithSpareRoom();
            CString copy;
            copy = original;
            writer.write(original);
            EXPECT_STREQ(copy, L"abc");
            EXPECT_EQ(copy.GetLength(), 3);
            EXPECT_STREQ(original, writer.written);
        }
        {
            SCOPED_TRACE("three sharers");
            const CString a = AbcWithSpareRoom();
            CString b(a);
            const CString c(b);
            // The sharer in the middle leaves while a and c still read the old buffer, which must
            // be neither changed nor released.
            writer.write(b);
            EXPECT_STREQ(a, L"abc");
            EXPECT_STREQ(c, L"abc");
            EXPECT_STREQ(b, writer.written);
        }
    }
}

TEST(CString, WholeTextSubstringSharesAndStaysIndependent) {
    const CString original = AbcWithSpareRoom();
    // Both calls cover the whole of abc, so they can hand out the original's buffer; the writes
    // below must then detach first.
    CString mid = original.Mid(0);
    CString left = original.Left(3);
    mid += L'x';
    left.SetAt(0, L'Y');
    EXPECT_STREQ(original, L"abc");
    EXPECT_STREQ(mid, L"abcx");
    EXPECT_STREQ(left, L"Ybc");
}

TEST(CString, SelfAssignmentKeepsTheText) {
    CString s = AbcWithSpareRoom();
    const CString& alias = s;
    s = alias;
    EXPECT_STREQ(s, L"abc");
    // moved is another name for s, so the next line moves s onto itself; emptying the source as a
    // last step would lose the text.
    CString&& moved = std::move(s);
    s = std::move(moved);
    EXPECT_STREQ(s, L"abc");
    // The source pointer lies in s's own buffer, which must not be released or overwritten before
    // it is read.
    s = s.GetString();
    EXPECT_STREQ(s, L"abc");
}

TEST(CString, AppendingItselfOrAPartOfItselfReadsTheTextBeforeTheWrite) {
    {
        SCOPED_TRACE("buffer must grow");
        CString s(L"abc");
        // The source is the buffer being replaced, and its length changes with the write, so both
        // must be read first: 3 units become 6, then 12.
        s += s;
        EXPECT_STREQ(s, L"abcabc");
        s += s;
        EXPECT_STREQ(s, L"abcabcabcabc");
    }
    {
        SCOPED_TRACE("buffer shared with a copy");
        CString s = AbcWithSpareRoom();
        const CString copy(s);
        s += s;
        EXPECT_STREQ(s, L"abcabc");
        EXPECT_STREQ(copy, L"abc");
    }
    {
        SCOPED_TRACE("a part of itself, in place");
        CString s = AbcWithSpareRoom();
        // One more unit brings the length to 4, the capacity, so b is read from the buffer that is
        // being extended in place. The two units appended in the next block need 5 and force a new
        // buffer.
        s.Append(s.GetString() + 1, 1);
        EXPECT_STREQ(s, L"abcb");
    }
    {
        SCOPED_TRACE("a part of itself, buffer must grow");
        CString s = AbcWithSpareRoom();
        s.Append(s.GetString() + 1, 2);
        EXPECT_STREQ(s, L"abcbc");
    }
}

TEST(CString, NullAndNegativeLengthReadAsEmpty) {
    const CString fromNull(static_cast<const wchar_t*>(nullptr));
    // A negative length gives the empty text rather than asking for the length to be measured; a
    // null pointer is empty even with a length of 3.
    const CString negative(L"abc", -1);
    const CString nullWithLength(nullptr, 3);
    for (const CString* s : {&fromNull, &negative, &nullWithLength}) {
        EXPECT_TRUE(s->IsEmpty());
        ASSERT_NE(s->GetString(), nullptr);
        EXPECT_STREQ(*s, L"");
    }
    CString s(L"abc");
    s.Empty();
    ASSERT_NE(static_cast<const wchar_t*>(s), nullptr);
    EXPECT_EQ(s.GetLength(), 0);
}

TEST(CString, PointerAndLengthKeepEmbeddedZeroUnits) {
    const CString s(L"a\0b", 3);
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s[2], L'b');
    EXPECT_FALSE(s == CString(L"a"));
    // A bare pointer is measured up to its zero unit, so this compares 3 units with 1; a
    // comparison that stopped at the zero would call them equal.
    EXPECT_FALSE(s == L"a");
    EXPECT_TRUE(CString(L"a") < s);
}

struct FindRow {
    const wchar_t* needle;  // one unit: also searched as a character
    int start;
    int expected;
};

TEST(CString, FindAtTheEndsAndOutside) {
    const CString text(L"abcab");
    // In the row abx from 3, a and b match the last two units and the third would lie past the
    // end, so the bounds must be tested before the units. An empty needle is still found at 5, the
    // length, but not at 6.
    const std::vector<FindRow> rows = {
        {L"a", 0, 0},        // first unit
        {L"b", 2, 4},        // last unit
        {L"a", 1, 3},        // start skips an earlier match
        {L"b", 4, 4},        // start at the last unit
        {L"a", 5, -1},       // start at the end
        {L"a", 6, -1},       // start past the end
        {L"a", -1, -1},      // negative start
        {L"z", 0, -1},       // absent
        {L"ab", 0, 0},       // substring at the front
        {L"ab", 1, 3},       // substring at the back
        {L"cab", 2, 2},      // substring ending at the last unit
        {L"abx", 3, -1},     // would run past the end
        {L"abcabc", 0, -1},  // longer than the text
        {L"", 0, 0},         // empty: found at start
        {L"", 5, 5},         // empty: found at the end
        {L"", 6, -1},        // empty past the end
        {L"ab", -1, -1},     // substring, negative start
    };
    for (const FindRow& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << "needle length " << std::wcslen(row.needle) << ", start " << row.start);
        EXPECT_EQ(text.Find(row.needle, row.start), row.expected);
        if (std::wcslen(row.needle) == 1) {
            EXPECT_EQ(text.Find(row.needle[0], row.start), row.expected);
        }
    }
    EXPECT_EQ(text.Find(static_cast<const wchar_t*>(nullptr), 2), 2);
    EXPECT_EQ(CString().Find(L'a'), -1);
    EXPECT_EQ(CString().Find(L""), 0);
}

struct SliceRow {
    const char* name;
    CString result;
    const wchar_t* expected;
};

TEST(CString, SubstringsClampOutOfRangeBounds) {
    const CString s(L"abcde");
    // A negative start is raised to 0 without shortening the count, so Mid(-2, 3) gives abc and
    // not a. In Mid(4, INT_MAX) start plus count would overflow an int, so the count has to be
    // compared with the units left, here 1.
    const std::vector<SliceRow> rows = {
        {"Left(0)", s.Left(0), L""},
        {"Left(2)", s.Left(2), L"ab"},
        {"Left(5)", s.Left(5), L"abcde"},
        {"Left(9)", s.Left(9), L"abcde"},
        {"Left(-1)", s.Left(-1), L""},
        {"Right(2)", s.Right(2), L"de"},
        {"Right(9)", s.Right(9), L"abcde"},
        {"Right(-1)", s.Right(-1), L""},
        {"Mid(2)", s.Mid(2), L"cde"},
        {"Mid(5)", s.Mid(5), L""},
        {"Mid(9)", s.Mid(9), L""},
        {"Mid(-3)", s.Mid(-3), L"abcde"},
        {"Mid(1, 2)", s.Mid(1, 2), L"bc"},
        {"Mid(3, 9)", s.Mid(3, 9), L"de"},
        {"Mid(1, -1)", s.Mid(1, -1), L""},
        {"Mid(-2, 3)", s.Mid(-2, 3), L"abc"},
        {"Mid(6, 1)", s.Mid(6, 1), L""},
        {"Mid(0, INT_MAX)", s.Mid(0, INT_MAX), L"abcde"},
        {"Mid(4, INT_MAX)", s.Mid(4, INT_MAX), L"e"},
    };
    for (const SliceRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_STREQ(row.result, row.expected);
        EXPECT_EQ(row.result.GetLength(), static_cast<int>(std::wcslen(row.expected)));
    }
}

TEST(CString, ComparesByUnitsWithShorterPrefixFirst) {
    const CString abc(L"abc");
    EXPECT_TRUE(abc == CString(L"abc"));
    EXPECT_TRUE(abc == L"abc");
    EXPECT_TRUE(L"abc" == abc);
    EXPECT_TRUE(abc != L"abd");
    EXPECT_TRUE(L"ab" != abc);
    EXPECT_TRUE(abc != CString(L"abcd"));
    EXPECT_FALSE(abc != CString(L"abc"));
    EXPECT_TRUE(CString() == static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(CString() == L"");
    EXPECT_TRUE(CString(L"ab") < abc);
    EXPECT_TRUE(CString(L"abb") < abc);
    // Nothing sorts before itself; sorted containers rely on this.
    EXPECT_FALSE(abc < abc);
    EXPECT_FALSE(abc < CString(L"ab"));
    EXPECT_TRUE(CString() < CString(L"a"));
    EXPECT_LT(abc.Compare(L"abd"), 0);
    EXPECT_GT(abc.Compare(L"ab"), 0);
    EXPECT_GT(abc.Compare(nullptr), 0);
}

TEST(CString, ConcatenationLeavesItsOperandsAlone) {
    const CString a(L"ab");
    const CString b(L"cd");
    // Each operator must build a new text: appending in place to the left operand would show in a
    // at the end.
    EXPECT_STREQ(a + b, L"abcd");
    EXPECT_STREQ(a + L"x", L"abx");
    EXPECT_STREQ(L"x" + a, L"xab");
    EXPECT_STREQ(a + L'!', L"ab!");
    EXPECT_STREQ(CString() + CString(), L"");
    EXPECT_STREQ(a, L"ab");
    EXPECT_STREQ(b, L"cd");
}

TEST(CString, OutOfMemoryRaisesBadAllocAndLeavesTextUnchanged) {
    {
        qvtest::ScopedAllocationFailure fail(1);
        EXPECT_THROW(CString(L"abc"), std::bad_alloc);
    }
    {
        qvtest::ScopedAllocationFailure fail(1);
        EXPECT_THROW(CString(L"abcdef", 3), std::bad_alloc);
    }
    {
        SCOPED_TRACE("the empty text owns no buffer");
        qvtest::ScopedAllocationFailure fail(1);
        EXPECT_NO_THROW(CString(L""));
        // The failure was armed for the first allocation, so false here means that none was
        // attempted.
        EXPECT_FALSE(qvtest::AllocationFailed());
    }
    CString s(L"abc");
    {
        qvtest::ScopedAllocationFailure fail(1);
        // The result needs 8 units, so the buffer must grow, and the larger one must be obtained
        // before the old one is let go.
        EXPECT_THROW(s += L"defgh", std::bad_alloc);
    }
    EXPECT_STREQ(s, L"abc");
    CString copy(s);
    {
        qvtest::ScopedAllocationFailure fail(1);
        // copy still shares with s, so even a write of one unit needs a buffer. When that fails,
        // both must keep the old text, and the same write succeeds once memory is back.
        EXPECT_THROW(copy.SetAt(0, L'X'), std::bad_alloc);
    }
    EXPECT_STREQ(copy, L"abc");
    EXPECT_STREQ(s, L"abc");
    copy.SetAt(0, L'X');
    EXPECT_STREQ(copy, L"Xbc");
    EXPECT_STREQ(s, L"abc");
}
