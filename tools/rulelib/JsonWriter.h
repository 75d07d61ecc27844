// SPDX-License-Identifier: MIT
// JsonWriter: builds one compact JSON text, for the tool's --json output.
//
// Our own writer rather than a JSON library's, for one reason: a text that is
// not valid Unicode (a lone surrogate, such as U+DCFF standing for the byte
// 0xFF of a file name that was not UTF-8) must come out as a \u escape, which
// the common libraries refuse or replace. Everything else is written as
// UTF-8; '"', '\' and the control characters are escaped.
//
// The caller keeps the nesting right (every Begin has its End, a Key before
// each value inside an object); the writer adds the commas.
#ifndef QVZJQD2YS_TOOLS_JSON_WRITER_H
#define QVZJQD2YS_TOOLS_JSON_WRITER_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace rulelib {

class JsonWriter {
  public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    // name is plain ASCII.
    JsonWriter& Key(std::string_view name);
    JsonWriter& String(const CString& text);
    // A string literal that JsonQuote made, for a text written many times.
    JsonWriter& Quoted(std::string_view literal);
    // utf8 is decoded losslessly first, so bytes that are not UTF-8 become
    // escapes as they would in a text.
    JsonWriter& StringUtf8(std::string_view utf8);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Bool(bool value);

    const std::string& Text() const noexcept { return m_out; }
    // The text written since the last Take (from the start the first
    // time), taken out of the writer, for output written as it goes; the
    // nesting and the commas carry on where they were.
    std::string Take();

  private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string m_out;
    std::vector<bool> m_hasMember;  // per open object or array: a value written
    bool m_afterKey = false;
};

// text as a JSON string literal, quotes included.
std::string JsonQuote(const CString& text);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_JSON_WRITER_H
