// SPDX-License-Identifier: MIT
// RepeatedFields: the field cells of table rows that follow one another with
// the same item, made once. A rule-two item of N codes makes N entries, one
// after another in lookup order, that each show the item's fields, the N
// codes among them: making and measuring those cells for every row would
// cost N² however the rows are written.
#ifndef QVZJQD2YS_TOOLS_REPEATED_FIELDS_H
#define QVZJQD2YS_TOOLS_REPEATED_FIELDS_H

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace rulelib {

class RepeatedFields {
  public:
    // The cells that make() makes for a row whose fields hold values, made
    // again only when values are not the very texts of the last row's (the
    // loader shares a value that repeats, so the entries of one item hold
    // the same texts). When measuring, a row that repeats the last row's
    // texts gets no cells: they widen no column further.
    template <class Make>
    std::vector<std::string> For(std::vector<CString> values, bool measuring, const Make& make) {
        if (m_made && SameTexts(values))
            return measuring ? std::vector<std::string>() : m_cells;
        m_cells = make();
        m_values = std::move(values);
        m_made = true;
        return m_cells;
    }

  private:
    bool SameTexts(const std::vector<CString>& values) const noexcept {
        if (values.size() != m_values.size())
            return false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i].GetString() != m_values[i].GetString())
                return false;
        }
        return true;
    }

    bool m_made = false;
    std::vector<CString> m_values;  // held, so that an address seen again is the same text
    std::vector<std::string> m_cells;
};

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_REPEATED_FIELDS_H
