/*
 * Holds two parallel lists, the display strings and the codes, and one current index for the
 * chosen row. A host fills the lists whole, as one text with a separator, or entry by entry. The
 * combo gets its entries from ListEntries, where the DisplayXlat flag decides whether the codes
 * join the display strings. Keys, timer ticks and widget events come in through overridden hooks
 * of the base class.
 */
#pragma once
// The pick list data-entry control: the value is chosen from a list that shows display strings
// while the host stores the parallel codes.
#include "controls/ui/DataItemControl.h"

class qv7dcPickList : public DataItemControl
{
    Q_OBJECT
    Q_PROPERTY(QString List READ List WRITE setList)
    Q_PROPERTY(QString ListXlat READ ListXlat WRITE setListXlat)
    Q_PROPERTY(bool DisplayXlat READ DisplayXlat WRITE setDisplayXlat)
    Q_PROPERTY(short ListIndex READ ListIndex WRITE setListIndex)

public:
    explicit qv7dcPickList(QWidget* parent = nullptr);
    ~qv7dcPickList() override;

    QString Text() const override;
    void setText(const QString& text) override;
    QVariant Value() override;
    void setDataItemName(const QString& name) override;
    bool IsValid(QString& ErrMsg) const override;
    void SimulateLostFocus() override;
    void setLabelVisible(bool v) override;
    void InitProperties() override;

    bool IsDroppedDown() const;
    // The size is narrowed to short, so the count is meaningful up to 32767 entries.
    short ListCount() const { return short(m_display.size()); }
    short ListXlatCount() const { return short(m_codes.size()); }
    // Answers the stored index as it stands; SyncListIndex is not called first.
    short ListIndex() const { return short(m_listIndex); }
    void setListIndex(short v);
    QString ListItem(int index);
    void setListItem(int index, const QString& text);
    QString ListXlatItem(int index) const;
    void setListXlatItem(int index, const QString& text);
    QString List() const;
    // The property form fixes the separator to a bar. Entries that contain a bar themselves have
    // to go through SetList with another separator.
    void setList(const QString& text) { SetList(text, QStringLiteral("|")); }
    QString ListXlat() const;
    void setListXlat(const QString& text) { SetListXlat(text, QStringLiteral("|")); }
    void SetList(const QString& text, const QString& separator);
    void SetListXlat(const QString& text, const QString& separator);
    void AddListItem(const QString& text);
    void AddListXlatItem(const QString& text);
    void ListClear();
    void ListXlatClear();
    bool DisplayXlat() const { return m_displayXlat; }
    void setDisplayXlat(bool v);
    static QString DefaultList(const QString& dataItemName);
    static QString DefaultListXlat(const QString& dataItemName);

    int SelLength() const override;
    void setSelLength(int v) override;
    int SelStart() const override;
    void setSelStart(int v) override;
    QString SelText() const override;
    void setSelText(const QString& v) override;

    DataItemCombo* Combo() const { return m_cboCombo; }

protected:
    QStringList ReadOrder() const override;
    QStringList WriteOrder() const override;
    QVariant StoredDefault(const QString& name) const override;
    int ClassificationComboWidth() const override;
    int LabelReserve() const override;
    // Filled only when it drops down: the entries and, shown closed in their place, the codes.
    QStringList ListEntries() const override { return m_displayXlat ? m_display + m_codes : m_display; }
    bool ComboLeftAfterHiddenCaption() const override { return false; }
    bool ValueBoxWithinRoom() const override { return true; }
    void PlaceValuePart(int left, int width, int height) override;
    void PaintBox(const QColor& color) override;
    void HandleCharKey(int& keyAscii) override;
    bool HasEditToUndo() const override;
    bool ValueBoxMouseEvents() const override { return false; }
    void TimerTick() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* e) override;

private:
    void SyncListIndex() const;
    void Commit();
    void PrepareDropDown();
    void CloseValueList();
    void SetComboText(const QString& text);

    DataItemCombo* m_cboCombo = nullptr;
    // Both lists start with one empty entry, not with none, so the counts begin at 1.
    QStringList m_display{QString()};
    QStringList m_codes{QString()};
    // Mutable so that the const SyncListIndex can bring it up to date on behalf of const readers.
    // It starts at -1, which is no row of either list.
    mutable int m_listIndex = -1;
    // When set, ListEntries appends the codes to the display strings: Yes, No with the codes Y, N
    // gives four entries, and the code of row 1 sits at 1 + 2 = 3. An index into the combo is
    // therefore not always a row of the lists.
    bool m_displayXlat = false;
    int m_openDropDown = 0; // 1 the classification combo, 2 the value list
    bool m_inTextLet = false;
    bool m_preparing = false;
};
