#pragma once
// The property-grid editor of one record: one grid row per dictionary item (label, class letter,
// value, units), each item edited in its data-entry control laid over the value cell. Edits go
// into the host's recordsets (DataRecord, SuppFieldData); the host stores them.
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include "dictionary/DictionarySeams.h"
#include "platform/core/Variant.h"

class FlexGrid;
class QPlainTextEdit;
class QPushButton;
class clsDD_Dsp;
class clsAccessRights;
class clsActionMgr;
class qv7dcClassification;

class ctlRecordEditor : public QWidget
{
    Q_OBJECT
    // F1 opens the help page of the entity, at the item of the current row.
    Q_PROPERTY(QString kavloHelpPage READ HelpPage)

public:
    explicit ctlRecordEditor(QWidget* parent = nullptr);
    ~ctlRecordEditor() override;

    static QString MessageTitle() { return QStringLiteral("ctlRecordEditor ERROR"); }

    clsDD_Dsp* DD_Dsp() const { return m_dd; }
    void SetDD_Dsp(clsDD_Dsp* dd) { m_dd = dd; }
    const clsAccessRights* AccessRights() const { return m_rights; }
    void SetAccessRights(const clsAccessRights* rights) { m_rights = rights; }
    clsActionMgr* ActionMgr() const { return m_actionMgr; }
    void SetActionMgr(clsActionMgr* mgr) { m_actionMgr = mgr; }

    bool SupportNulls() const { return m_supportNulls; }
    void SetSupportNulls(bool value);
    bool SupportHiding() const { return m_supportHiding; }
    void SetSupportHiding(bool v) { m_supportHiding = v; }
    bool SupportClassification() const { return m_supportClassification; }
    void SetSupportClassification(bool v) { m_supportClassification = v; }
    bool SupportDisabling() const { return m_supportDisabling; }
    void SetSupportDisabling(bool v) { m_supportDisabling = v; }
    bool SupportBolding() const { return m_supportBolding; }
    void SetSupportBolding(bool v) { m_supportBolding = v; }
    bool SupportModels() const { return m_supportModels; }
    void SetSupportModels(bool v) { m_supportModels = v; }
    bool AllowTopSecret() const;
    void SetAllowTopSecret(bool v);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool v) { m_readOnly = v; }
    // A units box puts the value before back when it refuses a typed text; with this set, the
    // refusal is kept as for the other boxes (RefusedText, Validate) instead of passing unseen.
    bool NoteRefusedUnits() const { return m_noteRefusedUnits; }
    void SetNoteRefusedUnits(bool v) { m_noteRefusedUnits = v; }

    QString Entity() const { return m_entity; }
    void SetEntity(const QString& entity);
    RecordsetPtr ItemList() const { return m_items; }
    void SetItemList(const RecordsetPtr& items) { m_items = items; }
    RecordsetPtr DataRecord() const { return m_record; }
    void SetDataRecord(const RecordsetPtr& record) { m_record = record; }
    RecordsetPtr SuppFieldData() const { return m_supp; }
    void SetSuppFieldData(const RecordsetPtr& supp) { m_supp = supp; }
    QString LogicalRecordName() const { return m_logicalRecordName; }
    void SetLogicalRecordName(const QString& v) { m_logicalRecordName = v; }
    QString LogicalRecordSqlKey() const { return m_logicalRecordSqlKey; }
    void SetLogicalRecordSqlKey(const QString& v) { m_logicalRecordSqlKey = v; }
    QString SqlKey() const { return m_sqlKey; }
    void SetSqlKey(const QString& v) { m_sqlKey = v; }
    QString DataRecordTableName() const { return m_tableName; }
    void SetDataRecordTableName(const QString& v) { m_tableName = v; }
    QString LanguageCode() const;
    void SetLanguageCode(const QString& code);
    bool ShowCancelButton() const { return m_showCancelButton; }
    void SetShowCancelButton(bool v);

    // The logical record's Timestamp when this row was first shown (none for a record that keeps
    // no timestamp, or not yet stored); the store compares it with the stored one.
    std::optional<QString> ReadTimestamp() const { return m_readTimestamp; }

    bool RecordChanged();
    // Whether the row holds a change of the user's: one other than the values its showing filled
    // in (the dictionary's defaults, what follows from where the record stands). A row changed by
    // those alone is stored to the row only, with no timestamp or status row of a change.
    bool ChangedByUser() const;
    bool ClassificationChanged() const;
    qint32 EntityHighestClassificationIndex() const;
    QString EntityHighestClassification() const;

    int GridRow() const { return m_gridRow; }
    void SetGridRow(int row);
    // The item of the grid's current row, also while no row is active ("" for none).
    QString GridCurrentField() const;
    // Makes the item's row the grid's current one again without activating it: no control
    // opens over it until the user edits.
    void SetGridCurrentField(const QString& fieldName);
    // ShowRecord for the same record read again: the grid's cursor stays at its item, with no
    // row active until the user edits.
    void ShowRecordAgain();
    QString SelText() const;
    void SetSelText(const QString& text);

    uint UnmodifiedColor() const { return m_unmodifiedColor; }
    void SetUnmodifiedColor(uint c);
    uint ModifiedValidColor() const { return m_modifiedValidColor; }
    void SetModifiedValidColor(uint c);
    uint InvalidColor() const { return m_invalidColor; }
    void SetInvalidColor(uint c);

    void Clear();
    void ShowRecord();
    void Browse(const QString& fieldName);
    bool SimulateLostFocus();
    void RecordUpdated();
    void RefreshDataItem(const QString& fieldName);
    void DoReset();
    // The row of an attachment stored or given up: its folder keeps the one file the row names.
    void SettleAttachment();
    // True when every visible item is valid; otherwise errMsg holds the first invalid item's message.
    bool Validate(QString& errMsg);
    // Why the item's control refused the text last typed into it (the record kept the value it
    // had); empty when the text was taken.
    QString RefusedText(const QString& fieldName) const { return m_refusedTexts.value(fieldName); }
    // Makes the item's row current with its control shown and focused, a refused text back in it.
    void ShowInvalidItem(const QString& fieldName);
    // Where the user starts in a window opened on the record: the focus in the value of the first
    // item that may be edited, a new row's stand-in selected, as Tab brings it there; with no such
    // item (a record only shown), on the grid at the first item.
    void FocusFirstItem();

    // The pixels the control lacks across to show every shown row's value whole in its value
    // column beside the labels, the class and the units; 0 when every value fits.
    int WidthLackingForValues() const;

    // For the host's tests and the calculator: the widgets of the control.
    FlexGrid* Grid() const { return m_grid; }
    QWidget* CurrentDataControl() const;
    QWidget* DataControl(const QString& name) const;
    qv7dcClassification* ClassificationChooser() const { return m_classification; }
    QPushButton* ResetButton() const { return m_cmdCancel; }
    QPushButton* ModelButton() const { return m_cmdModel; }
    QPlainTextEdit* Description() const { return m_description; }
    // The help page of the entity shown, at the current row's item ("" before an entity is set).
    QString HelpPage() const;
    // The grid row that shows an item; 0 when none does.
    int RowOfField(const QString& fieldName) const;
    QString ItemValueText(const Variant& value, const RecordsetPtr& items);
    // The display text of the record's value of the item on which `items` stands, as the item's
    // data control shows it ("" when the control cannot be set up).
    QString FormatItem(const RecordsetPtr& items, const RecordsetPtr& record);

signals:
    void BeforeShowRecord(const QString& Entity, const RecordsetPtr& DataRecord, const RecordsetPtr& ItemList);
    void ResetClicked(const QString& Entity, const RecordsetPtr& DataRecord, const RecordsetPtr& ItemList);
    void BeforeControlShow(const QString& Entity, QWidget* DataControl, const RecordsetPtr& DataRecord,
                           const RecordsetPtr& ItemList);
    void DataItemChanged(const RecordsetPtr& ItemList, const Variant& OldValue, Variant& NewValue,
                         const Variant& OldValue2, Variant& NewValue2);
    void CalculateItemRequested(const RecordsetPtr& ItemList, const RecordsetPtr& DataRecord,
                                const RecordsetPtr& SuppFieldData, Variant& CalculatedValue,
                                qint32& CalculatedClassIndex, QString& ErrMsg, QString& Info);
    void EntityHighestClassificationChanged(const QString& letter);
    void DbPickListModified(const QString& Entity, const RecordsetPtr& ModifiedRecord, const RecordsetPtr& ItemList);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Given the focus as a whole (its host after a refused row, the tree's Rename), the editor
    // hands it on to the part of the item being edited, else to the grid: it takes no keys itself.
    void focusInEvent(QFocusEvent* event) override;

private:
    void NoteReadTimestamp();
    void FillRow(int row);
    bool LocateItem(const QString& fieldName);
    QWidget* SelectDataControl();
    void ShowDataControl();
    void SizeDataControls();
    void PositionDataControls();
    bool FocusDataControl();
    void ApplyVisibilityConstraints();
    void ApplyRequiredConstraints();
    bool RequiredState();
    void ClearRadarType();
    void ApplyDataControlChanges();
    void OnClassificationChanged(const QString& letter);
    void ChangeGridRowCol(int newRow, int newCol);
    void OnModelClicked();
    void OnControlKeyDown(int& keyCode, int shift);
    void OnGridGotFocus();
    // A Tab (next) or Shift+Tab in a control of the active value cell; false leaves the key to the grid.
    bool TabInValueCell(bool next);
    // From the grid's current row on to the next item (forward) or back to the one before whose
    // control takes the focus; past the last one the focus stays on the grid at the item left, with
    // no row active. True when an item's control took the focus.
    bool MoveToNextItem(bool forward = true);
    // MoveToNextItem from before the first item.
    bool MoveToFirstItem();
    // The last part of a control that takes the Tab key (a longitude after its latitude, a button
    // after its box), where Shift+Tab from the item after it comes in.
    static void FocusLastPart(QWidget* control);
    void OnGridMouseDown(int button, int shift);
    void OnGridMouseMove();
    void ShowCalculatorInfo(const QString& text);
    void HideDataControls();
    void HideKeepingFocus(QWidget* control);
    void LayoutControls();
    // The container's font, given to the editor and every control it hosts.
    void TakeAmbientFont();
    // What the other columns, the grid lines and a vertical scroll bar leave the value column (twips).
    int ValueColumnRoom() const;
    bool HasWriteAccess(const QString& roles) const;
    QString ItemText(const char* column) const;
    bool ItemFlag(const char* column) const;
    void SetValueColor(int row);

    clsDD_Dsp* m_dd = nullptr;
    const clsAccessRights* m_rights = nullptr;
    clsActionMgr* m_actionMgr = nullptr;
    bool m_supportNulls = true;
    bool m_supportHiding = true;
    bool m_supportClassification = true;
    bool m_supportDisabling = true;
    bool m_supportBolding = true;
    bool m_supportModels = false;
    bool m_readOnly = false;
    bool m_showCancelButton = true;
    QString m_entity;
    RecordsetPtr m_items;
    RecordsetPtr m_record;
    // The row, and its logical record, that m_readTimestamp was read for.
    std::weak_ptr<db::Recordset> m_stampedRecord;
    QString m_stampedKey;
    std::optional<QString> m_readTimestamp;
    // The values the showing of m_filledRecord put into it while its edit lasts, by field.
    std::weak_ptr<db::Recordset> m_filledRecord;
    QHash<QString, Variant> m_shownFills;
    RecordsetPtr m_supp;
    QString m_logicalRecordName, m_logicalRecordSqlKey, m_sqlKey, m_tableName;
    uint m_unmodifiedColor = 0x80000008u;
    uint m_modifiedValidColor = 0xFF0000u;
    uint m_invalidColor = 0xFFu;

    int m_gridRow = 0;
    int m_gridCol = 5;
    QString m_currentControlName;
    QString m_recordStage;
    QString m_recordTrunking;
    bool m_isLegacyRecord = false;
    QStringList m_constraining, m_constrained;
    bool m_hasVisibilityConstraints = false;
    int m_initialClassIndex = 1;
    int m_lastClassIndex = 1;
    bool m_applying = false;
    // Texts the active control refused at its last commit, by field (they never reached the record).
    bool m_noteRefusedUnits = true;
    QHash<QString, QString> m_refusedTexts;
    // The refused texts themselves (a units control's two boxes), shown in the item's cell and
    // put back into its control whenever the item is entered again, until corrected or reset.
    QHash<QString, QStringList> m_refusedValues;
    void NoteRefusedText(QWidget* control);
    // Whether the control refuses the text in it (why in `message`, the texts in `texts`).
    bool RefusesText(QWidget* control, QString& message, QStringList& texts) const;
    // The refused texts of the item back in the current control, as the user left them.
    void PutRefusedTextBack(const QString& fieldName);
    // A refused entry as its cell shows it (a latitude before its longitude).
    static QString RefusedCellText(const QStringList& texts);
    // IF selectivity curves under the edited receiver's sensitivities.
    int IfSelectivityCount() const;
    // The attachment store's folder of the record's row ("" for a record of no attachment).
    QString AttachmentFolder() const;
    // A move by the keys (Tab, Shift+Tab, Shift and an arrow) is placing the focus.
    bool m_keyedMove = false;
    bool m_changingRow = false;
    bool m_inGridFocus = false;
    bool m_parkingFocus = false;
    // Where the focus was before its latest move, and whether the grid's focus now came from
    // another control of the window by the keyboard (told in the grid's FocusIn, before GotFocus).
    QPointer<QWidget> m_focusBefore;
    QMetaObject::Connection m_focusWatch;
    bool m_keyedIntoGrid = false;
    int m_lastToolTipRow = 0;

    FlexGrid* m_grid = nullptr;
    QPlainTextEdit* m_description = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdModel = nullptr;
    qv7dcClassification* m_classification = nullptr;
    QList<QWidget*> m_dataControls;
};
