// SPDX-License-Identifier: MIT
// vantor::access::IsPlainWellFormed: a quick proof that a UTF-8 text is
// well-formed XML in which a strict parser finds nothing to name, for the
// plain documents rule files almost always are.
//
// It accepts only a plain subset: an optional byte-order mark and XML
// declaration (version 1.0), comments and blanks around one root element,
// elements whose names are ASCII without ":", attributes not starting with
// "xml", each named once per element, text, CDATA sections, the five
// predefined entity references and character references. Everything in it
// must be valid UTF-8 and XML characters. A text outside that subset, or
// one that breaks a rule inside it, is answered with false: then nothing is
// known, and the strict parser is asked. True means exactly what the strict
// parser would find in the text: no violation and no ignored declaration.
#ifndef QVZJQD2YS_VANTOR_PLAIN_XML_H
#define QVZJQD2YS_VANTOR_PLAIN_XML_H

#include <cstddef>

namespace vantor {
namespace access {

bool IsPlainWellFormed(const char* text, std::size_t size) noexcept;

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_PLAIN_XML_H
