// SPDX-License-Identifier: MIT
#include "inspect/SegmentMatch.h"

#include "framework/ProjectLib.h"

namespace inspect {

bool SegmentMatches(const CString& text, const CString& pattern) {
    return GS2BillCommonToolkit::API_IsMHMatch(text, pattern);
}

}  // namespace inspect
