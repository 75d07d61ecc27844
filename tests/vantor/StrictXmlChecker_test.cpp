// SPDX-License-Identifier: MIT
#include "platform/vantor/StrictXmlChecker.h"

#include "platform/vantor/PlainXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vantor::access::StrictXmlChecker;
using vantor::access::StrictXmlReport;

namespace {

StrictXmlReport Check(const std::string& text, const char* encoding = "UTF-8") {
    return StrictXmlChecker::Check(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                   encoding);
}

}  // namespace

// Names are judged by XML 1.0's fifth edition: characters that the earlier
// editions' tables left out are name characters now; what no edition allows
// stays an error, at its line.
TEST(StrictXmlChecker, NamesFollowTheFifthEdition) {
    struct Case {
        const char* name;
        std::string text;
        int line;  // of the violation; 0: well-formed
    };
    const std::vector<Case> cases = {
        {"U+0132 as a PI target", "<r>\n<?\xC4\xB2 data?>\n</r>", 0},
        {"CJK Extension A in an element name", "<r>\n<\xE3\x90\x80/>\n</r>", 0},
        {"a supplementary character in an attribute name", "<r \xF0\x90\x80\x80=\"1\"/>", 0},
        {"U+FDF0 starting a name", "<\xEF\xB7\xB0/>", 0},
        {"a digit starting a name", "<r>\n<1a/>\n</r>", 2},
        {"U+00D7 in a name", "<r>\n\n<a\xC3\x97/>\n</r>", 3},
        {"U+FFFE as text", "<r>\n\xEF\xBF\xBE</r>", 2},
        {"an unclosed comment", "<r/>\n<!-- x", 2},
        {"a duplicate attribute", "<r a=\"1\"\n a=\"2\"/>", 2},
        {"no blank after <!DOCTYPE", "<?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPEr>\n<r/>", 3},
        {"a blank after <!DOCTYPE", "<?xml version=\"1.0\"?>\n<!DOCTYPE r>\n<r/>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StrictXmlReport report = Check(c.text);
        EXPECT_EQ(report.violation.line, c.line) << report.violation.description;
        EXPECT_EQ(static_cast<bool>(report.violation), c.line > 0);
    }
}

// The parser's own limits (256 levels, 10 MB of text in one piece) are the
// document reader's no more than its own: such documents are well-formed.
TEST(StrictXmlChecker, DeepAndLargeDocumentsAreWellFormed) {
    std::string deep;
    for (int i = 0; i < 1000; ++i)
        deep += "<a>";
    for (int i = 0; i < 1000; ++i)
        deep += "</a>";
    EXPECT_FALSE(Check(deep).violation) << Check(deep).violation.description;

    const std::string large =
        "<r v=\"" + std::string(11 << 20, 'x') + "\">" + std::string(11 << 20, 'y') + "</r>";
    EXPECT_FALSE(Check(large).violation) << Check(large).violation.description;
}

// A mismatched end tag names both tags and the line of the opening one; a
// lone CR ends a line as LF and CR LF do.
TEST(StrictXmlChecker, TagMismatchNamesBothTagsAndLines) {
    const StrictXmlReport report = Check("<r>\r\n<x/>\r<a>\n<b/>\n</b>\n</r>");
    EXPECT_EQ(report.violation.line, 5);
    EXPECT_EQ(report.violation.description, "Opening and ending tag mismatch: a line 3 and b");

    const StrictXmlReport wide = Check(std::string("<\0r\0>\0\r\0<\0/\0x\0>\0", 16), "UTF-16LE");
    EXPECT_EQ(wide.violation.line, 2);
    EXPECT_EQ(wide.violation.description, "Opening and ending tag mismatch: r line 1 and x");
}

// A NUL ends the text for some parsers; here it is a violation at its place.
TEST(StrictXmlChecker, NulIsAViolationWhereItStands) {
    const StrictXmlReport report = Check(std::string("<r>\n</r>\n\0\0<r/>", 15));
    EXPECT_EQ(report.violation.line, 3);
    EXPECT_EQ(report.violation.column, 1);
    EXPECT_NE(report.violation.description.find("U+0000"), std::string::npos);
}

// Declarations the document reader skips are named, each at its line, and
// do not make a well-formed document an error; nothing outside the bytes is
// read.
TEST(StrictXmlChecker, DeclarationsTheReaderIgnoresAreNamed) {
    const StrictXmlReport report = Check(
        "<!DOCTYPE r [\n"
        "<!ENTITY e \"BT\">\n"
        "<!ENTITY lt \"&#38;#60;\">\n"
        "<!ENTITY % p \"x\">\n"
        "<!ATTLIST r a CDATA \"1\" b CDATA #IMPLIED>\n"
        "]>\n"
        "<r>&e;&lt;</r>");
    EXPECT_FALSE(report.violation) << report.violation.description;
    ASSERT_EQ(report.ignoredDeclarations.size(), 2u);
    EXPECT_EQ(report.ignoredDeclarations[0].line, 2);
    EXPECT_NE(report.ignoredDeclarations[0].description.find("reads as the text \"&e;\""),
              std::string::npos);
    EXPECT_EQ(report.ignoredDeclarations[1].line, 5);
    EXPECT_NE(report.ignoredDeclarations[1].description.find("attribute \"a\" of <r>"),
              std::string::npos);

    // After a reference to an external parameter entity, an undeclared
    // entity may be declared there: not a violation, but read as text.
    const StrictXmlReport external = Check(
        "<!DOCTYPE r [\n<!ENTITY % ext SYSTEM \"http://127.0.0.1:9/x.dtd\">\n%ext;\n]>\n"
        "<r>&u;</r>");
    EXPECT_FALSE(external.violation) << external.violation.description;
    ASSERT_EQ(external.ignoredDeclarations.size(), 1u);
    EXPECT_NE(external.ignoredDeclarations[0].description.find("\"&u;\""), std::string::npos);

    // A parameter entity declared but never referenced declares nothing
    // more: the undeclared entity is a violation.
    const StrictXmlReport unreferenced =
        Check("<!DOCTYPE r [\n<!ENTITY % p \"x\">\n]>\n<r>&u;</r>");
    EXPECT_EQ(unreferenced.violation.line, 4);
}

// The bytes are read in the encoding the library reads them in, never in
// one the parser would guess: "<?xml ...?><a/>" in EBCDIC is no UTF-8.
TEST(StrictXmlChecker, ReadsTheEncodingItIsGiven) {
    const std::string ebcdic =
        "\x4C\x6F\xA7\x94\x93\x40\xA5\x85\x99\xA2\x89\x96\x95\x7E\x7F\xF1"
        "\x4B\xF0\x7F\x6F\x6E\x4C\x81\x61\x6E";
    EXPECT_TRUE(Check(ebcdic).violation);
    EXPECT_FALSE(Check("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>").violation);
    EXPECT_FALSE(Check("<a>\xE9</a>", "ISO-8859-1").violation);
}

// Check spares a plain well-formed document the parse. Its answer is the
// parser's on plain documents of every construct the shortcut accepts, and
// on each of them cut short or with one byte changed into one that breaks
// a rule of the plain subset or of XML (so that the shortcut must refuse
// what the parser rejects, and take only what it accepts).
TEST(StrictXmlChecker, ShortcutAgreesWithTheParse) {
    const std::vector<std::string> plain = {
        "<r/>",
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a='1'>t</r>\n",
        "<?xml version='1.0' encoding='GBK' standalone=\"yes\" ?><r/>",
        "<?xml version=\"1.0\"?>\r\n<!-- c - d -->\r\n<rulelib xm=\"\xE5\x8F\x98\" lx=\"x\">\r\n"
        "<item ysparent=\"y\" b = \"&lt;&gt;&amp;&apos;&quot;&#60;&#x4E2D;\">\r\n"
        "<qd qdbm=\"BT1\"\tqdparent=\"p\"/>text ]] > \xF0\x9F\x98\x80</item>\r\n"
        "<![CDATA[ <&]] ]]><x-y_z.1 /></rulelib>\r\n<!-- after -->\n",
    };
    const char kBreakers[] = {'<', '>', '&', '-', ']', '"',    '\'',   '=',    '/',
                              '?', '!', ':', ' ', 'x', '\x01', '\x80', '\xC3', '\xEF'};
    const auto same = [](const std::string& text) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
        const StrictXmlReport quick = StrictXmlChecker::Check(bytes, text.size(), "UTF-8");
        const StrictXmlReport parsed = StrictXmlChecker::Parse(bytes, text.size(), "UTF-8");
        const auto key = [](const StrictXmlReport& r) {
            std::string out = std::to_string(r.violation.line) + ":" +
                              std::to_string(r.violation.column) + " " + r.violation.description;
            for (const auto& d : r.ignoredDeclarations)
                out += "|" + std::to_string(d.line) + ":" + d.description;
            return out;
        };
        return key(quick) == key(parsed);
    };
    std::size_t variants = 0;
    for (const std::string& document : plain) {
        ASSERT_FALSE(
            StrictXmlChecker::Parse(reinterpret_cast<const unsigned char*>(document.data()),
                                    document.size(), "UTF-8")
                .violation)
            << document;
        EXPECT_TRUE(vantor::access::IsPlainWellFormed(document.data(), document.size()))
            << document;
        for (std::size_t at = 0; at <= document.size(); ++at) {
            ASSERT_TRUE(same(document.substr(0, at))) << document.substr(0, at);
            for (const char breaker : kBreakers) {
                if (at == document.size())
                    break;
                std::string changed = document;
                changed[at] = breaker;
                ASSERT_TRUE(same(changed)) << changed;
                changed.insert(at, 1, breaker);
                ASSERT_TRUE(same(changed)) << changed;
                variants += 2;
            }
        }
    }
    EXPECT_GT(variants, 1000u);
}
