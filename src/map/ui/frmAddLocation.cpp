/*
 * Runs the dialog that chooses one Location and attaches it to a certification. The three finder
 * buttons all end in the same state, a key in m_locationSqlKey and its description in the label,
 * and AttachAndClose hands that key to AddLocationStore with the chosen target. The target, either
 * the whole certification or one station, decides which Locations are already attached, so a
 * change of target rebuilds m_excluded and can drop the current choice. The setters must run
 * before Setup, which reads the stations and the stage key through them. OK follows from the key
 * and the target, and is worked out again after each change to either.
 */
#include "map/ui/frmAddLocation.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "controls/frmUnitsConverter.h"
#include "controls/ui/qv7dcPickList.h"
#include "dictionary/clsDD_Dsp.h"
#include "editors/ui/frmPickLogicalRecord.h"
#include "map/AddLocationStore.h"
#include "map/ui/AddLocationMapOpeners.h"
#include "platform/core/VbError.h"
#include "platform/db/Recordset.h"
#include "shared/CWaitCursor.h"
#include "shared/DialogService.h"
#include "shell/DictionaryUnitsLink.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "shared/modKavloUtilities.h"
#include "shared/ui/modKavloUtilitiesUi.h"

// Builds the controls and connections without touching the database, because the connection and
// the dictionary arrive later through setters. The dialog starts with the whole certification as
// target and with Edit and OK disabled, as no Location is chosen yet.
frmAddLocation::frmAddLocation(QWidget* parent) : DialogBase(parent)
{
    // Canceled is the starting state, and only a completed attach clears it, so a dialog left in
    // any other way reads as cancelled.
    SetCanceled(true);
    setObjectName(QStringLiteral("frmAddLocation"));
    setWindowTitle(QStringLiteral("Add Location"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Add location to"), this);
    auto* frameLayout = new QGridLayout(frame);
    m_optAddToStation = new QRadioButton(QStringLiteral("Station"), frame);
    // Stays disabled until Setup finds at least one station for the certification.
    m_optAddToStation->setEnabled(false);
    m_fplStations = new qv7dcPickList(frame);
    m_fplStations->setLabelVisible(false);
    m_fplStations->setClassificationVisible(false);
    m_fplStations->setEnabled(false);
    m_optAddToCert = new QRadioButton(QStringLiteral("Entire Certification"), frame);
    m_optAddToCert->setChecked(true);
    frameLayout->addWidget(m_optAddToStation, 0, 0);
    frameLayout->addWidget(m_fplStations, 0, 1);
    frameLayout->addWidget(m_optAddToCert, 1, 0, 1, 2);
    layout->addWidget(frame);
    auto* finders = new QHBoxLayout;
    m_cmdPickExisting = new QPushButton(QStringLiteral("Get Existing Location..."), this);
    m_cmdCreateNew = new QPushButton(QStringLiteral("Create New Location..."), this);
    m_cmdAddFromMap = new QPushButton(QStringLiteral("Add From Map..."), this);
    for (QPushButton* b : {m_cmdPickExisting, m_cmdCreateNew, m_cmdAddFromMap})
        finders->addWidget(b);
    layout->addLayout(finders);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("Location:"), this));
    m_lblLocationName = new QLabel(this);
    m_lblLocationName->setFrameShape(QFrame::StyledPanel);
    m_lblLocationName->setWordWrap(true);
    m_lblLocationName->setMinimumSize(320, 48);
    chosen->addWidget(m_lblLocationName, 1);
    m_cmdEdit = new QPushButton(QStringLiteral("Edit..."), this);
    m_cmdEdit->setEnabled(false);
    chosen->addWidget(m_cmdEdit, 0, Qt::AlignTop);
    layout->addLayout(chosen);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    m_cmdOK->setEnabled(false);
    m_cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdCancel);
    layout->addLayout(buttons);

    // The clicked signal comes from the user and not from setChecked, so setting a target in code
    // does not run TargetChanged.
    connect(m_optAddToStation, &QRadioButton::clicked, this, [this] { TargetChanged(); });
    connect(m_optAddToCert, &QRadioButton::clicked, this, [this] { TargetChanged(); });
    // Each station has its own attached Locations. The exclusions are refreshed first because that
    // can clear the chosen key, which the OK state then depends on.
    connect(m_fplStations, &qv7dcPickList::UserChangedValue, this, [this](QWidget*, const QString&, const QString&) {
        RefreshExcludedLocations();
        UpdateOkButton();
    });
    connect(m_cmdPickExisting, &QPushButton::clicked, this, [this] { PickExisting(); });
    connect(m_cmdCreateNew, &QPushButton::clicked, this, [this] { CreateNew(); });
    connect(m_cmdAddFromMap, &QPushButton::clicked, this, [this] { AddFromMap(); });
    connect(m_cmdEdit, &QPushButton::clicked, this, [this] {
        if (m_locationSqlKey.isEmpty())
            m_cmdEdit->setEnabled(false);
        else
            EditLocation(m_locationSqlKey, false);
    });
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { AttachAndClose(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmAddLocation::reject);
    modKavloUtilities::ApplyScreenFont(this);
}

// Rights set by the caller win over the dictionary's. The result is null when there is no
// dictionary or its rights object is of another type, so users of it must allow for null.
const clsAccessRights* frmAddLocation::Rights() const
{
    if (m_rights)
        return m_rights;
    return m_dd ? dynamic_cast<const clsAccessRights*>(m_dd->AccessRights()) : nullptr;
}

void frmAddLocation::reject()
{
    // Cancel, Escape and the close box: nothing chosen or created before is undone.
    SetCanceled(true);
    DialogBase::reject();
}

// Call once, after the setters: stations are added to the list without clearing it. A failed read
// is reported and the dialog stays open with whatever was loaded before the failure.
void frmAddLocation::Setup()
{
    try {
        const QList<AddLocationStore::Station> stations =
            AddLocationStore::CertificationStations(m_connection, m_certificationSqlKey);
        for (const AddLocationStore::Station& s : stations) {
            // The name and the id are added in pairs, so both calls must stay together and in the
            // same order. The list then shows the name through Text() and gives the id through
            // Value(), which StationId turns back into a number.
            m_fplStations->AddListItem(s.name);
            m_fplStations->AddListXlatItem(QString::number(s.id));
        }
        m_optAddToStation->setEnabled(!stations.isEmpty());
        m_stageSqlKey = AddLocationStore::CurrentStageSqlKey(m_connection, m_certificationSqlKey);
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromStdString(e.what()), vbCritical, QStringLiteral("Error in module frmAddLocation.Setup"));
    }
    // Adding from the map needs an opener to be registered; without one the button is disabled.
    m_cmdAddFromMap->setEnabled(bool(AddLocationMapOpeners::PickLocation()));
    // Must follow the read of the stage key, which the lookup of attached Locations uses.
    RefreshExcludedLocations();
    m_cmdOK->setEnabled(false);
    // The user's colours for value states and classification levels, in every control inside.
    modKavloUtilities::ApplyStateColors(this);
    modKavloUtilities::ApplyClassificationColors(this);
}

bool frmAddLocation::ToStation() const
{
    return m_optAddToStation->isChecked();
}

// Zero means no station: the target is the whole certification, nothing is picked, or the value is
// not a number.
qint64 frmAddLocation::StationId() const
{
    if (!ToStation())
        return 0;
    const QVariant v = m_fplStations->Value();
    return v.isValid() && !v.toString().isEmpty() ? v.toString().toLongLong() : 0;
}

// Gives the key as a condition, so station 12 becomes "StationID = 12"; without a station the key
// is empty.
QString frmAddLocation::StationSqlKey() const
{
    const qint64 id = StationId();
    return id > 0 ? QStringLiteral("StationID = ") + QString::number(id) : QString();
}

QString frmAddLocation::StationName() const
{
    return StationId() > 0 ? m_fplStations->Text() : QString();
}

void frmAddLocation::TargetChanged()
{
    m_fplStations->setEnabled(ToStation());
    RefreshExcludedLocations();
    UpdateOkButton();
}

// Rebuilds the keys that may not be picked for the current target, then drops the chosen Location
// if it is among them. If the lookup fails, the choice is kept and the list holds only its empty
// entry.
void frmAddLocation::RefreshExcludedLocations()
{
    // One empty string stands for nothing attached. It never matches a choice, because the test
    // below skips an empty key, and PickExisting removes it before passing the list on.
    m_excluded = QStringList{QString()};
    if (!m_dd)
        return;
    try {
        const QStringList attached =
            AddLocationStore::AttachedLocationSqlKeys(*m_dd, m_connection, ToStation(), m_stageSqlKey, StationId());
        if (!attached.isEmpty())
            m_excluded = attached;
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromStdString(e.what()), vbCritical);
        return;
    }
    // Keys are compared as exact text, so both sides must be written in the same form, down to the
    // spaces.
    if (!m_locationSqlKey.isEmpty() && m_excluded.contains(m_locationSqlKey)) {
        // The message needs the name, so it is read before the label is cleared.
        const QString name = m_lblLocationName->text();
        m_locationSqlKey.clear();
        Dialogs().MsgBox(QStringLiteral("Location ") + name +
                             QStringLiteral(" cannot be picked because it already exists in this Certification record."),
                         vbOKOnly);
        m_lblLocationName->clear();
        m_cmdOK->setEnabled(false);
        m_cmdEdit->setEnabled(false);
    }
}

void frmAddLocation::UpdateOkButton()
{
    // With a station as target and no station picked, OK stays disabled even when a Location is
    // chosen.
    m_cmdOK->setEnabled(!m_locationSqlKey.isEmpty() && (!ToStation() || !m_fplStations->Text().isEmpty()));
}

// Needs the dictionary to be set, as it is used here without a test.
void frmAddLocation::ShowChosenLocation(const QString& locationSqlKey)
{
    RecordsetPtr row = m_dd->GetLogicalRecordBySqlKey(locationSqlKey, QStringLiteral("Location"), m_connection, false);
    if (!row || row->IsEOF())
        return;
    const QVariantMap location = DictionaryUnitsLink::RowOf(row);
    if (m_converter) {
        m_lblLocationName->setText(m_converter->LocationToDisplayString(location, false));
    } else {
        QStringList place;
        for (const char* field : {"StateCountry", "City"})
            if (!location.value(QString::fromLatin1(field)).toString().isEmpty())
                place << location.value(QString::fromLatin1(field)).toString();
        // Empty parts were left out above, so a Location with only a city shows that city without
        // a leading comma.
        m_lblLocationName->setText(place.join(QStringLiteral(", ")));
    }
    m_cmdEdit->setEnabled(true);
}

void frmAddLocation::PickExisting()
{
    QString key;
    {
        frmPickLogicalRecord picker(this);
        picker.SetLogicalRecordName(QStringLiteral("Location"));
        picker.SetConnection(m_connection);
        picker.SetDD_Dsp(m_dd);
        picker.SetParentLogicalRecordName(QStringLiteral("Certification"));
        picker.SetParentLogicalRecordSqlKey(m_certificationSqlKey);
        QStringList excluded = m_excluded;
        excluded.removeAll(QString());
        picker.SetExcludedSqlKeys(excluded);
        picker.Setup();
        // Setup can already leave the picker cancelled, in which case it is not shown; the next
        // test covers both that and a cancel by the user.
        if (!picker.Canceled())
            Dialogs().RunModal(&picker);
        if (picker.Canceled())
            return;
        key = picker.LogicalRecordSqlKey();
    }
    if (key.isEmpty())
        return;
    // The picker was given the exclusions, so this path does not check them again as the create
    // and map paths do.
    m_locationSqlKey = key;
    ShowChosenLocation(key);
    UpdateOkButton();
}

// EditLocation returns true for a cancel or failure, which leaves the earlier choice untouched. On
// false it has already put the new row's key in m_locationSqlKey.
void frmAddLocation::CreateNew()
{
    CWaitCursor wait;
    wait.SetCursor(11);
    // The new row is made in the record editor and stored only when its edit is accepted.
    if (EditLocation(QString(), true))
        return;
    ShowChosenLocation(m_locationSqlKey);
    RefreshExcludedLocations();
    UpdateOkButton();
}

void frmAddLocation::AddFromMap()
{
    const AddLocationMapOpeners::PickOpener& opener = AddLocationMapOpeners::PickLocation();
    if (!opener || !m_dd)
        return;
    try {
        AddLocationMapOpeners::Request request;
        request.parent = this;
        request.connection = m_connection;
        request.dd = m_dd;
        request.actions = m_actions;
        const QString picked = opener(request);
        if (picked.isEmpty())
            return;
        // The key comes from another window: it names a Location only after the key check.
        const QString key = clsDD_Dsp::CheckedTableKey(m_connection, QStringLiteral("Location"), picked);
        // Assigned only after the check, so an exception from the map window or the check leaves
        // the earlier choice in place.
        m_locationSqlKey = key;
        // The label must be filled before the exclusions are refreshed, because a refusal there
        // takes the Location's name from the label. OK comes last, since the refusal also clears
        // the key.
        ShowChosenLocation(key);
        RefreshExcludedLocations();
        UpdateOkButton();
    } catch (const std::exception& e) {
        Dialogs().MsgBox(QString::fromStdString(e.what()), vbCritical,
                         QStringLiteral("Error in module frmAddLocation.cmdAddFromMap_Click"));
    }
}

// A null string, the default, is sent as Empty, while an empty but non-null string is sent as
// text. Without an action manager nothing is sent.
void frmAddLocation::Broadcast(const QString& action, const QString& info1, const QString& info2)
{
    if (m_actions)
        m_actions->DoClick(action, info1.isNull() ? Empty() : Variant(info1), info2.isNull() ? Empty() : Variant(info2));
}

void frmAddLocation::AttachAndClose()
{
    // Repeats the OK conditions on the station's id rather than its text, so a station name
    // without a positive id attaches nothing.
    if (m_locationSqlKey.isEmpty() || !m_dd || (ToStation() && StationId() <= 0))
        return;
    CWaitCursor wait;
    wait.SetCursor(11);
    AddLocationStore::AttachResult result;
    try {
        // A station id of 0 tells the store to attach to the certification's stage instead of a
        // station.
        result = AddLocationStore::AttachLocation(*m_dd, m_connection, Rights(), m_certificationSqlKey, m_stageSqlKey,
                                                  ToStation() ? StationId() : 0, m_locationSqlKey);
    } catch (const std::exception& e) {
        wait.Restore();
        Dialogs().MsgBox(QString::fromStdString(e.what()), vbCritical, QStringLiteral("Error in module frmAddLocation.cmdOK_Click"));
        return;
    }
    wait.Restore();
    // A refused attach leaves the dialog open and still marked cancelled, so another Location or
    // target can be tried.
    if (!result.stored) {
        if (!result.refusal.isEmpty())
            Dialogs().MsgBox(result.refusal, vbExclamation);
        return;
    }
    m_stageSqlKey = result.stageSqlKey;
    // The other windows hear of it only after the commit.
    if (result.classificationChanged)
        Broadcast(QStringLiteral("HiClassification"));
    Broadcast(QStringLiteral("BroadcastLogicalRecordRenamed"), QStringLiteral("Certification"), m_certificationSqlKey);
    // Cleared before accept, so that whoever is waiting on the dialog sees the final state once it
    // closes.
    SetCanceled(false);
    accept();
}
