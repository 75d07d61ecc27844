// SPDX-License-Identifier: MIT
#include "platform/vantor/StrictXmlChecker.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "platform/vantor/PlainXml.h"
#include "platform/vantor/StrictXmlInput.h"

namespace vantor {
namespace access {

namespace {

// Network access, external entities and external DTDs stay off (none of
// XML_PARSE_NOENT, DTDLOAD, DTDATTR, DTDVALID); the declared encoding is
// not read (the bytes come in the document reader's encoding); and the
// parser's size and depth limits are lifted, as the document reader has
// none below the file-size ceiling.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_HUGE;

// The names XML predefines: declaring one changes nothing for any reader.
bool IsPredefinedEntity(const char* name) {
    static const char* const kNames[] = {"lt", "gt", "amp", "apos", "quot"};
    for (const char* predefined : kNames) {
        if (std::strcmp(name, predefined) == 0)
            return true;
    }
    return false;
}

// Some messages begin with the name of the parser's function that raised
// them ("xmlParseCharRef: ..."), which says nothing to an author: the two
// that name a kind of reference say so in words, the others lose it.
std::string WithoutFunctionName(std::string text) {
    static const struct {
        const char* function;
        const char* words;
    } kNames[] = {{"xmlParseCharRef: ", "character reference: "},
                  {"xmlParseEntityRef: ", "entity reference: "},
                  {"xmlParseStringEntityRef: ", "entity reference: "}};
    bool named = false;
    for (const auto& name : kNames) {
        if (text.compare(0, std::strlen(name.function), name.function) == 0) {
            text = name.words + text.substr(std::strlen(name.function));
            named = true;
            break;
        }
    }
    const std::size_t colon = text.find(": ");
    if (!named && text.compare(0, 3, "xml") == 0 && colon != std::string::npos &&
        text.find(' ') == colon + 1)
        text.erase(0, colon + 2);
    static const char kXmlChar[] = "xmlChar value";
    const std::size_t at = text.find(kXmlChar);
    if (at != std::string::npos)
        text.replace(at, sizeof kXmlChar - 1, "character value");
    return text;
}

// A parser message as one line: libxml2 ends each with LF, and some hold
// one more before a list of bytes.
std::string OneLine(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    static const char kNotUtf8[] = "Input is not proper UTF-8";
    static const char kBytes[] = "Bytes: ";
    const std::size_t bytes = text.find(kBytes);
    if (text.compare(0, sizeof kNotUtf8 - 1, kNotUtf8) == 0 && bytes != std::string::npos) {
        return "the bytes " + text.substr(bytes + sizeof kBytes - 1) +
               " are not UTF-8, in which the file is read";
    }
    for (char& c : text) {
        if (c == '\n')
            c = ' ';
    }
    return WithoutFunctionName(std::move(text));
}

// What one parse gathers from libxml2's callbacks. Callbacks are C frames:
// nothing may throw through them, so running out of memory is noted and
// raised once the parse has returned.
struct ParseState {
    xmlParserCtxtPtr outer = nullptr;
    StrictXmlReport report;
    XmlFinding firstFatal;
    XmlFinding firstError;
    std::string inEntity;  // the first error met in an entity's replacement text
    // The parameter entity just declared, which the parser then looks up
    // once to keep its raw value: that look-up is no reference.
    std::string declaredParameter;
    bool outOfMemory = false;
};

ParseState& StateOf(void* context) {
    return *static_cast<ParseState*>(static_cast<xmlParserCtxtPtr>(context)->_private);
}

XmlFinding Here(xmlParserCtxtPtr context, std::string description) {
    const int line = context->input ? context->input->line : 0;
    const int column = context->input ? context->input->col : 0;
    return XmlFinding{line > 0 ? line : 1, column > 0 ? column : 0, std::move(description)};
}

void Note(ParseState& state, XmlFinding finding) {
    if (!state.firstFatal)
        state.report.ignoredDeclarations.push_back(std::move(finding));
}

// Runs what a callback records. No exception may cross libxml2's C frames:
// memory running out is noted, and stops the parser.
template <class Work>
void Guarded(void* context, const Work& work) noexcept {
    try {
        work();
    } catch (const std::bad_alloc&) {
        StateOf(context).outOfMemory = true;
        xmlStopParser(static_cast<xmlParserCtxtPtr>(context));
    }
}

void RecordError(void* context, xmlErrorPtr error) {
    ParseState& state = StateOf(context);
    if (!error || error->domain == XML_FROM_NAMESPACE)
        return;  // names are read as written: a prefix is part of the name
    if (error->code == XML_ERR_NO_MEMORY) {
        state.outOfMemory = true;
        return;
    }
    const std::string text = OneLine(error->message);
    if (error->code == XML_WAR_UNDECLARED_ENTITY) {
        const std::string name = error->str1 ? error->str1 : "";
        Note(state, Here(state.outer,
                         "the entity &" + name +
                             "; is declared nowhere in the document, only perhaps in an external "
                             "DTD or parameter entity, which nothing reads: each reference to it "
                             "reads as the text \"&" +
                             name + ";\""));
        return;
    }
    if (error->level < XML_ERR_ERROR)
        return;
    if (static_cast<xmlParserCtxtPtr>(context) != state.outer) {
        if (state.inEntity.empty())
            state.inEntity = text;
        return;
    }
    XmlFinding& first = error->level == XML_ERR_FATAL ? state.firstFatal : state.firstError;
    if (first)
        return;
    first =
        XmlFinding{error->line > 0 ? error->line : 1, error->int2 > 0 ? error->int2 : 0,
                   state.inEntity.empty() ? text
                                          : state.inEntity +
                                                " (in the replacement text of an entity referenced "
                                                "here)"};
}

void OnError(void* context, xmlErrorPtr error) {
    Guarded(context, [&] { RecordError(context, error); });
}

void RecordEntityDecl(void* context, const xmlChar* name, int type, const xmlChar* content) {
    const char* entity = reinterpret_cast<const char*>(name);
    ParseState& state = StateOf(context);
    if (entity && content && type == XML_INTERNAL_PARAMETER_ENTITY)
        state.declaredParameter = entity;
    if (!entity || type == XML_INTERNAL_PARAMETER_ENTITY || type == XML_EXTERNAL_PARAMETER_ENTITY ||
        IsPredefinedEntity(entity))
        return;
    Note(state,
         Here(state.outer, std::string("the entity &") + entity +
                               "; is declared in the document type declaration, which the library "
                               "ignores: each reference to it reads as the text \"&" +
                               entity + ";\""));
}

void OnEntityDecl(void* context, const xmlChar* name, int type, const xmlChar* publicId,
                  const xmlChar* systemId, xmlChar* content) {
    xmlSAX2EntityDecl(context, name, type, publicId, systemId, content);
    Guarded(context, [&] { RecordEntityDecl(context, name, type, content); });
}

void RecordAttributeDecl(void* context, const xmlChar* element, const xmlChar* attribute,
                         const xmlChar* defaultValue) {
    if (!defaultValue || !element || !attribute)
        return;
    ParseState& state = StateOf(context);
    Note(state,
         Here(state.outer, std::string("a default for the attribute \"") +
                               reinterpret_cast<const char*>(attribute) + "\" of <" +
                               reinterpret_cast<const char*>(element) +
                               "> is declared in the document type declaration, which the library "
                               "ignores: an element without the attribute reads without it"));
}

void OnAttributeDecl(void* context, const xmlChar* element, const xmlChar* attribute, int type,
                     int def, const xmlChar* defaultValue, xmlEnumerationPtr tree) {
    xmlSAX2AttributeDecl(context, element, attribute, type, def, defaultValue, tree);
    Guarded(context, [&] { RecordAttributeDecl(context, element, attribute, defaultValue); });
}

// Any parameter-entity reference, even to an external entity that is not
// read, makes an undeclared general entity no violation (it may be
// declared there); the parser marks only the references it reads.
xmlEntityPtr OnParameterEntity(void* context, const xmlChar* name) {
    ParseState& state = StateOf(context);
    const char* entity = reinterpret_cast<const char*>(name);
    if (entity && state.declaredParameter == entity)
        state.declaredParameter.clear();
    else
        static_cast<xmlParserCtxtPtr>(context)->hasPErefs = 1;
    return xmlSAX2GetParameterEntity(context, name);
}

xmlParserInputPtr ResolveNothing(void*, const xmlChar*, const xmlChar*) {
    return nullptr;
}

// The declarations are kept (entities must be known to judge references);
// no tree is built, so memory grows with the document type declaration, not
// with the document.
xmlSAXHandler Handler() {
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    xmlSAXVersion(&sax, 2);
    sax.startElementNs = nullptr;
    sax.endElementNs = nullptr;
    sax.startElement = nullptr;
    sax.endElement = nullptr;
    sax.characters = nullptr;
    sax.ignorableWhitespace = nullptr;
    sax.cdataBlock = nullptr;
    sax.comment = nullptr;
    sax.processingInstruction = nullptr;
    sax.reference = nullptr;
    sax.externalSubset = nullptr;
    sax.resolveEntity = &ResolveNothing;
    sax.getParameterEntity = &OnParameterEntity;
    sax.entityDecl = &OnEntityDecl;
    sax.attributeDecl = &OnAttributeDecl;
    sax.warning = nullptr;
    sax.error = nullptr;
    sax.fatalError = nullptr;
    sax.serror = &OnError;
    return sax;
}

class ParserContext {
  public:
    ParserContext() : m_context(xmlNewParserCtxt()) {
        if (!m_context || !m_context->sax) {
            xmlFreeParserCtxt(m_context);
            throw std::bad_alloc();
        }
        *m_context->sax = Handler();
    }
    ~ParserContext() { xmlFreeParserCtxt(m_context); }
    ParserContext(const ParserContext&) = delete;
    ParserContext& operator=(const ParserContext&) = delete;

    xmlParserCtxtPtr Get() const noexcept { return m_context; }

  private:
    xmlParserCtxtPtr m_context;
};

// libxml2 reads "<!DOCTYPE" followed at once by the name, which XML
// forbids: a blank must part them. Before a document type declaration the
// prolog holds only the XML declaration, processing instructions, comments
// and blanks, so a scan over those finds the declaration exactly. The text
// is UTF-8 (a lone CR made LF) or, with latin1, one character a byte.
XmlFinding DoctypeWithoutBlank(const char* data, std::size_t size, bool latin1) {
    const std::string_view text(data ? data : "", data ? size : 0);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (at < text.size()) {
        if (blank(text[at])) {
            ++at;
        } else if (text.compare(at, 2, "<?") == 0 || text.compare(at, 4, "<!--") == 0) {
            const bool pi = text[at + 1] == '?';
            const std::size_t end = text.find(pi ? "?>" : "-->", at + (pi ? 2 : 4));
            if (end == std::string_view::npos)
                return {};
            at = end + (pi ? 2 : 3);
        } else {
            break;
        }
    }
    static const char kDoctype[] = "<!DOCTYPE";
    const std::size_t after = at + sizeof kDoctype - 1;
    if (text.compare(at, sizeof kDoctype - 1, kDoctype) != 0 || after >= text.size() ||
        blank(text[after]))
        return {};
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < after; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if (latin1 || (byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    return XmlFinding{line, column, "Space required after '<!DOCTYPE'"};
}

// Whether one of libxml2's allocations failed on this thread. libxml2 does
// not always tell its caller: a handler table it fails to build at start-up
// is left short, and a failed allocation inside a parse may read as a
// violation or pass unseen, with a message on standard error. Every
// allocation of libxml2 goes through these functions, which note a failure,
// so that the check raises std::bad_alloc instead of giving a verdict.
thread_local bool t_allocationFailed = false;

void* NotedMalloc(std::size_t size) {
    void* block = std::malloc(size);
    if (!block)
        t_allocationFailed = true;
    return block;
}

void* NotedRealloc(void* block, std::size_t size) {
    void* moved = std::realloc(block, size);
    if (!moved && size > 0)
        t_allocationFailed = true;
    return moved;
}

char* NotedStrdup(const char* text) {
    const std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(NotedMalloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

// libxml2's own messages go nowhere: what it finds is reported through the
// check's findings, and its words for a lack of memory by std::bad_alloc.
void NoMessage(void*, const char*, ...) {}

// The generic message handler is per thread in libxml2: it is silenced for
// the parse and put back after it.
class SilencedMessages {
  public:
    SilencedMessages() noexcept
        : m_previous(xmlGenericError), m_previousContext(xmlGenericErrorContext) {
        xmlSetGenericErrorFunc(nullptr, &NoMessage);
    }
    ~SilencedMessages() { xmlSetGenericErrorFunc(m_previousContext, m_previous); }
    SilencedMessages(const SilencedMessages&) = delete;
    SilencedMessages& operator=(const SilencedMessages&) = delete;

  private:
    xmlGenericErrorFunc m_previous;
    void* m_previousContext;
};

// A start-up that ran out of memory is undone and raises std::bad_alloc,
// so that the next check starts libxml2 afresh.
void InitializeOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlMemSetup(&std::free, &NotedMalloc, &NotedRealloc, &NotedStrdup);
        t_allocationFailed = false;
        const SilencedMessages silenced;
        xmlInitParser();
        if (t_allocationFailed) {
            xmlCleanupParser();
            throw std::bad_alloc();
        }
    });
}

}  // namespace

StrictXmlReport StrictXmlChecker::Check(const unsigned char* data, std::size_t size,
                                        const char* encoding) {
    const StrictXmlInput input(data, size, ByteEncodingNamed(encoding));
    // A plain document, whole and well-formed, is one a parse finds nothing
    // in: the scan proves that in a fraction of the parse's time.
    if (input.ProblemLine() == 0 && ByteEncodingNamed(encoding) != ByteEncoding::Latin1 &&
        IsPlainWellFormed(input.Data(), input.Size()))
        return StrictXmlReport();
    return ParseInput(input, encoding);
}

StrictXmlReport StrictXmlChecker::Parse(const unsigned char* data, std::size_t size,
                                        const char* encoding) {
    return ParseInput(StrictXmlInput(data, size, ByteEncodingNamed(encoding)), encoding);
}

StrictXmlReport StrictXmlChecker::ParseInput(const StrictXmlInput& input, const char* encoding) {
    InitializeOnce();
    t_allocationFailed = false;
    const SilencedMessages silenced;
    // The loader reads at most 1 GiB, which no encoding makes into more
    // than 1.5 GiB of UTF-8: the text always fits the parser's int length.
    if (input.Size() > static_cast<std::size_t>(INT_MAX))
        throw std::bad_alloc();
    ParserContext parser;
    ParseState state;
    state.outer = parser.Get();
    parser.Get()->_private = &state;
    xmlDocPtr document =
        xmlCtxtReadMemory(parser.Get(), input.Data() ? input.Data() : "",
                          static_cast<int>(input.Size()), nullptr, input.EncodingName(), kOptions);
    const bool wellFormed = parser.Get()->wellFormed != 0;
    xmlFreeDoc(document);
    if (state.outOfMemory || t_allocationFailed)
        throw std::bad_alloc();
    StrictXmlReport report = std::move(state.report);
    if (!wellFormed) {
        report.violation = state.firstFatal   ? std::move(state.firstFatal)
                           : state.firstError ? std::move(state.firstError)
                                              : XmlFinding{1, 0, "not well-formed"};
    }
    if (XmlFinding unparted = DoctypeWithoutBlank(
            input.Data(), input.Size(), ByteEncodingNamed(encoding) == ByteEncoding::Latin1)) {
        if (!report.violation || unparted.line < report.violation.line ||
            (unparted.line == report.violation.line && unparted.column < report.violation.column))
            report.violation = std::move(unparted);
    }
    // A text that stops being text is parsed up to there, which then ends
    // it too early: a violation on an earlier line stands, any other comes
    // of the cut, and the character that is none is the first violation.
    if (input.ProblemLine() > 0 &&
        (!report.violation || report.violation.line >= input.ProblemLine()))
        report.violation = XmlFinding{input.ProblemLine(), input.ProblemColumn(), input.Problem()};
    return report;
}

}  // namespace access
}  // namespace vantor
