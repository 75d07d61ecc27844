// SPDX-License-Identifier: MIT
// XMDX document reading: streams, the document reader and element readers.
//
// An XMDX document is an XML 1.0 document (pugixml, default parse options,
// automatic encoding detection). A document that cannot be parsed, or has no
// document element, reads as one empty element: no attributes, no children.
// Out of memory while reading or parsing raises std::bad_alloc.
//
// Element readers belong to their document reader and are released with it;
// none outlives it. Wrappers (CXmdxElmReader) borrow them.
//
// One thread at a time per document reader and the objects it hands out.
#ifndef QVZJQD2YS_VANTOR_XMDX_DOCUMENT_H
#define QVZJQD2YS_VANTOR_XMDX_DOCUMENT_H

#include "platform/vantor/CFileDataReadStream.h"
#include "platform/vantor/CXmdxDocumentReader.h"
#include "platform/vantor/CXmdxElmFind.h"
#include "platform/vantor/CXmdxElmReader.h"
#include "platform/vantor/IRandomReadStream.h"

#endif  // QVZJQD2YS_VANTOR_XMDX_DOCUMENT_H
