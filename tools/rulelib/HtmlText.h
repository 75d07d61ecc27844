// SPDX-License-Identifier: MIT
// The texts of rulelib report's page: values from rule files made safe to
// show (ShownText) and then escaped for the place they go (HtmlEscape for
// element text and attribute values, ScriptString for data inside a
// script element), and the hashes its content security policy names.
#ifndef QVZJQD2YS_TOOLS_HTML_TEXT_H
#define QVZJQD2YS_TOOLS_HTML_TEXT_H

#include <string>
#include <string_view>

#include "QvZjQd2YsRuleLib/ClassLibTypes.h"

namespace rulelib {

// text as valid UTF-8 made only of characters XML allows, with the text
// output's escapes for the rest: a unit standing for a byte that was not
// UTF-8 becomes \xHH, a lone surrogate \uHHHH, the controls as Printable
// shows them (\t, \n, \r, \xHH; C1 controls \uHHHH), and the noncharacters
// U+FFFE and U+FFFF \uFFFE and \uFFFF.
std::string ShownText(const CString& text);
// The same for UTF-8 (bytes that are not UTF-8 become \xHH).
std::string ShownUtf8(std::string_view utf8);

// shown (ShownText's result) escaped for element text or a quoted
// attribute value: & < > " and ' become character references.
std::string HtmlEscape(std::string_view shown);

// A value from a file as element text or a quoted attribute value: the
// two steps above in one.
std::string ShownHtml(const CString& text);
std::string ShownHtml(std::string_view utf8);

// shown as a JSON string literal, quotes included, safe inside a script
// element of HTML and of XML: besides '"', '\' and the controls, '<', '>'
// and '&' are written as \u escapes, so that no "</script" or "<!--" can
// end or change the element.
std::string ScriptString(std::string_view shown);

// The SHA-256 digest of bytes in base64, as a content security policy's
// 'sha256-…' source names an inline script or style.
std::string Sha256Base64(std::string_view bytes);

}  // namespace rulelib

#endif  // QVZJQD2YS_TOOLS_HTML_TEXT_H
