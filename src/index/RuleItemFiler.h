// RuleItemFiler: files items into one RuleItemMap during a load, as a rules
// manager files them: an entry with the same key is removed first (its item
// deleted), then the new entry is inserted, so it heads its bin like any
// new entry instead of taking the old one's place.
//
// The effect on the index is exactly that of FindEntry, RemoveAndDeleteEntry
// and InsertEntry in that order, and so is the iteration order that
// results. Only the search differs: it goes through a RuleKeyTable of the
// filer's own, so keys that share one bin cost no more to file than any
// others, and a refiled key reuses the old entry's key text (and the entry
// itself), so refiling one key allocates nothing but the item.
//
// The filer must see every change to the index while it lives: create it
// for one load, file through it only, and drop it at the end of the load or
// when an exception leaves Store.
// Not copyable; one thread at a time.
#ifndef QVZJQD2YS_INDEX_RULE_ITEM_FILER_H
#define QVZJQD2YS_INDEX_RULE_ITEM_FILER_H

#include <cstdint>
#include <cwchar>
#include <memory>
#include <utility>

#include "CString.h"
#include "index/RuleKeyTable.h"

template <class Index>
class RuleItemFiler {
  public:
    using Entry = typename Index::Entry;

    // Learns the keys index already holds. Raises std::bad_alloc.
    explicit RuleItemFiler(Index& index) : m_index(index) {
        m_keys.Reserve(index.EntryCount());
        for (const Entry* e = index.FirstEntry(); e; e = index.NextEntry(e))
            m_keys.Insert(*e, m_keys.Hash(e->Key().GetString()));
    }
    RuleItemFiler(const RuleItemFiler&) = delete;
    RuleItemFiler& operator=(const RuleItemFiler&) = delete;

    // Files item under the length units at key, which are followed by a zero
    // unit. Raises std::bad_alloc before anything changed, after the old
    // entry is removed (a shrink of the bins failed), or after the new entry
    // is linked (a growth failed); item is deleted unless an entry holds it.
    // The index is consistent after each of them, but the filer may have
    // missed the change: it is not to be used again.
    template <class Item>
    void Store(const wchar_t* key, int length, std::unique_ptr<Item> item) {
        m_keys.Reserve(m_keys.Count() + 1);
        const std::uint32_t binHash = HashRuleKey(key);
        m_index.PrefetchBin(binHash);
        const std::uint64_t hash = m_keys.Hash(key);
        const Entry* old = m_keys.Find(key, hash);
        // Equal keys may still differ after a zero unit; only an identical
        // text is shared, so the entry shows the text it was filed under.
        CString text =
            old && SameUnits(old->Key(), key, length) ? old->Key() : CString(key, length);
        if (old) {
            m_keys.Erase(*old, hash);
            m_index.RemoveAndDeleteEntry(*old);
        }
        m_keys.Insert(*m_index.InsertEntry(std::move(text), binHash, item), hash);
    }

  private:
    static bool SameUnits(const CString& text, const wchar_t* units, int length) noexcept {
        return text.GetLength() == length &&
               std::wmemcmp(text.GetString(), units, static_cast<std::size_t>(length)) == 0;
    }

    Index& m_index;
    RuleKeyTable<Entry> m_keys;
};

#endif  // QVZJQD2YS_INDEX_RULE_ITEM_FILER_H
