/*
 * Builds the rows and the condition list that a query benchmark runs on. Generate fills each table
 * with one insert and derives the keys from the same counter i, so row i of one table points at
 * row i of the next without a lookup. AddThreeConditions fills a builder's list and needs a
 * dictionary that can already answer GetItemInfo. The two share no state: one works on the
 * connection, the other on the builder and the dictionary. The unnamed namespace gives each source
 * file that includes them its own copy.
 */
#pragma once
// The data of the query benchmarks: 10^5 generated certifications, each with one station, one
// transmitter with a tuned frequency and one requested mode, every tenth with a classified
// field; and the three-condition query over them (a station field, a frequency range, an OR
// group).
#include "platform/db/Connection.h"
#include "query/QueryBuilderCore.h"
#include "dictionary/clsDD_Dsp.h"

namespace {

// The counter i runs from 1 to this number, which gives certification ids 100001 to 200000 and ids
// 1000001 to 1100000 in the tables hanging from them.
constexpr int kCertifications = 100000;

// Added in bulk by SQLite itself so the set-up stays short.
void Generate(const ConnectionPtr& c)
{
    const QString n = QString::number(kCertifications);
    // This prefix goes in front of each insert and supplies k, the numbers 1 to n. The recursion
    // ends because row n fails i < n and adds no successor. The closing space keeps the prefix
    // apart from the word insert.
    const QString ids = QStringLiteral("with recursive k(i) as (select 1 union all select i + 1 from k where i < ") + n +
                        QStringLiteral(") ");
    // One transaction spans the inserts; otherwise SQLite would commit each statement separately.
    c->BeginTrans();
    // Parents come before the rows that refer to them. For i = 3050 the certification is 103050
    // with stage 1 + 3050 % 4 = 3, its station 1003050 is named Station 50, and the tuned range
    // runs from 150e6 to 160e6. Names repeat after 500 rows and frequencies after 3000. Field_Supp
    // takes the rows where i divides by 10, and its text key must spell out the same certification
    // number.
    for (const QString& insert : {
             QStringLiteral("insert into Certification (CertificationID, System, Stage, Approved, Timestamp) "
                            "select 100000 + i, 'System ' || i, 1 + i % 4, 'Unapproved', '2026-01-01 00:00:00' "
                            "from k"),
             QStringLiteral("insert into Stations (StationID, CertificationID, Name) "
                            "select 1000000 + i, 100000 + i, 'Station ' || (i % 500) from k"),
             QStringLiteral("insert into Transmitter (TxID, TxNomenclature, Approved, Timestamp) "
                            "select 1000000 + i, 'TX-' || i, 'Unapproved', '2026-01-01 00:00:00' from k"),
             QStringLiteral("insert into StationTransmitter (StationTransmitterID, StationID, TxID) "
                            "select 1000000 + i, 1000000 + i, 1000000 + i from k"),
             QStringLiteral("insert into TxFreq (TxFreqID, TxID, FixedFreqInd, FixedFreq, LowTuned, HighTuned) "
                            "select 1000000 + i, 1000000 + i, 0, null, (100 + i % 3000) * 1e6, "
                            "(110 + i % 3000) * 1e6 from k"),
             QStringLiteral("insert into Lines (LineID, Station1ID, Station2ID) select 1000000 + i, 1000000 + i, "
                            "1000000 + i from k"),
             QStringLiteral("insert into Links (LinkID, LineID, TxStationID, RxStationID) select 1000000 + i, "
                            "1000000 + i, 1000000 + i, 1000000 + i from k"),
             QStringLiteral("insert into Couplings (CouplingID, LinkID, TransmitterID) select 1000000 + i, "
                            "1000000 + i, 1000000 + i from k"),
             QStringLiteral("insert into LinkEquipments (LinkEqID, CouplingID) select 1000000 + i, 1000000 + i "
                            "from k"),
             QStringLiteral("insert into RequestedModes (ReqModeID, LinkEqID, LowFreq, HighFreq, AcceptedLowFreq, "
                            "AcceptedHighFreq, Accepted) select 1000000 + i, 1000000 + i, (100 + i % 3000) * 1e6, "
                            "0, 0, 0, 0 from k"),
             QStringLiteral("insert into Field_Supp (TableName, SqlKey, FieldName, LogicalRecordSqlKey, Class) "
                            "select 'Certification', 'CertificationID = ' || (100000 + i), 'Title', "
                            "'CertificationID = ' || (100000 + i), 2 from k where i % 10 = 0"),
         })
        c->ExecuteNative(ids + insert);
    c->CommitTrans();
}

// The three conditions, as the builder's inputs fill them.
void AddThreeConditions(QueryBuilderCore& builder, clsDD_Dsp& dd)
{
    // The count is read again before each insert, so the selected row moves on with the list and
    // the conditions keep the order of the calls.
    const auto field = [&](const QString& entity, const QString& table, const QString& name, const QString& op,
                           const QString& value) {
        builder.SelectRow(builder.ConditionCount());
        QueryConditionPtr c = builder.InsertCondition();
        c->ConditionType = clsQueryCondition::ctField;
        c->Entity = entity;
        c->TableName = table;
        c->FieldName = name;
        c->Operator = op;
        c->ItemInfo = dd.GetItemInfo(entity, table, name, true);
        // The lists are sized from the condition itself, so this comes after its type, operator
        // and item info are set and before anything is written at index 1.
        QueryBuilderCore::SizeValueLists(*c);
        c->SetValues(1, value);
        c->SetTexts(1, value);
    };
    // Markers carry a type and nothing else; their place in the list is what gives them meaning.
    const auto marker = [&](qint32 type) {
        builder.SelectRow(builder.ConditionCount());
        builder.InsertCondition()->ConditionType = type;
    };
    field(QStringLiteral("Station"), QStringLiteral("Stations"), QStringLiteral("Name"), QStringLiteral("="),
          QStringLiteral("Station 12"));
    builder.SelectRow(builder.ConditionCount());
    QueryConditionPtr f = builder.InsertCondition();
    // A range uses two value slots, counted from 1, and each end has its own unit.
    f->ConditionType = clsQueryCondition::ctFrequency;
    f->Operator = QStringLiteral("..");
    f->SetValues(1, 150.0);
    f->SetUnits(1, 3);
    f->SetValues(2, 900.0);
    f->SetUnits(2, 3);
    // The markers keep the two stage tests together. In SQL, AND binds tighter than OR, so without
    // the group a stage of 4 could satisfy the query regardless of station and frequency.
    marker(clsQueryCondition::ctGroupStart);
    field(QStringLiteral("General Information"), QStringLiteral("Certification"), QStringLiteral("Stage"),
          QStringLiteral("=="), QStringLiteral("2"));
    marker(clsQueryCondition::ctOr);
    field(QStringLiteral("General Information"), QStringLiteral("Certification"), QStringLiteral("Stage"),
          QStringLiteral("=="), QStringLiteral("4"));
    marker(clsQueryCondition::ctGroupEnd);
}

}  // namespace
