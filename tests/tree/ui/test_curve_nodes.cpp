// A transmitter's curve nodes in the record tree: the curve editor shows the stored curve, and an
// edited curve is stored when the user leaves the node, with its classification and the record's
// timestamp; an invalid curve is refused with the user's question.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <cmath>
#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "TreeProgramFixture.h"
#include "TreeUiFixture.h"
#include "controls/ui/StdUnits2.h"
#include "controls/ui/qv7dcClassification.h"
#include "curves/ui/CurveEditor.h"
#include "editors/ui/ctlGridEditor.h"
#include "platform/grid/FlexGrid.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "platform/canvas/PlotSurface.h"
#include "tree/ui/CompliancePane.h"
#include "tree/ui/TreeViewOpener.h"
#include "tree/ui/frmTreeView.h"

namespace {

class CurveNodeTest : public TreeProgramTest
{
protected:
    // A certifier may change the approved demo transmitters.
    void asCertifier() { window->AccessRights()->AddAccessRight("Certifier"); }
    frmTreeView* openTransmitter(const QString& key)
    {
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick("FileOpenTransmitter");
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        if (view)
            view->ExpandSubtree(0);
        return view;
    }
    int select(frmTreeView* view, const QString& entity, const QString& key)
    {
        const int row = view->FindNode(entity, key);
        EXPECT_GE(row, 0) << entity.toStdString() << " " << key.toStdString();
        view->Tree()->SetRow(row);
        return row;
    }
    QString stored(const QString& sql) { return StoredValue(window->Connection(), sql); }
    // Another program sets the level at offset 0 of transmitter 1's fundamental curve to a ratio
    // of 0.5 and stamps the transmitter.
    void otherProgramChangesTheFundamental()
    {
        db::Connection other;
        other.Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        other.Execute("update TxFundamentalCurvePt set Value = 0.5 where TxFundamentalCurveID = 1 and Offset = 0");
        other.Execute("update Transmitter set Timestamp = '2027-07-07 07:07:07' where TxID = 1");
        other.Close();
    }
    // Another program deletes SKT-6's spurious emission and stamps the transmitter.
    void otherProgramDeletesTheSpuriousEmissionOf6()
    {
        db::Connection other;
        other.Open(QStringLiteral("Data Source=") + folder + QStringLiteral("/KAVLO.mdb;"));
        other.Execute("delete from TxSpuriousEmCurvePt where TxSpuriousEmCurveID = 2");
        other.Execute("delete from TxSpuriousEmCurve where TxSpuriousEmCurveID = 2");
        other.Execute("update Transmitter set Timestamp = '2027-07-07 07:07:07' where TxID = 6");
        other.Close();
    }
    // The level of a point typed as the user types it: the point's row clicked, the value entered.
    static void editLevel(ctlSpectralCurveEditor* ed, int row, const QString& dB)
    {
        ed->grdPoints->SetRow(row);
        emit ed->grdPoints->MouseDown(1, 0, 0, 0);
        type(ed->sutGain, dB);
    }
    static void type(StdUnits2* item, const QString& text)
    {
        item->ValueBox()->setFocus();
        item->ValueBox()->selectAll();
        QTest::keyClick(item->ValueBox(), Qt::Key_Backspace);
        QTest::keyClicks(item->ValueBox(), text);
        item->SimulateLostFocus();
    }

    // The window outlives another program's delete of the curve it shows with an edit pending. The
    // store is refused; then Reset (after OK keeps the edits) or Cancel shows what is stored: no
    // curve, so its node goes without a question, the window's title carries the other program's
    // stamp, and the window's commands go on (Add Harmonic adds to the transmitter).
    void showsTheDeletedCurveGone(bool reset)
    {
        frmTreeView* view = openTransmitter("TxID = 6");
        ASSERT_NE(view, nullptr);
        const QString curveKey = "TxSpuriousEmCurveID = 2";
        select(view, "SpuriousEmission", curveKey);
        ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
        editLevel(ed, 1, "-61");
        ASSERT_TRUE(ed->CurveChanged());
        const QString title = view->windowTitle();
        ASSERT_FALSE(title.contains("2027")) << title.toStdString();
        otherProgramDeletesTheSpuriousEmissionOf6();
        TakeMessageTexts(dialogs);
        dialogs.Answer(reset ? vbOK : vbCancel);
        select(view, "Transmitter", "TxID = 6");
        QApplication::processEvents();
        const QStringList refusal = TakeMessageTexts(dialogs);
        ASSERT_EQ(refusal.size(), 1) << refusal.join(" | ").toStdString();
        EXPECT_TRUE(refusal[0].endsWith("Click Cancel to abandon your changes.")) << refusal[0].toStdString();
        if (reset) {
            EXPECT_EQ(view->CurrentEditorKind(), "SpectralCurve");
            ed->cmdCancel->click();
        }
        EXPECT_EQ(TakeMessageTexts(dialogs), QStringList());
        EXPECT_LT(view->FindNode("SpuriousEmission", curveKey), 0);
        EXPECT_EQ(view->CurrentRow(), view->FindNode("Transmitter", "TxID = 6"));
        EXPECT_EQ(view->CurrentEditorKind(), "RecordEditor");
        EXPECT_TRUE(view->windowTitle().contains("2027")) << view->windowTitle().toStdString();
        // The transmitter's commands say nothing of the curve, and add to the transmitter.
        window->ActionMgr()->DoClick("TransmitterAddHarmonic");
        EXPECT_EQ(TakeMessageTexts(dialogs), QStringList());
        EXPECT_EQ(stored("select count(*) from TxHarmonicCurve where TxID = 6"), QStringLiteral("1"));
        EXPECT_EQ(stored("select count(*) from TxSpuriousEmCurve where TxSpuriousEmCurveID = 2"), QStringLiteral("0"));
    }
};

}  // namespace

TEST_F(CurveNodeTest, AnEditedCurveIsStoredWhenTheNodeIsLeft)
{
    asCertifier();
    frmTreeView* view = openTransmitter("TxID = 1");
    ASSERT_NE(view, nullptr);
    select(view, "RFFundamentalCurve", "TxFundamentalCurveID = 1");
    ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
    ASSERT_EQ(view->CurrentEditorKind(), QStringLiteral("SpectralCurve"));
    EXPECT_TRUE(ed->isVisible());
    ASSERT_EQ(ed->grdPoints->Rows(), 5);
    EXPECT_DOUBLE_EQ(ed->grdPoints->TextMatrix(2, 3).toDouble(), -20);
    const QString before = stored("select Timestamp from Transmitter where TxID = 1");

    ed->grdPoints->SetRow(2);
    emit ed->grdPoints->MouseDown(1, 0, 0, 0);
    type(ed->sutGain, QStringLiteral("-25"));
    ed->fplClassification->setValue(QStringLiteral("C"));
    ed->fplClassification->setUserChanged(true);
    EXPECT_TRUE(ed->CurveChanged());
    select(view, "Transmitter", "TxID = 1");
    EXPECT_EQ(view->CurrentEditorKind(), QStringLiteral("RecordEditor"));
    EXPECT_EQ(stored("select count(*) from TxFundamentalCurvePt where TxFundamentalCurveID = 1"), QStringLiteral("4"));
    EXPECT_NEAR(stored("select Value from TxFundamentalCurvePt where TxFundamentalCurveID = 1 and Offset = 14000000")
                    .toDouble(),
                std::pow(10.0, -2.5), 1E-12);
    EXPECT_EQ(stored("select Class from Field_Supp where TableName = 'TxFundamentalCurve' and "
                     "SqlKey = 'TxFundamentalCurveID = 1' and FieldName = 'CurveType'"),
              QStringLiteral("2"));
    EXPECT_NE(stored("select Timestamp from Transmitter where TxID = 1"), before);

    // Back on the node, the stored curve shows.
    select(view, "RFFundamentalCurve", "TxFundamentalCurveID = 1");
    EXPECT_DOUBLE_EQ(ed->grdPoints->TextMatrix(2, 3).toDouble(), -25);
    EXPECT_EQ(ed->Classification(), QStringLiteral("C"));
}

TEST_F(CurveNodeTest, ACurveStoredByAnotherProgramSinceItWasShownIsNotOverwritten)
{
    asCertifier();
    frmTreeView* view = openTransmitter("TxID = 1");
    ASSERT_NE(view, nullptr);
    select(view, "RFFundamentalCurve", "TxFundamentalCurveID = 1");
    ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
    ed->grdPoints->SetRow(2);
    emit ed->grdPoints->MouseDown(1, 0, 0, 0);
    type(ed->sutGain, QStringLiteral("-25"));
    // Another program changes a point of the same transmitter and stamps it.
    otherProgramChangesTheFundamental();
    // OK keeps the edit on screen and the node; Cancel drops it and leaves.
    dialogs.Answer(vbOK);
    const int curve = view->CurrentRow();
    select(view, "Transmitter", "TxID = 1");
    EXPECT_EQ(view->CurrentRow(), curve);
    const QStringList shown = TakeMessageTexts(dialogs);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("This Transmitter was changed by another user or program")) << shown[0].toStdString();
    EXPECT_DOUBLE_EQ(ed->grdPoints->TextMatrix(2, 3).toDouble(), -25);
    dialogs.Answer(vbCancel);
    select(view, "Transmitter", "TxID = 1");
    EXPECT_EQ(view->CurrentEditorKind(), QStringLiteral("RecordEditor"));
    EXPECT_EQ(stored("select Value from TxFundamentalCurvePt where TxFundamentalCurveID = 1 and Offset = 0"),
              QStringLiteral("0.5"));
    EXPECT_NEAR(stored("select Value from TxFundamentalCurvePt where TxFundamentalCurveID = 1 and Offset = 14000000")
                    .toDouble(),
                0.01, 1E-12);
}

// Cancel on that refusal, the user staying on the node (File, Save): the curve editor shows the
// curve as it is stored now, and the next node change has nothing to store and says nothing.
TEST_F(CurveNodeTest, ACancelledRefusalShowsTheCurveAsItIsStoredNow)
{
    asCertifier();
    frmTreeView* view = openTransmitter("TxID = 1");
    ASSERT_NE(view, nullptr);
    const int curve = select(view, "RFFundamentalCurve", "TxFundamentalCurveID = 1");
    ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
    const QString theirs = ed->grdPoints->TextMatrix(1, 3);
    editLevel(ed, 2, QStringLiteral("-25"));
    otherProgramChangesTheFundamental();
    dialogs.Answer(vbCancel);
    window->ActionMgr()->DoClick("FileSave");
    ASSERT_EQ(TakeMessageTexts(dialogs).size(), 1);
    EXPECT_EQ(view->CurrentRow(), curve);
    EXPECT_NEAR(ed->grdPoints->TextMatrix(1, 3).toDouble(), 10.0 * std::log10(0.5), 0.01) << theirs.toStdString();
    EXPECT_DOUBLE_EQ(ed->grdPoints->TextMatrix(2, 3).toDouble(), -20);
    EXPECT_FALSE(ed->CurveChanged());
    select(view, "Transmitter", "TxID = 1");
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{});
    EXPECT_EQ(view->CurrentEditorKind(), QStringLiteral("RecordEditor"));
    EXPECT_EQ(stored("select Value from TxFundamentalCurvePt where TxFundamentalCurveID = 1 and Offset = 0"),
              QStringLiteral("0.5"));
}

// A store that fails part-way is rolled back and said as the tree says a failed store, with the
// database's reason but not the statement it ran: the user stays on the node with the edited
// curve on screen, and a later store writes it.
TEST_F(CurveNodeTest, AFailedCurveStoreKeepsTheUserInTheCurveWithTheEdits)
{
    asCertifier();
    frmTreeView* view = openTransmitter("TxID = 1");
    ASSERT_NE(view, nullptr);
    const int curve = select(view, "RFFundamentalCurve", "TxFundamentalCurveID = 1");
    ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
    editLevel(ed, 2, QStringLiteral("-25"));
    window->Connection()->ExecuteNative("create trigger StopPoints before insert on TxFundamentalCurvePt "
                                        "begin select raise(abort, 'forced'); end");
    dialogs.ClearShown();
    select(view, "Transmitter", "TxID = 1");
    const QList<DialogRecord> shown = dialogs.Shown();
    dialogs.ClearShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, QStringLiteral("MsgBox"));
    EXPECT_EQ(shown[0].text.toStdString(), "Internal error in frmTreeView.StoreChanges.\r\n\r\nforced");
    EXPECT_EQ(shown[0].title.toStdString(), "");
    EXPECT_EQ(shown[0].Icon(), vbExclamation);
    EXPECT_EQ(view->CurrentRow(), curve);
    EXPECT_EQ(view->CurrentEditorKind(), QStringLiteral("SpectralCurve"));
    EXPECT_DOUBLE_EQ(ed->grdPoints->TextMatrix(2, 3).toDouble(), -25);
    EXPECT_TRUE(ed->CurveChanged());
    EXPECT_NEAR(stored("select Value from TxFundamentalCurvePt where TxFundamentalCurveID = 1 and Offset = 14000000")
                    .toDouble(),
                0.01, 1E-12);

    window->Connection()->ExecuteNative("drop trigger StopPoints");
    select(view, "Transmitter", "TxID = 1");
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList{});
    EXPECT_EQ(view->CurrentEditorKind(), QStringLiteral("RecordEditor"));
    EXPECT_NEAR(stored("select Value from TxFundamentalCurvePt where TxFundamentalCurveID = 1 and Offset = 14000000")
                    .toDouble(),
                std::pow(10.0, -2.5), 1E-12);
}

TEST_F(CurveNodeTest, AnInvalidCurveAsksBeforeTheNodeIsLeft)
{
    asCertifier();
    frmTreeView* view = openTransmitter("TxID = 2");
    ASSERT_NE(view, nullptr);
    const int curve = select(view, "SpuriousEmission", "TxSpuriousEmCurveID = 1");
    ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
    QString message;
    ASSERT_TRUE(ed->Validate(message)) << message.toStdString();
    // Without its level at offset 0 the spurious emission cannot be stored.
    ed->grdPoints->SetRow(1);
    emit ed->grdPoints->MouseDown(1, 0, 0, 0);
    type(ed->sutGain, QString());
    // OK keeps the node; Cancel drops the edits and moves on.
    dialogs.Answer(vbOK);
    select(view, "Transmitter", "TxID = 2");
    EXPECT_EQ(view->CurrentRow(), curve);
    EXPECT_TRUE(TakeMessageTexts(dialogs).join("|").contains(
        "Curve must have a Level/Attenuation (dB) at Freq offset 0."));
    dialogs.Answer(vbCancel);
    select(view, "Transmitter", "TxID = 2");
    EXPECT_EQ(view->CurrentEditorKind(), QStringLiteral("RecordEditor"));
    EXPECT_EQ(stored("select count(*) from TxSpuriousEmCurvePt where TxSpuriousEmCurveID = 1 and Offset = 0"),
              QStringLiteral("1"));
}

TEST_F(CurveNodeTest, EveryCurveOfAnApprovedTransmitterShowsReadOnly)
{
    frmTreeView* view = openTransmitter("TxID = 1");
    ASSERT_NE(view, nullptr);
    for (const auto& [entity, key] : {std::pair{"Harmonic", "TxHarmonicCurveID = 1"},
                                      {"Harmonic", "TxHarmonicCurveID = 2"}}) {
        select(view, entity, key);
        EXPECT_EQ(view->CurrentEditorKind(), QStringLiteral("SpectralCurve"));
        EXPECT_TRUE(view->SpectralCurveEditor()->ReadOnly());
    }
    EXPECT_EQ(TakeMessageTexts(dialogs), QStringList());
}

// Every curve kind of the demo: one level edited and the node left changes that level and nothing
// else, neither the header (factor, constant, measured or calculated) nor any other point.
TEST_F(CurveNodeTest, EditingOneLevelKeepsEveryOtherColumnOfEachCurveKind)
{
    asCertifier();
    struct Case {
        const char* open;
        const char* record;
        const char* entity;
        const char* table;
        const char* keyColumn;
        const char* pointTable;
        int id;
    };
    const Case cases[] = {
        {"FileOpenTransmitter", "TxID = 1", "RFFundamentalCurve", "TxFundamentalCurve", "TxFundamentalCurveID",
         "TxFundamentalCurvePt", 1},
        {"FileOpenTransmitter", "TxID = 2", "Harmonic", "TxHarmonicCurve", "TxHarmonicCurveID", "TxHarmonicCurvePt", 3},
        {"FileOpenTransmitter", "TxID = 2", "SpuriousEmission", "TxSpuriousEmCurve", "TxSpuriousEmCurveID",
         "TxSpuriousEmCurvePt", 1},
        {"FileOpenReceiver", "RxID = 1", "IF Selectivity", "IfSelectCurve", "IFSelectCurveID", "IFSelectCurvePt", 1},
        {"FileOpenReceiver", "RxID = 1", "RF Selectivity", "RfSelectCurve", "RFSelectCurveID", "RFSelectCurvePt", 1},
    };
    // The rows as text, all columns but the point keys (the points are written anew).
    auto rows = [&](const QString& sql, int skip) {
        QStringList out;
        for (RecordsetPtr rs = window->Connection()->Execute(sql); !rs->IsEOF(); rs->MoveNext()) {
            QStringList cells;
            for (int i = skip; i < rs->Fields().Count(); ++i) {
                const Variant v = rs->Fields()[i].Value();
                cells << (IsNull(v) ? QStringLiteral("<null>") : CStr(v));
            }
            out << cells.join(u'|');
        }
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entity);
        const QString key = QStringLiteral("%1 = %2").arg(c.keyColumn).arg(c.id);
        const QString header = QStringLiteral("select * from %1 where %2").arg(c.table, key);
        const QString points = QStringLiteral("select * from %1 where %2 order by Offset").arg(c.pointTable, key);
        const QStringList headerBefore = rows(header, 0);
        const QStringList pointsBefore = rows(points, 1);
        ASSERT_FALSE(pointsBefore.isEmpty());

        PickRecordWhenAsked(dialogs, c.record);
        window->ActionMgr()->DoClick(c.open);
        auto* view = dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
        ASSERT_NE(view, nullptr);
        view->ExpandSubtree(0);
        select(view, c.entity, key);
        ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
        ASSERT_EQ(view->CurrentEditorKind(), QStringLiteral("SpectralCurve"));
        EXPECT_FALSE(ed->chkMaximum->isChecked()) << "a curve of points opens as points";
        const int last = ed->grdPoints->Rows() - 1;
        ASSERT_GE(last, 1);
        ed->grdPoints->SetRow(last);
        emit ed->grdPoints->MouseDown(last, 0, 0, 0);
        type(ed->sutGain, QStringLiteral("-87"));
        view->Tree()->SetRow(0);   // leaves the node for the record's own

        EXPECT_EQ(rows(header, 0), headerBefore);
        const QStringList pointsAfter = rows(points, 1);
        ASSERT_EQ(pointsAfter.size(), pointsBefore.size());
        int changed = 0;
        for (int i = 0; i < pointsBefore.size(); ++i) {
            if (pointsAfter[i] == pointsBefore[i])
                continue;
            ++changed;
            // Only the level differs: offset and curve key stay.
            QStringList a = pointsAfter[i].split(u'|'), b = pointsBefore[i].split(u'|');
            ASSERT_EQ(a.size(), b.size());
            a.removeLast();
            b.removeLast();
            EXPECT_EQ(a, b);
            EXPECT_NEAR(pointsAfter[i].split(u'|').last().toDouble(), std::pow(10.0, -8.7), 1E-12);
        }
        EXPECT_EQ(changed, 1) << pointsAfter.join(" / ").toStdString();
        EXPECT_EQ(TakeMessageTexts(dialogs), QStringList());
    }
}

// New in a transmitter's lists opens the row's editor without an error: the record the row
// belongs to is named by the row's transmitter, not by the row's own key.
TEST_F(CurveNodeTest, NewInTheTransmittersListsShowsNoError)
{
    asCertifier();
    frmTreeView* view = openTransmitter("TxID = 1");
    ASSERT_NE(view, nullptr);
    for (const char* entity : {"Transmitter Other Nomenclatures", "Transmitter Remarks", "Transmitter Installations"}) {
        SCOPED_TRACE(entity);
        const int row = view->FindNodeByEntity(entity);
        ASSERT_GE(row, 0);
        view->Tree()->SetRow(row);
        QApplication::processEvents();
        ASSERT_EQ(view->CurrentEditorKind(), "GridEditor");
        dialogs.ClearShown();
        dialogs.OnModal("frmRecordEditor", [](QObject*) { return ModalRejected; });
        view->GridEditor()->NewRow();
        QStringList messages;
        for (const auto& r : dialogs.Shown())
            if (r.kind == "MsgBox")
                messages << r.text;
        EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    }
}

TEST_F(CurveNodeTest, AClassPickTakenBackWithEscLeavesTheCurveUnchanged)
{
    asCertifier();
    frmTreeView* view = openTransmitter("TxID = 1");
    ASSERT_NE(view, nullptr);
    select(view, "RFFundamentalCurve", "TxFundamentalCurveID = 1");
    ctlSpectralCurveEditor* ed = view->SpectralCurveEditor();
    ASSERT_EQ(ed->Classification(), QStringLiteral("U"));
    const QString before = stored("select Timestamp from Transmitter where TxID = 1");
    QComboBox* box = ed->fplClassification->Combo();
    auto pickThenEsc = [&] {
        box->setFocus();
        QTest::keyClicks(box, "c");
        EXPECT_EQ(ed->fplClassification->Text(), QStringLiteral("C"));
        EXPECT_TRUE(ed->CurveChanged());
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_EQ(ed->fplClassification->Text(), QStringLiteral("U"));
    };
    // The pick alone: nothing is left to store.
    pickThenEsc();
    EXPECT_FALSE(ed->CurveChanged());
    select(view, "Transmitter", "TxID = 1");
    EXPECT_EQ(stored("select count(*) from Field_Supp where TableName = 'TxFundamentalCurve' and "
                     "SqlKey = 'TxFundamentalCurveID = 1' and Class > 1"),
              QStringLiteral("0"));
    EXPECT_EQ(stored("select Timestamp from Transmitter where TxID = 1"), before);

    // An edit made besides the pick stays to be stored, under the class the curve had.
    select(view, "RFFundamentalCurve", "TxFundamentalCurveID = 1");
    ed->grdPoints->SetRow(2);
    emit ed->grdPoints->MouseDown(1, 0, 0, 0);
    type(ed->sutGain, QStringLiteral("-25"));
    pickThenEsc();
    EXPECT_TRUE(ed->CurveChanged());
    select(view, "Transmitter", "TxID = 1");
    EXPECT_EQ(stored("select count(*) from Field_Supp where TableName = 'TxFundamentalCurve' and "
                     "SqlKey = 'TxFundamentalCurveID = 1' and Class > 1"),
              QStringLiteral("0"));
    EXPECT_NE(stored("select Timestamp from Transmitter where TxID = 1"), before);
}

TEST_F(CurveNodeTest, ACurveAnotherProgramDeletedGoesWithReset)
{
    showsTheDeletedCurveGone(true);
}

TEST_F(CurveNodeTest, ACurveAnotherProgramDeletedGoesWithCancel)
{
    showsTheDeletedCurveGone(false);
}

// Add Harmonic from a node below the transmitter adds the harmonic to the transmitter: from a
// frequency, and from a curve another program deleted while a change to it was pending (the
// store before the command refused, Cancel).
TEST_F(CurveNodeTest, AddHarmonicFromANodeBelowTheTransmitterAddsToTheTransmitter)
{
    frmTreeView* view = openTransmitter("TxID = 6");
    ASSERT_NE(view, nullptr);
    const QString curveKey = "TxSpuriousEmCurveID = 2";
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "a curve deleted elsewhere" : "a frequency");
        if (gone) {
            select(view, "SpuriousEmission", curveKey);
            editLevel(view->SpectralCurveEditor(), 1, "-61");
            otherProgramDeletesTheSpuriousEmissionOf6();
            dialogs.Answer(vbCancel);
        } else {
            select(view, "Frequency", view->GetNodeSqlKey(view->FindNodeByEntity("Frequency")));
        }
        TakeMessageTexts(dialogs);
        const QString before = stored("select count(*) from TxHarmonicCurve where TxID = 6");
        window->ActionMgr()->DoClick("TransmitterAddHarmonic");
        QApplication::processEvents();
        const QStringList said = TakeMessageTexts(dialogs);
        EXPECT_EQ(said.size(), gone ? 1 : 0) << said.join(" | ").toStdString();
        EXPECT_EQ(stored("select count(*) from TxHarmonicCurve where TxID = 6"), QString::number(before.toInt() + 1));
        EXPECT_EQ(view->GetNodeEntity(view->CurrentRow()), "Harmonic");
        EXPECT_EQ(view->GetParentNode(view->CurrentRow()), view->FindNode("Transmitter", "TxID = 6"));
        EXPECT_LT(view->FindNode("SpuriousEmission", curveKey), gone ? 0 : 1 << 30);
        // The new harmonic is given its level, so that the next node may be shown.
        editLevel(view->SpectralCurveEditor(), 1, "-70");
        select(view, "Transmitter", "TxID = 6");
        EXPECT_EQ(TakeMessageTexts(dialogs), QStringList());
    }
}
