// frmQuery: the window, its two tabs, the query name, the record type and the form protocol.
#include "query/ui/frmQuery.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "controls/ui/qv7dcPickList.h"
#include "dictionary/clsDD_Dsp.h"
#include "query/ui/ctlQueryBuilder.h"
#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"
#include "shell/clsFormMgr.h"

frmQuery::frmQuery(QWidget* parent) : QWidget(parent)
{
    BuildChildren();
    m_name->setText(m_builder->Core()->QueryName());
}

frmQuery::~frmQuery() = default;

void frmQuery::BuildChildren()
{
    auto* outer = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));
    outer->addWidget(m_tabs);

    auto* build = new QWidget(m_tabs);
    auto* b = new QGridLayout(build);
    auto* nameLabel = new QLabel(tr("Query &name:"), build);
    m_name = new QLineEdit(build);
    m_name->setObjectName(QStringLiteral("txtQueryName"));
    m_name->setMaxLength(MaxQueryNameLength);
    nameLabel->setBuddy(m_name);
    auto* frame = new QGroupBox(tr("&Select Record"), build);
    frame->setObjectName(QStringLiteral("fraSelectWhat"));
    auto* f = new QVBoxLayout(frame);
    m_recordType = new qv7dcPickList(frame);
    m_recordType->setObjectName(QStringLiteral("gplLogicalRecordName"));
    m_recordType->setLabelVisible(false);
    m_recordType->setClassificationVisible(false);
    m_recordType->setAllowBlank(false);
    // The pick list places its parts itself and gives the layout no height of its own.
    m_recordType->setFixedHeight(m_name->sizeHint().height() + 4);
    m_recordType->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QStringLiteral("Certification")) + 40);
    f->addWidget(m_recordType);
    f->addStretch();
    m_older = new QCheckBox(tr("Old versions of records only"), build);
    m_older->setObjectName(QStringLiteral("chkOlder"));
    m_builder = new ctlQueryBuilder(build);
    m_builder->setObjectName(QStringLiteral("ctlQueryBuilder"));
    b->addWidget(nameLabel, 0, 0);
    b->addWidget(m_name, 0, 1, 1, 2);
    b->addWidget(frame, 1, 0, 1, 2);
    b->addWidget(m_older, 2, 0, 1, 2);
    b->addWidget(m_builder, 1, 2, 3, 1);
    b->setColumnStretch(2, 1);
    b->setRowStretch(3, 1);
    m_tabs->addTab(build, tr("&Build Query"));

    auto* results = new QWidget(m_tabs);
    auto* r = new QVBoxLayout(results);
    m_grid = BuildResultsGrid(results);
    r->addWidget(m_grid);
    auto* counts = new QHBoxLayout;
    m_selectCount = new QLabel(tr("Highlighted records: 0"), results);
    m_recordCount = new QLabel(tr("Total records found: 0"), results);
    counts->addWidget(m_selectCount);
    counts->addStretch();
    counts->addWidget(m_recordCount);
    r->addLayout(counts);
    m_tabs->addTab(results, tr("Query &Results"));

    auto* buttons = new QHBoxLayout;
    m_run = new QPushButton(tr("R&un Query"), this);
    m_run->setObjectName(QStringLiteral("cmdRunQuery"));
    m_close = new QPushButton(tr("&Close"), this);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(m_run);
    buttons->addStretch();
    buttons->addWidget(m_close);
    outer->addLayout(buttons);

    connect(m_tabs, &QTabWidget::currentChanged, this, &frmQuery::TabChanged);
    connect(m_run, &QPushButton::clicked, this, &frmQuery::DoQuery);
    connect(m_close, &QPushButton::clicked, this, [this] {
        ManagedForm* self = this;
        if (m_formMgr)
            m_formMgr->CloseForm(self, false);
    });
    connect(m_recordType, &qv7dcPickList::UserChangedValue, this, [this] { RecordTypeChanged(); });
    connect(m_older, &QCheckBox::clicked, this,
            [this] { m_builder->Core()->OlderRecordsOnly = m_older->isChecked() && m_older->isEnabled(); });
    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_builder->Core()->SetQueryName(text);
        setWindowTitle(text + u' ' + m_builder->Core()->BuilderName());
    });
    connect(m_builder, &ctlQueryBuilder::QueryChange, this, [this] {
        if (m_name->text() != m_builder->Core()->QueryName())
            m_name->setText(m_builder->Core()->QueryName());
        if (m_dd) {
            const QString record = m_dd->TablenameToLogicalRecordName(m_builder->Core()->MainTable());
            if (!record.isEmpty() && record != LogicalRecordName())
                m_recordType->setValue(record);
        }
    });
}

void frmQuery::SetConnection(const ConnectionPtr& connection)
{
    m_connection = connection;
    m_builder->SetDbConnection(connection);
}

void frmQuery::SetDD_Dsp(clsDD_Dsp* dd)
{
    m_dd = dd;
    m_builder->SetDD_Dsp(dd);
    if (dd)
        dd->SetupPickListControl(m_recordType, QStringLiteral("LogicalRecordNamePickList"));
}

void frmQuery::SetActionMgr(clsActionMgr* actionMgr)
{
    if (m_actions)
        disconnect(m_actions, nullptr, this, nullptr);
    m_actions = actionMgr;
    m_builder->SetActionMgr(actionMgr);
    if (actionMgr)
        connect(actionMgr, &clsActionMgr::ActionInvoked, this, &frmQuery::OnActionInvoked);
}

void frmQuery::OnActionInvoked(const clsAction& action)
{
    const WindowHandle owner = action.Owner();
    if (owner != 0 && owner != Handle())
        return;
    if (action.Name == QLatin1String("QueryRun")) {
        DoQuery();
    } else if (action.Name == QLatin1String("QueryGridHighlightAll")) {
        HighlightAll();
    } else if (action.Name == QLatin1String("QueryGridExport")) {
        ExportGridToFile(CStr(action.Info1));
    } else if (action.Name == QLatin1String("QueryGridPrint")) {
        PrintGrid();
    } else if (action.Name == QLatin1String("QueryHighlightedExport")) {
        ExportHighlighted(CStr(action.Info1));
    } else if (action.Name == QLatin1String("QueryHighlightedCompare")) {
        CompareHighlighted();
    } else if (action.Name == QLatin1String("QueryHighlightedReplace")) {
        ReplaceHighlighted();
    } else if (action.Name == QLatin1String("FileClose") && owner == Handle() && m_formMgr) {
        ManagedForm* self = this;
        m_formMgr->CloseForm(self, false);
    }
}

void frmQuery::SetQueryName(const QString& name)
{
    m_name->setText(name);
}

QString frmQuery::QueryName() const
{
    return m_name->text();
}

QString frmQuery::LogicalRecordName() const
{
    return m_recordType->Value().toString();
}

void frmQuery::SetLogicalRecordName(const QString& name)
{
    m_recordType->setValue(name);
    m_older->setEnabled(clsDD_Dsp::IsVersioned(name));
    if (!m_older->isEnabled()) {
        m_older->setChecked(false);
        m_builder->Core()->OlderRecordsOnly = false;
    }
}

bool frmQuery::LoadQueryFile(const QString& fileName)
{
    return m_builder->Core()->QueryLoadFromFile(fileName);
}

void frmQuery::Setup()
{
    setWindowTitle(m_name->text() + u' ' + m_builder->Core()->BuilderName());
    if (LogicalRecordName().isEmpty())
        SetLogicalRecordName(QStringLiteral("Certification"));
    RecordTypeChanged();
}

void frmQuery::RecordTypeChanged()
{
    if (!m_dd)
        return;
    const QString record = LogicalRecordName();
    const QString table = m_dd->LogicalRecordToBaseTablename(record);
    QStringList keys;
    RecordsetPtr rs = m_dd->TableNameToKeyFields(table);
    for (; rs && !rs->IsEOF(); rs->MoveNext())
        keys << rs->Fields(QStringLiteral("FieldName")).Value().toString();
    if (rs)
        rs->Close();
    m_builder->Core()->SetMainTable(table);
    m_builder->Core()->SetPrimaryFields(keys.join(u'|'));
    SetLogicalRecordName(record);
}

void frmQuery::TabChanged(int index)
{
    const int previous = m_shownTab;
    m_shownTab = index;
    if (previous == 0)
        m_builder->Core()->SimulateLostFocus();
    if (index == previous && index != 1)
        return;
    if (m_actions && m_active) {
        if (index == 1)
            m_builder->Deactivate();
        else
            m_builder->Activate();
    }
    if (index == 1)
        RefreshQuery();
}

void frmQuery::DoQuery()
{
    if (m_tabs->currentIndex() == 1)
        TabChanged(1);
    else
        m_tabs->setCurrentIndex(1);
}

void frmQuery::ActivateForm()
{
    m_active = true;
    if (m_actions) {
        m_actions->TakeOwnership(QStringLiteral("FileClose"), Handle());
        m_actions->TakeOwnership(QStringLiteral("QueryRun"), Handle());
        if (m_tabs->currentIndex() == 0)
            m_builder->Activate();
        else
            m_builder->Deactivate();
    }
    RefreshQuery();
}

void frmQuery::DeactivateForm()
{
    m_active = false;
    RememberHighlightedRows();
    m_builder->Deactivate();
    if (m_actions)
        m_actions->ReleaseAllOwnership(Handle());
}

QMdiSubWindow* frmQuery::SubWindow() const
{
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

bool frmQuery::IsVisible() const
{
    const QMdiSubWindow* sub = SubWindow();
    return sub ? sub->isVisible() : isVisible();
}

void frmQuery::Show()
{
    if (QMdiSubWindow* sub = SubWindow())
        sub->showMaximized();
    else
        show();
}

void frmQuery::SetFocus()
{
    if (QMdiSubWindow* sub = SubWindow(); sub && sub->mdiArea())
        sub->mdiArea()->setActiveSubWindow(sub);
    m_name->setFocus();
}

QObject* frmQuery::Window() const
{
    QMdiSubWindow* sub = SubWindow();
    return sub ? static_cast<QObject*>(sub) : const_cast<frmQuery*>(this);
}

bool frmQuery::eventFilter(QObject* watched, QEvent* event)
{
    // Closing the frame goes through the form manager like the Close button.
    if (watched == SubWindow() && event->type() == QEvent::Close && m_formMgr) {
        event->ignore();
        ManagedForm* self = this;
        m_formMgr->CloseForm(self, false);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmQuery::Unload()
{
    SetActionMgr(nullptr);
    m_rememberedKeys.clear();
    m_builder->SetDD_Dsp(nullptr);
    m_builder->SetDbConnection(nullptr);
    m_dd = nullptr;
    m_formMgr = nullptr;
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->removeEventFilter(this);
        sub->hide();
        if (QMdiArea* area = sub->mdiArea())
            area->removeSubWindow(sub);
        sub->deleteLater();
    } else {
        hide();
        deleteLater();
    }
}
