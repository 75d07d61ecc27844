// SPDX-License-Identifier: MIT
// RuleItemFiler: files items into one RuleItemMap during a load, as a rules
// manager files them: an entry with the same key is removed first (its item
// deleted), then the new entry is inserted, so it heads its bin like any
// new entry instead of taking the old one's place.
//
// The effect on the index is exactly that of FindEntry, RemoveAndDeleteEntry
// and InsertEntry in that order, and so is the iteration order that
// results. Only the search for the old entry may differ. It walks the key's
// bin, which costs little while bins hold a few entries. But the index's
// hash is fixed (it decides the iteration order), so keys can be built that
// all share one bin, and each walk then compares a growing number of keys:
// such a load would grow with the square of its size. Once a walk passes
// kLongestWalk entries, the filer stops walking bins for the rest of its
// life and finds keys through a RuleKeyTable of its own, whose seeded hash
// nobody can arrange collisions for. Which search answers is never
// observable.
//
// An index that keeps keys as texts of their own (TextKey) reuses the old
// entry's key text on a refile (and the entry itself), so refiling one key
// allocates nothing but the item. An index that keeps its keys as pieces of
// its items' texts is handed each key's pieces with its units.
//
// Each key's digest for the lookup tables (RuleKeyDigest.h) is taken here,
// while its units are still in cache from being formed, and kept beside it.
//
// While the filer lives, the index must change through it only: create it
// for one load and drop it at the end of the load, or when an exception
// leaves Store. Not copyable; one thread at a time.
#ifndef QVZJQD2YS_INDEX_RULE_ITEM_FILER_H
#define QVZJQD2YS_INDEX_RULE_ITEM_FILER_H

#include <cstdint>
#include <cwchar>
#include <memory>
#include <type_traits>
#include <utility>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "index/RuleKeyDigest.h"
#include "index/RuleKeyHash.h"
#include "index/RuleKeyTable.h"

template <class Index>
class RuleItemFiler {
  public:
    using Entry = typename Index::Entry;
    using Key = std::decay_t<decltype(std::declval<const Entry&>().StoredKey())>;

    // Bins of an index that is not built to collide hold a few entries: at
    // the highest load of 2.25 per bin, a bin of keys spread at random holds
    // more than 32 entries less than once in 10^25.
    static constexpr std::uint32_t kLongestWalk = 32;

    // Where a Store filed its item: the new entry, and the entry it replaced
    // (removed, so only its address is left to tell which it was), or null.
    struct Filed {
        const Entry* entry;
        const Entry* replaced;
    };

    explicit RuleItemFiler(Index& index) noexcept : m_index(index) {}
    RuleItemFiler(const RuleItemFiler&) = delete;
    RuleItemFiler& operator=(const RuleItemFiler&) = delete;

    // Files item under the length units at key, which are followed by a zero
    // unit. Raises std::bad_alloc before anything changed, after the old
    // entry is removed (a shrink of the bins failed), or after the new entry
    // is linked (a growth failed); item is deleted unless an entry holds it.
    // The index is consistent after each of them, but the filer may have
    // missed the change: it is not to be used again.
    template <class Item>
    Filed Store(const wchar_t* key, int length, std::unique_ptr<Item> item) {
        return StoreMade(key, length, [&item] { return std::move(item); });
    }

    // Store of the item make() returns, called once the entry the key
    // replaces is removed: an item that cannot be made (make raises
    // std::bad_alloc) leaves the removal done, like every step completed
    // before a failure.
    template <class Make>
    Filed StoreMade(const wchar_t* key, int length, Make&& make) {
        return File(key, length, make, [&](const Entry* old) {
            // Equal keys may still differ after a zero unit; only an
            // identical text is shared, so the entry shows the text it was
            // filed under.
            return old && old->StoredKey().SameUnits(key, length) ? old->StoredKey()
                                                                  : Key(CString(key, length));
        });
    }

    // StoreMade for an index that keeps its keys as pieces: stored holds
    // the pieces whose units are the length units at key.
    template <class Make>
    Filed StoreMade(const wchar_t* key, int length, Key stored, Make&& make) {
        return File(key, length, make, [&stored](const Entry*) { return std::move(stored); });
    }

    // Whether keys are found through the filer's own table, for tests.
    bool UsesKeyTable() const noexcept { return m_table != nullptr; }

  private:
    using Table = RuleKeyTable<Entry>;

    template <class Make, class KeyFor>
    Filed File(const wchar_t* key, int length, Make& make, KeyFor keyFor) {
        const std::uint32_t binHash = HashRuleKey(key);
        // The key's bin is asked for while its digest is worked out: the bins
        // of a large index are out of cache, and the search reads one next.
        m_index.PrefetchBin(binHash);
        const RuleKeyDigest digest = DigestRuleKey(key, length, m_index.DigestSeed());
        std::uint64_t tableHash = 0;
        const Entry* old = Find(key, binHash, tableHash);
        Key text = keyFor(old);
        if (old) {
            if (m_table)
                m_table->Erase(*old, tableHash);
            m_index.RemoveAndDeleteEntry(*old);
        }
        auto item = make();
        const Entry* entry = m_index.InsertEntry(std::move(text), binHash, digest, item);
        if (m_table)
            m_table->Insert(*entry, tableHash);
        return {entry, old};
    }

    // The entry holding key, or null. With the table, room for one more
    // entry is made first and tableHash receives the key's hash in it.
    // Raises std::bad_alloc before anything changed.
    const Entry* Find(const wchar_t* key, std::uint32_t binHash, std::uint64_t& tableHash) {
        if (!m_table) {
            std::uint32_t walked = 0;
            const Entry* entry = m_index.FindEntry(key, binHash, walked).entry;
            if (walked <= kLongestWalk)
                return entry;
            auto table = LearnIndex();
            // Refiled keys are now unlinked without walking their chain.
            m_index.KeepBackLinks();
            m_table = std::move(table);
        }
        m_table->Reserve(m_table->Count() + 1);
        tableHash = m_table->Hash(key);
        return m_table->Find(key, tableHash);
    }

    // A table of every entry the index holds.
    std::unique_ptr<Table> LearnIndex() const {
        auto table = std::make_unique<Table>();
        table->Reserve(m_index.EntryCount());
        m_index.ForEachEntry(
            [&](const Entry* e) { table->Insert(*e, table->Hash(e->Key().GetString())); });
        return table;
    }

    Index& m_index;
    std::unique_ptr<Table> m_table;  // absent until a walk grows too long
};

#endif  // QVZJQD2YS_INDEX_RULE_ITEM_FILER_H
