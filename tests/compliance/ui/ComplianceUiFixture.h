/*
 * Starts the main window on a data folder, adds two checks with known results and offers short
 * ways to run SQL, open a certification and read the messages shown. startAs has to come first in
 * a test, because the other helpers work through the window it creates. Dialogs are answered by
 * handlers registered beforehand, since a modal dialog does not return until it is closed.
 */
#pragma once
// The program on a copy of the demo data folder with a few small checks of its own on the draft
// certification 2 (stations 201 "Harbor Point ASR", antenna 18 m, and 202 "Approach Target").
#include <QApplication>

#include "../../shell/ui/ShellUiFixture.h"
#include "../../tree/ui/TreeUiFixture.h"
#include "app/ProgramWindows.h"
#include "shell/clsAccessRights.h"
#include "shell/clsActionMgr.h"
#include "tree/ui/frmTreeView.h"

class ComplianceUiTest : public MainWindowTest
{
protected:
    static constexpr const char* kCert = "CertificationID = 2";

    void startAs(const QStringList& roles = {})
    {
        loginAs("DARE");
        window = std::make_unique<MDIFrmMain>();
        ProgramWindows::Install(*window);
        ASSERT_TRUE(window->Load(QStringList{"/D", folder}, env)) << shownTexts().join(" | ").toStdString();
        // Roles are added after Load, on the rights object of the loaded window.
        for (const QString& r : roles)
            window->AccessRights()->AddAccessRight(r);
        addCheck(9101, "Low antenna", "Zz Stations", 5, "Station", "[Stations.AntennaHeight] < 20", "WARNING",
                 "The antenna stands lower than 20 m.");
        addCheck(9102, "Target station", "Zz Targets", 3, "Station", "[Stations.SID] = 'Target'", "FAILURE",
                 "A target is no station.");
        // The empty constraint makes 'Zz Stations' mandatory for every certification.
        run("insert into ComplianceMandatoryCategory (LogicalRecordName, [Constraint], Categories) "
            "values ('Certification', '', 'Zz Stations')");
    }
    // Only the test text has its apostrophes doubled; the other texts go in as they are and must
    // not contain any.
    void addCheck(int id, const char* name, const char* category, int order, const char* entity, const char* test,
                  const char* severity, const char* message, const char* approved = "Unapproved")
    {
        run(QStringLiteral("insert into ComplianceCheck (ComplianceCheckID, Name, Category, [Order], LogicalRecordName, "
                           "EntityName, Test, Severity, Message, Approved) values (%1, '%2', '%3', %4, 'Certification', "
                           "'%5', '%6', '%7', '%8', '%9')")
                .arg(id)
                .arg(name, category)
                .arg(order)
                .arg(entity, QString(test).replace("'", "''"), severity, message, approved));
    }
    void run(const QString& sql) { window->Connection()->Execute(sql); }
    QString stored(const QString& sql) { return StoredValue(window->Connection(), sql); }
    frmTreeView* open(const QString& key)
    {
        // The answer is set up before the click, which opens the record chooser.
        PickRecordWhenAsked(dialogs, key);
        window->ActionMgr()->DoClick("FileOpenCertification");
        return dynamic_cast<frmTreeView*>(window->FormMgr()->CurrentForm());
    }
    // Taking the texts also empties the list, so tests call this once before an action to drop
    // older messages.
    QStringList messages() { return TakeMessageTexts(dialogs); }
};
