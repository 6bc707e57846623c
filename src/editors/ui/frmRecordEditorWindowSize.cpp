#include "editors/ui/frmRecordEditorWindowSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "shared/IniFile.h"

namespace EditorWindowSize {

namespace {

int Px(const QWidget& w, int twips) { return twips * w.logicalDpiY() / 1440; }
int Tw(const QWidget& w, int px) { return px * 1440 / w.logicalDpiY(); }

}  // namespace

bool Restore(QWidget& window, const QString& section)
{
    IniFile ini;
    ini.SectionName(section);
    if (ini.ReadString(QStringLiteral("Height"), QString()).isEmpty())
        return false;
    // The native window brings its frame, so a kept outer size gives back the same client size.
    window.winId();
    const QRect frame = window.frameGeometry();
    const int height = int(ini.ReadString(QStringLiteral("Height"), QString::number(Tw(window, frame.height()))).toDouble());
    const int width = int(ini.ReadString(QStringLiteral("Width"), QString::number(Tw(window, frame.width()))).toDouble());
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenH = screen ? Tw(window, screen->geometry().height()) : 0;
    const int screenW = screen ? Tw(window, screen->geometry().width()) : 0;
    if (screenH > height && screenW > width)
        window.resize(Px(window, width) - (frame.width() - window.width()),
                      Px(window, height) - (frame.height() - window.height()));
    return true;
}

void Save(QWidget& window, const QString& section)
{
    window.winId();
    IniFile ini;
    ini.SectionName(section);
    ini.WriteString(QStringLiteral("Height"), QString::number(Tw(window, window.frameGeometry().height())));
    ini.WriteString(QStringLiteral("Width"), QString::number(Tw(window, window.frameGeometry().width())));
}

}  // namespace EditorWindowSize
