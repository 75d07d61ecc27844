// SPDX-License-Identifier: MIT
#include "support/RuleFolderGenerator.h"

#include <fstream>

#include "support/RuleCatalogue.h"

namespace qvbench {

namespace fs = std::filesystem;

namespace {

const char* LayoutName(RuleLayout layout) {
    return layout == RuleLayout::One ? "one" : "two";
}

// Values are inserted without XML escaping, so no field may hold a double quote, an ampersand or a
// less-than sign.
void AppendRuleOne(std::string& out, const RuleOneFields& f) {
    out += "  <item ysparent=\"" + f.ysparent + "\" yschild=\"" + f.yschild + "\" multichild=\"" +
           (f.multichild ? "1" : "0") + "\">\n    <qd qdparent=\"" + f.qdparent + "\" qdchild=\"" +
           f.qdchild + "\" qdbm=\"" + f.qdbm + "\"/>\n  </item>\n";
}

void AppendRuleTwo(std::string& out, const RuleTwoFields& f) {
    out += "  <item ysparent=\"" + f.ysparent + "\" yschild=\"" + f.yschild + "\" qdbm=\"";
    for (std::size_t i = 0; i < f.codes.size(); ++i)
        out += (i ? "," : "") + f.codes[i];
    out += "\"/>\n";
}

// Well-formed UTF-8 in, UTF-16LE with a byte-order mark out.
std::string Utf16Le(const std::string& utf8) {
    std::string out = "\xFF\xFE";
    out.reserve(utf8.size() * 2);
    auto unit = [&out](char32_t u) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the sequence length and the mask strips its length bits: 0xE4 means
        // three bytes, 0x7F >> 3 is 0x0F, and 4 remains as the top bits. Input cut off inside a
        // sequence would be read past its end.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += length;
        if (cp < 0x10000) {
            unit(cp);
        } else {
            // Code points above the BMP become a surrogate pair, high half first: U+1F600 leaves
            // 0xF600 after the subtraction, giving D83D and DE00.
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

}  // namespace

bool ShapeOfKind(const std::string& kind, RuleLayout layout, std::size_t entries,
                 GeneratedFileShape* shape) {
    GeneratedFileShape s;
    s.layout = layout;
    s.entries = entries;
    if (kind == "mixed" || kind == "wild") {
        s.wildcards = entries / 50;
        s.fullWidth = entries / 20;
        s.fourthSegment = kind == "mixed" ? entries / 1000 : 0;
        s.catchAlls = layout == RuleLayout::Two ? entries : 0;  // capped: half the parent names
    } else if (kind == "exact") {
        s.fullWidth = entries / 20;
    } else if (kind == "shared-hash" || kind == "spread-hash") {
        s.layout = RuleLayout::One;
        s.hashing = kind == "shared-hash" ? KeyHashing::Shared : KeyHashing::Spread;
    } else {
        return false;
    }
    *shape = s;
    return true;
}

// Raised whenever the generator writes other bytes for a shape, so that no
// cache serves a file of an older generator.
constexpr int kGeneratorVersion = 2;

std::string ShapeName(const GeneratedFileShape& s) {
    static const char* const kHashing[] = {"", "-shared", "-spread"};
    return "v" + std::to_string(kGeneratorVersion) + "-" + LayoutName(s.layout) + "-" +
           std::to_string(s.entries) + "-w" + std::to_string(s.wildcards) + "-c" +
           std::to_string(s.catchAlls) + "-f" + std::to_string(s.fullWidth) + "-s" +
           std::to_string(s.fourthSegment) +
           (s.wildcardParents ? "-p" + std::to_string(s.wildcardParents) : "") +
           kHashing[static_cast<int>(s.hashing)] + (s.utf16 ? "-utf16" : "") + "-" +
           std::to_string(s.seed);
}

std::string RuleFileName(const GeneratedFileShape& shape) {
    return shape.layout == RuleLayout::One ? "变电站工程建筑项目划分.qvgzk5"
                                           : "变电站工程建筑规则二项目划分.qvgzk5";
}

std::string RuleDocument(const GeneratedFileShape& shape) {
    const RuleCatalogue catalogue(shape);
    const bool one = shape.layout == RuleLayout::One;
    std::string text =
        std::string("<?xml version=\"1.0\" encoding=\"") + (shape.utf16 ? "UTF-16" : "UTF-8") +
        "\"?>\n<rulelib xm=\"变电站工程\" lx=\"" + (one ? "建筑" : "建筑规则二") + "\">\n";
    text.reserve(shape.entries * (one ? 190 : 110));
    for (std::size_t item : catalogue.DocumentOrder()) {
        if (one)
            AppendRuleOne(text, catalogue.RuleOne(item));
        else
            AppendRuleTwo(text, catalogue.RuleTwo(item));
    }
    text += "</rulelib>\n";
    return shape.utf16 ? Utf16Le(text) : text;
}

fs::path WriteRuleFolder(const GeneratedFileShape& shape, const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path path = folder / fs::u8path(RuleFileName(shape));
    std::ofstream out;
    out.exceptions(std::ios::failbit | std::ios::badbit);
    out.open(path, std::ios::binary | std::ios::trunc);
    const std::string text = RuleDocument(shape);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return path;
}

std::vector<std::string> BillKeys(const GeneratedFileShape& shape, std::size_t count) {
    const RuleCatalogue catalogue(shape);
    std::vector<std::size_t> stored, wildcard;
    for (std::size_t i = 0; i < catalogue.ItemCount(); ++i) {
        const ItemTrait trait = catalogue.Trait(i);
        if (trait == ItemTrait::Wildcard)
            wildcard.push_back(i);
        else if (trait != ItemTrait::CatchAll)
            stored.push_back(i);
    }
    SplitMix random(shape.seed ^ 0x62696C6Cull);
    std::vector<std::string> keys;
    keys.reserve(count);
    while (!stored.empty() && keys.size() < count) {
        const std::size_t kind = random.Below(100);
        const std::size_t item = stored[random.Below(stored.size())];
        std::string key = catalogue.BillKey(item, random.Below(4));
        if (kind >= 80 && kind < 85) {
            const std::size_t code = key.rfind(';') + 1;
            if (kind % 2)
                key = key.substr(0, code) + FullWidth(key.substr(code));
            for (std::size_t i = code; i < key.size(); ++i)
                key[i] = static_cast<char>(key[i] >= 'A' && key[i] <= 'Z' ? key[i] + 32 : key[i]);
        } else if (kind >= 85 && kind < 90 && !wildcard.empty()) {
            key = catalogue.WildcardQuery(wildcard[random.Below(wildcard.size())]);
        } else if (kind >= 90) {
            const std::string digits = std::to_string(100000 + random.Below(900000));
            key = key.substr(0, key.rfind(';') + 1) + "QQ" + digits;
        }
        keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace qvbench
