#include "controls/ui/pagGenericDBPickList.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "shared/Utilities.h"

namespace
{
const QString CrLf = QStringLiteral("\r\n");

QRect Place(int left, int top, int width, int height)
{
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
}

// Multi-line boxes keep the carriage-return-and-line-feed pairs the lists travel with.
QString BoxText(const QPlainTextEdit* box)
{
    QString t = box->toPlainText();
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\n'), CrLf);
    return t;
}

void SetBoxText(QPlainTextEdit* box, const QString& text)
{
    box->setPlainText(text);
}
}

pagGenericDBPickList::pagGenericDBPickList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pagGenericDBPickList"));
    setWindowTitle(QStringLiteral("GenericDBPickList"));
    resize(qRound(6150 / 15.0), qRound(7140 / 15.0));
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setBold(true);
    auto label = [&](const QString& text, int left, int top) {
        auto* l = new QLabel(text, this);
        l->setFont(bold);
        l->move(qRound(left / 15.0), qRound(top / 15.0) - l->sizeHint().height());
    };
    auto line = [&](const char* name, const QString& caption, QRect r) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(r);
        label(caption, r.x() * 15, r.y() * 15);
        connect(e, &QLineEdit::textChanged, this, [this] { m_changed = true; });
        return e;
    };
    auto multi = [&](const char* name, const QString& caption, QRect r) {
        auto* e = new QPlainTextEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(r);
        label(caption, r.x() * 15, r.y() * 15);
        connect(e, &QPlainTextEdit::textChanged, this, [this] { m_changed = true; });
        return e;
    };
    txtTable = line("txtTable", QStringLiteral("Table:"), Place(0, 3960, 2415, 285));
    txtChooseString = line("txtChooseString", QStringLiteral("ChooseString:"), Place(2640, 3960, 2415, 285));
    chkDistinct = new QCheckBox(QStringLiteral("Distinct"), this);
    chkDistinct->setObjectName(QStringLiteral("chkDistinct"));
    chkDistinct->setFont(bold);
    chkDistinct->setGeometry(Place(1440, 4350, 1215, 375));
    connect(chkDistinct, &QCheckBox::clicked, this, [this] { m_changed = true; });
    txtDisplayFields = multi("txtDisplayFields", QStringLiteral("DisplayFields:"), Place(0, 4680, 2565, 1650));
    txtDisplayHeaders = multi("txtDisplayHeaders", QStringLiteral("DisplayHeaders:"), Place(2640, 4680, 2580, 1650));
    txtDisplayWidths = multi("txtDisplayWidths", QStringLiteral("Widths:"), Place(5280, 4680, 780, 1650));
    txtReturnField = line("txtReturnField", QStringLiteral("ReturnField: "), Place(0, 6720, 2565, 285));
    txtBoundField = line("txtBoundField", QStringLiteral("BoundField:"), Place(2640, 6720, 2535, 285));
    const QStringList hints{
        QStringLiteral("The Table property contains the name of the database table that the list is built from."),
        QStringLiteral("The DisplayFields property is a list of fields to display.  Use <Ctrl-Enter> to start a new "
                       "line.  Check the Distinct box to make the picklist a distinct list of entries."),
        QStringLiteral("The DisplayHeaders property is a list of column headers for the fields in DisplayFields.  "
                       "Use <Ctrl-Enter> to start a new line. "),
        QStringLiteral("The ReturnField property specifies the field that is to be returned from the picklist for "
                       "display.  It also specifies the field that is validated against when the user types into "
                       "the picklist textbox.  Must be a DisplayField."),
        QStringLiteral("The BoundField property specifies the field that is to be returned from the picklist for the "
                       "Text property.  If blank, defaults to ReturnField.  Must be a DisplayField."),
        QStringLiteral("The ChooseString property specifies what is displayed after the \"Choose \" in the "
                       "pick-list form's caption."),
        QStringLiteral("The Widths property is the display width of each field.  Leave blank to default to database "
                       "width.  Enter -1 to hide that column.  Use <Ctrl-Enter> to start a new line."),
    };
    const int order[] = {0, 1, 2, 6, 3, 4, 5};
    // Each hint is as high as its wrapped text, in the page's small font, so none covers the next.
    QFont small(QStringLiteral("MS Sans Serif"), 8);
    int top = 0;
    for (int index : order) {
        auto* l = new QLabel(hints.at(index), this);
        l->setObjectName(QStringLiteral("lblHints_%1").arg(index));
        l->setFont(small);
        l->setWordWrap(true);
        const int h = l->heightForWidth(width());
        l->setGeometry(0, top, width(), h);
        top += h + 2;
    }
    m_changed = false;
}

void pagGenericDBPickList::SelectionChanged(const QList<QObject*>& selected)
{
    m_selected.clear();
    for (QObject* o : selected)
        m_selected << o;
    if (selected.isEmpty() || !selected.first())
        return;
    QObject* first = selected.first();
    auto text = [first](const char* name) { return first->property(name).toString(); };
    auto lines = [](const QString& list) { return Utilities::ReplaceAll(QStringLiteral("|"), CrLf, list); };
    txtTable->setText(text("Table"));
    SetBoxText(txtDisplayHeaders, lines(text("DisplayHeaders")));
    SetBoxText(txtDisplayFields, lines(text("DisplayFields")));
    SetBoxText(txtDisplayWidths, lines(text("DisplayWidths")));
    chkDistinct->setChecked(first->property("Distinct").toBool());
    txtBoundField->setText(text("BoundField"));
    txtReturnField->setText(text("ReturnField"));
    txtChooseString->setText(text("ChooseString"));
    m_changed = false;
}

void pagGenericDBPickList::ApplyChanges()
{
    auto list = [](const QPlainTextEdit* box) { return Utilities::ReplaceAll(CrLf, QStringLiteral("|"), BoxText(box)); };
    const QList<std::pair<const char*, QVariant>> values{
        {"Table", txtTable->text().trimmed()},
        {"DisplayFields", list(txtDisplayFields)},
        {"Distinct", chkDistinct->isChecked()},
        {"DisplayHeaders", list(txtDisplayHeaders)},
        {"DisplayWidths", list(txtDisplayWidths)},
        {"BoundField", txtBoundField->text().trimmed()},
        {"ReturnField", txtReturnField->text().trimmed()},
        {"ChooseString", txtChooseString->text().trimmed()},
    };
    for (const QPointer<QObject>& o : m_selected) {
        if (!o)
            continue;
        for (const auto& [name, value] : values) {
            // A member the control does not have is skipped, not added to it.
            if (o->metaObject()->indexOfProperty(name) < 0)
                continue;
            try {
                o->setProperty(name, value);
            } catch (...) {
            }
        }
    }
    m_changed = false;
}
