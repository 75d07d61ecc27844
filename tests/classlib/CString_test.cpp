#include "CString.h"

#include <gtest/gtest.h>

TEST(CString, CopySharesUntilWritten) {
    CString a(L"abc");
    CString b(a);
    EXPECT_EQ(a.GetString(), b.GetString());
    b += L'd';
    EXPECT_STREQ(a, L"abc");
    EXPECT_STREQ(b, L"abcd");
}
