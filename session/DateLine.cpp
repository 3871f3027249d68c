#include "DateLine.h"

#include "CodePage.h"

#include <QDateTime>
#include <QList>
#include <QLocale>

namespace {

// A time form character by character, knowing which characters are quoted literal text.
class TimeFormat
{
public:
    explicit TimeFormat(const QString &format) : text(format), quoted(format.size())
    {
        bool inQuotes = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\'')
                inQuotes = !inQuotes;
            quoted[i] = inQuotes || text[i] == u'\'';
        }
    }

    QString toString() const { return text; }

    // Takes out every time-zone field with what only it needs: brackets around it alone, and the
    // blanks and commas that part it from the rest.
    void removeZone()
    {
        for (qsizetype zone = indexOfZone(); zone >= 0; zone = indexOfZone())
            removeZoneAt(zone);
    }

private:
    // Between two other fields, the separators after the zone stay to part those two.
    void removeZoneAt(qsizetype zone)
    {
        qsizetype begin = zone;
        qsizetype end = zone + 1;
        while (end < text.size() && isZone(end))
            ++end;
        if (begin > 0 && end < text.size() && encloses(begin - 1, end)) {
            --begin;
            ++end;
        }
        while (begin > 0 && isSeparator(begin - 1))
            --begin;
        qsizetype next = end;
        while (next < text.size() && isSeparator(next))
            ++next;
        if (begin == 0 || next == text.size())
            end = next;
        text.remove(begin, end - begin);
        quoted.remove(begin, end - begin);
    }

    bool isZone(qsizetype i) const { return !quoted[i] && text[i] == u't'; }

    bool isSeparator(qsizetype i) const
    {
        return !quoted[i] && (text[i].isSpace() || text[i] == u',');
    }

    bool encloses(qsizetype open, qsizetype close) const
    {
        if (quoted[open] || quoted[close])
            return false;
        return (text[open] == u'(' && text[close] == u')')
               || (text[open] == u'[' && text[close] == u']');
    }

    qsizetype indexOfZone() const
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (isZone(i))
                return i;
        }
        return -1;
    }

    QString text;
    QList<bool> quoted;
};

// The locale's long time form without its time-zone field: a clock time in a note, with the
// seconds, reads better without "CET" or "Central European Standard Time" after it.
QString longTimeFormat(const QLocale &locale)
{
    TimeFormat format(locale.timeFormat(QLocale::LongFormat));
    format.removeZone();
    return format.toString();
}

QString stampText(const QDateTime &when, const QLocale &locale)
{
    const QString date = locale.toString(when.date(), QLocale::ShortFormat);
    const QTime time = when.time();
    if (time.hour() == 0 && time.minute() == 0 && time.second() == 0)
        return date;
    return date + u' ' + locale.toString(time, longTimeFormat(locale));
}

} // namespace

QString dateStampText(const QDateTime &when, const QLocale &locale, const CodePage &codePage)
{
    QString text = stampText(when, locale);
    for (QChar &c : text) {
        if (c.isDigit() && !codePage.holds(c.unicode()))
            c = QChar(u'0' + c.digitValue());
    }
    return text;
}

QString dateLineAddition(QStringView editorText, const QString &stamp)
{
    if (editorText.isEmpty() || editorText.endsWith(u'\n'))
        return stamp + u'\n';
    return u'\n' + stamp;
}
