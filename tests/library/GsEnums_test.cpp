// SPDX-License-Identifier: MIT
#include "QvZjQd2YsRuleLib/GsEnums.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cwchar>
#include <string>
#include <vector>

#include "support/AllocationSweep.h"

using namespace QvBillGs2QdRuleLib;

namespace {

struct Row {
    int value;
    const wchar_t* text;
};

// The four tables as the host expects them: values, texts and row order.
const std::vector<Row> kRuleType = {
    {0, L""},         {1, L"项目划分"}, {2, L"定额"},     {3, L"取费表"},   {4, L"基本参数"},
    {5, L"线路特征"}, {6, L"组件库"},   {7, L"线路装材"}, {8, L"土方公式"}, {9, L"运输地形"},
};

// The row order is not the numeric order: values 17 to 20 stand between 6 and 7. Copies are
// compared row by row, so sorting this table by value would break the tests.
const std::vector<Row> kRuleManger = {
    {0, L""},
    {1, L"变电站工程建筑"},
    {2, L"变电站工程安装"},
    {3, L"换流站工程建筑"},
    {4, L"换流站工程安装"},
    {5, L"通信站工程建筑"},
    {6, L"通信站工程安装"},
    {17, L"变电取费表"},
    {18, L"架线取费表"},
    {19, L"电缆取费表"},
    {20, L"通信取费表"},
    {7, L"陆上电缆线路工程建筑"},
    {8, L"陆上电缆线路工程安装"},
    {9, L"水下电缆线路工程建筑"},
    {10, L"水下电缆线路工程安装"},
    {11, L"通信线路工程线路"},
    {12, L"架空输电线路工程线路"},
    {13, L"变电站工程建筑规则二"},
    {14, L"换流站工程建筑规则二"},
    {15, L"架空输电线路工程线路规则二"},
    {16, L"通信站工程安装规则二"},
    {21, L"综合地形比例"},
    {22, L"运输类型"},
    {23, L"边坡系数"},
    {24, L"操作裕度"},
    {25, L"超灌量系数"},
    {26, L"线路特征"},
    {27, L"组件库"},
    {28, L"组件装材"},
    {29, L"土方公式"},
    {30, L"运输地形"},
};

const std::vector<Row> kBillStandard = {{0, L""}, {1, L"2011版"}, {2, L"2014版"}};

const std::vector<Row> kXLCharacter = {
    {0, L""},     {1, L"线路特征"}, {2, L"导线"},     {3, L"避雷线"},
    {4, L"光缆"}, {5, L"交叉跨越"}, {6, L"运输地形"},
};

// One enumeration's three functions, seen through int so that the four
// families run through the same loops.
struct Family {
    const char* name;
    // A reference, so the table has to outlive the family. The tables here have static storage and
    // do.
    const std::vector<Row>& rows;
    // Plain function pointers are enough because the lambdas below capture nothing. They cast
    // between int and the enumeration, which lets the tests pass values that no enumerator has,
    // such as -99.
    const wchar_t* (*toText)(int);
    int (*toValue)(const wchar_t*, int);
    // Returns how many rows the array holds afterwards, which falls short of the table when a row
    // could not be added.
    int (*copy)(CSimpleArray<GsEnumDefine>&);
};

const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"GsRuleType", kRuleType,
         [](int v) { return GsRuleTypeEnumToText(static_cast<GsRuleType>(v)); },
         [](const wchar_t* t, int d) {
             return static_cast<int>(TextToGsRuleTypeEnum(t, static_cast<GsRuleType>(d)));
         },
         &GetGsRuleTypeEnumDefines},
        {"GsRuleManger", kRuleManger,
         [](int v) { return GsRuleMangerEnumToText(static_cast<GsRuleManger>(v)); },
         [](const wchar_t* t, int d) {
             return static_cast<int>(TextToGsRuleMangerEnum(t, static_cast<GsRuleManger>(d)));
         },
         &GetGsRuleMangerEnumDefines},
        {"GsBillStandard", kBillStandard,
         [](int v) { return GsBillStandardEnumToText(static_cast<GsBillStandard>(v)); },
         [](const wchar_t* t, int d) {
             return static_cast<int>(TextToGsBillStandardEnum(t, static_cast<GsBillStandard>(d)));
         },
         &GetGsBillStandardEnumDefines},
        {"GsXLCharacter", kXLCharacter,
         [](int v) { return GsXLCharacterEnumToText(static_cast<GsXLCharacter>(v)); },
         [](const wchar_t* t, int d) {
             return static_cast<int>(TextToGsXLCharacterEnum(t, static_cast<GsXLCharacter>(d)));
         },
         &GetGsXLCharacterEnumDefines},
    };
    return families;
}

// An answer as one comparable text: a value, a text in quotes, or null.
std::wstring Text(const wchar_t* text) {
    // Null becomes the bare word and an empty text becomes two quotes, so the two never compare
    // equal. The test also keeps a null pointer away from the wstring constructor.
    return text ? L"\"" + std::wstring(text) + L"\"" : L"null";
}
std::wstring Value(int value) {
    return std::to_wstring(value);
}

// The rows of a filled array, for comparing with the expected table.
std::vector<std::wstring> Rows(const CSimpleArray<GsEnumDefine>& defines) {
    std::vector<std::wstring> rows;
    for (int i = 0; i < defines.GetSize(); ++i) {
        const GsEnumDefine& d = defines[i];
        // Row 2 of GsRuleType, for example, becomes: 2 "定额" 0. The last number is the reserved
        // field, which the expected side fixes at 0.
        rows.push_back(Value(d.value) + L" " + Text(d.text) + L" " + Value(d.reserved));
    }
    return rows;
}
// The number leftOut is a row index, not a value: in kRuleManger index 7 is the row with value 17.
// The default of -1 matches no index, so all rows are kept.
std::vector<std::wstring> Rows(const std::vector<Row>& table, int leftOut = -1) {
    std::vector<std::wstring> rows;
    int index = 0;
    for (const Row& row : table) {
        if (index++ != leftOut)
            rows.push_back(Value(row.value) + L" " + Text(row.text) + L" 0");
    }
    return rows;
}

}  // namespace

// Two results are easily confused: an unknown text gives 0 whatever the default, and only a null
// text gives the default. One text can also carry different values in different tables, as 线路特征
// does with 1, 5 and 26. Matching is exact, so blanks, full-width digits, prefixes and longer
// texts find nothing.
TEST(GsEnums, EdgeCases) {
    struct Case {
        const char* name;
        std::wstring actual;
        std::wstring expected;
    };
    // All calls are made while this vector is built, before any SCOPED_TRACE is active; the loop
    // only compares the finished texts.
    const std::vector<Case> cases = {
        {"value 17 stands before value 7 and is found",
         Text(GsRuleMangerEnumToText(GsRuleManger_SubstationFees)), Text(L"变电取费表")},
        {"known text, default 0",
         Value(TextToGsRuleMangerEnum(L"变电站工程建筑", GsRuleManger_None)), Value(1)},
        {"known text, default 30",
         Value(TextToGsRuleMangerEnum(L"变电站工程建筑", GsRuleManger_TransportTerrain)), Value(1)},
        {"unknown text, default 5: 0, not the default",
         Value(TextToGsRuleMangerEnum(L"变电站工程土建", GsRuleManger_CommStationBuilding)),
         Value(0)},
        {"a text's prefix is no match",
         Value(TextToGsRuleMangerEnum(L"变电站工程", GsRuleManger_CommStationBuilding)), Value(0)},
        {"a longer text is no match",
         Value(TextToGsRuleMangerEnum(L"变电站工程建筑规则二X", GsRuleManger_None)), Value(0)},
        {"null text, default 7", Value(TextToGsRuleTypeEnum(nullptr, GsRuleType_LineMaterials)),
         Value(7)},
        {"empty text, default 7: row 0", Value(TextToGsRuleTypeEnum(L"", GsRuleType_LineMaterials)),
         Value(0)},
        {"trailing blank", Value(TextToGsBillStandardEnum(L"2011版 ", GsBillStandard_2014)),
         Value(0)},
        {"leading blank", Value(TextToGsBillStandardEnum(L" 2011版", GsBillStandard_2014)),
         Value(0)},
        {"full-width digits", Value(TextToGsBillStandardEnum(L"２０１１版", GsBillStandard_2014)),
         Value(0)},
        {"half-width text", Value(TextToGsBillStandardEnum(L"2014版", GsBillStandard_None)),
         Value(2)},
        {"value past the last row", Text(GsXLCharacterEnumToText(static_cast<GsXLCharacter>(7))),
         Text(nullptr)},
        {"negative value", Text(GsXLCharacterEnumToText(static_cast<GsXLCharacter>(-1))),
         Text(nullptr)},
        {"value 0: the empty text, not null", Text(GsXLCharacterEnumToText(GsXLCharacter_None)),
         Text(L"")},
        {"value missing between rows", Text(GsRuleMangerEnumToText(static_cast<GsRuleManger>(31))),
         Text(nullptr)},
        {"线路特征 in GsXLCharacter",
         Value(TextToGsXLCharacterEnum(L"线路特征", GsXLCharacter_None)), Value(1)},
        {"线路特征 in GsRuleType", Value(TextToGsRuleTypeEnum(L"线路特征", GsRuleType_None)),
         Value(5)},
        {"线路特征 in GsRuleManger", Value(TextToGsRuleMangerEnum(L"线路特征", GsRuleManger_None)),
         Value(26)},
        {"a text of another table", Value(TextToGsXLCharacterEnum(L"项目划分", GsXLCharacter_None)),
         Value(0)},
        {"GsRuleType value 1, the rule file name text",
         Text(GsRuleTypeEnumToText(GsRuleType_ProjectDivision)), Text(L"项目划分")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(GsEnums, EveryTableCopiesRowByRowInTableOrder) {
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        CSimpleArray<GsEnumDefine> defines;
        // The returned count is checked apart from the contents, since a caller may rely on it
        // without asking the array for its size.
        EXPECT_EQ(family.copy(defines), static_cast<int>(family.rows.size()));
        EXPECT_EQ(Rows(defines), Rows(family.rows));
    }
}

TEST(GsEnums, TextToValueToTextOverEveryRow) {
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        CSimpleArray<GsEnumDefine> defines;
        family.copy(defines);
        // Stops the test here, because the loop indexes the expected table with positions of the
        // copied array.
        ASSERT_EQ(defines.GetSize(), static_cast<int>(family.rows.size()));
        for (int i = 0; i < defines.GetSize(); ++i) {
            const Row& row = family.rows[static_cast<std::size_t>(i)];
            SCOPED_TRACE(testing::Message() << "row " << i << ", value " << row.value);
            // No table contains -99, so this answer cannot be mistaken for a value that was found.
            const int value = family.toValue(row.text, -99);
            EXPECT_EQ(value, row.value);
            const wchar_t* text = family.toText(value);
            // Has to hold before the comparisons below mean anything, since null is the answer for
            // a value without a row.
            ASSERT_NE(text, nullptr);
            EXPECT_STREQ(text, row.text);
            // The library's one static text: the copy hands out the same pointer.
            EXPECT_EQ(text, defines[i].text);
        }
    }
}

TEST(GsEnums, DefaultIsReturnedOnlyForANullText) {
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        // The values -1 and 999 stand in no table, while 0 and 2 stand in all four. With default 0
        // a wrongly returned default would look the same as "not found"; the other three tell them
        // apart.
        for (int defaultValue : {-1, 0, 2, 999}) {
            SCOPED_TRACE(testing::Message() << "default " << defaultValue);
            EXPECT_EQ(family.toValue(nullptr, defaultValue), defaultValue);
            EXPECT_EQ(family.toValue(L"", defaultValue), 0);
            EXPECT_EQ(family.toValue(L"no such text", defaultValue), 0);
            // The last row is used so that the search has to pass the whole table before it finds
            // a match, and the default must not win over it.
            EXPECT_EQ(family.toValue(family.rows.back().text, defaultValue),
                      family.rows.back().value);
        }
    }
}

TEST(GsEnums, CopyReplacesWhatTheArrayHeld) {
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        CSimpleArray<GsEnumDefine> defines;
        // Forty old rows are more than the longest table, which has 31, so any row that was not
        // cleared would show at the end. Their values start at 100 and their reserved field is 7,
        // which no expected row has.
        for (int i = 0; i < 40; ++i)
            ASSERT_TRUE(defines.Add(GsEnumDefine{100 + i, L"old", 7}));
        EXPECT_EQ(family.copy(defines), static_cast<int>(family.rows.size()));
        // Copying into the array just filled must not append: for GsRuleManger the count stays 31
        // and does not become 62.
        EXPECT_EQ(family.copy(defines), static_cast<int>(family.rows.size()));
        EXPECT_EQ(Rows(defines), Rows(family.rows));
    }
}

// The array grows to 4, 8, 16 and 32 elements when rows 0, 4, 8 and 16
// arrive. Failing one of those growths leaves exactly that row out; the next
// row grows the array and the copy goes on. Copying again fills it whole.
TEST(GsEnums, CopyLeavesOutARowTheArrayCannotTakeAndGoesOn) {
    // A table meets only the growths its length reaches: 3 rows meet one, 7 rows two, 10 rows
    // three and 31 rows all four.
    const int growthRows[] = {0, 4, 8, 16};
    for (const Family& family : Families()) {
        SCOPED_TRACE(family.name);
        const int rows = static_cast<int>(family.rows.size());
        int leftOut[4] = {-1, -1, -1, -1};  // fixed: nothing outlives an attempt
        // Counts the failing attempts and so gives each its slot in leftOut: the first one fails
        // the growth at row 0, the second the growth at row 4, and so on.
        int failures = 0;
        const long points = qvtest::FailEachAllocation(
            qvtest::OnFailure::Reports, [&](qvtest::SweepAttempt& attempt) {
                CSimpleArray<GsEnumDefine> defines;
                int count = 0;
                if (attempt.Run([&] { count = family.copy(defines); })) {
                    // Exactly one row is lost. If the copy stopped at the failure instead, failing
                    // at row 4 of a table of 10 would leave 4 rows, not 9.
                    EXPECT_EQ(count, rows - 1);
                    EXPECT_EQ(count, defines.GetSize());
                    for (int row = 0; row < rows; ++row) {
                        // Finds the lost row by trial: the array is compared with the table
                        // without row 0, then without row 1, and so on. No two rows of a table are
                        // equal, so at most one trial fits. The bound on failures protects the
                        // four slots if there are more failures than expected, which the count of
                        // points then reports.
                        if (failures < 4 && Rows(defines) == Rows(family.rows, row))
                            leftOut[failures] = row;
                    }
                    ++failures;
                    count = family.copy(defines);
                }
                // Holds on both paths: after a first copy that did not fail, and after the second
                // copy that follows a failed one.
                EXPECT_EQ(count, rows);
                return Rows(defines);
            });
        int expected = 0;
        for (int row : growthRows) {
            if (row < rows) {
                // The index moves on only for growths the table reaches, so expected ends as the
                // number of failures there should have been. An attempt that found no fitting row
                // leaves -1 in its slot and fails here.
                EXPECT_EQ(leftOut[expected++], row);
            }
        }
        EXPECT_EQ(points, expected);
    }
}
