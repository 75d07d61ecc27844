// SPDX-License-Identifier: MIT
#include "inspect/FolderDiff.h"

#include <algorithm>
#include <iterator>

#include "inspect/LoadedFolder.h"

namespace inspect {

namespace {

// What a side without the category holds.
template <class Index>
const Index& EmptyIndex() {
    static const Index empty;
    return empty;
}

const RuleOneIndex& RuleOneOf(const CCatalogRulesManager* manager) {
    return manager ? manager->RuleOneEntries() : EmptyIndex<RuleOneIndex>();
}

const RuleTwoIndex& RuleTwoOf(const CCatalogRulesManager* manager) {
    return manager ? manager->RuleTwoEntries() : EmptyIndex<RuleTwoIndex>();
}

std::vector<CString> FileNames(const std::vector<CString>& paths) {
    std::vector<CString> names;
    for (const CString& path : paths)
        names.push_back(FileNameOf(path));
    return names;
}

// The answers of find on both sides of index; whether they differ.
template <class Index, class Entry>
bool AnswersOf(const IndexComparison<Index>& index, const CategoryDiff& category,
               const Entry* (CCatalogRulesManager::*find)(const CString&) const, const CString& key,
               Answer<Entry>& before, Answer<Entry>& after) {
    before.entry = category.before ? (category.before->*find)(key) : nullptr;
    before.position = index.before.PositionOf(before.entry);
    after.entry = category.after ? (category.after->*find)(key) : nullptr;
    after.position = index.after.PositionOf(after.entry);
    return AnswersDiffer(before.entry, after.entry);
}

void CompareCategoryAnswers(FolderDiff& diff, const CategoryDiff& category, const CString& key) {
    AnswerChange one{key, &category, RuleKind::One, {}, {}, {}, {}};
    if (category.one.HasEntries() &&
        AnswersOf(category.one, category, &CCatalogRulesManager::FindRuleOneEntry, key,
                  one.oneBefore, one.oneAfter))
        diff.answers.push_back(one);
    AnswerChange two{key, &category, RuleKind::Two, {}, {}, {}, {}};
    if (category.two.HasEntries() &&
        AnswersOf(category.two, category, &CCatalogRulesManager::FindRuleTwoEntry, key,
                  two.twoBefore, two.twoAfter))
        diff.answers.push_back(two);
}

}  // namespace

template <class Index>
IndexComparison<Index>::IndexComparison(const Index& oldIndex, const Index& newIndex)
    : before(oldIndex), after(newIndex), diff(DiffIndexes(before, after)) {}

CategoryDiff::CategoryDiff(int managerType, const CCatalogRulesManager* oldManager,
                           const CCatalogRulesManager* newManager, bool filesCompared)
    : type(managerType),
      before(oldManager),
      after(newManager),
      fileChanged(filesCompared && oldManager && newManager &&
                  FileNameOf(oldManager->GetFilePath()) != FileNameOf(newManager->GetFilePath())),
      one(RuleOneOf(oldManager), RuleOneOf(newManager)),
      two(RuleTwoOf(oldManager), RuleTwoOf(newManager)) {}

bool FolderDiff::Same() const noexcept {
    for (const auto& category : categories) {
        if (!category->Same())
            return false;
    }
    return !unknownChanged && answers.empty();
}

FolderDiff CompareSides(DiffSide& before, DiffSide& after) {
    const bool folders = before.IsFolder() && after.IsFolder();
    std::vector<int> types;
    const std::vector<int> oldTypes = before.Types();
    const std::vector<int> newTypes = after.Types();
    std::set_union(oldTypes.begin(), oldTypes.end(), newTypes.begin(), newTypes.end(),
                   std::back_inserter(types));
    FolderDiff diff;
    for (int type : types) {
        diff.categories.push_back(std::make_unique<CategoryDiff>(type, before.Selected(type),
                                                                 after.Selected(type), folders));
    }
    diff.unknownBefore = before.UnknownCategory();
    diff.unknownAfter = after.UnknownCategory();
    diff.unknownChanged = folders && FileNames(diff.unknownBefore) != FileNames(diff.unknownAfter);
    return diff;
}

void CompareAnswers(FolderDiff& diff, const std::vector<CString>& keys) {
    diff.keyCount = keys.size();
    for (const CString& key : keys) {
        for (const auto& category : diff.categories)
            CompareCategoryAnswers(diff, *category, key);
    }
}

template struct IndexComparison<RuleOneIndex>;
template struct IndexComparison<RuleTwoIndex>;

}  // namespace inspect
