// SPDX-License-Identifier: MIT
#include "support/RuleCatalogue.h"

#include <algorithm>

namespace qvbench {

namespace {

// Words of the names, two or three characters each, and the endings: a
// name of two or three words and an ending has 5 to 11 characters.
const char* const kWords[] = {"主控", "通信",   "配电",   "装置",   "变压器", "电缆",   "构支架",
                              "基础", "防火墙", "站区",   "道路",   "围墙",   "给排水", "照明",
                              "接地", "消防",   "土石方", "钢筋",   "混凝土", "砌体",   "防水",
                              "装饰", "钢结构", "主变",   "电容器", "电抗器", "母线",   "开关柜",
                              "直流", "蓄电池", "监控",   "保护"};
const char* const kEndings[] = {"工程", "系统", "安装", "建筑", "楼",   "室",
                                "设备", "基础", "管道", "结构", "制作", "敷设"};
constexpr std::size_t kWordCount = sizeof(kWords) / sizeof(kWords[0]);
constexpr std::size_t kEndingCount = sizeof(kEndings) / sizeof(kEndings[0]);

// Letter pairs of the codes; with eight of them, codes keep six digits up to
// seven million entries.
const char* const kCodeLetters[] = {"BT", "BA", "BX", "BZ", "XL", "TX", "DL", "GC"};

std::uint64_t Mix(std::uint64_t x) noexcept {
    return SplitMix(x).Next();
}

// Distinct numbers give distinct word sequences: the first word is chosen
// by number % kWordCount and the second by number / kWordCount, shifted by
// an amount that depends on the first word only.
std::string Name(std::size_t number, std::size_t salt) {
    std::string name = kWords[number % kWordCount];
    std::size_t rest = number / kWordCount;
    name += kWords[(rest + number * 13 + salt * 5) % kWordCount];
    rest /= kWordCount;
    if (rest != 0)
        name += kWords[rest % kWordCount];
    name += kEndings[(number * 7 + salt) % kEndingCount];
    return name;
}

std::size_t Clamp(std::size_t value, std::size_t low, std::size_t high) {
    return std::min(std::max(value, low), high);
}

// A code with its tail replaced by one of six wildcard forms, chosen by
// variant; forms 2 and 3 are full-width. Form 4 is a code of a rule-one item
// whose child name is "*".
std::string WildcardCode(const std::string& code, std::uint64_t variant) {
    switch (variant % 6) {
        case 0:
            return code.substr(0, 6) + "*";
        case 1:
            return code.substr(0, 6) + "??";
        case 2:
            return FullWidth(code.substr(0, 2)) + code.substr(2, 4) + "＊";
        case 3:
            return code.substr(0, 4) + "？？" + code.substr(6);
        case 4:
            return code.substr(0, 5) + "*";
        default:
            return code.substr(0, 5) + "?" + code.substr(6);
    }
}

// Two UTF-16 units (both in the BMP, outside the surrogates). Blocks
// (a, b) and (a + 1, b - 33) hash alike under h = h * 33 + unit; with
// b - 32 instead the hashes differ and the shape stays the same.
void AppendBlock(std::string& out, char32_t a, char32_t b, bool alternate, bool shared) {
    if (!alternate) {
        AppendUtf8(out, a);
        AppendUtf8(out, b);
        return;
    }
    AppendUtf8(out, a + 1);
    AppendUtf8(out, b - (shared ? 33 : 32));
}

}  // namespace

std::uint64_t SplitMix::Next() noexcept {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Shuffle(std::vector<std::size_t>& values, SplitMix& random) {
    for (std::size_t i = values.size(); i > 1; --i)
        std::swap(values[i - 1], values[random.Below(i)]);
}

void AppendUtf8(std::string& out, char32_t cp) {
    auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

std::string FullWidth(const std::string& ascii) {
    std::string out;
    for (char c : ascii) {
        if (c > 0x20 && c < 0x7F)
            AppendUtf8(out, static_cast<char32_t>(c) + 0xFEE0);
        else
            out.push_back(c);
    }
    return out;
}

RuleCatalogue::RuleCatalogue(const GeneratedFileShape& shape)
    : m_shape(shape),
      m_parents(Clamp(shape.entries / 100, 8, 1000)),
      m_children(Clamp(shape.entries / 10, 16, 30000)) {
    const bool ruleTwo = shape.layout == RuleLayout::Two && shape.hashing == KeyHashing::Ordinary;
    // At most half of the parent names and half of the entries.
    const std::size_t catchAlls =
        ruleTwo ? std::min({shape.catchAlls, m_parents / 2, shape.entries / 2}) : 0;
    const std::size_t plainEntries = shape.entries - catchAlls;
    // Rule two: one to four codes an item, the last item cut to fit.
    SplitMix random(shape.seed);
    m_firstEntry.push_back(0);
    for (std::size_t next = 0; next < plainEntries;) {
        next = std::min(plainEntries, next + (ruleTwo ? 1 + random.Below(4) : 1));
        m_firstEntry.push_back(static_cast<std::uint32_t>(next));
    }
    const std::size_t items = PlainItemCount();
    m_traits.assign(items, ItemTrait::Plain);
    if (shape.hashing == KeyHashing::Ordinary) {
        std::vector<std::size_t> chosen(items);
        for (std::size_t i = 0; i < items; ++i)
            chosen[i] = i;
        Shuffle(chosen, random);
        std::size_t at = 0;
        auto mark = [&](std::size_t count, ItemTrait trait) {
            for (std::size_t end = std::min(items, at + count); at < end; ++at)
                m_traits[chosen[at]] = trait;
        };
        mark(shape.wildcards, ItemTrait::Wildcard);
        mark(shape.fullWidth, ItemTrait::FullWidth);
        mark(shape.fourthSegment, ItemTrait::FourthSegment);
    }
    m_traits.insert(m_traits.end(), catchAlls, ItemTrait::CatchAll);
    PickWildcardCodes();
}

// A wildcard form that would file a key of an earlier wildcard item again
// (a code family under the same names) gives way to the whole code and '*',
// which no other item has.
void RuleCatalogue::PickWildcardCodes() {
    std::unordered_set<std::string> keys;
    for (std::size_t item = 0; item < PlainItemCount(); ++item) {
        if (Trait(item) != ItemTrait::Wildcard)
            continue;
        if (m_wildcardParents.size() < m_shape.wildcardParents)
            m_wildcardParents.insert(item);
        const std::string code = BaseCode(m_firstEntry[item]);
        std::string pattern = WildcardCode(code, Mix(m_shape.seed ^ item));
        std::string names = StoredParent(item) + ";";
        if (m_shape.layout == RuleLayout::One)
            names += (WildcardChild(item) ? "*" : ChildName(item)) + ";";
        if (!keys.insert(names + pattern).second)
            pattern = code + "*";
        m_wildcardCodes.emplace(item, std::move(pattern));
    }
}

std::string RuleCatalogue::StoredParent(std::size_t item) const {
    return ParentName(item) + (m_wildcardParents.count(item) ? "*" : "");
}

bool RuleCatalogue::WildcardChild(std::size_t item) const {
    return m_shape.layout == RuleLayout::One && Trait(item) == ItemTrait::Wildcard &&
           Mix(m_shape.seed ^ item) % 6 == 4;
}

std::vector<std::size_t> RuleCatalogue::DocumentOrder() const {
    std::vector<std::size_t> order(ItemCount());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    SplitMix random(m_shape.seed ^ 0x6F72646572ull);
    Shuffle(order, random);
    return order;
}

std::string RuleCatalogue::ParentName(std::size_t item) const {
    return Name(item * m_parents / PlainItemCount(), 1);
}

std::string RuleCatalogue::ChildName(std::size_t item) const {
    return Name(static_cast<std::size_t>(Mix(m_shape.seed + item) % m_children), 2);
}

std::string RuleCatalogue::BaseCode(std::size_t entry) {
    return kCodeLetters[entry % 8] + std::to_string(110101 + entry / 8);
}

std::string RuleCatalogue::Code(std::size_t item, std::size_t entry) const {
    const std::string code = BaseCode(entry);
    const bool first = entry == m_firstEntry[item];
    switch (Trait(item)) {
        case ItemTrait::Wildcard:
            return first ? m_wildcardCodes.at(item) : code;
        case ItemTrait::FullWidth:
            return item % 2 ? FullWidth(code) : FullWidth(code.substr(0, 2)) + code.substr(2);
        case ItemTrait::FourthSegment:
            return first && m_shape.layout == RuleLayout::Two ? code + ";甲" : code;
        default:
            return code;
    }
}

std::string RuleCatalogue::BillKey(std::size_t item, std::size_t entry) const {
    if (m_shape.hashing != KeyHashing::Ordinary) {
        const RuleOneFields f = HashedRuleOne(item);
        return f.qdparent + ";" + f.qdchild + ";" + f.qdbm;
    }
    const std::size_t first = m_firstEntry[item];
    const std::string code = BaseCode(first + entry % (m_firstEntry[item + 1] - first));
    if (m_shape.layout == RuleLayout::Two)
        return ParentName(item) + ";" + code;
    return ParentName(item) + ";" + ChildName(item) + ";" + code;
}

std::string RuleCatalogue::WildcardQuery(std::size_t item) const {
    std::string pattern;
    if (m_shape.layout == RuleLayout::Two) {
        const RuleTwoFields f = RuleTwo(item);
        pattern = f.ysparent + ";" + f.codes.front();
    } else {
        const RuleOneFields f = RuleOne(item);
        pattern = f.qdparent + ";" + (f.qdchild == "*" ? "任意子目" : f.qdchild) + ";" + f.qdbm;
    }
    std::string query;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '*' || pattern.compare(i, 3, "＊") == 0) {
            query += "7Q";
        } else if (pattern[i] == '?' || pattern.compare(i, 3, "？") == 0) {
            query += '9';
        } else {
            query += pattern[i];
            continue;
        }
        if (pattern[i] != '*' && pattern[i] != '?')
            i += 2;
    }
    return query;
}

RuleOneFields RuleCatalogue::RuleOne(std::size_t item) const {
    if (m_shape.hashing != KeyHashing::Ordinary)
        return HashedRuleOne(item);
    RuleOneFields f;
    const std::size_t chapter = item * m_parents / PlainItemCount();
    f.ysparent = Name(chapter / 4, 3);
    f.qdparent = StoredParent(item);
    f.yschild = ParentName(item);
    f.qdchild = ChildName(item);
    f.qdbm = Code(item, m_firstEntry[item]);
    f.multichild = item % 5 == 0;
    if (WildcardChild(item))
        f.qdchild = "*";
    if (Trait(item) == ItemTrait::FourthSegment)
        f.qdchild += ";站控层";
    return f;
}

// Fixed parent, then child and code made of two-unit blocks, one bit of
// the item number choosing each block: every key has the same length, and
// with Shared the same hash.
RuleOneFields RuleCatalogue::HashedRuleOne(std::size_t item) const {
    std::size_t bits = 2;
    while ((std::size_t{1} << bits) < m_shape.entries)
        ++bits;
    const bool shared = m_shape.hashing == KeyHashing::Shared;
    RuleOneFields f;
    f.ysparent = "主要生产建筑";
    f.yschild = "主控通信楼";
    f.qdparent = "主控通信楼";
    f.qdbm = "BT";
    std::size_t bit = 0;
    for (; bit < (bits + 1) / 2; ++bit)
        AppendBlock(f.qdchild, U'工', U'程', (item >> bit) & 1, shared);
    for (; bit < bits; ++bit)
        AppendBlock(f.qdbm, U'A', U'z', (item >> bit) & 1, shared);
    return f;
}

RuleTwoFields RuleCatalogue::RuleTwo(std::size_t item) const {
    if (Trait(item) == ItemTrait::CatchAll)
        return CatchAll(item - PlainItemCount());
    RuleTwoFields f;
    f.ysparent = StoredParent(item);
    f.yschild = ChildName(item);
    for (std::size_t e = m_firstEntry[item]; e < m_firstEntry[item + 1]; ++e)
        f.codes.push_back(Code(item, e));
    return f;
}

// Catch-all number index: one parent name each, the last one serving every
// parent ("*") and one in eight spelt in capitals, which StringEqual does
// not take for the catch-all.
RuleTwoFields RuleCatalogue::CatchAll(std::size_t index) const {
    const std::size_t count = ItemCount() - PlainItemCount();
    RuleTwoFields f;
    f.ysparent = count > 1 && index + 1 == count ? "*" : Name(index * m_parents / count, 1);
    f.yschild = Name(index, 4) + "其他";
    f.codes.push_back(index % 8 == 7 ? "OTHER" : "other");
    return f;
}

}  // namespace qvbench
