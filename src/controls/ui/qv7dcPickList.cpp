/*
 * Offers a fixed list of values in a combo box, kept as two parallel lists, display texts and
 * codes, that belong together by index. m_listIndex caches which entry the shown text stands for
 * and has to be refreshed by SyncListIndex before IsValid reads it. Opening the list refills it
 * with display texts and starts a timer; once a tick finds it closed, CloseValueList puts the
 * codes back if m_displayXlat is set, then commits or, after Esc, restores m_committed. Value
 * commits first and then translates the index into a code.
 */
#include "controls/ui/qv7dcPickList.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>

#include "controls/qv7dcPickListLists.h"

qv7dcPickList::qv7dcPickList(QWidget* parent) : DataItemControl(parent)
{
    m_display.clear();
    m_codes.clear();
    m_cboCombo = new DataItemCombo(this);
    m_cboCombo->setObjectName(QStringLiteral("cboCombo"));
    m_cboCombo->setEditable(true);
    // Otherwise Enter would add the typed text as a new entry, and combo positions would no longer
    // match m_display and m_codes.
    m_cboCombo->setInsertPolicy(QComboBox::NoInsert);
    m_cboCombo->setCompleter(nullptr);
    m_valueBox = m_cboCombo;
    InstallPartFilters(m_cboCombo, true);
    connect(m_cboCombo, &QComboBox::editTextChanged, this, [this](const QString&) {
        // The index is refreshed before validity is raised, since IsValid relies on the cached
        // m_listIndex.
        SyncListIndex();
        RaiseValidity(m_cboCombo->currentText());
    });
    connect(m_cboCombo, &QComboBox::activated, this, [this](int) { emit Click(); });
    connect(m_cboCombo, &DataItemCombo::AboutToDropDown, this, [this] { PrepareDropDown(); });
    // m_openDropDown tells TimerTick whose list is open: 1 the classification list, 2 the value
    // list, 0 neither.
    connect(m_cboClassification, &DataItemCombo::AboutToDropDown, this, [this] { m_openDropDown = 1; });
    FocusThrough(this, m_cboCombo);
    m_cboClassification->view()->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("UnclassifiedXXX")));
    Paint(m_unmodifiedColor);
}

qv7dcPickList::~qv7dcPickList()
{
    // The combo is a child and is deleted by the base destructor, after m_display and m_codes are
    // gone. Filter and connections are cut here so that its last signals cannot run the handlers
    // on a half-destroyed control.
    m_cboCombo->removeEventFilter(this);
    disconnect(m_cboCombo, nullptr, this, nullptr);
}

// ---- look-up, text and value ----------------------------------------------------------------------

void qv7dcPickList::SyncListIndex() const
{
    // Written from const methods such as Text(), so reading the text also refreshes the cache. A
    // negative index means the shown text is no entry.
    m_listIndex = qv7dcPickListLists::LookUp(m_cboCombo->currentText(), m_display, m_codes);
}

QString qv7dcPickList::Text() const
{
    SyncListIndex();
    return qv7dcPickListLists::TextOfShown(m_cboCombo->currentText(), m_display, m_codes, m_displayXlat);
}

void qv7dcPickList::SetComboText(const QString& text)
{
    // The entry shown is the list's current one, so that the arrows step on from it.
    const int entry = text.isEmpty() ? -1 : m_cboCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry >= 0 && m_cboCombo->currentIndex() != entry)
        m_cboCombo->setCurrentIndex(entry);
    else if (entry < 0 && m_cboCombo->currentIndex() >= 0) {
        // Quietly: the text below is the change the box hears of.
        const QString shown = m_cboCombo->currentText();
        // With Red current and Green, which is no entry, as the new text, the index drops to -1
        // unheard while Red stays visible. Setting Green below then gives a single change signal
        // instead of one for a passing empty text.
        const QSignalBlocker block(m_cboCombo);
        m_cboCombo->setCurrentIndex(-1);
        m_cboCombo->setEditText(shown);
    }
    // Also needed when the wanted entry is already current but its text in the edit field has been
    // altered.
    if (m_cboCombo->currentText() != text)
        m_cboCombo->setEditText(text);
}

void qv7dcPickList::setText(const QString& text)
{
    if (m_inTextLet)
        return; // a host answering the events below by setting the text again
    PaintHold hold(*this);
    m_inTextLet = true;
    if (text.isEmpty())
        m_committed.clear();
    SetComboText(text);
    SyncListIndex();
    // A text that matches an entry is replaced by that entry's shown form, which depends on
    // m_displayXlat; other texts stay as given.
    if (m_listIndex >= 0)
        SetComboText(qv7dcPickListLists::ShownText(m_cboCombo->currentText(), m_display, m_codes, m_displayXlat));
    m_userChanged = false;
    // The guard covers the SetComboText calls above, whose change signals run the validity check;
    // it is off again when the signals below go out.
    m_inTextLet = false;
    QString msg;
    if (IsValid(msg)) {
        Paint(m_unmodifiedColor);
        // Takes the combo's text rather than the argument, because Commit and HasEditToUndo
        // compare against what is shown.
        m_committed = m_cboCombo->currentText();
        emit UserNoError(this);
    } else {
        Paint(m_invalidColor);
        emit UserError(this, msg);
    }
    NotifyChanged("Text");
}

QVariant qv7dcPickList::Value()
{
    SimulateLostFocus();
    SyncListIndex();
    if (m_listIndex < 0)
        return m_cboCombo->currentText();
    // The code list may be shorter than the display list. With Red, Green, Blue and codes R, G,
    // index 1 gives G and index 2 falls back to Blue.
    return m_listIndex < m_codes.size() ? m_codes[m_listIndex] : m_display[m_listIndex];
}

bool qv7dcPickList::IsValid(QString& ErrMsg) const
{
    // Read before Text() is called, because Text() repeats the look-up; the result therefore rests
    // on the index the caller has synced.
    const int index = m_listIndex;
    const bool entry = m_cboCombo->currentText().isEmpty() || index >= 0;
    if (!DataItemRules::ValidateText(m_limits, Text(), ErrMsg))
        return false;
    return entry;
}

void qv7dcPickList::Commit()
{
    if (m_cboCombo->IsDroppedDown())
        return; // choosing in the open list is no leaving of the control; closing it commits
    SyncListIndex();
    QString msg;
    if (IsValid(msg)) {
        const QString shown = m_cboCombo->currentText();
        if (shown == m_committed)
            return;
        Paint(m_modifiedValidColor);
        m_userChanged = true;
        const QString old = m_committed;
        // Updated before the signal, so a handler that reads Value comes back through Commit,
        // finds nothing changed and causes no second signal.
        m_committed = shown;
        emit UserChangedValue(this, old, Text());
        return;
    }
    // SetComboText rather than setText, so m_userChanged keeps its state and the property is not
    // notified as newly set.
    SetComboText(m_committed);
    SyncListIndex();
    QString ignored;
    Paint(IsValid(ignored) ? m_modifiedValidColor : m_invalidColor);
}

void qv7dcPickList::SimulateLostFocus()
{
    ReadBackClassification();
    Commit();
}

// ---- keys and drop-downs ---------------------------------------------------------------------------

void qv7dcPickList::HandleCharKey(int& keyAscii)
{
    if (keyAscii == 27) {
        SetComboText(m_committed);
    } else if (keyAscii != 0) {
        const QString key = QString(QChar(keyAscii)).toUpper();
        // The search runs over the list that the closed combo shows: codes with m_displayXlat,
        // display texts without.
        const QStringList& search = m_displayXlat ? m_codes : m_display;
        const QStringList& other = m_displayXlat ? m_display : m_codes;
        for (int i = 0; i < search.size(); ++i) {
            if (search[i].left(1).toUpper() == key && !search[i].isEmpty()) {
                // Ensures m_display[i] exists when the codes are searched; when the display texts
                // are searched, it demands that the entry has a code.
                if (i < other.size()) {
                    // The display text is set even if a code matched, because the opening list
                    // holds display texts. With codes R, G, B for Red, Green, Blue, typing g finds
                    // index 1, sets Green and opens the list.
                    SetComboText(m_display[i]);
                    m_cboCombo->showPopup();
                }
                // Only the first match counts, so pressing the same letter again does not step on
                // to the next entry with it.
                break;
            }
        }
    }
    keyAscii = 0; // nothing is typed into the value list's text field
}

bool qv7dcPickList::HasEditToUndo() const
{
    // The committed text is the entry as the closed list shows it.
    return m_cboCombo->currentText() != m_committed;
}

bool qv7dcPickList::IsDroppedDown() const
{
    return m_cboCombo->IsDroppedDown() || m_cboClassification->IsDroppedDown();
}

void qv7dcPickList::PrepareDropDown()
{
    if (m_preparing)
        return;
    m_preparing = true;
    m_backColor = DataItemColor::WindowBackground;
    QPalette pal = m_cboCombo->palette();
    pal.setColor(QPalette::Base, DataItemColor::ToQColor(DataItemColor::WindowBackground));
    m_cboCombo->setPalette(pal);
    Paint(DataItemColor::WindowText);
    SyncListIndex();
    // Index and text are saved because clearing the combo below wipes both its entries and its
    // edit field.
    const int index = m_listIndex;
    const QString shown = m_cboCombo->currentText();
    QString longest;
    {
        // Clearing and filling change the edit text several times; unblocked, each change would
        // repeat the look-up and raise validity for a passing state.
        const QSignalBlocker block(m_cboCombo);
        m_cboCombo->clear();
        for (const QString& d : m_display) {
            m_cboCombo->addItem(d);
            // Longest by character count, not by pixels; the four extra X below leave some room
            // for wider letters.
            if (d.size() > longest.size())
                longest = d;
        }
        if (index >= 0 && index < m_cboCombo->count())
            m_cboCombo->setCurrentIndex(index);
        else
            m_cboCombo->setEditText(shown);
    }
    const int width = fontMetrics().horizontalAdvance(longest + QStringLiteral("XXXX"));
    m_cboCombo->view()->setMinimumWidth(qMax(width, m_cboCombo->width()));
    m_openDropDown = 2;
    m_timer1->start();
    m_preparing = false;
}

void qv7dcPickList::TimerTick()
{
    if (m_openDropDown != 2) {
        DataItemControl::TimerTick();
        return;
    }
    if (m_cboCombo->IsDroppedDown())
        return;
    // Timer and marker are reset before CloseValueList, whose signals reach the host: if a handler
    // opens the list again, PrepareDropDown's new settings are not overwritten.
    m_timer1->stop();
    m_openDropDown = 0;
    CloseValueList();
}

void qv7dcPickList::CloseValueList()
{
    if (m_displayXlat) {
        // Taken before the refill, since the position is what links the picked display text to its
        // code: Green at position 1 comes back as the code at position 1.
        const int selected = m_cboCombo->currentIndex();
        {
            const QSignalBlocker block(m_cboCombo);
            m_cboCombo->clear();
            // A missing code gets an empty entry, so that combo positions stay in line with
            // m_display.
            for (int i = 0; i < m_display.size(); ++i)
                m_cboCombo->addItem(i < m_codes.size() ? m_codes[i] : QString());
        }
        if (selected >= 0 && selected < m_codes.size())
            SetComboText(m_codes[selected]);
    }
    if (m_cboCombo->ClosedByEscape()) {
        // Esc gives up the entry a typed letter or the arrows picked: the value stays as committed.
        SetComboText(m_committed);
        SyncListIndex();
        QString msg;
        // Esc undoes only this opening of the list. A change the user committed earlier keeps its
        // modified colour.
        Paint(!IsValid(msg) ? m_invalidColor : m_userChanged ? m_modifiedValidColor : m_unmodifiedColor);
        return;
    }
    // Commit does nothing while the list is open, so the choice is accepted here, after it has
    // closed.
    SimulateLostFocus();
}

void qv7dcPickList::showEvent(QShowEvent* e)
{
    DataItemControl::showEvent(e);
    // A single empty entry counts as no list, and the combo is left as it is.
    if (m_display.isEmpty() || (m_display.size() == 1 && m_display[0].isEmpty()))
        return;
    // Refilled, not appended to, so showing the control again does not repeat the entries.
    const QString shown = m_cboCombo->currentText();
    const QSignalBlocker block(m_cboCombo);
    m_cboCombo->clear();
    for (int i = 0; i < m_display.size(); ++i)
        m_cboCombo->addItem(m_displayXlat ? (i < m_codes.size() ? m_codes[i] : QString()) : m_display[i]);
    // The arrows step on from the entry shown; a text that is no entry stands alone.
    m_cboCombo->setCurrentIndex(shown.isEmpty() ? -1 : m_cboCombo->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // Comes last, since filling an empty combo makes its first entry current and index -1 empties
    // the edit field; either would lose the shown text.
    m_cboCombo->setEditText(shown);
}

bool qv7dcPickList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_cboCombo && event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a popup or switching to another window is not leaving the control, so the text
        // is neither committed nor put back then.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            Commit();
    }
    return DataItemControl::eventFilter(watched, event);
}

// ---- lists ---------------------------------------------------------------------------------------------

void qv7dcPickList::setListIndex(short v)
{
    // Changes only the cached index, not the shown text, and the next SyncListIndex replaces it.
    // Negative values pass and mean no entry.
    if (v < m_display.size()) {
        m_listIndex = v;
        NotifyChanged("ListIndex");
    }
}

QString qv7dcPickList::ListItem(int index)
{
    if (index < 0 || index >= m_display.size())
        return QString();
    // Reading an item also moves the cached index to it, until the next look-up of the shown text.
    m_listIndex = index;
    return m_display[index];
}

void qv7dcPickList::setListItem(int index, const QString& text)
{
    if (index < 0 || index >= m_display.size())
        return;
    m_listIndex = index;
    // The combo's own entry keeps its old text until the list is next refilled, on opening or on
    // showing the control.
    m_display[index] = text;
}

QString qv7dcPickList::ListXlatItem(int index) const
{
    return index >= 0 && index < m_codes.size() ? m_codes[index] : QString();
}

void qv7dcPickList::setListXlatItem(int index, const QString& text)
{
    if (index >= 0 && index < m_codes.size())
        m_codes[index] = text;
}

QString qv7dcPickList::List() const
{
    return qv7dcPickListLists::Join(m_display);
}

QString qv7dcPickList::ListXlat() const
{
    return qv7dcPickListLists::Join(m_codes);
}

void qv7dcPickList::SetList(const QString& text, const QString& separator)
{
    {
        const QSignalBlocker block(m_cboCombo);
        // Clearing empties the edit field too, so the shown text is carried over. The new entries
        // reach the combo when it is opened or shown.
        const QString shown = m_cboCombo->currentText();
        m_cboCombo->clear();
        m_cboCombo->setEditText(shown);
    }
    // At most 32767 entries are kept, so the highest index, 32766, still fits the short that
    // setListIndex takes.
    m_display = qv7dcPickListLists::Split(text, separator).mid(0, 32767);
    m_listIndex = 0;
    NotifyChanged("List");
}

void qv7dcPickList::SetListXlat(const QString& text, const QString& separator)
{
    m_codes = qv7dcPickListLists::Split(text, separator).mid(0, 32767);
    NotifyChanged("ListXlat");
}

void qv7dcPickList::AddListItem(const QString& text)
{
    const QString list = List();
    // Joined and split again, so a text with a bar in it becomes several entries: adding B|C to A
    // gives A, B and C. The first text goes in alone, as a leading bar would create an empty
    // entry.
    SetList(list.isEmpty() ? text : list + QLatin1Char('|') + text, QStringLiteral("|"));
}

void qv7dcPickList::AddListXlatItem(const QString& text)
{
    const QString list = ListXlat();
    SetListXlat(list.isEmpty() ? text : list + QLatin1Char('|') + text, QStringLiteral("|"));
}

void qv7dcPickList::ListClear()
{
    m_display.clear();
    m_listIndex = -1;
}

void qv7dcPickList::ListXlatClear()
{
    m_codes.clear();
}

void qv7dcPickList::setDisplayXlat(bool v)
{
    m_displayXlat = v;
    NotifyChanged("DisplayXlat");
}

QString qv7dcPickList::DefaultList(const QString& dataItemName)
{
    return qv7dcPickListLists::DefaultList(dataItemName);
}

QString qv7dcPickList::DefaultListXlat(const QString& dataItemName)
{
    return qv7dcPickListLists::DefaultListXlat(dataItemName);
}

void qv7dcPickList::setDataItemName(const QString& name)
{
    // Returning here keeps lists the host has set. A different name replaces both lists with that
    // name's defaults, so own lists have to be set after the name.
    if (name == m_dataItemName)
        return;
    m_dataItemName = name;
    ListClear();
    ListXlatClear();
    setList(DefaultList(name));
    setListXlat(DefaultListXlat(name));
    NotifyChanged("DataItemName");
}

void qv7dcPickList::InitProperties()
{
    DataItemControl::InitProperties();
    m_displayXlat = false;
    SetComboText(QString());
    setControlFont(AmbientFont());
}

void qv7dcPickList::setLabelVisible(bool v)
{
    m_labelVisible = v;
    NotifyChanged("LabelVisible");
}

// ---- selection, colours, layout, stored properties --------------------------------------------------

int qv7dcPickList::SelLength() const { return m_cboCombo->lineEdit()->selectionLength(); }
void qv7dcPickList::setSelLength(int v)
{
    QLineEdit* e = m_cboCombo->lineEdit();
    // QLineEdit gives -1 as selection start when nothing is selected, hence the cursor position:
    // with the cursor at 2, a length of 3 selects characters 2 to 4.
    e->setSelection(e->hasSelectedText() ? e->selectionStart() : e->cursorPosition(), v);
    NotifyChanged("SelLength");
}
int qv7dcPickList::SelStart() const
{
    const QLineEdit* e = m_cboCombo->lineEdit();
    return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
void qv7dcPickList::setSelStart(int v)
{
    // Moving the start drops the selection, so SelStart has to be set before SelLength.
    m_cboCombo->lineEdit()->deselect();
    m_cboCombo->lineEdit()->setCursorPosition(v);
    NotifyChanged("SelStart");
}
QString qv7dcPickList::SelText() const { return m_cboCombo->lineEdit()->selectedText(); }
void qv7dcPickList::setSelText(const QString& v)
{
    // Replaces the selected text, or inserts at the cursor if there is none.
    m_cboCombo->lineEdit()->insert(v);
    NotifyChanged("SelText");
}

void qv7dcPickList::PaintBox(const QColor& color)
{
    QPalette pal = m_cboCombo->palette();
    pal.setColor(QPalette::Text, color);
    m_cboCombo->setPalette(pal);
}

int qv7dcPickList::ClassificationComboWidth() const
{
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    return FitClassificationCombo(scrollBar + fontMetrics().horizontalAdvance(QStringLiteral("(U)")));
}

int qv7dcPickList::LabelReserve() const
{
    return fontMetrics().horizontalAdvance(m_label) + TwipsToPixels(50);
}

void qv7dcPickList::PlaceValuePart(int left, int width, int)
{
    // Resizing raises a resize event that can lead back into the layout; testing the height first
    // ends that round once it fits.
    if (!m_labelVisible && height() != m_cboClassification->sizeHint().height())
        resize(this->width(), m_cboClassification->sizeHint().height());
    m_cboCombo->setGeometry(left, 0, width, m_cboCombo->sizeHint().height());
}

QStringList qv7dcPickList::ReadOrder() const
{
    QStringList order = DataItemControl::ReadOrder();
    // Each insert lands directly behind AllowTopSecret and pushes the earlier ones on, so adding
    // them in reverse gives List, ListXlat, DisplayXlat. Were AllowTopSecret absent, indexOf would
    // give -1 and they would go to the front.
    order.insert(order.indexOf(QStringLiteral("AllowTopSecret")) + 1, QStringLiteral("DisplayXlat"));
    order.insert(order.indexOf(QStringLiteral("AllowTopSecret")) + 1, QStringLiteral("ListXlat"));
    order.insert(order.indexOf(QStringLiteral("AllowTopSecret")) + 1, QStringLiteral("List"));
    // Taken out for reading only; WriteOrder leaves it wherever the base order has it.
    order.removeAll(QStringLiteral("ListIndex"));
    return order;
}

QStringList qv7dcPickList::WriteOrder() const
{
    QStringList order = DataItemControl::WriteOrder();
    order.insert(order.indexOf(QStringLiteral("AllowTopSecret")) + 1, QStringLiteral("DisplayXlat"));
    order.insert(order.indexOf(QStringLiteral("AllowTopSecret")) + 1, QStringLiteral("ListXlat"));
    order.insert(order.indexOf(QStringLiteral("AllowTopSecret")) + 1, QStringLiteral("List"));
    return order;
}

QVariant qv7dcPickList::StoredDefault(const QString& name) const
{
    // Both list defaults follow from the data item's name, so m_dataItemName must already hold the
    // right name when they are asked for.
    if (name == QLatin1String("List"))
        return DefaultList(m_dataItemName);
    if (name == QLatin1String("ListXlat"))
        return DefaultListXlat(m_dataItemName);
    if (name == QLatin1String("DisplayXlat"))
        return false;
    return DataItemControl::StoredDefault(name);
}
