// SPDX-License-Identifier: MIT
// Comma-separated values for spreadsheets (RFC 4180): records end in CRLF,
// and a field that holds '"', ',', CR or LF is put in quotes, with each of
// its quotes doubled. Fields are UTF-8 and pass unchanged otherwise: no
// character is escaped or dropped, and a value a spreadsheet would take for
// a formula (starting with '=', '+', '-' or '@') stays the value it is.
#ifndef QVZJQD2YS_TOOLS_CSV_WRITER_H
#define QVZJQD2YS_TOOLS_CSV_WRITER_H

#include <string>
#include <string_view>
#include <vector>

namespace rulelib {

// Starts a CSV output: the UTF-8 byte-order mark, by which spreadsheet
// programs know the encoding.
constexpr std::string_view kCsvByteOrderMark = "\xEF\xBB\xBF";

// One record, its line end included.
std::string CsvRecord(const std::vector<std::string>& fields);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_CSV_WRITER_H
