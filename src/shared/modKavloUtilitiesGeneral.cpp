/*
 * Sizes list values, turns vectors into angles, reflows text files into paragraphs and holds the
 * compliance date in memory. The helpers work independently of each other, and the date is the one
 * value kept between calls, empty until it is set.
 */
#include "shared/modKavloUtilities.h"

#include <QFile>
#include <QSequentialIterable>

#include <cmath>
#include <numbers>

namespace {
QString g_dateOfComplianceCheck;
}

namespace modKavloUtilities {

int ArrayLength(const QVariant& value)
{
    const int id = value.metaType().id();
    if (!value.isValid() || id == QMetaType::Nullptr || id == QMetaType::QString)
        return 0;
    if (id == QMetaType::QByteArray)
        return int(value.toByteArray().size());
    if (!value.canConvert<QVariantList>())
        return 0;
    return int(value.value<QSequentialIterable>().size());
}

double VectorAngle(int dy, int dx)
{
    // The result runs from -pi/2 to 3*pi/2 and is not brought into 0 to 2*pi: dy = -1, dx = 1
    // gives -pi/4. The vector (0, 0) gives pi/2.
    if (dx > 0)
        return std::atan(double(dy) / dx);
    if (dx < 0)
        return std::atan(double(dy) / dx) + std::numbers::pi;
    return dy < 0 ? 3 * std::numbers::pi / 2 : std::numbers::pi / 2;
}

QString ReadTextFileAsParagraphs(const QString& path)
{
    QFile file(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    // Lines end at CR LF, a lone CR or a lone LF.
    QStringList lines;
    QString line;
    bool pending = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
            lines << line;
            line.clear();
            pending = false;
        } else {
            line += c;
            pending = true;
        }
    }
    // Adds a last line that has no line end; a file that does end with one gets no extra empty
    // line.
    if (pending)
        lines << line;

    QString result;
    // Lines "A", "B", "", "C" become " A B", a blank line, then " C"; a line that starts with a
    // space keeps its own line.
    for (const QString& l : lines) {
        if (l.trimmed().isEmpty())
            result += QStringLiteral("\r\n\r\n");
        else if (l.front() == QLatin1Char(' '))
            result += QStringLiteral("\r\n") + l;
        else
            result += QLatin1Char(' ') + l;
    }
    return result;
}

QString DateOfComplianceCheck() { return g_dateOfComplianceCheck; }
void SetDateOfComplianceCheck(const QString& text) { g_dateOfComplianceCheck = text; }

}  // namespace modKavloUtilities
