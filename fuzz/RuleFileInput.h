// SPDX-License-Identifier: MIT
// Shared by the rule-file harnesses: an input is a rule-file document,
// optionally followed by the marker kKeysMarker and lookup keys, one a line
// (UTF-8, decoded losslessly). The document is loaded into a catalog rules
// manager exactly as a file the library opens is.
#ifndef QVZJQD2YS_FUZZ_RULE_FILE_INPUT_H
#define QVZJQD2YS_FUZZ_RULE_FILE_INPUT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/Vantor.h"
#include "platform/classlib/Utf8.h"
#include "platform/vantor/CMemoryReadStream.h"
#include "rules/CCatalogRulesManager.h"

namespace fuzzinput {

// Between the document and the keys: NUL bytes around it keep it out of
// any text document, and UTF-16 never holds "keys" as single bytes.
inline constexpr std::string_view kKeysMarker{"\0keys\0", 6};

struct RuleFileInput {
    std::string_view document;
    std::vector<CString> keys;  // the lines after the marker
};

inline RuleFileInput SplitInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RuleFileInput input{bytes, {}};
    const std::size_t marker = bytes.find(kKeysMarker);
    if (marker == std::string_view::npos)
        return input;
    input.document = bytes.substr(0, marker);
    std::string_view rest = bytes.substr(marker + kKeysMarker.size());
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        input.keys.push_back(classlib::FromUtf8(rest.substr(0, end)));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return input;
}

inline void Load(CCatalogRulesManager& manager, std::string_view document) {
    vantor::access::CMemoryReadStream stream(document);
    vantor::access::CXmdxDocumentReader reader(&stream);
    manager.LoadXmdx(reader.readElement(reader.rootNode()));
}

// Keys near the stored ones of the first entries of index: each stored key,
// with one segment more, with one less, and with a last segment "other".
template <class Index>
void AddKeysNearStored(const Index& index, std::vector<CString>& keys) {
    constexpr int kEntries = 64;
    int taken = 0;
    for (auto* e = index.FirstEntry(); e && taken < kEntries; e = index.NextEntry(e), ++taken) {
        const CString& key = e->Key();
        keys.push_back(key);
        const std::wstring text(key.GetString(), static_cast<std::size_t>(key.GetLength()));
        keys.emplace_back((text + L";x").c_str());
        keys.emplace_back((text + L";other").c_str());
        const std::size_t last = text.rfind(L';');
        if (last != std::wstring::npos)
            keys.push_back(CString(text.data(), static_cast<int>(last)));
    }
}

// The keys of the input and those near the stored keys of both indexes.
inline std::vector<CString> LookupKeys(const CCatalogRulesManager& manager,
                                       std::vector<CString> keys) {
    AddKeysNearStored(manager.RuleOneEntries(), keys);
    AddKeysNearStored(manager.RuleTwoEntries(), keys);
    return keys;
}

}  // namespace fuzzinput

#endif  // QVZJQD2YS_FUZZ_RULE_FILE_INPUT_H
