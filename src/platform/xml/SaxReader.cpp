/*
 * Turns libxml2's push parser into calls on a SaxHandler. One State per parse travels as the
 * parser's user data, so the static callbacks share the depth, the text count, the first error and
 * the stop flag through it. Input goes in piece by piece. The callbacks check the limits, make Qt
 * strings and call the handler, then look whether it asked to stop. The flags they set end the
 * read loop, which then gives a plain success or one ParseError.
 */
#include "platform/xml/SaxReader.h"

#include <QBuffer>
#include <QFile>
#include <QHash>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstring>
#include <vector>

namespace xml {

// Lives for one parse only: the keys of `names` point into the dictionary of `ctxt`, so they must
// not be used once that context is freed.
struct SaxReader::State {
    SaxReader* reader = nullptr;
    SaxHandler* handler = nullptr;
    xmlParserCtxtPtr ctxt = nullptr;
    SaxLimits limits;
    int depth = 0;
    qint64 textLength = 0;
    bool stopped = false;     // by the handler: a normal end
    bool refused = false;     // by a limit or a DOCTYPE
    bool failed = false;      // the first fatal error is kept
    ParseError error;
    // Names as strings, made once per name: the parser hands each name on from its dictionary,
    // one pointer per distinct name for the whole parse.
    QHash<const xmlChar*, QString> names;
};

namespace {

using SaxState = SaxReader::State;

QString SaxText(const xmlChar* s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString();
}

// An element or attribute name. Only a pointer the parser's dictionary owns is kept (it names
// the same text until the parse ends); the number kept is capped, so a document of ever new
// names costs no more than one string per use.
QString SaxName(SaxState& st, const xmlChar* name)
{
    // A null prefix or name gives a null string and never enters the cache.
    if (!name)
        return QString();
    const auto it = st.names.constFind(name);
    if (it != st.names.constEnd())
        return *it;
    QString text = SaxText(name);
    // Ownership is asked of the dictionary because a pointer outside it could be reused for other
    // text, and the cache would then return the wrong name.
    if (st.names.size() < 4096 && st.ctxt->dict && xmlDictOwns(st.ctxt->dict, name) == 1)
        st.names.insert(name, text);
    return text;
}

// Prefix `xs` and local name `item` give `xs:item`. An element without a prefix, also one in a
// default namespace, comes with a null prefix and keeps its local name.
QString SaxQualifiedName(SaxState& st, const xmlChar* prefix, const QString& local)
{
    return prefix ? SaxName(st, prefix) + QLatin1Char(':') + local : local;
}

void SaxRefuse(SaxState& st, const QString& message)
{
    if (!st.failed) {
        // Set before the parser is stopped, so that a later report through SaxStructuredError
        // cannot replace this message.
        st.failed = true;
        st.refused = true;
        st.error.line = xmlSAX2GetLineNumber(st.ctxt);
        st.error.column = xmlSAX2GetColumnNumber(st.ctxt);
        st.error.message = message;
    }
    xmlStopParser(st.ctxt);
}

// After each event: a Stop of the handler ends the parse normally.
void SaxAfterEvent(SaxState& st, bool stopRequested)
{
    if (stopRequested && !st.stopped) {
        st.stopped = true;
        xmlStopParser(st.ctxt);
    }
}

void SaxStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* /*uri*/,
                     int /*nbNamespaces*/, const xmlChar** /*namespaces*/, int nbAttributes, int /*nbDefaulted*/,
                     const xmlChar** attributes)
{
    auto& st = *static_cast<SaxState*>(ctx);
    // Stopping the parser does not unwind the callback that is running, so every event handler
    // checks the flags first; the handler hears nothing after a stop or an error.
    if (st.stopped || st.failed)
        return;
    // Counted before the handler is called: with a maxDepth of 256 the 256th nested element is
    // delivered, the 257th is refused unseen. SaxEndElement takes the level back.
    if (++st.depth > st.limits.maxDepth) {
        SaxRefuse(st, QStringLiteral("The elements are nested more than %1 deep.").arg(st.limits.maxDepth));
        return;
    }
    st.textLength = 0;
    const QString local = SaxName(st, localname);
    const QString qualified = SaxQualifiedName(st, prefix, local);
    QList<Attribute> list;
    if (nbAttributes > 0)
        list.reserve(nbAttributes);
    for (int i = 0; i < nbAttributes; ++i) {
        // Each attribute takes five pointers, so the third one (i = 2) starts at attributes + 10.
        // The value has no closing null; its length is the distance from a[3] to a[4].
        const xmlChar** a = attributes + 5 * i;  // localname, prefix, URI, value, end
        Attribute attr;
        attr.localName = SaxName(st, a[0]);
        attr.qualifiedName = SaxQualifiedName(st, a[1], attr.localName);
        const auto* value = reinterpret_cast<const char*>(a[3]);
        const size_t length = size_t(a[4] - a[3]);
        attr.value = QString::fromUtf8(value, qsizetype(length));
        // Without entity substitution the parser hands every "&" of a value on as "&#38;".
        if (std::memchr(value, '&', length))
            attr.value.replace(QLatin1String("&#38;"), QLatin1String("&"));
        list.push_back(std::move(attr));
    }
    st.handler->StartElement(local, qualified, list);
    SaxAfterEvent(st, st.reader->StopRequested());
}

void SaxEndElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* /*uri*/)
{
    auto& st = *static_cast<SaxState*>(ctx);
    if (st.stopped || st.failed)
        return;
    --st.depth;
    st.textLength = 0;
    const QString local = SaxName(st, localname);
    st.handler->EndElement(local, SaxQualifiedName(st, prefix, local));
    SaxAfterEvent(st, st.reader->StopRequested());
}

// Serves plain text, ignorable white space and CDATA alike. The bytes are UTF-8 without a closing
// null, so `len` must go with them.
void SaxCharacters(void* ctx, const xmlChar* ch, int len)
{
    auto& st = *static_cast<SaxState*>(ctx);
    if (st.stopped || st.failed || len <= 0)
        return;
    // Sums the UTF-8 bytes of all pieces since the last start or end tag; a comment between two
    // pieces does not reset it. The check comes before the handler call, so the piece that crosses
    // the limit is not delivered.
    st.textLength += len;
    if (st.textLength > st.limits.maxTextLength) {
        SaxRefuse(st, QStringLiteral("A text is longer than %1 characters.").arg(st.limits.maxTextLength));
        return;
    }
    st.handler->CharactersUtf8(reinterpret_cast<const char*>(ch), len);
    SaxAfterEvent(st, st.reader->StopRequested());
}

void SaxComment(void* ctx, const xmlChar* text)
{
    auto& st = *static_cast<SaxState*>(ctx);
    if (st.stopped || st.failed)
        return;
    st.handler->Comment(SaxText(text));
    SaxAfterEvent(st, st.reader->StopRequested());
}

void SaxProcessingInstruction(void* ctx, const xmlChar* target, const xmlChar* data)
{
    auto& st = *static_cast<SaxState*>(ctx);
    if (st.stopped || st.failed)
        return;
    st.handler->ProcessingInstruction(SaxText(target), SaxText(data));
    SaxAfterEvent(st, st.reader->StopRequested());
}

// The parser reports the DOCTYPE before it reads the declarations inside it, so the parse ends
// before an entity can be defined. SaxEntityDecl refuses a declaration should one still arrive.
void SaxDoctype(void* ctx, const xmlChar* /*name*/, const xmlChar* /*externalId*/, const xmlChar* /*systemId*/)
{
    SaxRefuse(*static_cast<SaxState*>(ctx),
              QStringLiteral("The document declares a document type (DOCTYPE), which is not accepted."));
}

void SaxEntityDecl(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    SaxRefuse(*static_cast<SaxState*>(ctx), QStringLiteral("The document declares entities, which is not accepted."));
}

void SaxStructuredError(void* ctx, xmlErrorPtr e)
{
    auto& st = *static_cast<SaxState*>(ctx);
    // Only fatal errors end the parse; warnings and recoverable errors, such as an undeclared
    // namespace prefix, pass. Later errors are often consequences of the first and are dropped.
    if (!e || e->level != XML_ERR_FATAL || st.failed || st.stopped)
        return;
    st.failed = true;
    st.error.line = e->line;
    st.error.column = e->int2;
    st.error.message = QString::fromUtf8(e->message ? e->message : "").trimmed();
}

}  // namespace

bool SaxReader::parse(QIODevice& input, SaxHandler& handler, ParseError& error)
{
    xmlInitParser();
    // Lets one reader parse several documents in turn. A Stop called before the parse starts has
    // no effect.
    m_stopRequested = false;
    error = ParseError();
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    // Without this mark libxml2 would use neither the namespace-aware element callbacks nor
    // `serror`.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = SaxStartElement;
    sax.endElementNs = SaxEndElement;
    sax.characters = SaxCharacters;
    sax.ignorableWhitespace = SaxCharacters;
    sax.cdataBlock = SaxCharacters;
    sax.comment = SaxComment;
    sax.processingInstruction = SaxProcessingInstruction;
    sax.internalSubset = SaxDoctype;
    sax.externalSubset = SaxDoctype;
    sax.entityDecl = SaxEntityDecl;
    sax.serror = SaxStructuredError;

    State st;
    st.reader = this;
    st.handler = &handler;
    st.limits = m_limits;
    // The first four bytes let the parser detect the encoding. They are only buffered here, not
    // parsed, so no callback runs before st.ctxt is set below.
    char head[4];
    const qint64 headLength = input.read(head, sizeof head);
    xmlParserCtxtPtr ctxt =
        xmlCreatePushParserCtxt(&sax, &st, head, headLength > 0 ? int(headLength) : 0, nullptr);
    if (!ctxt) {
        error.message = QStringLiteral("The XML reader could not be started.");
        return false;
    }
    st.ctxt = ctxt;
    // Never XML_PARSE_NOENT, DTDLOAD, DTDATTR, XINCLUDE or HUGE: the document comes from outside.
    xmlCtxtUseOptions(ctxt, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    std::vector<char> buffer(1 << 16);
    while (!st.stopped && !st.failed) {
        const qint64 n = input.read(buffer.data(), qint64(buffer.size()));
        if (n < 0) {
            st.failed = true;
            st.error.message = QStringLiteral("The file cannot be read: %1").arg(input.errorString());
            break;
        }
        // An empty read tells the parser that the document is over, which is when an unclosed
        // element or an empty file is reported. A file of 100000 bytes goes in as 4, 65536 and
        // 34460 bytes, then 0 with the end flag.
        xmlParseChunk(ctxt, buffer.data(), int(n), n == 0 ? 1 : 0);
        if (n == 0)
            break;
    }
    // Catches a document the parser marked as malformed without a fatal error reaching
    // SaxStructuredError. It must read the context before that is freed.
    if (!st.failed && !st.stopped && !ctxt->wellFormed) {
        st.failed = true;
        st.error.line = xmlSAX2GetLineNumber(ctxt);
        st.error.column = xmlSAX2GetColumnNumber(ctxt);
        st.error.message = QStringLiteral("The document is not well-formed.");
    }
    xmlFreeParserCtxt(ctxt);
    // The rest of the input was not read after a stop, so nothing is said about whether it is
    // well-formed.
    if (st.stopped && !st.failed)
        return true;
    if (st.failed) {
        error = st.error;
        return false;
    }
    return true;
}

bool SaxReader::ParseFile(const QString& path, SaxHandler& handler, ParseError& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // parse() clears the old error itself but is not reached on this path.
        error = ParseError();
        error.message = QStringLiteral("The file %1 cannot be opened: %2").arg(path, file.errorString());
        return false;
    }
    return parse(file, handler, error);
}

bool SaxReader::ParseText(const QByteArray& document, SaxHandler& handler, ParseError& error)
{
    // QBuffer wants a pointer to a non-const array. `copy` is declared first so that it outlives
    // the buffer.
    QByteArray copy = document;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return parse(buffer, handler, error);
}

}  // namespace xml
