// SPDX-License-Identifier: MIT
#include "support/RuleDocument.h"

#include <cstdint>

#include "platform/classlib/Utf8.h"

namespace qvtest {

namespace {

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    out += value;
    out += '"';
}

// Writes the low 16 bits of unit: 0x5EFA becomes FA 5E in little-endian order and 5E FA in
// big-endian.
void AppendUnit(std::string& out, std::uint32_t unit, bool bigEndian) {
    const char low = static_cast<char>(unit & 0xFF);
    const char high = static_cast<char>((unit >> 8) & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

}  // namespace

RuleDocument::RuleDocument(std::string_view xm, std::string_view lx)
    : m_xm(std::string(xm)), m_lx(std::string(lx)) {}

RuleDocument RuleDocument::RuleOne() {
    return RuleDocument("变电站工程", "建筑");
}

RuleDocument RuleDocument::RuleTwo() {
    return RuleDocument("变电站工程", "建筑规则二");
}

RuleDocument& RuleDocument::Xm(std::string_view xm) {
    m_xm = std::string(xm);
    return *this;
}

RuleDocument& RuleDocument::Lx(std::string_view lx) {
    m_lx = std::string(lx);
    return *this;
}

RuleDocument& RuleDocument::Undeclared() {
    m_declared = false;
    return *this;
}

// Call this before adding items: they consult m_lines when appended, so earlier ones keep their
// line ends.
RuleDocument& RuleDocument::OneLine() {
    m_declared = false;
    m_lines = false;
    return *this;
}

RuleDocument& RuleDocument::Prolog(std::string_view text) {
    m_prolog += text;
    return *this;
}

// An empty codes list still gives an opening and a closing item tag with nothing between them.
RuleDocument& RuleDocument::RuleOneItem(std::string_view ysparent, std::string_view yschild,
                                        std::initializer_list<BillCode> codes) {
    m_body += "<item";
    AppendAttribute(m_body, "ysparent", ysparent);
    AppendAttribute(m_body, "yschild", yschild);
    m_body += '>';
    for (const BillCode& code : codes) {
        m_body += "<qd";
        AppendAttribute(m_body, "qdparent", code.qdparent);
        AppendAttribute(m_body, "qdchild", code.qdchild);
        AppendAttribute(m_body, "qdbm", code.qdbm);
        m_body += "/>";
    }
    m_body += "</item>";
    if (m_lines)
        m_body += '\n';
    return *this;
}

RuleDocument& RuleDocument::RuleTwoItem(std::string_view ysparent, std::string_view yschild,
                                        std::string_view qdbm) {
    m_body += "<item";
    AppendAttribute(m_body, "ysparent", ysparent);
    AppendAttribute(m_body, "yschild", yschild);
    AppendAttribute(m_body, "qdbm", qdbm);
    m_body += "/>";
    if (m_lines)
        m_body += '\n';
    return *this;
}

RuleDocument& RuleDocument::Raw(std::string_view xml) {
    m_body += xml;
    return *this;
}

std::string RuleDocument::Utf8() const {
    const char* const lineEnd = m_lines ? "\n" : "";
    std::string out;
    if (m_declared)
        out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += m_prolog;
    out += "<rulelib";
    // An attribute that was never set is left out, whereas one set to an empty string is written
    // as xm="".
    if (m_xm)
        AppendAttribute(out, "xm", *m_xm);
    if (m_lx)
        AppendAttribute(out, "lx", *m_lx);
    out += '>';
    out += lineEnd;
    out += m_body;
    out += "</rulelib>";
    out += lineEnd;
    return out;
}

// Only the bytes change: a declaration written by Utf8 still names UTF-8 here, unless Undeclared
// or OneLine dropped it.
std::string RuleDocument::Utf16Le() const {
    return Utf16Bytes(Utf8(), false);
}

std::string RuleDocument::Utf16Be() const {
    return Utf16Bytes(Utf8(), true);
}

std::string Utf16Bytes(std::string_view utf8, bool bigEndian) {
    const CString text = classlib::FromUtf8(utf8);
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<std::uint32_t>(text[i]);
        // Where wchar_t holds code points, one above U+FFFF is a pair.
        if (c > 0xFFFF && c <= 0x10FFFF) {
            // U+1F600 less 0x10000 is 0xF600; its upper bits, 0x3D, give 0xD83D and its low ten
            // bits, 0x200, give 0xDE00.
            AppendUnit(out, 0xD800 + ((c - 0x10000) >> 10), bigEndian);
            AppendUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), bigEndian);
        } else {
            // Where wchar_t has 16 bits, the text already holds surrogate pairs, and each half
            // passes through here unchanged.
            AppendUnit(out, c, bigEndian);
        }
    }
    return out;
}

}  // namespace qvtest
