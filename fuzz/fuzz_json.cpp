// SPDX-License-Identifier: MIT
// Fuzzes the tool's reading of keys from standard input and its JSON output
// on arbitrary bytes. The input is what a user pipes into `rulelib find
// --json`: it is split into lines, and each line is written as the key of a
// result line whose entry and item fields are the lines after it. Every
// text written must be valid UTF-8 and valid JSON whose strings decode to
// exactly the units of the texts written, and the lines must be the input's
// bytes, cut at each line feed with a carriage return before it dropped.
// Texts that are valid Unicode must also parse with nlohmann::json to their
// UTF-8. Any difference aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "ItemFields.h"
#include "JsonWriter.h"
#include "LineReader.h"
#include "platform/classlib/Utf8.h"

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

bool IsHigh(std::uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(std::uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

void AppendUnits(std::u16string& units, std::uint32_t c) {
    if (c > 0xFFFF) {
        units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(c));
    }
}

std::u16string Units(const CString& text) {
    std::u16string units;
    for (int i = 0; i < text.GetLength(); ++i)
        AppendUnits(units, static_cast<std::uint32_t>(text[i]));
    return units;
}

bool IsValidUnicode(const std::u16string& units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (IsHigh(units[i]) && i + 1 < units.size() && IsLow(units[i + 1]))
            ++i;
        else if (IsHigh(units[i]) || IsLow(units[i]))
            return false;
    }
    return true;
}

// A strict reader of JSON text (RFC 8259) that is also strict UTF-8: no
// overlong forms, no encoded surrogates, nothing above U+10FFFF. Strings
// are collected as UTF-16 units in the order they appear, a \u escape being
// one unit.
class JsonChecker {
  public:
    explicit JsonChecker(std::string_view text) : m_text(text) {}

    // True when the whole text is one JSON value.
    bool Valid() {
        SkipSpace();
        if (!Value())
            return false;
        SkipSpace();
        return m_at == m_text.size();
    }

    const std::vector<std::u16string>& Strings() const { return m_strings; }

  private:
    bool Value() {
        if (++m_depth > 64)
            return false;
        bool ok = false;
        switch (Peek()) {
            case '{':
                ok = Members('{', '}', true);
                break;
            case '[':
                ok = Members('[', ']', false);
                break;
            case '"':
                ok = String();
                break;
            case 't':
                ok = Word("true");
                break;
            case 'f':
                ok = Word("false");
                break;
            case 'n':
                ok = Word("null");
                break;
            default:
                ok = Number();
                break;
        }
        --m_depth;
        return ok;
    }

    bool Members(char open, char close, bool named) {
        ++m_at;
        (void)open;
        SkipSpace();
        if (Peek() == close) {
            ++m_at;
            return true;
        }
        for (;;) {
            SkipSpace();
            if (named) {
                if (Peek() != '"' || !String())
                    return false;
                SkipSpace();
                if (Peek() != ':')
                    return false;
                ++m_at;
                SkipSpace();
            }
            if (!Value())
                return false;
            SkipSpace();
            if (Peek() == close) {
                ++m_at;
                return true;
            }
            if (Peek() != ',')
                return false;
            ++m_at;
        }
    }

    bool String() {
        ++m_at;
        std::u16string units;
        while (m_at < m_text.size()) {
            const auto c = static_cast<unsigned char>(m_text[m_at]);
            if (c == '"') {
                ++m_at;
                m_strings.push_back(units);
                return true;
            }
            if (c < 0x20)
                return false;
            if (c == '\\') {
                if (!Escape(units))
                    return false;
                continue;
            }
            std::uint32_t cp = 0;
            if (!Utf8(cp))
                return false;
            AppendUnits(units, cp);
        }
        return false;
    }

    bool Escape(std::u16string& units) {
        ++m_at;
        if (m_at >= m_text.size())
            return false;
        const char c = m_text[m_at++];
        const std::string_view simple = "\"\\/bfnrt";
        const std::u16string_view meaning = u"\"\\/\b\f\n\r\t";
        if (const std::size_t i = simple.find(c); i != std::string_view::npos) {
            units.push_back(meaning[i]);
            return true;
        }
        if (c != 'u' || m_at + 4 > m_text.size())
            return false;
        std::uint32_t unit = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = m_text[m_at++];
            const std::size_t digit =
                std::string_view("0123456789abcdef")
                    .find(static_cast<char>(h >= 'A' && h <= 'F' ? h - 'A' + 'a' : h));
            if (digit == std::string_view::npos)
                return false;
            unit = unit * 16 + static_cast<std::uint32_t>(digit);
        }
        units.push_back(static_cast<char16_t>(unit));
        return true;
    }

    // One UTF-8 sequence of the shortest form.
    bool Utf8(std::uint32_t& cp) {
        const auto lead = static_cast<unsigned char>(m_text[m_at++]);
        int more = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            cp = lead;
            return true;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1, least = 0x80, cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2, least = 0x800, cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3, least = 0x10000, cp = lead & 0x07u;
        } else {
            return false;
        }
        for (; more > 0; --more) {
            if (m_at >= m_text.size())
                return false;
            const auto next = static_cast<unsigned char>(m_text[m_at++]);
            if ((next & 0xC0) != 0x80)
                return false;
            cp = cp << 6 | (next & 0x3Fu);
        }
        return cp >= least && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }

    bool Word(std::string_view word) {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }

    bool Number() {
        const std::size_t start = m_at;
        if (Peek() == '-')
            ++m_at;
        if (Peek() == '0') {
            ++m_at;
        } else if (Digits() == 0) {
            return false;
        }
        if (Peek() == '.') {
            ++m_at;
            if (Digits() == 0)
                return false;
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++m_at;
            if (Peek() == '+' || Peek() == '-')
                ++m_at;
            if (Digits() == 0)
                return false;
        }
        return m_at > start;
    }

    std::size_t Digits() {
        std::size_t n = 0;
        while (Peek() >= '0' && Peek() <= '9')
            ++m_at, ++n;
        return n;
    }

    char Peek() const { return m_at < m_text.size() ? m_text[m_at] : '\0'; }
    void SkipSpace() {
        while (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')
            ++m_at;
    }

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_depth = 0;
    std::vector<std::u16string> m_strings;
};

// Rule items whose texts are given.
class TextItemOne : public QvBillGs2QdRuleLib::ICatalogRuleOneItem {
  public:
    explicit TextItemOne(std::vector<CString> texts) : m_texts(std::move(texts)) {}
    void LoadXmdx(vantor::access::IXmdxElementReader*) override {}
    void SaveXmdx(std::int32_t) override {}
    CString GetQdParent() override { return m_texts[0]; }
    CString GetQdChild() override { return m_texts[1]; }
    CString GetQdCode() override { return m_texts[2]; }
    QvBillGs2QdRuleLib::YsNamePair GetYsNamePair() override { return {m_texts[3], m_texts[4]}; }
    bool IsMultiChild() override { return m_texts[0].GetLength() % 2 == 1; }

  private:
    std::vector<CString> m_texts;
};

class TextItemTwo : public QvBillGs2QdRuleLib::ICatalogRuleTwoItem {
  public:
    explicit TextItemTwo(std::vector<CString> texts) : m_texts(std::move(texts)) {}
    void LoadXmdx(vantor::access::IXmdxElementReader*) override {}
    void SaveXmdx(std::int32_t) override {}
    CString GetYsParent() override { return m_texts[0]; }
    CString GetQdCode() override { return m_texts[1]; }
    QvBillGs2QdRuleLib::YsNamePair GetYsNamePair() override { return {m_texts[0], m_texts[2]}; }

  private:
    std::vector<CString> m_texts;
};

// text must be valid UTF-8 JSON whose strings are expected, in order.
// When they are all valid Unicode, nlohmann::json must accept it too, and
// the result says so.
bool CheckJson(const std::string& text, const std::vector<std::u16string>& expected) {
    JsonChecker checker(text);
    Require(checker.Valid());
    Require(checker.Strings() == expected);
    bool unicode = true;
    for (const std::u16string& units : expected)
        unicode = unicode && IsValidUnicode(units);
    if (unicode)
        Require(nlohmann::json::accept(text));
    return unicode;
}

// The lines, encoded back and joined, must give the input: each line is
// followed by a line feed, optionally after one carriage return, except that
// the last may end the input (with or without that carriage return); and no
// line holds a line feed.
void CheckLines(std::string_view bytes, const std::vector<CString>& lines) {
    std::size_t at = 0;
    for (const CString& line : lines) {
        const std::string raw = classlib::ToUtf8(line);
        Require(raw.find('\n') == std::string::npos && bytes.substr(at, raw.size()) == raw);
        at += raw.size();
        const std::string_view rest = bytes.substr(at);
        if (rest == "\r" || rest.substr(0, 2) == "\r\n")
            ++at;
        Require(at == bytes.size() || bytes[at] == '\n');
        if (at < bytes.size())
            ++at;
    }
    Require(at == bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Read in blocks of 1 to 7 bytes, so that lines, byte-order marks and
    // UTF-8 sequences straddle them. A UTF-8 byte-order mark is dropped; a
    // UTF-16 one makes the rest UTF-16, which encodes back otherwise.
    const std::vector<CString> lines = rulelib::SplitLines(bytes, 1 + size % 7);
    const std::string_view mark = bytes.substr(0, 2);
    if (mark != "\xFF\xFE" && mark != "\xFE\xFF")
        CheckLines(bytes.substr(bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0), lines);

    const std::size_t count = lines.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto line = [&](std::size_t k) { return lines[(i + k) % count]; };
        TextItemOne one({line(2), line(3), line(4), line(5), line(6)});
        TextItemTwo two({line(2), line(3), line(4)});
        rulelib::JsonWriter json;
        json.BeginObject().Key("key").String(line(0)).Key("found").Bool(true);
        json.Key("entry").String(line(1));
        rulelib::WriteItemFields(json, one);
        json.Key("two").BeginObject();
        rulelib::WriteItemFields(json, two);
        json.EndObject().Key("count").Int(static_cast<std::int64_t>(i) - 1).EndObject();
        const bool unicode =
            CheckJson(json.Text(), {u"key",         Units(line(0)), u"found",       u"entry",
                                    Units(line(1)), u"qdparent",    Units(line(2)), u"qdchild",
                                    Units(line(3)), u"qdbm",        Units(line(4)), u"ysparent",
                                    Units(line(5)), u"yschild",     Units(line(6)), u"multichild",
                                    u"two",         u"ysparent",    Units(line(2)), u"yschild",
                                    Units(line(4)), u"qdbm",        Units(line(3)), u"count"});
        if (unicode)
            Require(nlohmann::json::parse(json.Text())["key"] == classlib::ToUtf8(line(0)));
    }

    rulelib::JsonWriter all;
    all.BeginArray().StringUtf8(bytes);
    std::vector<std::u16string> expected = {Units(classlib::FromUtf8(bytes))};
    for (const CString& line : lines) {
        all.String(line);
        expected.push_back(Units(line));
    }
    all.EndArray();
    CheckJson(all.Text(), expected);
    return 0;
}
