// SPDX-License-Identifier: MIT
#include "HostileLoad.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "support/MemoryDocument.h"

namespace qvtest {

namespace {

// Code points, so that both widths of wchar_t give the same text: on
// Windows a surrogate pair is joined into the code point it stands for.
void AppendText(std::string& out, const CString& text) {
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        std::uint32_t c = static_cast<std::uint32_t>(text[i]);
        // Only 16-bit wchar_t needs joining: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600. A surrogate without its partner stays as it is and is escaped alone.
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
            const auto low = static_cast<std::uint32_t>(text[i + 1]);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '|') {
            out += static_cast<char>(c);
            continue;
        }
        // Even a full 32-bit value fits: two characters of prefix, eight digits and the NUL make
        // 11.
        char escaped[12];
        std::snprintf(escaped, sizeof escaped, c > 0xFFFF ? "\\U%06X" : "\\u%04X",
                      static_cast<unsigned>(c));
        out += escaped;
    }
}

template <class Index, class Values>
void AppendEntries(std::string& out, const char* layout, const Index& index, Values values) {
    // Entries keep index order and are not sorted, so a change in order alone also changes the
    // snapshot.
    for (auto* e = index.FirstEntry(); e; e = index.NextEntry(e)) {
        out += layout;
        AppendText(out, e->Key());
        for (const CString& value : values(e->Item())) {
            out += '|';
            AppendText(out, value);
        }
        out += '\n';
    }
}

}  // namespace

std::string Snapshot(CCatalogRulesManager& manager) {
    std::string out = "type " + std::to_string(manager.GetManagerType()) + "\n";
    AppendEntries(
        out, "one ", manager.RuleOneEntries(), [](QvBillGs2QdRuleLib::ICatalogRuleOneItem* item) {
            const auto names = item->GetYsNamePair();
            return std::vector<CString>{names.parent,        names.child,
                                        item->GetQdParent(), item->GetQdChild(),
                                        item->GetQdCode(),   item->IsMultiChild() ? L"1" : L"0"};
        });
    AppendEntries(out, "two ", manager.RuleTwoEntries(),
                  [](QvBillGs2QdRuleLib::ICatalogRuleTwoItem* item) {
                      const auto names = item->GetYsNamePair();
                      return std::vector<CString>{names.parent, names.child, item->GetQdCode()};
                  });
    return out;
}

std::string Unreadable() {
    // Must stay identical to the first line Snapshot writes for type 0.
    return "type 0\n";
}

std::string LoadBytes(std::string_view bytes) {
    return Snapshot(*LoadRuleDocument(bytes));
}

std::string LoadFile(const CString& path, bool* opened) {
    CCatalogRulesManager manager;
    const bool open = manager.OpenRuleFile(path);
    if (opened)
        *opened = open;
    // Taken after a failed open as well, so that anything left half loaded shows in the text.
    return Snapshot(manager);
}

std::string Repeat(const std::string& text, std::size_t times) {
    std::string out;
    out.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

}  // namespace qvtest
