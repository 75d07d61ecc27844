// SPDX-License-Identifier: MIT
// vantor::access::StrictXmlInput: the text a strict XML parser is handed
// for a document's bytes, in the encoding the document reader chose for
// them.
//
// UTF-8 and ISO-8859-1 bytes are handed over as they are; UTF-16 and UTF-32
// are decoded here into UTF-8, so that a code unit that is no character is
// named with its line, as the parser cannot see it. A lone CR becomes LF:
// XML reads it as a line end either way, and so the parser counts lines as
// the document reader does (LF, CR LF or a lone CR), whatever parser it is.
// A NUL character, which XML allows nowhere but a parser may take for the
// end of its input, ends the text, and is named as where it stops being
// text. The bytes are copied only when they have to change.
//
// Borrows the bytes, which must outlive it. Raises std::bad_alloc when
// memory runs out.
#ifndef QVZJQD2YS_VANTOR_STRICT_XML_INPUT_H
#define QVZJQD2YS_VANTOR_STRICT_XML_INPUT_H

#include <cstddef>
#include <string>

namespace vantor {
namespace access {

enum class ByteEncoding { Utf8, Latin1, Utf16Le, Utf16Be, Utf32Le, Utf32Be };

// "UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE" or "ISO-8859-1";
// any other name, and none, is UTF-8.
ByteEncoding ByteEncodingNamed(const char* name) noexcept;

class StrictXmlInput {
  public:
    StrictXmlInput(const unsigned char* data, std::size_t size, ByteEncoding encoding);

    const char* Data() const noexcept { return m_data; }
    std::size_t Size() const noexcept { return m_size; }
    // The encoding to name to the parser: "ISO-8859-1" for Latin-1 bytes;
    // for UTF-8 none, as libxml2 then reads UTF-8 without a second copy
    // through a converter, unless the first four bytes are those it takes
    // for EBCDIC ("<?xm" in it): then "UTF-8". (Its other guesses need a NUL
    // or bytes that pugixml takes for UTF-16 or UTF-32, and neither reaches
    // it as UTF-8.)
    const char* EncodingName() const noexcept;

    // Where a document stops being text (a NUL; in a wide one a lone
    // surrogate, a unit past U+10FFFF, bytes that end inside a unit): its
    // 1-based line and column (0 when not known) and what it is; line 0 when
    // it is text to the end. Data() holds the text before it.
    int ProblemLine() const noexcept { return m_problemLine; }
    int ProblemColumn() const noexcept { return m_problemColumn; }
    const std::string& Problem() const noexcept { return m_problem; }

  private:
    void Decode(const unsigned char* data, std::size_t size, ByteEncoding encoding);
    void EndAtNul();

    std::string m_copy;
    const char* m_data = nullptr;
    std::size_t m_size = 0;
    bool m_latin1 = false;
    int m_problemLine = 0;
    int m_problemColumn = 0;
    std::string m_problem;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_STRICT_XML_INPUT_H
