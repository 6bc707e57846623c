/*
 * Offers four exclusive choices as radio buttons and reports the checked one as a word. A caller
 * can grey out choices with EnableAction, run the dialog, and then read Canceled() and Action().
 * The canceled flag starts true and only the OK button's handler clears it, so a window closed in
 * another way counts as cancelled.
 */
#include "map/ui/frmGeometryPart.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmGeometryPart::frmGeometryPart(QWidget* parent) : DialogBase(parent)
{
    SetCanceled(true);
    setObjectName(QStringLiteral("frmGeometryPart"));
    setWindowTitle(QStringLiteral("Add/Delete Geometry Part"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    m_optAdd = new QRadioButton(QStringLiteral("Add new part to the geometry"), this);
    m_optDelete = new QRadioButton(QStringLiteral("Delete part from the geometry"), this);
    m_optCopy = new QRadioButton(QStringLiteral("Copy geometry part to clipboard"), this);
    m_optPaste = new QRadioButton(QStringLiteral("Paste geometry part from clipboard to new part"), this);
    // The four buttons share the dialog as parent, and that alone makes them exclusive; no button
    // group is needed.
    for (QRadioButton* o : {m_optAdd, m_optDelete, m_optCopy, m_optPaste})
        layout->addWidget(o);
    m_optAdd->setChecked(true);
    m_cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    m_cmdOK->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_cmdOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel, QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        // Cleared before accept(), so the flag is already right when the dialog ends.
        SetCanceled(false);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &frmGeometryPart::reject);
}

void frmGeometryPart::reject()
{
    // The close box counts as Cancel.
    SetCanceled(true);
    DialogBase::reject();
}

void frmGeometryPart::EnableAction(const QString& action, bool enabled)
{
    // Names match by exact case: "add" finds no option. Enabling is separate from checking: with
    // Add checked and then disabled, Action() still answers "Add".
    QRadioButton* option = action == QLatin1String("Add")      ? m_optAdd
                           : action == QLatin1String("Delete") ? m_optDelete
                           : action == QLatin1String("Copy")   ? m_optCopy
                           : action == QLatin1String("Paste")  ? m_optPaste
                                                               : nullptr;
    if (option)
        option->setEnabled(enabled);
}

QString frmGeometryPart::Action() const
{
    if (m_optAdd->isChecked())
        return QStringLiteral("Add");
    if (m_optDelete->isChecked())
        return QStringLiteral("Delete");
    if (m_optCopy->isChecked())
        return QStringLiteral("Copy");
    if (m_optPaste->isChecked())
        return QStringLiteral("Paste");
    return QString();
}
