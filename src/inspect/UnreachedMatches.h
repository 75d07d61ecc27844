// SPDX-License-Identifier: MIT
// The entries that match a key in full but that its lookup never reaches:
// they stand after the entry that answers it (or, rule one, after the entry
// that ended its search). An entry that check calls unreachable is one of
// these for every key that matches it.
#ifndef QVZJQD2YS_INSPECT_UNREACHED_MATCHES_H
#define QVZJQD2YS_INSPECT_UNREACHED_MATCHES_H

#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "inspect/LookupExplainer.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

// The entries after position (1-based, in lookup order) that match key as
// a full match of the rule-one (or with ruleTwo the rule-two) lookup:
// rule one, every segment of the entry matches the key's at its place and
// the key has as many or more; rule two, as many segments as the key, all
// matching. Matched by the production matcher.
std::vector<Place> UnreachedMatches(const CCatalogRulesManager& manager, bool ruleTwo,
                                    const CString& key, int position);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_UNREACHED_MATCHES_H
