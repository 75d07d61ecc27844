// SPDX-License-Identifier: MIT
// Text the parser takes in unusual forms: entity declarations, which must
// stay inert (no expansion, nothing outside the folder read), and encodings
// that are broken or lie about themselves. Each row pins what loads, unit
// for unit: a document is read as a whole or not at all, and a value keeps
// what the parser delivers (bytes that are not UTF-8 as U+DC80..U+DCFF, cut
// at a decoded NUL), so that such files keep loading as they do.
#include <gtest/gtest.h>

#include <string>

#include "HostileLoad.h"
#include "support/RuleDocument.h"

namespace {

using qvtest::RuleDocument;
using qvtest::Utf16Bytes;

struct Case {
    const char* what;
    std::string bytes;
    std::string loaded;  // the snapshot
};

template <std::size_t N>
void ExpectLoads(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qvtest::LoadBytes(c.bytes), c.loaded);
    }
}

// A rule-two document on one line whose one item has qdbm written as value
// (raw bytes).
std::string Document(const std::string& value, const std::string& prolog = "") {
    return RuleDocument::RuleTwo().OneLine().Prolog(prolog).RuleTwoItem("P", "C", value).Utf8();
}

// The snapshot of that document's one entry, value as Snapshot writes it.
std::string Filed(const std::string& value) {
    return "type 13\ntwo P;" + value + "|P|C|" + value + "\n";
}

const std::string kLeMark = "\xFF\xFE";
const std::string kBeMark = "\xFE\xFF";
const std::string kUtf8Mark = "\xEF\xBB\xBF";

// A UTF-16LE document with a byte-order mark whose value is "A", the raw
// bytes units, then "B".
std::string Utf16WithUnits(const std::string& units) {
    std::string le = Utf16Bytes(Document("A|B"));
    le.replace(le.find(std::string("|\0", 2)), 2, units);
    return kLeMark + le;
}

TEST(HostileText, EntitiesStayLiteral) {
    std::string laughs = "<!DOCTYPE rulelib [<!ENTITY l0 \"lol\">";
    for (int i = 1; i <= 9; ++i) {
        laughs += "<!ENTITY l" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j)
            laughs += "&l" + std::to_string(i - 1) + ";";
        laughs += "\">";
    }
    laughs += "]>";
    const Case kCases[] = {
        {"a billion laughs", Document("&l9;", laughs), Filed("&l9;")},
        {"an internal entity", Document("&e;", "<!DOCTYPE rulelib [<!ENTITY e \"BT1\">]>"),
         Filed("&e;")},
        {"an external entity naming a local file",
         Document("&ext;", "<!DOCTYPE rulelib [<!ENTITY ext SYSTEM \"/etc/hostname\">]>"),
         Filed("&ext;")},
        {"an external parameter entity and a file URL",
         Document("&ext;",
                  "<!DOCTYPE rulelib [<!ENTITY % p SYSTEM \"/etc/hostname\"> %p; "
                  "<!ENTITY ext SYSTEM \"file:///etc/hostname\">]>"),
         Filed("&ext;")},
        {"a public external subset",
         Document("&pub;",
                  "<!DOCTYPE rulelib PUBLIC \"-//X//Y\" \"/etc/hostname\" "
                  "[<!ENTITY pub PUBLIC \"-//A//B\" \"/etc/hostname\">]>"),
         Filed("&pub;")},
        // The category is read literally too, and then names none.
        {"an entity for the category",
         RuleDocument("&x;", "建筑规则二")
             .OneLine()
             .Prolog("<!DOCTYPE r [<!ENTITY x \"变电站工程\">]>")
             .Raw("<item ysparent=\"P\" qdbm=\"B\"/>")
             .Utf8(),
         qvtest::Unreadable()},
        {"the predefined ones and character references", Document("&lt;&amp;&#x41;&#66;"),
         Filed("<&AB")},
    };
    ExpectLoads(kCases);
}

TEST(HostileText, BrokenUtf8AndCodePointsOutOfRange) {
    const Case kCases[] = {
        // Each byte of a broken sequence stands as one unit of its own.
        {"invalid UTF-8", Document("A\xFF\xC0\x80\xE4\xB8"),
         Filed("A\\uDCFF\\uDCC0\\uDC80\\uDCE4\\uDCB8")},
        {"a surrogate encoded in UTF-8",
         Document("A\xED\xA0\x80"
                  "B"),
         Filed("A\\uDCED\\uDCA0\\uDC80B")},
        {"a lone surrogate by character reference", Document("A&#xD800;B"),
         Filed("A\\uDCED\\uDCA0\\uDC80B")},
        {"the last code point and one past it", Document("A&#x10FFFF;&#x110000;B"),
         Filed("A\\U10FFFF\\uDCF4\\uDC90\\uDC80\\uDC80B")},
        // The value ends at a decoded NUL: the codes after it are not filed.
        {"NUL by character reference", Document("BT1&#0;,BT2,BT3"), Filed("BT1")},
        {"a raw NUL byte", Document(std::string("B\0X", 3)), qvtest::Unreadable()},
    };
    ExpectLoads(kCases);
}

TEST(HostileText, Utf16SurrogatesAndNul) {
    const Case kCases[] = {
        {"a pair", Utf16WithUnits(std::string("\x40\xD8\x00\xDC", 4)), Filed("A\\U020000B")},
        // The parser drops a surrogate without its partner.
        {"a lone high surrogate", Utf16WithUnits(std::string("\x00\xD8", 2)), Filed("AB")},
        {"a lone low surrogate", Utf16WithUnits(std::string("\x00\xDC", 2)), Filed("AB")},
        {"two high surrogates", Utf16WithUnits(std::string("\x00\xD8\x00\xD8", 4)), Filed("AB")},
        {"NUL by character reference", Utf16WithUnits(Utf16Bytes("&#0;X")), Filed("A")},
    };
    ExpectLoads(kCases);
}

TEST(HostileText, ByteOrderMarksAndDeclarations) {
    const std::string le = Utf16Bytes(Document("BT1"));
    const Case kCases[] = {
        {"UTF-8 with its mark", kUtf8Mark + Document("BT1"), Filed("BT1")},
        {"UTF-16LE with its mark", kLeMark + le, Filed("BT1")},
        {"UTF-16LE without a mark", le, Filed("BT1")},
        {"UTF-16BE without a mark", Utf16Bytes(Document("BT1"), true), Filed("BT1")},
        {"UTF-16LE cut inside a unit", (kLeMark + le).substr(0, le.size() + 1),
         qvtest::Unreadable()},
        // A mark that lies decides the reading, and the document is lost.
        {"UTF-8 behind a UTF-16LE mark", kLeMark + Document("BT1"), qvtest::Unreadable()},
        {"UTF-16LE behind a UTF-8 mark", kUtf8Mark + le, qvtest::Unreadable()},
        {"UTF-16LE behind a UTF-16BE mark", kBeMark + le, qvtest::Unreadable()},
        // A declaration that lies does not: the bytes decide.
        {"UTF-8 declared UTF-16", Document("BT1", "<?xml version=\"1.0\" encoding=\"UTF-16\"?>"),
         Filed("BT1")},
        {"UTF-16LE declared UTF-8",
         Utf16Bytes(Document("BT1", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")), Filed("BT1")},
        {"UTF-8 declared GBK", Document("BT1", "<?xml version=\"1.0\" encoding=\"GBK\"?>"),
         Filed("BT1")},
    };
    ExpectLoads(kCases);
}

}  // namespace
