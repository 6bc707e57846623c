// The builder's list: connectives and brackets where the user put them, the two flags, removal.
#include "QueryFixture.h"

#include <QSignalSpy>

#include "shell/clsAction.h"
#include "shell/clsActionMgr.h"

using BuilderState = QueryTest;
using C = clsQueryCondition;

TEST_F(BuilderState, ConnectivesAndBracketsGoAfterTheSelectedRow)
{
    QSignalSpy updated(builder.get(), &QueryBuilderCore::QueryUpdated);
    builder->ConditionsAnd();
    EXPECT_EQ(Types(), QStringList{"2"});
    EXPECT_EQ(builder->CurrentCondition(), 1);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_TRUE(builder->QueryDirty());
    EXPECT_TRUE(builder->QueryChanged());

    builder->ConditionsOr();
    builder->ConditionsAnd();
    builder->SelectRow(2);
    builder->ConditionsLeftParen();
    EXPECT_EQ(Types(), (QStringList{"2", "3", "6", "2"}));
    EXPECT_EQ(builder->CurrentCondition(), 3);
    // The rows after the bracket are indented by it.
    EXPECT_TRUE(builder->Rows().value(3).startsWith(QStringLiteral("    =")));

    // Removing the current last condition moves to the new last one; outside the list nothing.
    builder->SelectRow(4);
    builder->RemoveCondition(4);
    EXPECT_EQ(builder->CurrentCondition(), 3);
    builder->RemoveCondition(0);
    builder->RemoveCondition(9);
    EXPECT_EQ(builder->ConditionCount(), 3);
}

TEST_F(BuilderState, ClearingAndNamingKeepTheirRules)
{
    builder->ConditionsClearAll();
    EXPECT_EQ(builder->ConditionCount(), 0);
    EXPECT_FALSE(builder->QueryDirty());   // dirty, but there is nothing to lose
    builder->SetQueryName(QString());
    EXPECT_EQ(builder->QueryName(), QStringLiteral("Unnamed"));

    // A new query starts with the field test the insert hook adds; flags as after loading.
    builder->SetConditionsInsert([this] { builder->InsertCondition()->ConditionType = C::ctField; });
    builder->QueryNew();
    EXPECT_EQ(builder->ConditionCount(), 1);
    EXPECT_TRUE(builder->QueryChanged());

    // Pending input is committed once, even when the commit calls back.
    int commits = 0;
    builder->SetPendingInputCommit([&] {
        ++commits;
        builder->SimulateLostFocus();
    });
    builder->SimulateLostFocus();
    EXPECT_EQ(commits, 1);

    // The host properties start as the host expects them; the record type starts as a
    // certification query.
    EXPECT_EQ(QStringList({builder->HelpFile, builder->HelpTopic, builder->TxTableName, builder->TxLatFieldName,
                           builder->TxLonFieldName, builder->RxTableName, builder->RxLatFieldName,
                           builder->RxLonFieldName}),
              QStringList({"C:\\QORV\\Help\\Tessaline.chm", "Creating an Area of Interest.htm", "FE_SFAF",
                           "Antenna_Latitude_303", "Antenna_Longitude_303", "FE_RECEIVER", "Antenna_Latitude_403",
                           "Antenna_Longitude_403"}));
    EXPECT_EQ(builder->MainTable(), QStringLiteral("Certification"));
    EXPECT_EQ(builder->PrimaryFields(), QStringLiteral("CertificationID"));
    Query(QStringLiteral("Transmitter"), QStringLiteral("TxID"));
    EXPECT_EQ(builder->PickerLogicalRecordName(), QStringLiteral("Transmitter"));
    EXPECT_EQ(builder->PickerRootEntity(), QStringLiteral("Certification"));
    Query(QStringLiteral("NoSuchTable"), QStringLiteral("X"));
    EXPECT_TRUE(builder->PickerLogicalRecordName().isEmpty());
    EXPECT_TRUE(builder->BuildSQL().isEmpty());
    EXPECT_FALSE(builder->SqlError().isEmpty());
}

TEST_F(BuilderState, ActionStatesFollowTheListAndTheEnabledState)
{
    clsActionMgr actions;
    const char* names[] = {"QueryConditionDelete", "QueryConditionClearAll", "QueryConditionGeoSelectEdit",
                           "QueryConditionFreqSelectEdit", "QueryPrint", "QuerySave"};
    for (const char* name : names) {
        clsAction a;
        a.Name = QString::fromLatin1(name);
        actions.AddAction(a);
    }
    builder->SetActionMgr(&actions);
    const auto on = [&](const char* name) { return actions.Enabled(QString::fromLatin1(name)); };
    builder->RefreshActionStates();
    EXPECT_FALSE(on("QuerySave"));
    EXPECT_FALSE(on("QueryConditionClearAll"));

    builder->SelectRow(0);
    builder->InsertCondition()->ConditionType = C::ctFrequency;
    builder->RefreshActionStates();
    EXPECT_TRUE(on("QuerySave"));
    EXPECT_TRUE(on("QueryConditionDelete"));
    EXPECT_TRUE(on("QueryConditionFreqSelectEdit"));
    EXPECT_FALSE(on("QueryConditionGeoSelectEdit"));

    builder->SelectRow(0);   // the header row
    builder->RefreshActionStates();
    EXPECT_FALSE(on("QueryConditionDelete"));
    EXPECT_TRUE(on("QueryConditionClearAll"));

    builder->SetEnabled(false);
    builder->RefreshActionStates();
    for (const char* a : names)
        EXPECT_FALSE(on(a)) << a;
}
