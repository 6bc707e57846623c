#pragma once
// A streaming SAX reader over libxml2 for documents from outside. The network is never used, no
// DTD is loaded and no entity is expanded: a document with a DOCTYPE is refused outright, so no
// external entity is read and no entity bomb can grow. XInclude is not processed (an xi:include
// element reaches the handler as any element). Nesting depth and the length of one text are
// capped; the file is read in pieces, so its size costs no memory.
#include <QList>
#include <QString>

QT_FORWARD_DECLARE_CLASS(QIODevice)

namespace xml {

struct Attribute {
    QString localName;
    QString qualifiedName;
    QString value;
};

// Receives the document. Text may come in several pieces; CDATA sections come as text.
class SaxHandler {
public:
    virtual ~SaxHandler() = default;
    virtual void StartElement(const QString& localName, const QString& qualifiedName,
                              const QList<Attribute>& attributes) = 0;
    virtual void EndElement(const QString& localName, const QString& qualifiedName) = 0;
    virtual void Characters(const QString& text) = 0;
    // The same text as the reader has it; a handler that keeps only some texts may look before
    // it makes a string.
    virtual void CharactersUtf8(const char* utf8, int length) { Characters(QString::fromUtf8(utf8, length)); }
    // A comment, and a processing instruction (the XML declaration is none); most handlers pass
    // them over.
    virtual void Comment(const QString& /*text*/) {}
    virtual void ProcessingInstruction(const QString& /*target*/, const QString& /*data*/) {}
};

struct ParseError {
    int line = 0;
    int column = 0;
    QString message;
};

struct SaxLimits {
    int maxDepth = 256;
    qint64 maxTextLength = qint64(64) << 20;  // characters of one element's text
};

class SaxReader {
public:
    explicit SaxReader(const SaxLimits& limits = SaxLimits()) : m_limits(limits) {}
    // Parses the file, calling the handler. True when the document ended or Stop was called;
    // False with the first fatal error (a malformed or refused document, or a file that cannot
    // be read) in error.
    bool ParseFile(const QString& path, SaxHandler& handler, ParseError& error);
    bool ParseText(const QByteArray& document, SaxHandler& handler, ParseError& error);
    // Called from a handler: no more events; the parse returns True.
    void Stop() { m_stopRequested = true; }
    bool StopRequested() const { return m_stopRequested; }

    // For the callbacks.
    struct State;

private:
    bool parse(QIODevice& input, SaxHandler& handler, ParseError& error);
    SaxLimits m_limits;
    bool m_stopRequested = false;
};

}  // namespace xml
