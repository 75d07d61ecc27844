// SPDX-License-Identifier: MIT
#include "inspect/Categories.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "QvZjQd2YsRuleLib/GsEnums.h"
#include "library/GsEnumTables.h"
#include "rules/RuleFileFormat.h"

namespace inspect {

namespace {

// Edit distance over wchar_t units; category texts are all in the BMP.
std::size_t EditDistance(const CString& a, const CString& b) {
    const std::size_t n = static_cast<std::size_t>(b.GetLength());
    std::vector<std::size_t> row(n + 1);
    for (std::size_t j = 0; j <= n; ++j)
        row[j] = j;
    for (int i = 0; i < a.GetLength(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = static_cast<std::size_t>(i) + 1;
        for (std::size_t j = 1; j <= n; ++j) {
            const std::size_t above = row[j];
            const bool same = a[i] == b[static_cast<int>(j) - 1];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[n];
}

// The category among those accept takes whose text is nearest to text.
CategoryHint Nearest(const CString& text, bool (*accept)(int managerType)) {
    // The table itself, not the host's copy, which out of memory would
    // leave short and so propose another category.
    const QvBillGs2QdRuleLib::GsEnumDefine* rows = QvBillGs2QdRuleLib::GsRuleMangerRows();
    CategoryHint best;
    if (text.GetLength() > kMaxHintLength)
        return best;
    std::size_t bestDistance = 0;
    for (int i = 0; rows[i].text; ++i) {
        const CString candidate(rows[i].text);
        if (candidate.IsEmpty() || !accept(rows[i].value))
            continue;
        const std::size_t distance = EditDistance(text, candidate);
        if (best.text.IsEmpty() || distance < bestDistance) {
            best = {rows[i].value, candidate};
            bestDistance = distance;
        }
    }
    return best;
}

bool AnyCategory(int) {
    return true;
}

}  // namespace

CString CategoryText(int managerType) {
    return CString(QvBillGs2QdRuleLib::GsRuleMangerEnumToText(
        static_cast<QvBillGs2QdRuleLib::GsRuleManger>(managerType)));
}

CategoryHint NearestCategory(const CString& text) {
    return Nearest(text, AnyCategory);
}

CategoryHint NearestProjectCategory(const CString& text) {
    return Nearest(text, ruleformat::IsProjectCategory);
}

}  // namespace inspect
