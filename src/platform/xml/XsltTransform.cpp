/*
 * Converts one XML file into another with an XSLT style sheet. Source and sheet both pass through
 * LoadDom, which returns a document without a DOCTYPE or fills the DomError with the place of the
 * failure. TransformFile then compiles the sheet, runs it under security preferences and puts the
 * result in place of the target. It releases by hand what it has acquired, on each way out.
 */
#include "platform/xml/XsltTransform.h"

#include <QFile>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace xml {

namespace {

// Keeps libxml2 from printing errors itself; LoadDom fetches them with xmlGetLastError.
constexpr int kDomOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

// The line of the file and the byte position where it starts.
void DomErrorPlace(DomError& error)
{
    QFile file(error.url);
    if (!file.open(QIODevice::ReadOnly) || error.line <= 0)
        return;
    // An error at the end of the file names the line after the last: the last one is shown.
    qint64 position = 0;
    QByteArray last;
    qint64 lastStart = 0;
    for (int n = 1; !file.atEnd() && n <= error.line; ++n) {
        last = file.readLine(1 << 20);
        lastStart = position;
        position += last.size();
    }
    error.sourceText = QString::fromUtf8(last).trimmed();
    error.filePosition = lastStart + qMax(error.linePosition - 1, 0);
}

xmlDocPtr LoadDom(const QString& path, DomError& error)
{
    // Otherwise an error left from an earlier parse could be reported for this file.
    xmlResetLastError();
    const QByteArray name = QFile::encodeName(path);
    xmlDocPtr doc = xmlReadFile(name.constData(), nullptr, kDomOptions);
    error = DomError();
    error.url = path;
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        // Falls back to 1 because a code of 0 means that there was no parse error.
        error.code = e ? e->code : 1;
        error.line = e ? e->line : 0;
        error.linePosition = e ? e->int2 : 0;
        error.reason = e && e->message ? QString::fromUtf8(e->message).trimmed() : QStringLiteral("The file cannot be read.");
        DomErrorPlace(error);
        return nullptr;
    }
    if (doc->intSubset || doc->extSubset) {
        xmlFreeDoc(doc);
        error.code = XML_ERR_INTERNAL_ERROR;
        error.line = 1;
        error.reason = QStringLiteral("A document type declaration (DOCTYPE) is not allowed.");
        DomErrorPlace(error);
        return nullptr;
    }
    return doc;
}

}  // namespace

bool TransformFile(const QString& source, const QString& sheet, const QString& target, DomError& error,
                   int& failedDocument)
{
    // Set ahead of each stage, so that an early return already names the right document. After a
    // success it stays at 3.
    failedDocument = 1;
    xmlDocPtr doc = LoadDom(source, error);
    if (!doc)
        return false;
    failedDocument = 2;
    xmlDocPtr sheetDoc = LoadDom(sheet, error);
    if (!sheetDoc) {
        xmlFreeDoc(doc);
        return false;
    }
    xsltStylesheetPtr style = xsltParseStylesheetDoc(sheetDoc);  // owns sheetDoc from here
    if (!style) {
        // A failed compile leaves the sheet's document with the caller; after a success
        // xsltFreeStylesheet frees it.
        xmlFreeDoc(sheetDoc);
        xmlFreeDoc(doc);
        error.description = QStringLiteral("The style sheet ") + sheet + QStringLiteral(" is not a valid style sheet.");
        return false;
    }
    xsltSecurityPrefsPtr prefs = xsltNewSecurityPrefs();
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
    xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
    xsltTransformContextPtr context = xsltNewTransformContext(style, doc);
    bool ok = false;
    failedDocument = 3;
    // The preferences must be on the context before the sheet runs, as they are checked during the
    // transform.
    if (context && xsltSetCtxtSecurityPrefs(prefs, context) == 0) {
        xmlDocPtr result = xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, context);
        // A sheet that ends itself with a terminating xsl:message can still yield a partial
        // result, so the state is checked too.
        if (result && context->state == XSLT_STATE_OK) {
            // Saved beside the target first: a failed save leaves the existing target as it was.
            const QByteArray out = QFile::encodeName(target + QStringLiteral(".new"));
            ok = xsltSaveResultToFilename(out.constData(), result, style, 0) >= 0;
            if (ok) {
                // QFile::rename does not overwrite an existing file, so the old target has to go
                // first.
                QFile::remove(target);
                ok = QFile::rename(target + QStringLiteral(".new"), target);
            }
            if (!ok)
                error.description = QStringLiteral("The converted document could not be written.");
        } else {
            error.description = QStringLiteral("The style sheet ") + sheet + QStringLiteral(" failed to convert the document.");
        }
        if (result)
            xmlFreeDoc(result);
    } else {
        error.description = QStringLiteral("The conversion could not be started.");
    }
    // The context refers to both the preferences and the style sheet, so it is freed before them.
    if (context)
        xsltFreeTransformContext(context);
    xsltFreeSecurityPrefs(prefs);
    xsltFreeStylesheet(style);
    xmlFreeDoc(doc);
    return ok;
}

}  // namespace xml
