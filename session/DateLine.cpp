#include "DateLine.h"

#include <QDateTime>
#include <QLocale>

namespace {

// The locale's long time form without its time-zone field: a clock time in a note, with the
// seconds, reads better without "CET" or "Central European Standard Time" after it.
QString longTimeFormat(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            result += c;
    }
    return result.simplified();
}

} // namespace

QString dateStampText(const QDateTime &when, const QLocale &locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    const QTime time = when.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + u' ' + locale.toString(time, longTimeFormat(locale));
}

QString dateLineAddition(QStringView editorText, const QString &stamp)
{
    if (editorText.isEmpty() || editorText.endsWith(u'\n'))
        return stamp + u'\n';
    return u'\n' + stamp;
}
