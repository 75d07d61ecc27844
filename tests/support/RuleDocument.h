// SPDX-License-Identifier: MIT
// The bytes of a rule file, built from its parts: the XML declaration, a
// prolog, the root <rulelib> with its category attributes "xm" and "lx",
// and a body of items or raw XML. Every suite builds its documents here, so
// a test names only what its document is about.
//
// Values are written as given, not escaped, so that a test can place
// character references, entities or bytes that are not UTF-8 where it
// wants them. By default the document is a file as an author writes it:
//   <?xml version="1.0" encoding="UTF-8"?>\n<rulelib xm=".." lx="..">\n
//   body</rulelib>\n
// where each item built by RuleOneItem or RuleTwoItem ends its line.
#ifndef QVZJQD2YS_TESTS_RULE_DOCUMENT_H
#define QVZJQD2YS_TESTS_RULE_DOCUMENT_H

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace qvtest {

// One bill-code element <qd qdparent=".." qdchild=".." qdbm=".."/> of a
// rule-one item.
struct BillCode {
    std::string qdparent;
    std::string qdchild;
    std::string qdbm;
};

class RuleDocument {
  public:
    // A root with neither category attribute.
    RuleDocument() = default;
    RuleDocument(std::string_view xm, std::string_view lx);

    // The substation building works: "建筑", the rule-one layout, and
    // "建筑规则二", the rule-two layout.
    static RuleDocument RuleOne();
    static RuleDocument RuleTwo();

    RuleDocument& Xm(std::string_view xm);
    RuleDocument& Lx(std::string_view lx);
    // Leaves out the XML declaration.
    RuleDocument& Undeclared();
    // Writes the document on one line: no XML declaration, and no line end
    // after the root's tags or an item.
    RuleDocument& OneLine();
    // Text between the declaration and the root (a document type
    // declaration, or a declaration of its own after Undeclared or OneLine).
    RuleDocument& Prolog(std::string_view text);

    // <item ysparent=".." yschild=".."> around one <qd> per code.
    RuleDocument& RuleOneItem(std::string_view ysparent, std::string_view yschild,
                              std::initializer_list<BillCode> codes);
    // <item ysparent=".." yschild=".." qdbm=".."/>.
    RuleDocument& RuleTwoItem(std::string_view ysparent, std::string_view yschild,
                              std::string_view qdbm);
    // xml appended to the body as it is.
    RuleDocument& Raw(std::string_view xml);

    // The document as UTF-8, and as UTF-16 code units in either byte order,
    // without a byte-order mark (a test adds the one it is about).
    std::string Utf8() const;
    std::string Utf16Le() const;
    std::string Utf16Be() const;

  private:
    std::optional<std::string> m_xm;
    std::optional<std::string> m_lx;
    bool m_declared = true;
    bool m_lines = true;
    std::string m_prolog;
    std::string m_body;
};

// utf8 (decoded losslessly) as UTF-16 code units in the given byte order,
// without a byte-order mark.
std::string Utf16Bytes(std::string_view utf8, bool bigEndian = false);

}  // namespace qvtest

#endif  // QVZJQD2YS_TESTS_RULE_DOCUMENT_H
