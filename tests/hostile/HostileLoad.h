// SPDX-License-Identifier: MIT
// Loading hostile input the way the folder load does, and what a load left
// behind as one comparable text.
#ifndef QVZJQD2YS_TESTS_HOSTILE_LOAD_H
#define QVZJQD2YS_TESTS_HOSTILE_LOAD_H

#include <string>
#include <string_view>

#include "QvZjQd2YsRuleLib/CString.h"
#include "rules/CCatalogRulesManager.h"

namespace qvtest {

// What a rules manager holds: its type, then every entry of both indexes in
// scan order, one line each with the key and the item's values (code points
// outside printable ASCII as \uXXXX or \UXXXXXX, so that a dropped or
// changed character shows).
std::string Snapshot(CCatalogRulesManager& manager);

// The snapshot of a manager that holds nothing: type 0, no entry.
std::string Unreadable();

// The snapshot of a fresh manager loaded from bytes as OpenRuleFile loads a
// file's content (LoadRuleDocument).
std::string LoadBytes(std::string_view bytes);

// Opens the file at path with a fresh manager; opened receives what
// OpenRuleFile returned.
std::string LoadFile(const CString& path, bool* opened = nullptr);

// text, times over.
std::string Repeat(const std::string& text, std::size_t times);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_HOSTILE_LOAD_H
