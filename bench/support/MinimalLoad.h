// SPDX-License-Identifier: MIT
// The minimal load: about the least work a load of a rule file must do, a
// second baseline for the library's load beside pugixml's parse alone. It
// parses the file with pugixml (default options), reads the attributes the
// library's loader reads, by name and on the same elements, decodes one key
// per entry (the same key the library files) into one buffer of wide
// units, hashing it while it is decoded, and finds repeated keys in an
// open-addressing table of entry numbers, a later item replacing an
// earlier one's answer. It keeps no item texts and prepares nothing for
// lookups, and the document is gone when it returns.
#ifndef QVZJQD2YS_BENCH_MINIMAL_LOAD_H
#define QVZJQD2YS_BENCH_MINIMAL_LOAD_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qvbench {

class MinimalIndex {
  public:
    // Loads the rule file at path (its layout from its root's "lx"); false
    // when pugixml rejects the file.
    bool Load(const char* path);

    // Distinct keys filed.
    std::size_t EntryCount() const noexcept { return m_entries.size(); }

  private:
    struct Entry {
        std::uint32_t offset;  // in m_units
        std::uint32_t length;
        std::uint32_t item;  // the last item filed under the key (document order)
        std::uint32_t hash;
    };

    void File(std::size_t offset, std::uint32_t hash, std::uint32_t item);
    std::size_t Slot(std::uint32_t hash, std::wstring_view key) const noexcept;
    void Grow();

    std::vector<wchar_t> m_units;   // every key, one after another
    std::vector<wchar_t> m_parent;  // a rule-two item's "ysparent;"
    std::vector<Entry> m_entries;
    std::vector<std::uint32_t> m_slots;  // entry number + 1; 0: free
};

}  // namespace qvbench

#endif  // QVZJQD2YS_BENCH_MINIMAL_LOAD_H
