// SPDX-License-Identifier: MIT
// Reachability: which entries of an index no key can ever get as its
// answer, and which only unusual keys get, judged from the stored keys in
// lookup order alone.
//
// Sound by construction: an entry is called unreachable only when some
// earlier entry (or, for a rule-two catch-all, a later one) provably takes
// every key that could reach it, so check never calls an entry unreachable
// that a lookup answers with. It is not complete: an entry hidden only by
// several entries together is not found.
//
// Segment by segment, a stored segment P covers a stored segment Q when
// every query segment Q matches is matched by P too. That holds when both
// normalise to the same text, when P matches everything (it normalises to
// stars only), or when Q holds no wildcard and the matcher matches P
// against Q itself. Normalising and matching are the production matcher's.
//
// Cost: one hash probe per segment count for every entry, plus a comparison
// with each earlier entry holding a wildcard (later, for rule-two catch-alls)
// until one covers it. Those comparisons are bounded (Budget); once the
// bound is spent the remaining pairs go unexamined and the result says
// where it stopped looking.
#ifndef QVZJQD2YS_INSPECT_REACHABILITY_H
#define QVZJQD2YS_INSPECT_REACHABILITY_H

#include <cstddef>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "index/RuleKeyView.h"

namespace inspect {

// How an entry keeps keys from a hidden one.
enum class HideHow {
    Answers,     // it matches every key that matches the hidden entry, and comes first
    EndsSearch,  // rule one: it has more segments than keys of the hidden entry's count
    CatchAll,    // rule two: it is recorded as the catch-all after the hidden one
};

const char* HideHowName(HideHow how) noexcept;

struct HiddenBy {
    std::size_t position;  // 0-based, in lookup order
    HideHow how;
};

enum class ReachKind {
    Unreachable,        // no key gets the entry as its answer
    LongerKeysOnly,     // rule one: only keys of at least minSegments segments reach it
    CatchAllLookalike,  // rule two: a segment reads "other" once folded, but is no catch-all
};

struct ReachFinding {
    ReachKind kind;
    std::size_t entry;               // 0-based, in lookup order
    std::vector<HiddenBy> hiddenBy;  // Unreachable: who takes its keys; LongerKeysOnly: the
                                     // entry that ends the search for its own count
    int segments = 0;                // the entry's own segment count
    int minSegments = 0;             // LongerKeysOnly: keys need at least this many
    int segment = 0;                 // CatchAllLookalike: 0-based segment position
};

struct Reachability {
    std::vector<ReachFinding> findings;  // by entry, in lookup order
    // Pair comparisons made, and whether the bound cut them short: then
    // entries from stoppedAt on were compared with no entry holding a
    // wildcard, and some hidden ones may go unreported.
    std::size_t comparisons = 0;
    bool stopped = false;
    std::size_t stoppedAt = 0;
};

// The bound on pair comparisons for an index of entries entries: linear in
// the index, with room for small files to be compared exhaustively.
std::size_t DefaultComparisonBudget(std::size_t entries) noexcept;

// keys: the stored keys in lookup order, or where they stand (an index's
// own keys, read in place).
Reachability AnalyseRuleOne(const std::vector<CString>& keys, std::size_t budget);
Reachability AnalyseRuleOne(const std::vector<RuleKeyView>& keys, std::size_t budget);
Reachability AnalyseRuleTwo(const std::vector<CString>& keys, std::size_t budget);
Reachability AnalyseRuleTwo(const std::vector<RuleKeyView>& keys, std::size_t budget);

// What the lookups see in one stored key, for marking entries: whether a
// segment is matched as a glob, and the first segment that is the rule-two
// catch-all ("other" as the lookups test it), judged as the analysis above
// judges them.
struct KeyShape {
    int segments = 0;
    bool wildcard = false;
    int catchAllAt = -1;  // 0-based; -1: none (rule one never has a catch-all)
};

// keys: the stored keys; their shapes, in the same order.
std::vector<KeyShape> ShapesOfKeys(const std::vector<CString>& keys);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_REACHABILITY_H
