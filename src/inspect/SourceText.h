// SPDX-License-Identifier: MIT
// inspect::ReadSourceLines: the text of a file as check reads it, line by
// line, for a tool that shows the lines its diagnostics name.
//
// The file is read as the loader reads it and decoded in the encoding the
// document reader detects for its bytes (a byte-order mark, a "<" in UTF-16
// or UTF-32, a Latin-1 declaration, else UTF-8), so that line N is the line
// a diagnostic at line N points to: lines end at LF, CR LF or a lone CR, as
// positions count them, and a byte-order mark is no part of the first line.
// A byte that is not UTF-8 decodes to the unit that stands for it
// (classlib::IsEscapedByte) and a lone surrogate of UTF-16 stays as it is,
// as they do in every other text the analysis hands out.
#ifndef QVZJQD2YS_INSPECT_SOURCE_TEXT_H
#define QVZJQD2YS_INSPECT_SOURCE_TEXT_H

#include <optional>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace inspect {

// The lines of the file at path, without their line ends; none when it
// cannot be read (not a regular file, larger than the library reads).
// Raises std::bad_alloc when memory runs out.
std::optional<std::vector<CString>> ReadSourceLines(const CString& path);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_SOURCE_TEXT_H
