// XMDX document reading: streams, the document reader and element readers.
//
// An XMDX document is an XML 1.0 document (pugixml, default parse options,
// automatic encoding detection). A document that cannot be parsed, or has no
// document element, reads as one empty element: no attributes, no children.
// Out of memory while reading or parsing raises std::bad_alloc.
//
// Element readers belong to their document reader and are released with it;
// none outlives it. Wrappers (CXmdxElmReader) borrow them.
#ifndef QVZJQD2YS_VANTOR_XMDX_DOCUMENT_H
#define QVZJQD2YS_VANTOR_XMDX_DOCUMENT_H

#include <cstddef>
#include <memory>

#include "CString.h"
#include "XmdxStorage.h"

namespace vantor {
namespace access {

// A readable block of bytes.
class IRandomReadStream {
  public:
    virtual ~IRandomReadStream() = default;
    // The whole content; valid while the stream stays open. Null when closed.
    virtual const void* Data() const noexcept = 0;
    virtual std::size_t Size() const noexcept = 0;
};

// A file read into memory in one go.
class CFileDataReadStream : public IRandomReadStream {
  public:
    explicit CFileDataReadStream(void* reserved = nullptr) noexcept;
    ~CFileDataReadStream() override;  // closes
    CFileDataReadStream(const CFileDataReadStream&) = delete;
    CFileDataReadStream& operator=(const CFileDataReadStream&) = delete;

    // Non-zero once the whole file is available; 0 for a path that cannot be
    // opened or read (a directory included).
    int OpenFile(const wchar_t* path);
    // Harmless when nothing is open.
    void CloseFile() noexcept;

    const void* Data() const noexcept override;
    std::size_t Size() const noexcept override;

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The framework's handle of a document node.
struct XMDXNODE;

class CXmdxDocumentReader {
  public:
    // Parses the stream's content at once; the stream must outlive the reader.
    explicit CXmdxDocumentReader(IRandomReadStream* stream);
    ~CXmdxDocumentReader();
    CXmdxDocumentReader(const CXmdxDocumentReader&) = delete;
    CXmdxDocumentReader& operator=(const CXmdxDocumentReader&) = delete;

    // The document element; never null (an empty element when unreadable).
    XMDXNODE* rootNode();
    // The element reader of node; never null (the empty element for null).
    IXmdxElementReader* readElement(XMDXNODE* node);

    // Diagnostics for the tool, not used by the library itself.
    bool IsReadable() const noexcept;                  // parsed, with a document element
    int ParseStatus() const noexcept;                  // pugixml's xml_parse_status
    const char* ParseDescription() const noexcept;     // pugixml's description
    std::ptrdiff_t ParseErrorOffset() const noexcept;  // byte offset of a parse error, or -1
    // 1-based line in the file of an element, or of a byte offset; 0 if unknown.
    int LineOf(const IXmdxElementReader* element) const noexcept;
    int LineOfOffset(std::ptrdiff_t offset) const noexcept;

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Borrows an element reader and reads its attributes. Over a null reader it
// reads as an element with no attributes and no children.
class CXmdxElmReader {
  public:
    explicit CXmdxElmReader(IXmdxElementReader* element = nullptr) noexcept;
    ~CXmdxElmReader();
    CXmdxElmReader(const CXmdxElmReader&) = delete;
    CXmdxElmReader& operator=(const CXmdxElmReader&) = delete;

    // The attribute's decoded text, or fallback when the element has none by
    // that (case-sensitive, 8-bit) name.
    CString GetTextAttr(const char* name, const CString& fallback) const;
    // Hands the element reader over and empties the wrapper.
    IXmdxElementReader* Detach() noexcept;
    IXmdxElementReader* Get() const noexcept;

  private:
    IXmdxElementReader* m_element;
};

// Walks the element children of an element in document order, whatever
// their names; text, comments and the like are skipped.
class CXmdxElmFind {
  public:
    explicit CXmdxElmFind(CXmdxElmReader& parent);
    ~CXmdxElmFind();
    CXmdxElmFind(const CXmdxElmFind&) = delete;
    CXmdxElmFind& operator=(const CXmdxElmFind&) = delete;

    // Steps to the next child (the first call to the first); false at the end.
    bool FindNext();
    // The current child; valid after FindNext returned true.
    CXmdxElmReader* operator->() noexcept;

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace access
}  // namespace vantor

#endif  // QVZJQD2YS_VANTOR_XMDX_DOCUMENT_H
