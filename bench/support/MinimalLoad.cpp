// SPDX-License-Identifier: MIT
#include "support/MinimalLoad.h"

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <cstring>

namespace qvbench {

namespace {

// The layout marker of "lx" in UTF-8 (U+89C4 U+5219 U+4E8C).
constexpr char kRuleTwoMarker[] = "\xE8\xA7\x84\xE5\x88\x99\xE4\xBA\x8C";

constexpr std::uint32_t kHashStart = 2166136261u;

std::uint32_t Mix(std::uint32_t hash, std::uint32_t unit) noexcept {
    return (hash ^ unit) * 16777619u;
}

std::uint32_t Spread(std::uint32_t hash) noexcept {
    hash ^= hash >> 16;
    hash *= 0x7feb352du;
    hash ^= hash >> 15;
    return hash;
}

// Appends the code points of the UTF-8 bytes [from, end) to units as wide
// units (UTF-16 pairs where wchar_t has 16 bits), hashing each; a byte that
// starts no well-formed sequence gives U+FFFD.
void Decode(const char* from, const char* end, std::vector<wchar_t>& units, std::uint32_t& hash) {
    const std::size_t start = units.size();
    units.resize(start + static_cast<std::size_t>(end - from) * (sizeof(wchar_t) == 2 ? 2 : 1));
    wchar_t* to = units.data() + start;
    const auto* p = reinterpret_cast<const unsigned char*>(from);
    const auto* last = reinterpret_cast<const unsigned char*>(end);
    while (p < last) {
        char32_t c = *p;
        int more = c < 0x80             ? 0
                   : (c & 0xE0) == 0xC0 ? 1
                   : (c & 0xF0) == 0xE0 ? 2
                   : (c & 0xF8) == 0xF0 ? 3
                                        : -1;
        if (more < 0 || last - p <= more) {
            c = 0xFFFD;
            more = 0;
        } else if (more > 0) {
            c &= 0x3Fu >> more;
            for (int i = 1; i <= more; ++i) {
                if ((p[i] & 0xC0) != 0x80) {
                    c = 0xFFFD;
                    more = i - 1;
                    break;
                }
                c = (c << 6) | (p[i] & 0x3Fu);
            }
        }
        p += more + 1;
        if (sizeof(wchar_t) == 2 && c >= 0x10000) {
            *to++ = static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            hash = Mix(hash, static_cast<std::uint32_t>(to[-1]));
            c = 0xDC00 + ((c - 0x10000) & 0x3FF);
        }
        *to++ = static_cast<wchar_t>(c);
        hash = Mix(hash, static_cast<std::uint32_t>(c));
    }
    units.resize(static_cast<std::size_t>(to - units.data()));
}

void Decode(const char* text, std::vector<wchar_t>& units, std::uint32_t& hash) {
    Decode(text, text + std::strlen(text), units, hash);
}

void Separator(std::vector<wchar_t>& units, std::uint32_t& hash) {
    units.push_back(L';');
    hash = Mix(hash, L';');
}

pugi::xml_node FirstElement(pugi::xml_node node) noexcept {
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

}  // namespace

bool MinimalIndex::Load(const char* path) {
    m_units.clear();
    m_entries.clear();
    m_slots.assign(1024, 0);
    pugi::xml_document document;
    if (!document.load_file(path))
        return false;
    const pugi::xml_node root = document.document_element();
    benchmark::DoNotOptimize(root.attribute("xm").value());
    const bool ruleTwo = std::strstr(root.attribute("lx").value(), kRuleTwoMarker) != nullptr;
    std::uint32_t number = 0;
    for (pugi::xml_node item = FirstElement(root.first_child()); item;
         item = FirstElement(item.next_sibling()), ++number) {
        const char* ysparent = item.attribute("ysparent").value();
        benchmark::DoNotOptimize(item.attribute("yschild").value());
        if (!ruleTwo) {
            benchmark::DoNotOptimize(item.attribute("multichild").value());
            // Every bill-code element's values are read; the last one's key
            // is filed.
            const char *qdparent = "", *qdchild = "", *qdbm = "";
            for (pugi::xml_node code = FirstElement(item.first_child()); code;
                 code = FirstElement(code.next_sibling())) {
                qdparent = code.attribute("qdparent").value();
                qdchild = code.attribute("qdchild").value();
                qdbm = code.attribute("qdbm").value();
            }
            const std::size_t offset = m_units.size();
            std::uint32_t hash = kHashStart;
            Decode(qdparent, m_units, hash);
            Separator(m_units, hash);
            Decode(qdchild, m_units, hash);
            Separator(m_units, hash);
            Decode(qdbm, m_units, hash);
            File(offset, hash, number);
            continue;
        }
        // Rule two: "ysparent;code" for every non-empty run of the list
        // without ','; the parent is decoded once and copied for each code.
        const char* list = item.attribute("qdbm").value();
        m_parent.clear();
        std::uint32_t parentHash = kHashStart;
        Decode(ysparent, m_parent, parentHash);
        Separator(m_parent, parentHash);
        for (const char* start = list;;) {
            const char* stop = std::strchr(start, ',');
            const char* end = stop ? stop : start + std::strlen(start);
            if (end > start) {
                const std::size_t offset = m_units.size();
                m_units.insert(m_units.end(), m_parent.begin(), m_parent.end());
                std::uint32_t hash = parentHash;
                Decode(start, end, m_units, hash);
                File(offset, hash, number);
            }
            if (!stop)
                break;
            start = stop + 1;
        }
    }
    return true;
}

std::size_t MinimalIndex::Slot(std::uint32_t hash, std::wstring_view key) const noexcept {
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t at = Spread(hash) & mask;; at = (at + 1) & mask) {
        const std::uint32_t slot = m_slots[at];
        if (slot == 0)
            return at;
        const Entry& e = m_entries[slot - 1];
        if (e.hash == hash && e.length == key.size() &&
            std::wmemcmp(m_units.data() + e.offset, key.data(), key.size()) == 0)
            return at;
    }
}

// Files the key that runs from offset to the end of m_units: a new entry,
// or, for a key filed before, the later item as its answer and the units
// given back.
void MinimalIndex::File(std::size_t offset, std::uint32_t hash, std::uint32_t item) {
    const std::wstring_view key(m_units.data() + offset, m_units.size() - offset);
    const std::size_t at = Slot(hash, key);
    if (m_slots[at] != 0) {
        m_entries[m_slots[at] - 1].item = item;
        m_units.resize(offset);
        return;
    }
    m_entries.push_back(
        {static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(key.size()), item, hash});
    m_slots[at] = static_cast<std::uint32_t>(m_entries.size());
    if (m_entries.size() * 2 > m_slots.size())
        Grow();
}

void MinimalIndex::Grow() {
    std::vector<std::uint32_t> slots(m_slots.size() * 2, 0);
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        std::size_t at = Spread(m_entries[i].hash) & mask;
        while (slots[at] != 0)
            at = (at + 1) & mask;
        slots[at] = static_cast<std::uint32_t>(i + 1);
    }
    m_slots.swap(slots);
}

}  // namespace qvbench
