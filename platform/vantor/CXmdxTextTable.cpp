// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxTextTable.h"

#include <climits>
#include <cstring>
#include <new>
#include <utility>

#include "platform/classlib/SharedTextCount.h"
#include "platform/classlib/Utf8.h"

namespace vantor {
namespace access {

namespace {

constexpr std::size_t kFirstCapacity = 256;
// A name's first kFirstWindow lookups decide whether all its values are
// looked up: those at least one in kMinHitShare of which found their value.
// From then on its sampled values (hash a multiple of kSampleOneIn) decide,
// over each window of kSampleWindow of them; they are looked up always, so
// their share does not depend on the decision before.
constexpr std::uint32_t kFirstWindow = 256;
constexpr std::uint32_t kMinHitShare = 8;
constexpr std::uint32_t kSampleOneIn = 128;
constexpr std::uint32_t kSampleWindow = 64;
// Offsets and lengths are 32-bit; a table whose long values would grow past
// that stops adding them, and they are decoded each time.
constexpr std::size_t kMaxBytes = UINT32_MAX / 2;

std::uint64_t Load(const char* p, std::size_t n) noexcept {
    std::uint64_t word = 0;
    std::memcpy(&word, p, n);
    return word;
}

// The bytes of a value up to 8 long as one word, read with fixed-size loads.
std::uint64_t ShortWord(const char* p, std::size_t n) noexcept {
    if (n >= 4)
        return Load(p, 4) | Load(p + n - 4, 4) << 32;
    if (n == 0)
        return 0;
    const auto byte = [p](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i]));
    };
    return byte(0) | byte(n / 2) << 8 | byte(n - 1) << 16;
}

std::uint64_t Mix(std::uint64_t h, std::uint64_t word) noexcept {
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 31);
}

}  // namespace

std::uint32_t CXmdxTextTable::Hash(std::string_view bytes) noexcept {
    const char* p = bytes.data();
    const std::size_t n = bytes.size();
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    if (n <= 8) {
        h = Mix(h, ShortWord(p, n));
    } else {
        // Whole words, then the last eight bytes, overlapping the words.
        for (std::size_t i = 0; i + 8 < n; i += 8)
            h = Mix(h, Load(p + i, 8));
        h = Mix(h, Load(p + n - 8, 8));
    }
    h = (h ^ (h >> 29)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>(h ^ (h >> 32));
}

CXmdxTextTable::~CXmdxTextTable() {
    for (std::size_t i = 0; i < m_capacity; ++i) {
        if (m_slots[i].length != 0)
            classlib::SharedTextCount::Settle(m_slots[i].text, m_slots[i].made, true);
    }
}

const char* CXmdxTextTable::StoredBytes(const Slot& slot) const noexcept {
    if (slot.length <= kInlineBytes)
        return slot.bytes;
    std::uint32_t offset = 0;
    std::memcpy(&offset, slot.bytes, sizeof offset);
    return m_bytes.data() + offset;
}

CXmdxTextTable::Slot& CXmdxTextTable::Find(std::string_view bytes,
                                           std::uint32_t hash) const noexcept {
    const std::size_t mask = m_capacity - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = m_slots[i];
        if (slot.length == 0)
            return slot;
        if (slot.hash == hash && slot.length == bytes.size() &&
            std::memcmp(StoredBytes(slot), bytes.data(), bytes.size()) == 0)
            return slot;
    }
}

void CXmdxTextTable::Grow() {
    std::size_t capacity = m_capacity == 0 ? kFirstCapacity : m_capacity * 2;
    std::unique_ptr<Slot[]> slots(new Slot[capacity]);
    // From here on nothing throws: the texts move into the new slots.
    std::swap(slots, m_slots);
    std::swap(capacity, m_capacity);
    const std::size_t mask = m_capacity - 1;
    for (std::size_t i = 0; i < capacity; ++i) {
        if (slots[i].length == 0)
            continue;
        std::size_t at = slots[i].hash & mask;
        while (m_slots[at].length != 0)
            at = (at + 1) & mask;
        m_slots[at] = std::move(slots[i]);
    }
}

// Everything that can fail happens before the table changes.
void CXmdxTextTable::Add(std::string_view bytes, std::uint32_t hash, const CString& text) {
    const bool inlined = bytes.size() <= kInlineBytes;
    if (!inlined && m_bytes.size() + bytes.size() > kMaxBytes)
        return;
    if ((m_used + 1) * 2 > m_capacity)
        Grow();
    const std::size_t offset = m_bytes.size();
    if (!inlined)
        m_bytes.append(bytes.data(), bytes.size());
    Slot& slot = Find(bytes, hash);
    slot.hash = hash;
    slot.length = static_cast<std::uint32_t>(bytes.size());
    slot.text = text;
    slot.made = 0;
    classlib::SharedTextCount::Reserve(slot.text);
    if (inlined) {
        std::memcpy(slot.bytes, bytes.data(), bytes.size());
    } else {
        const auto at = static_cast<std::uint32_t>(offset);
        std::memcpy(slot.bytes, &at, sizeof at);
    }
    ++m_used;
}

CString CXmdxTextTable::Lookup(std::string_view bytes, std::uint32_t hash, bool& hit) {
    if (m_capacity != 0) {
        Slot& slot = Find(bytes, hash);
        hit = slot.length != 0;
        if (hit) {
            if (++slot.made == classlib::SharedTextCount::kSettleAt) {
                classlib::SharedTextCount::Settle(slot.text, slot.made, false);
                slot.made = 0;
            }
            return classlib::SharedTextCount::Copy(slot.text);
        }
    }
    hit = false;
    CString text = classlib::FromUtf8(bytes);
    Add(bytes, hash, text);
    return text;
}

CXmdxTextTable::NameStats* CXmdxTextTable::StatsOf(const char* name) noexcept {
    for (NameStats& stats : m_names) {
        if (stats.name == name)
            return &stats;
        if (!stats.name) {
            stats.name = name;
            return &stats;
        }
    }
    return nullptr;  // more names than tracked: their values are always looked up
}

void CXmdxTextTable::Count(NameStats& stats, bool sampled, bool hit) noexcept {
    if (stats.firstLookups < kFirstWindow) {
        ++stats.firstLookups;
        stats.firstHits += hit ? 1 : 0;
        if (stats.firstLookups == kFirstWindow)
            stats.sharing = stats.firstHits * kMinHitShare >= kFirstWindow;
    }
    if (!sampled)
        return;
    ++stats.sampled;
    stats.sampledHits += hit ? 1 : 0;
    if (stats.sampled == kSampleWindow) {
        stats.sharing = stats.sampledHits * kMinHitShare >= kSampleWindow;
        stats.sampled = 0;
        stats.sampledHits = 0;
    }
}

CString CXmdxTextTable::Text(const char* name, std::string_view bytes) {
    // Longer values than a CString holds fail in the decoder, as they would
    // without the table.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX / 2))
        return classlib::FromUtf8(bytes);
    const std::uint32_t hash = Hash(bytes);
    NameStats* stats = StatsOf(name);
    const bool sampled = hash % kSampleOneIn == 0;
    if (stats && !stats->sharing && !sampled)
        return classlib::FromUtf8(bytes);
    bool hit = false;
    CString text = Lookup(bytes, hash, hit);
    if (stats)
        Count(*stats, sampled, hit);
    return text;
}

}  // namespace access
}  // namespace vantor
