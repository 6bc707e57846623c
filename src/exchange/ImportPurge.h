#pragma once
// Purge and replace: every record of the file's kind and of its child kinds in the data database
// is replaced by the file's, with the locations' own roads (a certification file brings its
// locations beside the existing ones, replacing exact matches; a location file keeps the used
// locations it does not match and redirects the references of those it does). The whole road
// writes the data database in one transaction, reading the import database attached for it; the
// attachment and icon files are staged and move into the data folder only after the commit.
#include "dictionary/DictionarySeams.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class clsDD_Dsp;
class clsWaitWindow;
namespace ziparchive {
class Reader;
}

class ImportPurge
{
public:
    ImportPurge(clsDD_Dsp& dd, ConnectionPtr data, ConnectionPtr import, const QString& importPath,
                const QString& dataFolder, const QString& stagingFolder);
    ~ImportPurge();
    void SetArchive(ziparchive::Reader* archive) { m_archive = archive; }
    // The road's progress windows: the locations', then each kind's tables.
    void SetShowProgress(bool show) { m_showProgress = show; }

    // True when the road failed, after the message "Error performing Purge/Replace."; then the
    // data database and folder are as they were.
    bool ImportPurgeReplace(const QString& logicalRecordName);
    // What a completed road of a location file did, in a sentence ("" for other kinds): the road
    // keeps the used locations the file does not hold, so "purge all" alone would mislead.
    QString Outcome() const { return m_outcome; }

private:
    QStringList purgeOrder(const QString& kind);
    void purgeKind(const QString& kind);
    // The locations' roads in two halves: the plan reads both databases and renumbers the
    // import file's clashing keys before the data database's transaction; the road then writes.
    void planCertificationLocations();
    void certificationLocations();
    void planLocationRoad();
    void locationRoad();
    void copyTables(const QStringList& tables);
    void renumberImported(const QSet<qint32>& taken, qint32 above);
    QStringList ownTables(const QString& kind);
    // A progress window without Cancel: opened with its steps and text, moved on, closed.
    void progressOpen(int steps, const QString& text);
    void progressStep(int step);
    void progressClose();
    // Rows outside the purge that name a purged record: noted before the purge with the identity
    // of the record they name, then pointed at the file's record of that identity, or deleted or
    // blanked as the dictionary's relation says when the file has none.
    struct OutsideLink {
        QString kind, table, field, rowKey, sqlId, table1, field1;
        bool cascadeDelete = false;
    };
    QList<OutsideLink> noteOutsideLinks(const QStringList& kinds);
    void followOutsideLinks(const QList<OutsideLink>& links);

    clsDD_Dsp& m_dd;
    ConnectionPtr m_data, m_import;
    QString m_importPath, m_dataFolder, m_staging;
    ziparchive::Reader* m_archive = nullptr;
    bool m_showProgress = false;
    std::unique_ptr<clsWaitWindow> m_progress;
    // The map features the road removes after its commit: those of the listed LocationIDs (the
    // certification road's replaced locations), or all but those of the kept ones (the location
    // road).
    QList<qint32> m_mapLocationIds;
    bool m_mapKeepListed = false;
    // The plan: the existing locations an imported one replaces (certification road); the used
    // locations kept, and where the references of the replaced ones go (location road).
    QList<qint32> m_replaced;
    QSet<qint32> m_kept;
    QHash<qint32, qint32> m_redirect;
    long m_heldLocations = 0;  // the data database's locations before the road
    QString m_outcome;
};
