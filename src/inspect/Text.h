// SPDX-License-Identifier: MIT
// The lossless conversions between texts and UTF-8 that the tool's console,
// renderers and key readers use: the platform class library's own, so that
// a file name or key read back through them is the one the library sees.
#ifndef QVZJQD2YS_INSPECT_TEXT_H
#define QVZJQD2YS_INSPECT_TEXT_H

#include "framework/ClassLib.h"

namespace inspect {

using classlib::FromUtf8;
using classlib::PutCodePoint;
using classlib::ToUtf8;
using classlib::Utf8SequenceAt;

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_TEXT_H
