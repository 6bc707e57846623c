#include "editors/ui/frmRecordEditorWindowSize.h"

#include <QGuiApplication>

#include <algorithm>
#include <QScreen>
#include <QWidget>

#include "shared/IniFile.h"
#include "shared/ui/UtilitiesUi.h"

namespace EditorWindowSize {

namespace {

int Px(const QWidget& w, int twips) { return twips * w.logicalDpiY() / 1440; }
int Tw(const QWidget& w, int px) { return px * 1440 / w.logicalDpiY(); }

}  // namespace

bool Restore(QWidget& window, const QString& section)
{
    // Saved with the same frame as it is restored with, a kept outer size gives back the same
    // inside, also when nothing is kept yet.
    const QSize frame = Utilities::SizeFrame(&window);
    IniFile ini;
    ini.SectionName(section);
    if (ini.ReadString(QStringLiteral("Height"), QString()).isEmpty())
        return false;
    const QSize outer = window.size() + frame;
    bool heightOk = false, widthOk = false;
    const int height = qRound(ini.ReadString(QStringLiteral("Height"), QString::number(Tw(window, outer.height()))).toDouble(&heightOk));
    const int width = qRound(ini.ReadString(QStringLiteral("Width"), QString::number(Tw(window, outer.width()))).toDouble(&widthOk));
    // A size that is no number (an INI file edited by hand) is no size: the window fits itself.
    if (!heightOk || !widthOk)
        return false;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenH = screen ? Tw(window, screen->geometry().height()) : 0;
    const int screenW = screen ? Tw(window, screen->geometry().width()) : 0;
    if (screenH > height && screenW > width) {
        window.resize(std::max(Px(window, width) - frame.width(), 0), std::max(Px(window, height) - frame.height(), 0));
        Utilities::MarkSizeRestored(&window);
    }
    return true;
}

void Save(QWidget& window, const QString& section)
{
    const QSize outer = window.size() + Utilities::SizeFrame(&window);
    IniFile ini;
    ini.SectionName(section);
    ini.WriteString(QStringLiteral("Height"), QString::number(Tw(window, outer.height())));
    ini.WriteString(QStringLiteral("Width"), QString::number(Tw(window, outer.width())));
}

}  // namespace EditorWindowSize
