#pragma once
// The program's application object. Its event dispatch is the last line against an error that no
// handler caught: the error is shown, the event counts as not handled, and every window stays
// open, where otherwise an exception leaving an event handler would end the program.
#include <QApplication>

class KavloApplication : public QApplication
{
    Q_OBJECT
public:
    KavloApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowUncaught(const QString& description);
    bool m_showing = false;
};
