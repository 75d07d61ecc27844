// SPDX-License-Identifier: MIT
// vantor::access::CXmdxTextTable: the decoded texts of one document's
// attribute values, each repeated value decoded once.
//
// Rule files repeat a few hundred names over thousands of elements. The
// table hands out copies of one copy-on-write CString per distinct byte
// sequence, so a repeated value costs neither a decoding nor an allocation,
// and every item holding it shares one buffer. A shared buffer is invisible
// to its holders: writing one copy gives that copy a buffer of its own.
//
// Values of an attribute that hardly ever repeat (a code, unique to its
// element) would only fill the table. So the table watches, per attribute
// name, how often a value was in it already: among the first lookups, and
// from then on among a fixed sample of the values (chosen by hash), which
// are looked up whatever the name's state. While that share stays low, the
// name's other values are decoded directly. Whichever way a value goes, its
// text is the same.
//
// A repeated value costs no atomic operation either: the table counts the
// copies of each text it hands out in the text's slot, and settles the
// text's reference count once, when it grows past a limit or the table
// goes (classlib::SharedTextCount). The copies are ordinary texts from the
// start, valid after the table, and may go to any thread.
//
// The table keeps its own copy of the bytes of each value it holds, so it
// does not depend on the document's buffer. Not thread-safe.
#ifndef QVZJQD2YS_VANTOR_CXMDX_TEXT_TABLE_H
#define QVZJQD2YS_VANTOR_CXMDX_TEXT_TABLE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace vantor {
namespace access {

class CXmdxTextTable {
  public:
    CXmdxTextTable() = default;
    // Counts the copies handed out: they stay valid after the table.
    ~CXmdxTextTable();
    CXmdxTextTable(const CXmdxTextTable&) = delete;
    CXmdxTextTable& operator=(const CXmdxTextTable&) = delete;

    // The text of the UTF-8 bytes of a value of attribute name, decoded as
    // classlib::FromUtf8 decodes them. name only steers which values are
    // kept; names are told apart by address, as callers pass literals.
    // Raises std::bad_alloc when a text or the table cannot be allocated;
    // the table then holds what it held before.
    CString Text(const char* name, std::string_view bytes);

  private:
    static constexpr std::size_t kInlineBytes = 64 - 3 * sizeof(std::uint32_t) - sizeof(CString);
    // One cache line per value, so that a lookup that finds its value reads
    // one line: the hash, the length (0 for a free slot), the text, the
    // copies of it handed out and not yet counted, and the bytes themselves
    // when they fit, else their offset in m_bytes.
    struct alignas(64) Slot {
        std::uint32_t hash = 0;
        std::uint32_t length = 0;
        CString text;  // holds a SharedTextCount reserve while in the table
        std::uint32_t made = 0;
        char bytes[kInlineBytes] = {};
    };
    static_assert(sizeof(Slot) == 64, "a slot fills one cache line");
    // How often values of one attribute name were in the table already: over
    // its first lookups, then over windows of its sampled values.
    struct NameStats {
        const char* name = nullptr;
        std::uint32_t firstLookups = 0;
        std::uint32_t firstHits = 0;
        std::uint32_t sampled = 0;
        std::uint32_t sampledHits = 0;
        bool sharing = true;  // every value is looked up, not only the sample
    };
    static constexpr std::size_t kTrackedNames = 8;

    static std::uint32_t Hash(std::string_view bytes) noexcept;
    NameStats* StatsOf(const char* name) noexcept;
    static void Count(NameStats& stats, bool sampled, bool hit) noexcept;
    // The table's text of bytes, decoded and added when missing.
    CString Lookup(std::string_view bytes, std::uint32_t hash, bool& hit);
    // The slot holding bytes, or the free slot where they belong.
    Slot& Find(std::string_view bytes, std::uint32_t hash) const noexcept;
    const char* StoredBytes(const Slot& slot) const noexcept;
    void Add(std::string_view bytes, std::uint32_t hash, const CString& text);
    void Grow();

    std::unique_ptr<Slot[]> m_slots;
    std::size_t m_capacity = 0;  // a power of two, or 0 before the first value
    std::size_t m_used = 0;
    std::string m_bytes;  // the bytes of values longer than kInlineBytes
    NameStats m_names[kTrackedNames];
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_CXMDX_TEXT_TABLE_H
