// SPDX-License-Identifier: MIT
// FolderDiff: everything rulelib diff compares between two sides (DiffSide):
// each category as a host selects it, the files of type 0, and the answers
// to a list of keys.
#ifndef QVZJQD2YS_INSPECT_FOLDER_DIFF_H
#define QVZJQD2YS_INSPECT_FOLDER_DIFF_H

#include <cstdint>
#include <memory>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "inspect/DiffSide.h"
#include "inspect/RuleDiff.h"
#include "inspect/RuleKind.h"
#include "rules/CCatalogRulesManager.h"

namespace inspect {

using RuleOneIndex = CCatalogRulesManager::RuleOneIndex;
using RuleTwoIndex = CCatalogRulesManager::RuleTwoIndex;
using RuleOneEntry = CCatalogRulesManager::RuleOneEntry;
using RuleTwoEntry = CCatalogRulesManager::RuleTwoEntry;

// One index on both sides: its entries in order and what differs.
template <class Index>
struct IndexComparison {
    IndexComparison(const Index& oldIndex, const Index& newIndex);

    EntryOrder<Index> before;
    EntryOrder<Index> after;
    IndexDiff<Index> diff;

    // Whether either side holds an entry: only then is the index's lookup
    // run for the keys.
    bool HasEntries() const noexcept { return diff.oldEntries > 0 || diff.newEntries > 0; }
};

// One category, as the managers GetRulesManager(type) selects on each side.
// A side without the category compares as empty indexes.
struct CategoryDiff {
    CategoryDiff(int managerType, const CCatalogRulesManager* oldManager,
                 const CCatalogRulesManager* newManager, bool filesCompared);

    int type;
    const CCatalogRulesManager* before;  // null: no file of the category
    const CCatalogRulesManager* after;
    // Both sides have the category but another file name answers it; only
    // between two folders (a file given alone is the one answering).
    bool fileChanged;
    IndexComparison<RuleOneIndex> one;
    IndexComparison<RuleTwoIndex> two;

    bool Same() const noexcept {
        return before && after && !fileChanged && one.diff.Same() && two.diff.Same();
    }
};

// An answer of one side: the entry (null when not found) and its position.
template <class Entry>
struct Answer {
    const Entry* entry = nullptr;
    std::uint32_t position = 0;
};

// A key whose answer differs in one lookup of one category.
struct AnswerChange {
    CString key;
    const CategoryDiff* category = nullptr;
    RuleKind kind = RuleKind::One;
    Answer<RuleOneEntry> oneBefore, oneAfter;  // when kind is One
    Answer<RuleTwoEntry> twoBefore, twoAfter;  // when kind is Two
};

struct FolderDiff {
    // Categories in ascending manager type, every type other than 0 that a
    // manager of either side has.
    std::vector<std::unique_ptr<CategoryDiff>> categories;
    std::vector<CString> unknownBefore;  // paths of the managers of type 0
    std::vector<CString> unknownAfter;
    // The file names of type 0 differ; only between two folders.
    bool unknownChanged = false;
    std::size_t keyCount = 0;
    std::vector<AnswerChange> answers;  // in key order, then category, then rule one before two

    bool Same() const noexcept;
};

// Compares the categories and the files of type 0 of the two sides.
FolderDiff CompareSides(DiffSide& before, DiffSide& after);
// Runs each key through the lookups of every category of diff whose index
// holds entries on either side (FindRuleOneEntry, FindRuleTwoEntry) and
// records each answer that differs.
void CompareAnswers(FolderDiff& diff, const std::vector<CString>& keys);

}  // namespace inspect

#endif  // QVZJQD2YS_INSPECT_FOLDER_DIFF_H
