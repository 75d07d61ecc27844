// SPDX-License-Identifier: MIT
#include "platform/vantor/CXmdxDocumentReader.h"

#include "platform/vantor/DocumentDiagnostics.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <new>
#include <string>

#include "VantorTestSupport.h"
#include "support/AllocationSweep.h"
#include "support/RuleDocument.h"
#include "support/TempDir.h"

namespace {

using qvtest::ChildValues;
using qvtest::DataPath;
using qvtest::OpenedDocument;
using qvtest::W;
using vantor::access::CFileDataReadStream;
using vantor::access::CXmdxDocumentReader;
using vantor::access::CXmdxElmFind;
using vantor::access::CXmdxElmReader;
using vantor::access::DocumentDiagnostics;

using Values = std::vector<std::wstring>;
using Keep = CXmdxDocumentReader::Keep;

// Parsed in place or from a copy, in every encoding, a document reads the
// same.
TEST(CXmdxDocumentReader, ReadsTheSameDocumentInEveryEncodingAndEitherWay) {
    for (const auto keep : {Keep::DocumentOnly, Keep::SourceLines}) {
        for (const char* file : {"utf8.xml", "utf8_bom.xml", "utf16le_bom.xml"}) {
            SCOPED_TRACE(file);
            SCOPED_TRACE(static_cast<int>(keep));
            OpenedDocument doc(DataPath(file), keep);
            ASSERT_TRUE(doc.Opened());
            EXPECT_TRUE(doc.Reader().IsReadable());
            CXmdxElmReader root(doc.Root());
            EXPECT_EQ(W(root.GetTextAttr("xm", L"-")), L"变电站工程");
            EXPECT_EQ(W(root.GetTextAttr("lx", L"-")), L"建筑工程规则一");
            EXPECT_EQ(ChildValues(root.Get(), "ysparent"),
                      (Values{L"主变压器系统", L"站用电系统"}));
            EXPECT_EQ(DocumentDiagnostics(doc.Reader()).ParseErrorOffset(), -1);
        }
    }
}

// A zero byte inside the last end tag ends pugixml's parse in place but
// fails its parse of a copy: a reader that keeps the source lines (what
// rulelib check reads with) must read such a file as a load does.
TEST(CXmdxDocumentReader, ReadsAZeroByteInTheLastEndTagAsALoadDoesEitherWay) {
    for (const auto keep : {Keep::DocumentOnly, Keep::SourceLines}) {
        SCOPED_TRACE(static_cast<int>(keep));
        OpenedDocument doc(DataPath("zero_byte_in_end_tag.xml"), keep);
        ASSERT_TRUE(doc.Opened());
        ASSERT_TRUE(doc.Reader().IsReadable());
        CXmdxElmReader root(doc.Root());
        EXPECT_EQ(W(root.GetTextAttr("lx", L"-")), L"建筑");
        EXPECT_EQ(ChildValues(root.Get(), "ysparent"), (Values{L"A"}));
    }
}

// A reader that parses in place takes the stream's bytes over and closes it;
// one that keeps the source lines leaves them exactly as read.
TEST(CXmdxDocumentReader, ParsingInPlaceTakesTheStreamsBytesOver) {
    const CString path = DataPath("attribute_values.xml");
    const std::string file =
        qvtest::ReadFileBytes(qvtest::Utf8Path(QV_TEST_DATA_DIR "/attribute_values.xml"));
    CFileDataReadStream stream;
    ASSERT_NE(stream.OpenFile(path), 0);
    {
        CXmdxDocumentReader document(&stream, Keep::SourceLines);
        EXPECT_EQ(std::string(static_cast<const char*>(stream.Data()), stream.Size()), file);
    }
    CXmdxDocumentReader document(&stream);
    EXPECT_EQ(stream.Data(), nullptr);
    EXPECT_EQ(stream.Size(), 0u);
    EXPECT_EQ(
        W(CXmdxElmReader(document.readElement(document.rootNode())).GetTextAttr("chinese", L"")),
        L"项目划分");
    // Without the file's bytes there are no lines to count.
    EXPECT_EQ(DocumentDiagnostics(document).LineOf(document.readElement(document.rootNode())), 0);
    EXPECT_EQ(DocumentDiagnostics(document).LineOfOffset(0), 0);
}

// A damaged file must never yield part of its content: the truncated file
// holds two complete items that pugixml did build before failing.
TEST(CXmdxDocumentReader, UnreadableDocumentReadsAsOneEmptyElement) {
    const struct {
        const char* file;
        pugi::xml_parse_status status;
    } kCases[] = {
        {"truncated.xml", pugi::status_bad_attribute},
        {"empty.xml", pugi::status_no_document_element},
        {"binary.bin", pugi::status_no_document_element},
        {"no_element.xml", pugi::status_no_document_element},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        OpenedDocument doc(DataPath(c.file));
        ASSERT_TRUE(doc.Opened());
        EXPECT_FALSE(doc.Reader().IsReadable());
        EXPECT_EQ(DocumentDiagnostics(doc.Reader()).ParseStatus(), c.status);
        ASSERT_NE(doc.Reader().rootNode(), nullptr);
        CXmdxElmReader root(doc.Root());
        ASSERT_NE(root.Get(), nullptr);
        EXPECT_EQ(W(root.GetTextAttr("xm", L"fallback")), L"fallback");
        EXPECT_EQ(ChildValues(root.Get(), "n"), Values{});
    }
}

TEST(CXmdxDocumentReader, NullStreamAndNullNodeReadAsTheEmptyElement) {
    CXmdxDocumentReader document(nullptr);
    EXPECT_FALSE(document.IsReadable());
    for (auto* element :
         {document.readElement(document.rootNode()), document.readElement(nullptr)}) {
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(W(CXmdxElmReader(element).GetTextAttr("xm", L"fallback")), L"fallback");
        EXPECT_EQ(ChildValues(element, "n"), Values{});
        EXPECT_EQ(DocumentDiagnostics(document).LineOf(element), 0);
    }
}

// Only pugixml's own allocations can make it report out of memory; they go
// through its allocation functions, which this test replaces for a moment.
void* FailingAllocate(std::size_t) {
    return nullptr;
}

TEST(CXmdxDocumentReader, ParserOutOfMemoryRaisesBadAlloc) {
    CFileDataReadStream stream;
    ASSERT_NE(stream.OpenFile(DataPath("utf8.xml")), 0);
    const auto allocate = pugi::get_memory_allocation_function();
    const auto deallocate = pugi::get_memory_deallocation_function();
    pugi::set_memory_management_functions(&FailingAllocate, deallocate);
    EXPECT_THROW(CXmdxDocumentReader document(&stream), std::bad_alloc);
    pugi::set_memory_management_functions(allocate, deallocate);
}

// Every allocation of a read may fail, the parser's and our own (the
// stream's buffer, the reader's state and pool, attribute texts): each
// failure leaves as std::bad_alloc, and reading again reads it all. The
// document of 1,500 elements takes the reader pool's second block.
TEST(CXmdxDocumentReader, EachAllocationFailureRaisesBadAllocWithoutLeaking) {
    qvtest::TempDir dir;
    std::string items;
    for (int i = 0; i < 1500; ++i)
        items += "<item ysparent=\"v" + std::to_string(i % 10) + "\"/>";
    const struct {
        const char* what;
        CString path;
        Keep keep;
    } documents[] = {
        {"UTF-16", DataPath("utf16le_bom.xml"), Keep::DocumentOnly},
        {"UTF-16, source lines kept", DataPath("utf16le_bom.xml"), Keep::SourceLines},
        {"1,500 elements",
         dir.Write("large.xml", qvtest::RuleDocument().Xm("x").OneLine().Raw(items).Utf8()),
         Keep::DocumentOnly},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.what);
        const auto readAll = [&d] {
            OpenedDocument doc(d.path, d.keep);
            CXmdxElmReader root(doc.Root());
            Values values = ChildValues(root.Get(), "ysparent");
            values.push_back(W(root.GetTextAttr("xm", L"")));
            return values;
        };
        const long points = qvtest::FailEachAllocation(
            qvtest::OnFailure::Raises, [&](qvtest::SweepAttempt& attempt) {
                Values values;
                if (attempt.Run([&] { values = readAll(); }))
                    values = readAll();
                return values;
            });
        EXPECT_GT(points, 0);
    }
}

// Lines count as the author sees the file, whatever the encoding: CR LF ends
// a line once, a line break inside an attribute value counts, and in the
// UTF-16 file the parser's offsets (of its converted text) still map back.
TEST(CXmdxDocumentReader, LineOfCountsLinesOfTheFileAsWritten) {
    for (const char* file : {"lines_crlf.xml", "lines_crlf_utf16le_bom.xml"}) {
        SCOPED_TRACE(file);
        OpenedDocument doc(DataPath(file), Keep::SourceLines);
        const DocumentDiagnostics reader(doc.Reader());
        CXmdxElmReader root(doc.Root());
        EXPECT_EQ(reader.LineOf(root.Get()), 2);
        CXmdxElmFind items(root);
        std::vector<int> lines;
        while (items.FindNext())
            lines.push_back(reader.LineOf(items->Get()));
        EXPECT_EQ(lines, (std::vector<int>{5, 7}));
        // Asked again out of order, the answers stay the same.
        EXPECT_EQ(reader.LineOf(root.Get()), 2);
        EXPECT_EQ(reader.LineOfOffset(0), 1);
        EXPECT_EQ(reader.LineOfOffset(-1), 0);
    }
}

TEST(CXmdxDocumentReader, ParseErrorOffsetPointsIntoTheDamagedLine) {
    OpenedDocument doc(DataPath("truncated.xml"), Keep::SourceLines);
    const std::ptrdiff_t offset = DocumentDiagnostics(doc.Reader()).ParseErrorOffset();
    EXPECT_GT(offset, 0);
    EXPECT_EQ(DocumentDiagnostics(doc.Reader()).LineOfOffset(offset), 5);
    EXPECT_STRNE(DocumentDiagnostics(doc.Reader()).ParseDescription(), "");
}

}  // namespace
