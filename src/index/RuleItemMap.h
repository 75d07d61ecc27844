// SPDX-License-Identifier: MIT
// RuleItemMap: the key index of a rules manager, a hash table with separate
// chaining from a text key to an item.
//
// The lookups scan an index from FirstEntry to the end and take the first
// entry that qualifies, so the iteration order is observable behaviour: the
// same sequence of insertions and removals must always give the same order.
// Everything that shapes it is fixed here: the hash (RuleKeyHash.h), the bin
// counts and thresholds (RuleBinTable.h), insertion at the head of a bin, and
// the relinking order of a resize. Iteration visits the bins in ascending
// index and each bin from its head along its chain.
//
// Ownership: the index owns its items. RemoveAndDeleteEntry and
// DeleteAllEntries delete them (when TItem is a pointer type, through its
// virtual destructor); RemoveAllEntries and destruction delete none, so the
// owner calls DeleteAllEntries first. Entry and item pointers handed out are
// borrowed; they stay valid until that entry is removed or the index emptied
// or destroyed. An index holds at most one entry per key: callers remove an
// existing key before inserting it again.
//
// Keys: TKey decides how an entry keeps its key. A TextKey is a text of the
// entry's own; a rules manager's keys are pieces of the texts its items
// hold (RuleKeys.h), shared with the item rather than copied. Either way an
// entry's key reads, compares and splits as the text it was filed under
// (RuleKeyView.h).
//
// Storage: entries live in a RuleEntryPool; a removed entry waits, keyless,
// for the next insertion to reuse it, so refiling one key over and over
// takes no new memory. Emptying the index walks the entries in the order
// they were made, not in bin order: items and their texts are allocated
// beside their entries, so their release runs front to back through the
// heap.
// Each bin carries marks of the hashes linked into it, so looking up a key
// that is not there usually reads the bin alone (see FindEntry).
//
// Failures: only std::bad_alloc, when a bin array, a block of entries or
// the back links (KeepBackLinks) cannot be allocated; the index then stays
// consistent (see InsertEntry).
// No lock: one thread at a time, and nothing may change the index during an
// iteration.
#ifndef QVZJQD2YS_INDEX_RULE_ITEM_MAP_H
#define QVZJQD2YS_INDEX_RULE_ITEM_MAP_H

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"
#include "index/FlatTable.h"
#include "index/Prefetch.h"
#include "index/RuleBinTable.h"
#include "index/RuleEntryPool.h"
#include "index/RuleKeyDigest.h"
#include "index/RuleKeyHash.h"
#include "index/RuleKeyView.h"

template <class TItem, class TKey = TextKey>
class RuleItemMap {
    static_assert(std::is_nothrow_copy_constructible_v<TItem>,
                  "storing an item must not fail once its entry is linked");

  public:
    // One key and its item. The key's units stay where they are until the
    // entry is removed.
    class Entry {
      public:
        // The key as a text of its own. Raises std::bad_alloc.
        CString Key() const { return m_key.Text(); }
        // The key's units where the entry keeps them; valid while the entry
        // is filed.
        RuleKeyView KeyView() const noexcept { return m_key.View(); }
        const TKey& StoredKey() const noexcept { return m_key; }
        TItem Item() const noexcept { return m_item; }
        // What the lookup tables know of the key, taken when it was filed;
        // not known for a key inserted without one.
        RuleKeyDigest Digest() const noexcept {
            RuleKeyDigest digest;
            digest.hash = m_digestHash;
            digest.segments = m_digestSegments;
            digest.flags = m_digestFlags;
            return digest;
        }

      private:
        friend class RuleItemMap;
        Entry() noexcept = default;

        TKey m_key;                // the entry's own key
        TItem m_item{};            // owned by the index
        Entry* m_next = nullptr;   // next entry of the same bin, or null; for
                                   // a spare entry, the next spare one
        std::uint32_t m_hash = 0;  // HashRuleKey(m_key), computed once at insertion
        bool m_filed = false;      // false while the entry waits to be reused
        // The key's RuleKeyDigest, its fields laid out to fill the entry's
        // padding but for the hash.
        std::uint8_t m_digestFlags = 0;
        std::uint16_t m_digestSegments = 0;
        std::uint64_t m_digestHash = 0;
    };

    // Where a key is, or would be, in the bins.
    struct Position {
        Entry* entry;        // null when no entry has the key
        std::uint32_t hash;  // hash of the key
        std::uint32_t bin;   // hash mod the current bin count
        Entry* previous;     // entry before it in its chain; null when it heads
                             // the bin or when there is no entry
    };

    // Empty, with no bins allocated, 17 bins to allocate and the thresholds
    // of 17 bins.
    RuleItemMap() noexcept : m_pool(sizeof(Entry), alignof(Entry)), m_digestSeed(NewRuleKeySeed()) {
        UpdateThresholds();
    }
    // Runs RemoveAllEntries: the items are not deleted. Teardown allocates
    // nothing, so it cannot fail.
    ~RuleItemMap() { RemoveAllEntries(); }
    RuleItemMap(const RuleItemMap&) = delete;
    RuleItemMap& operator=(const RuleItemMap&) = delete;

    // The entry whose key equals key, with the key's hash and bin, also when
    // no bins are allocated yet. Never changes the index.
    Position FindEntry(const CString& key) const {
        std::uint32_t walked = 0;
        return FindEntry(key.GetString(), HashRuleKey(key.GetString()), walked);
    }

    // The same for a key given as units up to a zero unit, whose hash
    // (HashRuleKey) the caller has; walked receives the number of entries
    // of the bin that were passed before the answer was known.
    Position FindEntry(const wchar_t* key, std::uint32_t hash, std::uint32_t& walked) const {
        Position at{nullptr, hash, hash % m_binCount, nullptr};
        walked = 0;
        if (!m_bins)
            return at;
        const Bin& bin = m_bins[at.bin];
        // A key never linked into this bin lacks a mark: most keys a load
        // files are new, and their check reads this bin alone.
        const std::uint64_t marks = MarksOf(hash);
        if ((bin.marks & marks) != marks)
            return at;
        Entry* previous = nullptr;
        for (Entry* e = bin.head; e; previous = e, e = e->m_next, ++walked) {
            // The stored hash is compared first: most mismatches stop there.
            if (e->m_hash == hash && e->m_key.Equals(key)) {
                at.entry = e;
                at.previous = previous;
                return at;
            }
        }
        return at;
    }

    // Asks for the bin of a key with hash (HashRuleKey) ahead of a search
    // or an insertion; changes nothing.
    void PrefetchBin(std::uint32_t hash) const noexcept {
        if (m_bins)
            Prefetch(&m_bins[hash % m_binCount]);
    }

    // Links a new entry for key, holding item, at the head of its bin and
    // returns it; then grows the bins if the count passed the high threshold.
    // The caller must have removed an entry with that key first. On
    // std::bad_alloc before the entry is linked (bin array, entry block) the
    // index is unchanged except for an allocated, empty bin array, and item
    // still belongs to the caller. On failure of the growth the entry is
    // linked, counted and owns item; the index keeps its bins and grows at a
    // later insertion.
    Entry* InsertEntry(const CString& key, TItem item) {
        Entry* entry =
            LinkNewEntry(TKey(CString(key)), HashRuleKey(key.GetString()), RuleKeyDigest(), item);
        GrowIfAboveThreshold();
        return entry;
    }

    // InsertEntry(key, item.get()) for a key whose hash the caller knows
    // (HashRuleKey(key)), taking the key's buffer over and item from the
    // caller the moment its entry is linked: whichever allocation fails, the
    // item is owned once, by the caller (not linked) or by the index (linked).
    template <class Owned>
    Entry* InsertEntry(CString&& key, std::uint32_t hash, std::unique_ptr<Owned>& item) {
        return InsertEntry(TKey(std::move(key)), hash, RuleKeyDigest(), item);
    }

    // The same, keeping digest beside the key: the key's digest under
    // DigestSeed(), or one not known.
    template <class Owned>
    Entry* InsertEntry(TKey&& key, std::uint32_t hash, RuleKeyDigest digest,
                       std::unique_ptr<Owned>& item) {
        Entry* entry = LinkNewEntry(std::move(key), hash, digest, item.get());
        item.release();
        GrowIfAboveThreshold();
        return entry;
    }

    // Deletes the item of key's entry and removes the entry; then shrinks the
    // bins if the count fell below the low threshold. False, with nothing
    // changed, when no entry has the key. If the shrinking raises
    // std::bad_alloc, the entry is already gone and the bins stay as they are.
    bool RemoveAndDeleteEntry(const CString& key) {
        const Position at = FindEntry(key);
        if (!at.entry)
            return false;
        RemoveAndDelete(at.entry, at.previous);
        return true;
    }

    // The same for an entry of this index already found (by FindEntry or a
    // table of the caller's). Walks the entry's chain up to it unless the
    // index keeps back links.
    void RemoveAndDeleteEntry(const Entry& found) {
        Entry* entry = const_cast<Entry*>(&found);
        RemoveAndDelete(entry, m_backLinks ? PreviousOf(entry) : PredecessorOf(entry));
    }

    // From now until the index is next emptied, the index knows for every
    // entry the one before it in its chain, so that RemoveAndDeleteEntry(entry)
    // costs the same in a chain of any length. The links are kept in a table
    // beside the entries, not in them: only an index whose chains grew long
    // needs them, and every other one keeps its entries smaller. Linking then
    // also writes the table. Raises std::bad_alloc when the table cannot be
    // allocated; the index then keeps no back links, as before.
    void KeepBackLinks() {
        auto links = std::make_unique<ruleindex::FlatTable<Entry*>>();
        links->Reserve(m_made + 1);
        for (std::uint32_t i = 0; m_bins && i < m_binCount; ++i) {
            Entry* previous = nullptr;
            for (Entry* e = m_bins[i].head; e; previous = e, e = e->m_next)
                links->Assign(AddressOf(e), previous);
        }
        m_backLinks = std::move(links);
    }

    // Deletes every item, then runs RemoveAllEntries.
    void DeleteAllEntries() noexcept { ReleaseEntries(true); }

    // Destroys every entry without deleting its item and releases the bins
    // and the entry storage. The bin count and both thresholds stay, so the
    // next insertion allocates as many bins as the index had.
    void RemoveAllEntries() noexcept { ReleaseEntries(false); }

    std::uint32_t EntryCount() const noexcept { return m_count; }

    // The seed of the digests kept beside the keys: one per index, for its
    // whole life, different from index to index and run to run.
    std::uint64_t DigestSeed() const noexcept { return m_digestSeed; }

    // The head of the lowest non-empty bin; null when the index is empty.
    const Entry* FirstEntry() const noexcept { return m_count == 0 ? nullptr : FirstHeadFrom(0); }

    // The entry after entry in its chain, else the head of the next
    // non-empty bin above entry's bin; null after the last entry.
    const Entry* NextEntry(const Entry* entry) const noexcept {
        if (entry->m_next)
            return entry->m_next;
        return FirstHeadFrom(entry->m_hash % m_binCount + 1);
    }

    // Calls visit(entry) for every entry, in the order FirstEntry and
    // NextEntry give them. The entries of a large index lie scattered, so
    // the walk asks for them before it reaches them rather than waiting for
    // each in turn: the heads of bins some way ahead, and the second entry
    // of a bin nearer ahead, once its head has arrived.
    template <class Visit>
    void ForEachEntry(Visit&& visit) const {
        if (m_count == 0)
            return;
        constexpr std::uint32_t kAhead = 16;
        for (std::uint32_t i = 0; i < m_binCount; ++i) {
            if (i + 2 * kAhead < m_binCount && m_bins[i + 2 * kAhead].head)
                Prefetch(m_bins[i + 2 * kAhead].head);
            if (i + kAhead < m_binCount) {
                const Entry* head = m_bins[i + kAhead].head;
                if (head && head->m_next)
                    Prefetch(head->m_next);
            }
            for (const Entry* e = m_bins[i].head; e; e = e->m_next)
                visit(e);
        }
    }

    // For tests and diagnostics.
    std::uint32_t BinCount() const noexcept { return m_binCount; }
    std::uint32_t HighThreshold() const noexcept { return m_highThreshold; }
    std::uint32_t LowThreshold() const noexcept { return m_lowThreshold; }

  private:
    // The head of a chain, and the marks (MarksOf) of every hash linked into
    // the bin since its array was made. Removal leaves marks standing, so a
    // missing mark proves a key absent and a present one proves nothing.
    struct Bin {
        Entry* head = nullptr;
        std::uint64_t marks = 0;
    };

    // Two of 64 bits, picked by bits of the hash that the bin number does
    // not already fix.
    static std::uint64_t MarksOf(std::uint32_t hash) noexcept {
        const std::uint32_t mixed = hash * 0x9E3779B1u;
        return std::uint64_t{1} << (mixed >> 26) | std::uint64_t{1} << ((mixed >> 20) & 63u);
    }

    static std::unique_ptr<Bin[]> AllocateBins(std::uint32_t binCount) {
        return std::unique_ptr<Bin[]>(new Bin[binCount]);
    }

    // Steps 1 to 3 of an insertion: bins, an entry holding key and item,
    // linked at the head of its bin and counted.
    Entry* LinkNewEntry(TKey&& key, std::uint32_t hash, RuleKeyDigest digest, TItem item) {
        const std::uint32_t bin = hash % m_binCount;
        if (!m_bins) {
            // Uses the bin count kept by RemoveAllEntries, not the initial one.
            m_bins = AllocateBins(m_binCount);
            UpdateThresholds();
        }
        // The back links hold a record per entry made and always have room
        // for one more, so that no write to them allocates: room for the
        // one this may make is made before anything changes.
        if (m_backLinks)
            m_backLinks->Reserve(m_made + 2);
        Entry* entry = SpareOrNewEntry();
        entry->m_key = std::move(key);
        entry->m_item = item;
        entry->m_hash = hash;
        entry->m_filed = true;
        entry->m_digestFlags = digest.flags;
        entry->m_digestSegments = digest.segments;
        entry->m_digestHash = digest.hash;
        // A new entry heads its bin: the latest insertion is met first.
        LinkAtHead(m_bins[bin], entry);
        ++m_count;
        return entry;
    }

    void GrowIfAboveThreshold() {
        if (m_count > m_highThreshold)
            ResizeBins(ruleindex::PickBinCount(m_count));
    }

    // A removed entry if one waits, else a new one from the pool.
    Entry* SpareOrNewEntry() {
        if (Entry* entry = m_spare) {
            m_spare = entry->m_next;
            return entry;
        }
        Entry* entry = new (m_pool.Allocate()) Entry();
        ++m_made;
        return entry;
    }

    static std::uint64_t AddressOf(const Entry* entry) noexcept {
        return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(entry));
    }
    Entry* PreviousOf(const Entry* entry) const noexcept {
        Entry* const* previous = m_backLinks->Find(AddressOf(entry));
        return previous ? *previous : nullptr;
    }

    void LinkAtHead(Bin& bin, Entry* entry) noexcept {
        entry->m_next = bin.head;
        // Room for every entry made and one more is kept (LinkNewEntry):
        // these writes never allocate.
        if (m_backLinks) {
            m_backLinks->Assign(AddressOf(entry), nullptr);
            if (bin.head)
                m_backLinks->Assign(AddressOf(bin.head), entry);
        }
        bin.head = entry;
        bin.marks |= MarksOf(entry->m_hash);
    }

    Entry* PredecessorOf(const Entry* entry) const noexcept {
        Entry* previous = nullptr;
        for (Entry* e = m_bins[entry->m_hash % m_binCount].head; e != entry; e = e->m_next)
            previous = e;
        return previous;
    }

    // Deletes entry's item, unlinks entry (previous being the entry before
    // it, or null) and keeps it for reuse; then shrinks the bins if the
    // count fell below the low threshold.
    void RemoveAndDelete(Entry* entry, Entry* previous) {
        DeleteItem(*entry);
        // Unlinking keeps the rest of the chain in its order.
        (previous ? previous->m_next : m_bins[entry->m_hash % m_binCount].head) = entry->m_next;
        if (m_backLinks && entry->m_next)
            m_backLinks->Assign(AddressOf(entry->m_next), previous);
        entry->m_key.Clear();
        entry->m_filed = false;
        entry->m_next = m_spare;
        m_spare = entry;
        --m_count;
        if (m_count < m_lowThreshold)
            ResizeBins(ruleindex::PickBinCount(m_count));
    }

    // Destroys every entry the pool holds, in the order they were made,
    // first deleting the items of filed ones when deleteItems is set. Which
    // item goes first is not observable; going front to back, and giving
    // each block of entries back as soon as it is done, keeps the heap's
    // own bookkeeping in cache.
    void ReleaseEntries(bool deleteItems) noexcept {
        m_bins.reset();
        m_pool.ReleaseAll([deleteItems](void* slot) {
            Entry* entry = static_cast<Entry*>(slot);
            if (deleteItems && entry->m_filed)
                DeleteItem(*entry);
            entry->~Entry();
        });
        m_count = 0;
        m_spare = nullptr;
        m_backLinks.reset();
        m_made = 0;
    }

    static void DeleteItem(Entry& entry) noexcept {
        // Decided by the type: only pointer items are owned objects.
        if constexpr (std::is_pointer_v<TItem>) {
            delete entry.m_item;
            entry.m_item = nullptr;
        }
    }

    const Entry* FirstHeadFrom(std::uint32_t bin) const noexcept {
        for (; bin < m_binCount; ++bin) {
            if (m_bins[bin].head)
                return m_bins[bin].head;
        }
        return nullptr;
    }

    // Sets the bin count to binCount, relinking every entry into a new bin
    // array. On std::bad_alloc nothing changes.
    void ResizeBins(std::uint32_t binCount) {
        if (binCount == m_binCount)
            return;
        if (m_bins) {
            std::unique_ptr<Bin[]> bins = AllocateBins(binCount);
            RelinkInto(bins.get(), binCount);
            m_bins = std::move(bins);
        }
        m_binCount = binCount;
        UpdateThresholds();
    }

    // Moves every entry to the head of its bin in bins. The walk goes through
    // the old bins upward and each chain from its head, so entries that share
    // a new bin end up in the reverse of the order the walk met them.
    void RelinkInto(Bin* bins, std::uint32_t binCount) noexcept {
        for (std::uint32_t i = 0; i < m_binCount; ++i) {
            for (Entry* e = m_bins[i].head; e;) {
                Entry* next = e->m_next;
                LinkAtHead(bins[e->m_hash % binCount], e);
                e = next;
            }
        }
    }

    void UpdateThresholds() noexcept {
        const ruleindex::BinThresholds thresholds = ruleindex::ThresholdsFor(m_binCount);
        m_highThreshold = thresholds.high;
        m_lowThreshold = thresholds.low;
    }

    // Absent until the first insertion, and again after RemoveAllEntries.
    std::unique_ptr<Bin[]> m_bins;
    std::uint32_t m_count = 0;
    // Kept also while the bins are absent.
    std::uint32_t m_binCount = ruleindex::kInitialBinCount;
    // Always those of m_binCount (UpdateThresholds).
    std::uint32_t m_highThreshold = 0;
    std::uint32_t m_lowThreshold = 0;
    // Every entry's predecessor in its chain, by address, from KeepBackLinks
    // until the index is emptied; absent otherwise.
    std::unique_ptr<ruleindex::FlatTable<Entry*>> m_backLinks;
    // Entries made since the index was last emptied, spare ones included.
    std::size_t m_made = 0;
    RuleEntryPool m_pool;
    // Removed entries, without key, waiting to be reused; linked by m_next.
    Entry* m_spare = nullptr;
    std::uint64_t m_digestSeed;
};

#endif  // QVZJQD2YS_INDEX_RULE_ITEM_MAP_H
