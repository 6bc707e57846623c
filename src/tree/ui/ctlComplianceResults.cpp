/*
 * Turns a recordset of compliance findings into a sorted list and reports the user's moves in it
 * as signals. Each list item carries its check ID as user data, which the selection, the Edit
 * button and a double click all read back. The pane changes no records itself: whoever listens to
 * the signals edits checks, steps between nodes or closes the pane.
 */
#include "tree/ui/ctlComplianceResults.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dictionary/RecordsetAccess.h"

namespace {

// Gives the sort key, lowest first, ignoring case. A severity not named here, an empty one
// included, gets 3 and so sorts last.
int SeverityRank(const QString& severity)
{
    const QString s = severity.toUpper();
    if (s == QLatin1String("FAILURE") || s == QLatin1String("REQUIRED VALUE MISSING"))
        return 0;
    if (s == QLatin1String("WARNING"))
        return 1;
    if (s == QLatin1String("NOTE"))
        return 2;
    return 3;
}

QString FieldText(const RecordsetPtr& rs, const char* name)
{
    const QString n = QString::fromLatin1(name);
    return ddrs::HasField(rs, n) ? ddrs::Text(rs, n) : QString();
}

}  // namespace

ctlComplianceResults::ctlComplianceResults(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ctlComplianceResults"));
    m_list = new QListWidget(this);
    m_prev = new QPushButton(QStringLiteral("< &Prev"), this);
    m_next = new QPushButton(QStringLiteral("&Next >"), this);
    m_edit = new QPushButton(QStringLiteral("E&dit..."), this);
    m_close = new QPushButton(QStringLiteral("X"), this);
    m_edit->setEnabled(false);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {m_close, m_prev, m_next, m_edit})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    connect(m_prev, &QPushButton::clicked, this, &ctlComplianceResults::PrevClick);
    connect(m_next, &QPushButton::clicked, this, &ctlComplianceResults::NextClick);
    connect(m_close, &QPushButton::clicked, this, &ctlComplianceResults::CloseClick);
    // The button and the double click share one rule: an ID of 0 means there is no check to edit,
    // and nothing is emitted.
    connect(m_edit, &QPushButton::clicked, this, [this] {
        if (CurrentCheckID() != 0)
            emit EditComplianceCheck(CurrentCheckID());
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (CurrentCheckID() != 0)
            emit EditComplianceCheck(CurrentCheckID());
    });
    connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    m_list->installEventFilter(this);
}

// The colour holds red in its lowest byte, then green, then blue: 0x0080FF gives red 255, green
// 128, blue 0. QColor takes them in that order, so the number can't be passed to it whole.
void ctlComplianceResults::SetBackColor(qint32 color)
{
    QPalette p = m_list->palette();
    p.setColor(QPalette::Base, QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    m_list->setPalette(p);
}

void ctlComplianceResults::SetComplianceResults(const RecordsetPtr& results)
{
    m_list->clear();
    struct Finding
    {
        int rank;
        QString text;
        qint32 id;
    };
    QList<Finding> findings;
    for (RecordsetPtr rs = results; rs && !ddrs::AtEnd(rs); ddrs::MoveNext(rs)) {
        QString severity = FieldText(rs, "Severity").toUpper();
        if (severity == QLatin1String("REQUIRED VALUE MISSING"))
            severity = QStringLiteral("FAILURE");
        QString text = FieldText(rs, "Message");
        if (text.isEmpty())
            text = FieldText(rs, "Name");
        const QString category = FieldText(rs, "Category");
        const Variant id = ddrs::HasField(rs, QStringLiteral("ComplianceCheckID"))
                               ? ddrs::Value(rs, QStringLiteral("ComplianceCheckID"))
                               : Variant();
        // A row with severity "Warning", message "No value" and category "Power" becomes "WARNING:
        // No value (Power)" with rank 1; without a category the brackets go too. The rank comes
        // from the field as stored, the text from the changed severity. A null or empty ID becomes
        // 0.
        findings.append({SeverityRank(FieldText(rs, "Severity")),
                         severity + QStringLiteral(": ") + text +
                             (category.isEmpty() ? QString() : QStringLiteral(" (") + category + QLatin1Char(')')),
                         IsNull(id) || IsEmpty(id) ? 0 : CLng(id)});
    }
    // The sort must be stable: findings of equal rank keep the order of the recordset.
    std::stable_sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) { return a.rank < b.rank; });
    for (const Finding& f : findings) {
        auto* item = new QListWidgetItem(f.text, m_list);
        item->setData(Qt::UserRole, f.id);
    }
    // Selecting the first row emits the selection signal, which runs OnSelectionChanged. An empty
    // list has no row to select, so it is called directly to disable Edit and tell listeners that
    // nothing is selected.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    else
        OnSelectionChanged();
}

QStringList ctlComplianceResults::Findings() const
{
    QStringList texts;
    for (int i = 0; i < m_list->count(); ++i)
        texts << m_list->item(i)->text();
    return texts;
}

// An item can be current without being selected, so both are checked; otherwise the result is 0.
qint32 ctlComplianceResults::CurrentCheckID() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : 0;
}

void ctlComplianceResults::OnSelectionChanged()
{
    const QListWidgetItem* item = m_list->currentItem();
    if (item && item->isSelected()) {
        m_edit->setEnabled(true);
        emit ComplianceCheckSelected(item->data(Qt::UserRole).toInt());
    } else {
        m_edit->setEnabled(false);
        emit ComplianceCheckUnselected();
    }
}

bool ctlComplianceResults::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::FocusIn)
        emit GotFocus();
    return QWidget::eventFilter(watched, event);
}
