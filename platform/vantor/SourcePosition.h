// SPDX-License-Identifier: MIT
// vantor::access::SourcePosition: a place in a file as a tool reports it.
#ifndef QVZJQD2YS_VANTOR_SOURCE_POSITION_H
#define QVZJQD2YS_VANTOR_SOURCE_POSITION_H

namespace vantor {
namespace access {

// A place in a file, all 1-based: the line, and its column counted three
// ways, as editors count them: in code points (a tab is one), in UTF-16
// code units (a character beyond U+FFFF is two) and in bytes of the line's
// text in UTF-8 (for a UTF-8 file its own bytes). A byte-order mark takes no
// column. 0 when unknown.
struct SourcePosition {
    int line = 0;
    int column = 0;
    int utf16Column = 0;
    int byteColumn = 0;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_SOURCE_POSITION_H
