// SPDX-License-Identifier: MIT
// How the lookup of one key reached its answer, told by the literal
// reference scan as it runs (a tracer of rules/LiteralLookup.h) on one
// catalog rules manager. The traced answer is held against the production
// lookup's (Explained::agrees), so that no explanation is given of an
// answer the lookup would not give.
//
// A near miss is an entry the scan examined and gave up after at least one
// leading segment matched: the first segment that did not, with both texts
// as the matcher compared them. Entries that failed at their first segment,
// or only by their number of segments, are no near misses, and neither is
// the entry that answers.
#ifndef QVZJQD2YS_INSPECT_LOOKUP_EXPLAINER_H
#define QVZJQD2YS_INSPECT_LOOKUP_EXPLAINER_H

#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

// An entry's stored key and its 1-based place in lookup order, as dump
// numbers entries; position 0 when there is no such entry.
struct Place {
    int position = 0;
    CString entry;
};

struct NearMiss {
    Place place;
    int segment = 0;  // 1-based: the first that did not match
    CString query;    // both normalised, as the matcher compares them
    CString stored;
};

// What one scan did for one key.
struct Explained {
    bool agrees = true;  // the traced answer is the production lookup's
    Place answer;
    Place endedBy;   // rule one: the entry with more segments that ended the search
    Place catchAll;  // rule two: the catch-all that answered
    int catchAllSegment = 0;
    std::vector<NearMiss> nearMisses;  // at most the limit
    int leftOut = 0;                   // near misses beyond the limit
};

// The rule-one (or with ruleTwo the rule-two) lookup of key in manager,
// explained, with at most limit near misses kept.
Explained ExplainKey(const CCatalogRulesManager& manager, bool ruleTwo, const CString& key,
                     int limit);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_LOOKUP_EXPLAINER_H
