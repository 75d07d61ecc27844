// SPDX-License-Identifier: MIT
// Fuzzes the key index with a sequence of operations decoded from the input,
// run on a RuleItemMap and on a model made of standard containers that
// follows the index's documented layout: the hash, the choice of bin count
// and the thresholds, insertion at the head of a bin, and the relinking walk
// of a resize. After every operation the index must agree with the model on the
// count, the bin count and thresholds, the iteration order with each
// entry's key and item, and where FindEntry places the operation's key; the
// items alive must be exactly those filed. Any difference aborts.
//
// Input: a mode byte, then a sequence of operations. With mode bit 0 set
// the index keeps back links from the start (KeepBackLinks again after each
// emptying, which drops them), so removals by entry take the back-linked
// path and rely on the links being kept right. Each operation is one byte o and its
// operands:
//   o % 8 = 0..2  file a key: remove its entry if there is one, then insert
//                 (as the rules managers do)
//         = 3     RemoveAndDeleteEntry(key)
//         = 4     RemoveAndDeleteEntry(entry) for a key's entry, if any
//         = 5     file n generated keys: a byte n - 1, a byte b; ids b..b+n-1
//         = 6     remove n generated keys, the same operands; by entry
//                 when o / 8 is odd, by key otherwise
//         = 7     o / 8 % 4: DeleteAllEntries, RemoveAllEntries (the items
//                 deleted first), KeepBackLinks, or filing through the
//                 InsertEntry that takes the key's hash and an owned item
// A key is one byte k: below 0x80 the generated key of id k; else k % 32
// units follow, a byte each (0x20 + byte), except that 0xFE takes the next
// two bytes as one UTF-16 unit and 0xFF the next three as a code point
// (zero becomes 1, values past U+10FFFF wrap), stored as one wchar_t where
// wchar_t is 32-bit.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "index/RuleItemMap.h"

namespace {

int g_liveItems = 0;

struct Item {
    explicit Item(int itemId) : id(itemId) { ++g_liveItems; }
    ~Item() { --g_liveItems; }
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;
    int id;
};

using Index = RuleItemMap<Item*>;

void Require(bool condition) {
    if (!condition)
        std::abort();
}

// A key as the platform stores it and as the index compares it.
struct Key {
    std::wstring text;     // the wchar_t units handed to the index
    std::u16string units;  // its UTF-16 units, up to the first zero unit
};

Key MakeKey(std::wstring text) {
    Key key{std::move(text), {}};
    for (const wchar_t c : key.text) {
        const auto value = static_cast<std::uint32_t>(c);
        if (value == 0)
            break;
        if (value > 0xFFFF) {
            key.units.push_back(static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)));
            key.units.push_back(static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
        } else {
            key.units.push_back(static_cast<char16_t>(value));
        }
    }
    return key;
}

Key GeneratedKey(std::uint32_t id) {
    return MakeKey(L"k" + std::to_wstring(id));
}

std::uint32_t ModelHash(const std::u16string& units) {
    std::uint32_t h = 0;
    for (const char16_t u : units)
        h = h * 33 + u;
    return h;
}

std::uint32_t Truncated(float value) {
    return value >= 4294967296.0f ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
}

std::uint32_t ModelPickBinCount(std::uint32_t entries) {
    const std::uint32_t estimate = Truncated(static_cast<float>(entries) / 0.75f);
    // The table of bin counts itself is pinned by the index's unit tests.
    for (int i = 0; i < ruleindex::kBinCountPrimeCount; ++i) {
        if (ruleindex::kBinCountPrimes[i] >= estimate)
            return ruleindex::kBinCountPrimes[i];
    }
    return estimate;
}

class Model {
  public:
    struct Entry {
        Key key;
        std::uint32_t hash;
        int item;
    };

    Model() { UpdateThresholds(); }

    const Entry* Find(const Key& key, std::uint32_t* bin, const Entry** previous) const {
        *bin = ModelHash(key.units) % m_binCount;
        *previous = nullptr;
        if (!m_allocated)
            return nullptr;
        for (const Entry& e : m_bins[*bin]) {
            if (e.key.units == key.units)
                return &e;
            *previous = &e;
        }
        return nullptr;
    }

    void Insert(const Key& key, int item) {
        if (!m_allocated) {
            m_bins.assign(m_binCount, {});
            m_allocated = true;
            UpdateThresholds();
        }
        const std::uint32_t hash = ModelHash(key.units);
        auto& chain = m_bins[hash % m_binCount];
        chain.insert(chain.begin(), Entry{key, hash, item});
        ++m_count;
        if (m_count > m_high)
            Resize(ModelPickBinCount(m_count));
    }

    bool Remove(const Key& key) {
        if (!m_allocated)
            return false;
        auto& chain = m_bins[ModelHash(key.units) % m_binCount];
        for (auto it = chain.begin(); it != chain.end(); ++it) {
            if (it->key.units == key.units) {
                chain.erase(it);
                --m_count;
                if (m_count < m_low)
                    Resize(ModelPickBinCount(m_count));
                return true;
            }
        }
        return false;
    }

    void Empty() {
        m_bins.clear();
        m_allocated = false;
        m_count = 0;
    }

    std::vector<const Entry*> Order() const {
        std::vector<const Entry*> order;
        for (const auto& chain : m_bins) {
            for (const Entry& e : chain)
                order.push_back(&e);
        }
        return order;
    }

    std::uint32_t Count() const { return m_count; }
    std::uint32_t BinCount() const { return m_binCount; }
    std::uint32_t High() const { return m_high; }
    std::uint32_t Low() const { return m_low; }

  private:
    void Resize(std::uint32_t bins) {
        if (bins == m_binCount)
            return;
        if (m_allocated) {
            std::vector<std::vector<Entry>> next(bins);
            for (const auto& chain : m_bins) {
                for (const Entry& e : chain) {
                    auto& to = next[e.hash % bins];
                    to.insert(to.begin(), e);
                }
            }
            m_bins.swap(next);
        }
        m_binCount = bins;
        UpdateThresholds();
    }

    void UpdateThresholds() {
        m_high = Truncated(2.25f * static_cast<float>(m_binCount));
        m_low = Truncated(0.25f * static_cast<float>(m_binCount));
        if (m_low < 17)
            m_low = 0;
    }

    std::vector<std::vector<Entry>> m_bins;  // each from its head
    bool m_allocated = false;
    std::uint32_t m_count = 0;
    std::uint32_t m_binCount = 17;
    std::uint32_t m_high = 0;
    std::uint32_t m_low = 0;
};

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_at >= m_size; }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    Key ReadKey() {
        const std::uint8_t k = Byte();
        if (k < 0x80)
            return GeneratedKey(k);
        std::wstring text;
        for (int n = k % 32; n > 0; --n) {
            const std::uint8_t b = Byte();
            std::uint32_t value = 0x20u + b;
            if (b == 0xFE) {
                value = Byte();
                value |= static_cast<std::uint32_t>(Byte()) << 8;
            } else if (b == 0xFF) {
                value = Byte();
                value |= static_cast<std::uint32_t>(Byte()) << 8;
                value |= static_cast<std::uint32_t>(Byte()) << 16;
                value %= 0x110000;
            }
            if (value == 0)
                value = 1;
            AppendCodePoint(text, value);
        }
        return MakeKey(std::move(text));
    }

  private:
    static void AppendCodePoint(std::wstring& text, std::uint32_t value) {
        if (sizeof(wchar_t) == 2 && value > 0xFFFF) {
            text.push_back(static_cast<wchar_t>(0xD800 + ((value - 0x10000) >> 10)));
            text.push_back(static_cast<wchar_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
        } else {
            text.push_back(static_cast<wchar_t>(value));
        }
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

class Harness {
  public:
    ~Harness() { m_index.DeleteAllEntries(); }

    void File(const Key& key, bool owned) {
        const CString text(key.text.data(), static_cast<int>(key.text.size()));
        if (m_index.FindEntry(text).entry)
            Require(m_index.RemoveAndDeleteEntry(text));
        m_model.Remove(key);
        const int id = m_nextItem++;
        if (owned) {
            auto item = std::make_unique<Item>(id);
            CString moved(text);
            m_index.InsertEntry(std::move(moved), HashRuleKey(text.GetString()), item);
            Require(!item);
        } else {
            m_index.InsertEntry(text, new Item(id));
        }
        m_model.Insert(key, id);
    }

    void Remove(const Key& key, bool byEntry) {
        const CString text(key.text.data(), static_cast<int>(key.text.size()));
        bool removed = false;
        if (!byEntry) {
            removed = m_index.RemoveAndDeleteEntry(text);
        } else if (const Index::Entry* entry = m_index.FindEntry(text).entry) {
            m_index.RemoveAndDeleteEntry(*entry);
            removed = true;
        }
        Require(removed == m_model.Remove(key));
    }

    void DeleteAll() {
        m_index.DeleteAllEntries();
        m_model.Empty();
    }

    void RemoveAll() {
        for (auto* e = m_index.FirstEntry(); e; e = m_index.NextEntry(e))
            delete e->Item();
        m_index.RemoveAllEntries();
        m_model.Empty();
    }

    void KeepBackLinks() { m_index.KeepBackLinks(); }

    // The index against the model, FindEntry with key included.
    void Compare(const Key& key) const {
        Require(m_index.EntryCount() == m_model.Count());
        Require(m_index.BinCount() == m_model.BinCount());
        Require(m_index.HighThreshold() == m_model.High());
        Require(m_index.LowThreshold() == m_model.Low());
        Require(g_liveItems == static_cast<int>(m_model.Count()));
        const std::vector<const Model::Entry*> order = m_model.Order();
        std::size_t at = 0;
        for (auto* e = m_index.FirstEntry(); e; e = m_index.NextEntry(e), ++at) {
            Require(at < order.size());
            Require(Same(*e, *order[at]));
        }
        Require(at == order.size());
        at = 0;
        m_index.ForEachEntry([&](const Index::Entry* e) {
            Require(at < order.size() && Same(*e, *order[at]));
            ++at;
        });
        Require(at == order.size());

        const CString text(key.text.data(), static_cast<int>(key.text.size()));
        const Index::Position position = m_index.FindEntry(text);
        std::uint32_t bin = 0;
        const Model::Entry* previous = nullptr;
        const Model::Entry* found = m_model.Find(key, &bin, &previous);
        Require(position.hash == ModelHash(key.units));
        Require(position.bin == bin);
        Require((position.entry != nullptr) == (found != nullptr));
        if (found) {
            Require(Same(*position.entry, *found));
            Require((position.previous != nullptr) == (previous != nullptr));
            Require(!previous || Same(*position.previous, *previous));
        }
    }

  private:
    // The key text last filed, to the unit, and the item filed with it.
    static bool Same(const Index::Entry& e, const Model::Entry& m) {
        const CString& key = e.Key();
        return e.Item() && e.Item()->id == m.item &&
               static_cast<std::size_t>(key.GetLength()) == m.key.text.size() &&
               std::equal(m.key.text.begin(), m.key.text.end(), key.GetString());
    }

    Index m_index;
    Model m_model;
    int m_nextItem = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader input(data, size);
    const bool backLinked = (input.Byte() & 1) != 0;
    Harness harness;
    if (backLinked)
        harness.KeepBackLinks();
    while (!input.AtEnd()) {
        const std::uint8_t op = input.Byte();
        Key key = GeneratedKey(0);
        switch (op % 8) {
            case 3:
            case 4:
                key = input.ReadKey();
                harness.Remove(key, op % 8 == 4);
                break;
            case 5:
            case 6: {
                const int count = input.Byte() + 1;
                const std::uint32_t first = input.Byte();
                for (int i = 0; i < count; ++i) {
                    key = GeneratedKey(first + static_cast<std::uint32_t>(i));
                    if (op % 8 == 5)
                        harness.File(key, false);
                    else
                        harness.Remove(key, op / 8 % 2 == 1);
                }
                break;
            }
            case 7:
                switch (op / 8 % 4) {
                    case 0:
                    case 1:
                        if (op / 8 % 4 == 0)
                            harness.DeleteAll();
                        else
                            harness.RemoveAll();
                        if (backLinked)
                            harness.KeepBackLinks();
                        break;
                    case 2:
                        harness.KeepBackLinks();
                        break;
                    default:
                        key = input.ReadKey();
                        harness.File(key, true);
                        break;
                }
                break;
            default:
                key = input.ReadKey();
                harness.File(key, false);
                break;
        }
        harness.Compare(key);
    }
    return 0;
}
