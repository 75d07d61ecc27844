// SPDX-License-Identifier: MIT
// The fuzzy match of one segment, exactly as the lookups call it: the
// stored segment is the pattern, the caller's segment the text.
#ifndef QVZJQD2YS_INSPECT_SEGMENT_MATCH_H
#define QVZJQD2YS_INSPECT_SEGMENT_MATCH_H

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace inspect {

bool SegmentMatches(const CString& text, const CString& pattern);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_SEGMENT_MATCH_H
