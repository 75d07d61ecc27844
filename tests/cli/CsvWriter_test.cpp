// SPDX-License-Identifier: MIT
// CSV records as spreadsheets read them back: quoted only where a field
// needs it, quotes doubled, CRLF line ends, and values never altered.
#include "CsvWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(CsvWriter, QuotesOnlyTheFieldsThatNeedIt) {
    struct Row {
        std::vector<std::string> fields;
        std::string record;
    };
    const std::vector<Row> rows = {
        {{"站区性建筑;BT13??", "", "other"}, "站区性建筑;BT13??,,other\r\n"},
        {{"a,b", "say \"hi\"", "two\nlines", "cr\r"},
         "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\"\r\n"},
        {{"=1+1", "-2", " padded ", "\xFF"}, "=1+1,-2, padded ,\xFF\r\n"},  // data, not formulas
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.record);
        EXPECT_EQ(rulelib::CsvRecord(row.fields), row.record);
    }
}

}  // namespace
