// The table Tmp_XmlVersion of the data database: one row per version style sheet of the XSLT
// folder, read by the import to choose its next upgrade step.
#include "dictionary/clsDD_Dsp.h"

#include <QDir>

#include "dictionary/DictionaryText.h"
#include "dictionary/RecordsetAccess.h"
#include "platform/db/Recordset.h"

// Closes the cached recordset first and drops the table after it, since an open recordset can keep
// the table in use. With no cache it returns at once, even if a table is left over;
// GetAllXmlVersionInfo drops such a leftover before it creates its own. A failed drop is
// swallowed, so the caller cannot tell it from a successful one.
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
        const auto report = [this](const QString& description) {
            ShowError(QStringLiteral("Error querying for info on all XML Versions in routine GetAllXmlVersionInfo.") +
                      QStringLiteral("\r\n\r\n") + description);
        };
        RecordsetPtr table;
        try {
            try {
                // The drop fails when no table is left from an earlier run, which is fine; without
                // it the create below would fail on a leftover.
                ddrs::Execute(m_data, QStringLiteral("drop table Tmp_XmlVersion"));
            } catch (const VbError&) {
            }
            ddrs::Execute(m_data, QStringLiteral("create table Tmp_XmlVersion (TopLogicalRecord TEXT(70), SrcVersion "
                                                 "TEXT(10), TarVersion TEXT(10), XsltFilename TEXT(255))"));
            table = ddrs::Open(m_data, QStringLiteral("Tmp_XmlVersion"), db::adOpenKeyset, db::adLockOptimistic, true);
        } catch (const VbError& e) {
            // Nothing was built: the next call tries again.
            ddrs::Close(table);
            report(e.Description());
            return nullptr;
        }
        // From here on the table is the cache, with whatever rows it holds when something fails
        // (none for a missing folder): said once, until the caches are cleared.
        QString failure;
        try {
            const QDir folder(XsltFolder());
            if (!folder.exists())
                throw VbError(76, QStringLiteral("Path not found"));
            for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
                const ddtext::XmlVersionName v = ddtext::ParseXmlVersionFileName(file);
                if (!v.accepted)
                    continue;
                // The limits are the column widths of the create statement above and must change
                // with them. A source version of 11 characters ends the whole scan here, before
                // AddNew, and the rows already written stay.
                if (v.topLogicalRecord.size() > 70 || v.srcVersion.size() > 10 || v.tarVersion.size() > 10 ||
                    file.size() > 255)
                    throw VbError(3163, QStringLiteral("The field is too small to accept the amount of data you "
                                                       "attempted to add."));
                table->AddNew();
                ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("TopLogicalRecord")), v.topLogicalRecord);
                ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("SrcVersion")), v.srcVersion);
                ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("TarVersion")), v.tarVersion);
                ddrs::Assign(ddrs::FieldOf(table, QStringLiteral("XsltFilename")), file);
                table->Update();
            }
        } catch (const VbError& e) {
            failure = e.Description();
            // Takes back a row that AddNew began but Update did not finish. When the failure came
            // earlier there may be nothing to cancel, so an error here is ignored.
            try {
                table->CancelUpdate();
            } catch (const VbError&) {
            }
        }
        ddrs::Close(table);
        try {
            // Opened even after a failure, which makes the partial table the cache: the failing
            // call reports and returns null, the next one skips the build and gets a clone of
            // those rows. If this open throws, the member stays unset and the next call builds
            // again.
            m_xmlVersions = ddrs::Open(m_data, QStringLiteral("select * from Tmp_XmlVersion"), db::adOpenStatic,
                                       db::adLockReadOnly);
        } catch (const VbError& e) {
            if (failure.isEmpty())
                failure = e.Description();
        }
        if (!failure.isEmpty()) {
            report(failure);
            return nullptr;
        }
    }
    try {
        // Each caller gets a clone with its own position, so walking its rows leaves the cached
        // recordset where it was.
        RecordsetPtr copy = ddrs::CloneOf(m_xmlVersions);
        ddrs::SetFilter(copy, QString());
        return copy;
    } catch (const VbError&) {
        return nullptr;
    }
}
