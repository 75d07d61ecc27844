// SPDX-License-Identifier: MIT
#include "JsonWriter.h"

#include <utility>

#include "Escapes.h"
#include "inspect/Text.h"

namespace rulelib {

namespace {

// Four digits suffice because the callers pass only control characters, surrogates or 0xFFFD.
void AppendEscape(std::string& out, std::uint32_t unit) {
    AppendHexEscape(out, "\\u", unit, 4);
}

void AppendCodePoint(std::string& out, std::uint32_t cp) {
    switch (cp) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        default:
            break;
    }
    if (const char* escape = ShortEscape(cp)) {
        out += escape;
        return;
    }
    if (cp < 0x20 || inspect::IsSurrogate(cp)) {
        AppendEscape(out, cp);
    } else if (cp > 0x10FFFF) {
        AppendEscape(out, 0xFFFD);  // not a code point at all; cannot come from UTF-8
    } else {
        inspect::AppendUtf8(out, cp);
    }
}

}  // namespace

std::string JsonQuote(const CString& text) {
    std::string out = "\"";
    const wchar_t* units = text.GetString();
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        std::uint32_t cp = static_cast<std::uint32_t>(units[i]);
        // Where wchar_t is 16-bit, a valid pair is one code point; a lone
        // surrogate stays a unit of its own and is escaped.
        if constexpr (sizeof(wchar_t) == 2) {
            if (inspect::IsHighSurrogate(cp) && i + 1 < length &&
                inspect::IsLowSurrogate(static_cast<std::uint32_t>(units[i + 1]))) {
                const std::uint32_t low = static_cast<std::uint32_t>(units[++i]);
                cp = inspect::JoinSurrogates(cp, low);
            }
        }
        AppendCodePoint(out, cp);
    }
    out += '"';
    return out;
}

// Key has already placed the comma for its member, so the value after it only clears the flag. In
// {"a":1,"b":2} the second Key finds the flag of the level set and writes the comma. At the top
// level the stack is empty and no comma is written.
void JsonWriter::BeforeValue() {
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    if (!m_hasMember.empty()) {
        if (m_hasMember.back())
            m_out += ',';
        m_hasMember.back() = true;
    }
}

void JsonWriter::Open(char bracket) {
    // This must come before the push, because the comma belongs to the enclosing level.
    BeforeValue();
    m_out += bracket;
    m_hasMember.push_back(false);
}

void JsonWriter::Close(char bracket) {
    m_out += bracket;
    // Needs an open level: pop_back on an empty vector is undefined.
    m_hasMember.pop_back();
}

JsonWriter& JsonWriter::BeginObject() {
    Open('{');
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    Close('}');
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Open('[');
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    Close(']');
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    BeforeValue();
    m_out += '"';
    // The name is not escaped, so it must hold no quote, backslash or control character.
    m_out += name;
    m_out += "\":";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(const CString& text) {
    BeforeValue();
    m_out += JsonQuote(text);
    return *this;
}

JsonWriter& JsonWriter::Quoted(std::string_view literal) {
    BeforeValue();
    // Copied as it stands, so it must already be a complete literal with its quotes.
    m_out += literal;
    return *this;
}

JsonWriter& JsonWriter::StringUtf8(std::string_view utf8) {
    return String(inspect::FromUtf8(utf8));
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
    BeforeValue();
    m_out += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    m_out += value ? "true" : "false";
    return *this;
}

std::string JsonWriter::Take() {
    std::string taken = std::move(m_out);
    m_out.clear();
    return taken;
}

}  // namespace rulelib
