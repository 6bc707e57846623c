// The table Tmp_XmlVersion of the data database: one row per version style sheet of the XSLT
// folder, read by the import to choose its next upgrade step.
#include "dictionary/clsDD_Dsp.h"

#include <QDir>

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"

QString clsDD_Dsp::XmlVersionDropAndClose()
{
    if (!m_xmlVersions)
        return QString();
    ddrs::Close(m_xmlVersions);
    try {
        ddrs::Execute(m_data, QStringLiteral("drop table Tmp_XmlVersion"));
    } catch (const VbError&) {
    }
    return QString();
}

int clsDD_Dsp::CompareXmlVersions(const QString& a, const QString& b)
{
    return ddtext::CompareVersions(a, b);
}

RecordsetPtr clsDD_Dsp::GetAllXmlVersionInfo()
{
    if (!m_xmlVersions) {
        try {
            try {
                ddrs::Execute(m_data, QStringLiteral("drop table Tmp_XmlVersion"));
            } catch (const VbError&) {
            }
            ddrs::Execute(m_data, QStringLiteral("create table Tmp_XmlVersion (TopLogicalRecord TEXT(70), SrcVersion "
                                                 "TEXT(10), TarVersion TEXT(10), XsltFilename TEXT(255))"));
            const QDir folder(XsltFolder());
            if (!folder.exists()) {
                // Said once: the empty table stands for the missing folder until the caches go.
                m_xmlVersions = ddrs::Open(m_data, QStringLiteral("select * from Tmp_XmlVersion"), db::adOpenStatic,
                                           db::adLockReadOnly);
                ShowError(QStringLiteral("Error querying for info on all XML Versions in routine "
                                         "GetAllXmlVersionInfo.\r\n\r\nPath not found"));
                return nullptr;
            }
            // Rows are checked against the column widths before anything is stored, so a failure
            // leaves no half-filled table behind.
            struct Row {
                QString record, src, tar, file;
            };
            QList<Row> rows;
            for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
                const ddtext::XmlVersionName v = ddtext::ParseXmlVersionFileName(file);
                if (!v.accepted)
                    continue;
                if (v.topLogicalRecord.size() > 70 || v.srcVersion.size() > 10 || v.tarVersion.size() > 10 ||
                    file.size() > 255)
                    throw VbError(3163, QStringLiteral("The field is too small to accept the amount of data you "
                                                       "attempted to add."));
                rows.append({v.topLogicalRecord, v.srcVersion, v.tarVersion, file});
            }
            RecordsetPtr table = ddrs::Open(m_data, QStringLiteral("Tmp_XmlVersion"), db::adOpenKeyset,
                                            db::adLockOptimistic, true);
            for (const Row& r : rows) {
                table->AddNew();
                ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("TopLogicalRecord")), r.record);
                ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("SrcVersion")), r.src);
                ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("TarVersion")), r.tar);
                ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("XsltFilename")), r.file);
                table->Update();
            }
            ddrs::Close(table);
            m_xmlVersions = ddrs::Open(m_data, QStringLiteral("select * from Tmp_XmlVersion"), db::adOpenStatic,
                                       db::adLockReadOnly);
        } catch (const VbError& e) {
            // Nothing half-built is kept: the next call builds the table again.
            ddrs::Close(m_xmlVersions);
            try {
                ddrs::Execute(m_data, QStringLiteral("drop table Tmp_XmlVersion"));
            } catch (const VbError&) {
            }
            ShowError(QStringLiteral("Error querying for info on all XML Versions in routine GetAllXmlVersionInfo.") +
                      QStringLiteral("\r\n\r\n") + e.Description());
            return nullptr;
        }
    }
    try {
        RecordsetPtr copy = ddrs::CloneOf(m_xmlVersions);
        ddrs::SetFilter(copy, QString());
        return copy;
    } catch (const VbError&) {
        return nullptr;
    }
}
