#pragma once
// A query window over a fresh copy of the demo data, without the main window, and helpers that
// add conditions as the builder's inputs do and read the keys the grid shows.
#include "../QueryFixture.h"

#include "query/ui/ctlQueryBuilder.h"
#include "query/ui/frmQuery.h"

class QueryWindow : public QueryTest {
protected:
    void SetUp() override
    {
        QueryTest::SetUp();
        window = std::make_unique<frmQuery>();
        window->SetConnection(data);
        window->SetDD_Dsp(dd.get());
        window->SetQueryName(QStringLiteral("Unnamed1"));
        window->Setup();
    }
    void TearDown() override
    {
        window.reset();
        QueryTest::TearDown();
    }
    // A station-name test on the window's builder, as its inputs fill one.
    void StationName(const QString& op, const QString& value)
    {
        QueryBuilderCore* core = window->Builder()->Core();
        core->SelectRow(core->ConditionCount());
        QueryConditionPtr c = core->InsertCondition();
        c->ConditionType = clsQueryCondition::ctField;
        c->Entity = c->DisplayEntity = QStringLiteral("Station");
        c->TableName = QStringLiteral("Stations");
        c->FieldName = QStringLiteral("Name");
        c->Operator = op;
        c->ItemInfo = dd->GetItemInfo(c->Entity, c->TableName, c->FieldName, true);
        QueryBuilderCore::SizeValueLists(*c);
        c->SetValues(1, value);
        c->SetTexts(1, value);
    }
    QStringList ShownKeys() const
    {
        QStringList keys;
        for (int r = 0; r < window->ResultRowCount(); ++r)
            keys << window->ResultText(r, 0);
        keys.sort();
        return keys;
    }

    std::unique_ptr<frmQuery> window;
};

