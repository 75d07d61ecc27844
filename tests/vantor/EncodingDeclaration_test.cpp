// SPDX-License-Identifier: MIT
#include "platform/vantor/EncodingDeclaration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vantor::access::EncodingDeclaration;
using vantor::access::XmlFinding;

namespace {

XmlFinding Mismatch(const std::string& bytes, const char* read) {
    return EncodingDeclaration::Mismatch(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         bytes.size(), read);
}

// ASCII text as UTF-16LE.
std::string Utf16Le(const std::string& ascii) {
    std::string wide;
    for (const char c : ascii) {
        wide += c;
        wide += '\0';
    }
    return wide;
}

}  // namespace

// A declaration is reported when it names another encoding than the one
// the file is read in, at the name, saying how the file is read.
TEST(EncodingDeclaration, NamesAnEncodingOtherThanTheOneRead) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* read;
        int column;         // of the reported name; 0: none reported
        const char* words;  // in the message
    };
    const std::vector<Case> cases = {
        {"unknown name", "<?xml version=\"1.0\" encoding=\"FOO-BAR-9\"?><r/>", "UTF-8", 31,
         "an encoding the library never reads a file in: the library reads the file as UTF-8"},
        {"UTF-16 without a byte-order mark", "<?xml version='1.0'\n  encoding = 'UTF-16'?><r/>",
         "UTF-8", 15, "but the library reads the file as UTF-8"},
        {"Latin-1 behind a UTF-8 byte-order mark",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"latin1\"?><r/>", "UTF-8", 31,
         "by its byte-order mark"},
        {"UTF-8 in a UTF-16 file",
         "\xFF\xFE" + Utf16Le("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), "UTF-16LE", 31,
         "as UTF-16LE, by its byte-order mark"},
        {"UTF-16 in a UTF-16 file without a byte-order mark",
         Utf16Le("<?xml version=\"1.0\" encoding=\"utf-16\"?><r/>"), "UTF-16LE", 0, ""},
        {"US-ASCII beyond ASCII",
         "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r a=\"\xC3\xA9\"/>", "UTF-8", 31,
         "reads the file as UTF-8"},
        {"US-ASCII in ASCII", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><r/>", "UTF-8", 0, ""},
        {"UTF-8 in any case", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r/>", "UTF-8", 0, ""},
        {"Latin-1 read as declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
         "ISO-8859-1", 0, ""},
        {"no encoding declared", "<?xml version=\"1.0\"?><r/>", "UTF-8", 0, ""},
        {"a declaration not at the start", " <?xml version=\"1.0\" encoding=\"X\"?><r/>", "UTF-8",
         0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const XmlFinding finding = Mismatch(c.bytes, c.read);
        EXPECT_EQ(finding.column, c.column) << finding.description;
        if (c.column == 0)
            continue;
        EXPECT_EQ(finding.line, c.column == 15 ? 2 : 1);
        EXPECT_NE(finding.description.find(c.words), std::string::npos) << finding.description;
    }
}
