/*
 * Asks whether to copy a record and passes the answers to RecordClone, which does the copying. The
 * opener's setters only store values; Setup turns them into captions and a title, and DoClone
 * reads them again together with the state of the three boxes. Arrange does the layout whenever
 * captions, fonts or visible boxes change, and ends by calling resizeEvent to place the question.
 * Both buttons and Esc leave through Close, which records the answer. DoClone does not look at
 * that answer, so the opener must test Canceled first.
 */
#include "records/ui/frmClone.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <algorithm>

#include "dictionary/clsDD_Dsp.h"
#include "records/RecordClone.h"
#include "shared/clsWaitWindow.h"
#include "shared/ui/UtilitiesUi.h"
#include "shared/ui/modKavloUtilitiesUi.h"

using Utilities::Px;

frmClone::frmClone(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("frmClone"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Clone Record"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(Px(7845), Px(1080));
    m_chkDeepClone = new QCheckBox(QStringLiteral("&Clone all equipments used in this Certification also."), this);
    m_chkDeepClone->setObjectName(QStringLiteral("chkDeepClone"));
    m_chkDeepClone->setGeometry(Px(120), Px(0), Px(7575), Px(255));
    m_chkReferences = new QCheckBox(QStringLiteral("&Clone all References"), this);
    m_chkReferences->setObjectName(QStringLiteral("chkReferences"));
    m_chkReferences->setGeometry(Px(120), Px(360), Px(2415), Px(255));
    m_chkAttachments = new QCheckBox(QStringLiteral("Clone all &Attachments"), this);
    m_chkAttachments->setObjectName(QStringLiteral("chkAttachments"));
    m_chkAttachments->setGeometry(Px(120), Px(720), Px(2295), Px(255));
    m_lblClone = new QLabel(QStringLiteral("Clone this record?"), this);
    m_lblClone->setObjectName(QStringLiteral("lblClone"));
    m_cmdOK = new QPushButton(QStringLiteral("&Yes"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(Px(5400), Px(600), Px(1100), Px(350));
    m_cmdOK->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("&No"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(Px(6660), Px(600), Px(1100), Px(350));
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { Close(false); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Close(true); });
    modKavloUtilities::ApplyScreenFont(this, true);
    Arrange();
}

void frmClone::Arrange()
{
    // A larger screen font widens the captions: the question and its buttons move right of the
    // option boxes beside them, and the form grows to hold them, never below its design size.
    m_chkDeepClone->resize(std::max(Px(7575), m_chkDeepClone->sizeHint().width()), m_chkDeepClone->height());
    // The label's width enters the position of the Yes button below, so it must fit its text
    // first.
    m_lblClone->adjustSize();
    int optionsRight = 0;
    // isVisibleTo also works before the dialog is shown, when isVisible would be false for each
    // box. With both boxes hidden optionsRight stays 0 and the buttons keep their design place.
    for (QCheckBox* box : {m_chkReferences, m_chkAttachments})
        if (box->isVisibleTo(this))
            optionsRight = std::max(optionsRight, box->geometry().right() + 1);
    // In design units, a references box ending at 120 + 2415 = 2535 leaves 5400 - 2535 - 240 - 120
    // = 2505 for the question; a wider one pushes Yes to the right.
    const int yesLeft = std::max(Px(5400), optionsRight > 0 ? optionsRight + Px(240) + m_lblClone->width() + Px(120) : 0);
    m_cmdOK->move(yesLeft, m_cmdOK->y());
    m_cmdCancel->move(yesLeft + m_cmdOK->width() + Px(160), m_cmdCancel->y());
    // QRect::right() is one pixel short of the edge, hence the + 1. At design size No ends at 6660
    // + 1100 = 7760, and 85 more gives the design width of 7845.
    int right = m_cmdCancel->geometry().right() + 1 + Px(85);
    if (m_chkDeepClone->isVisibleTo(this))
        right = std::max(right, m_chkDeepClone->geometry().right() + 1 + Px(150));
    int bottom = 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_chkAttachments, m_cmdOK, m_cmdCancel})
        bottom = std::max(bottom, w->geometry().bottom() + 1);
    // The title names the record cloned, which may be longer than the controls are wide.
    const int titled = Utilities::FitTitleWidth(this);
    setFixedSize(std::max({Px(7845), right, titled}), std::max(Px(1080), bottom + Px(60)));
    // An unchanged size brings no resize event although Yes may have moved, so the question is
    // placed by a direct call.
    resizeEvent(nullptr);
}

bool frmClone::DeepClone() const
{
    return m_chkDeepClone->isChecked();
}

void frmClone::SetDeepClone(bool deep)
{
    m_chkDeepClone->setChecked(deep);
}

// Hiding a box does not clear its tick, and DoClone reads the tick whether or not the box is
// shown.
void frmClone::ShowCertificationOptions(bool show)
{
    m_chkReferences->setVisible(show);
    m_chkAttachments->setVisible(show);
    Arrange();
}

// Needs the record name, the source id and the dictionary set beforehand; without a dictionary the
// title shows the raw SQL id.
void frmClone::Setup()
{
    m_chkDeepClone->setVisible(clsDD_Dsp::IsSuperLogicalRecordName(m_logicalRecordName));
    if (m_logicalRecordName == QLatin1String("ComplianceCheck"))
        m_chkDeepClone->setText(QStringLiteral("&Clone all Standard Curves used in this Compliance Check also."));
    else if (m_logicalRecordName == QLatin1String("TestCase"))
        m_chkDeepClone->setText(QStringLiteral("&Clone all Certifications and equipments used in this Test Case also."));
    else
        m_chkDeepClone->setText(QStringLiteral("&Clone all equipments used in this Certification also."));
    setWindowTitle(QStringLiteral("Clone - [") + m_logicalRecordName + QStringLiteral("] ") +
                   (m_dd ? m_dd->SqlIdToDisplayId(m_sourceSqlId) : m_sourceSqlId));
    Arrange();
}

bool frmClone::DoClone()
{
    if (!m_dd || !m_source || !m_target)
        return false;
    RecordClone clone(*m_dd, m_source, m_target);
    clone.deepClone = DeepClone();
    clone.cloneReferences = m_chkReferences->isChecked();
    clone.cloneAttachments = m_chkAttachments->isChecked();
    clsWaitWindow wait;
    clone.SetWaitWindow(&wait);
    return clone.DoClone(m_logicalRecordName, m_sourceSqlId, m_targetSqlId);
}

// An empty or null timestamp is passed on as an invalid QDateTime. Without a dictionary or target
// connection the id is returned without the check against the target's records.
QString frmClone::MakeNewLogicalRecordSqlId(const QString& sqlId, const QString& agency, const Variant& timestamp) const
{
    const QDateTime time = IsEmpty(timestamp) || IsNull(timestamp) ? QDateTime() : CDate(timestamp);
    const QString id = RecordClone::MakeNewLogicalRecordSqlId(sqlId, agency, time);
    if (!m_dd || !m_target)
        return id;
    // Two clones within one second would otherwise name the same version.
    RecordClone probe(*m_dd, m_target, m_target);
    return probe.FreeSqlId(m_logicalRecordName, id, QSet<QString>());
}

void frmClone::resizeEvent(QResizeEvent* e)
{
    if (e)
        QDialog::resizeEvent(e);
    m_lblClone->adjustSize();
    m_lblClone->move(std::max(0, m_cmdOK->x() - Px(120) - m_lblClone->width()), m_cmdOK->y() + Px(60));
}

void frmClone::reject()
{
    Close(true);
}

// The flag is set before done(), because done() ends a modal run and the opener reads Canceled
// right after it.
void frmClone::Close(bool canceled)
{
    SetCanceled(canceled);
    hide();
    done(canceled ? QDialog::Rejected : QDialog::Accepted);
}
