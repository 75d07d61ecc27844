// SPDX-License-Identifier: MIT
// The lossless conversions between texts and UTF-8 that the tool's console,
// renderers and key readers use, and the code point arithmetic beside them
// (surrogate pairs, UTF-8 bytes of a code point, UTF-16 units in bytes): the
// platform class library's own, so that a file name or key read back through
// them is the one the library sees, and each is written once.
#ifndef QVZJQD2YS_INSPECT_TEXT_H
#define QVZJQD2YS_INSPECT_TEXT_H

#include "framework/ClassLib.h"

namespace inspect {

using classlib::AppendUtf8;
using classlib::CodeUnitAt;
using classlib::FromUtf8;
using classlib::IsHighSurrogate;
using classlib::IsLowSurrogate;
using classlib::IsSurrogate;
using classlib::JoinSurrogates;
using classlib::PutCodePoint;
using classlib::ToUtf8;
using classlib::Utf8SequenceAt;

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_TEXT_H
