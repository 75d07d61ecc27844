// SPDX-License-Identifier: MIT
// The texts of rulelib report's page: a value from a file comes out as valid
// UTF-8 made of characters XML allows, with the text output's escapes for
// the rest, and each escaping leaves nothing that could end or open markup
// where the text goes.
#include "HtmlText.h"

#include <gtest/gtest.h>

#include "platform/classlib/Utf8.h"

namespace {

using rulelib::HtmlEscape;
using rulelib::ScriptString;
using rulelib::ShownText;

TEST(HtmlText, ShowsEveryTextAsXmlCharacters) {
    struct Row {
        const char* what;
        CString text;
        const char* shown;
    };
    const Row rows[] = {
        {"plain and Chinese", L"BT1101 变电站", "BT1101 变电站"},
        {"beyond the BMP", classlib::FromUtf8("\xF0\xA0\x80\x80"), "\xF0\xA0\x80\x80"},
        {"byte that was not UTF-8", classlib::FromUtf8("a\xFF"), "a\\xff"},
        {"lone high surrogate", CString(L"\xD800x", 2), "\\ud800x"},
        {"lone low surrogate", CString(L"\xDC00", 1), "\\udc00"},
        {"controls", L"\t\n\r\x01\x7F", "\\t\\n\\r\\x01\\x7f"},
        {"C1 control", L"\x85", "\\u0085"},
        {"noncharacters XML forbids", L"\xFFFE\xFFFF", "\\ufffe\\uffff"},
        {"markup is left to the escaping", L"</script>", "</script>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(ShownText(row.text), row.shown);
    }
}

TEST(HtmlText, EscapesMarkupForTextAttributesAndScriptData) {
    EXPECT_EQ(HtmlEscape("<img src=x onerror='a'>&\"b\""),
              "&lt;img src=x onerror=&#39;a&#39;&gt;&amp;&quot;b&quot;");
    // Inside a script element no '<' may stand, so "</script" and "<!--"
    // cannot end or change it; '&' and '>' go too, for XML's sake.
    EXPECT_EQ(ScriptString("</script><!--&\"\\\x01"),
              R"("\u003c/script\u003e\u003c!--\u0026\"\\\u0001")");
    EXPECT_EQ(ScriptString("变电站"), "\"变电站\"");
}

TEST(HtmlText, HashesAsTheContentSecurityPolicyNamesThem) {
    // The digests of FIPS 180-2's examples, in base64.
    EXPECT_EQ(rulelib::Sha256Base64(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(rulelib::Sha256Base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    EXPECT_EQ(rulelib::Sha256Base64(std::string(1000, 'a')).size(), 44u);
    EXPECT_EQ(rulelib::Sha256Base64("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE=");
}

}  // namespace
