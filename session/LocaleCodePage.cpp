#include "LocaleCodePage.h"

#include <QString>

namespace {

// A locale as the table matches it; an empty territory or script matches any.
struct LocaleCodePage
{
    const char *language;
    const char *territory;
    const char *script; // the C library's modifier: "latin", "cyrillic"
    int codePage;
};

// From Microsoft's National Language Support reference (the locales' LOCALE_IDEFAULTANSICODEPAGE,
// the ANSI code page of the system locale), for the languages Debian names; the first row that
// matches wins, so a territory or script comes before its language's own row.
constexpr LocaleCodePage Table[] = {
        // Central European
        {"cs", "", "", 1250},
        {"hu", "", "", 1250},
        {"pl", "", "", 1250},
        {"ro", "", "", 1250},
        {"sk", "", "", 1250},
        {"sl", "", "", 1250},
        {"hr", "", "", 1250},
        {"bs", "", "", 1250},
        {"sq", "", "", 1250},
        {"tk", "", "", 1250},
        {"sr", "", "latin", 1250},
        {"sr", "ME", "", 1250}, // Montenegro's Serbian is written in Latin letters
        // Cyrillic
        {"ru", "", "", 1251},
        {"uk", "", "", 1251},
        {"be", "", "", 1251},
        {"bg", "", "", 1251},
        {"mk", "", "", 1251},
        {"sr", "", "", 1251},
        {"kk", "", "", 1251},
        {"ky", "", "", 1251},
        {"tt", "", "", 1251},
        {"ba", "", "", 1251},
        {"mn", "", "", 1251},
        {"tg", "", "", 1251},
        {"sah", "", "", 1251},
        {"uz", "", "cyrillic", 1251},
        // Greek
        {"el", "", "", 1253},
        // Turkish, and Azerbaijani and Uzbek in Latin letters
        {"tr", "", "", 1254},
        {"az", "", "", 1254},
        {"uz", "", "", 1254},
        // Hebrew
        {"he", "", "", 1255},
        {"iw", "", "", 1255},
        // Arabic, Persian, Urdu, Uyghur, Central Kurdish
        {"ar", "", "", 1256},
        {"fa", "", "", 1256},
        {"ur", "", "", 1256},
        {"ug", "", "", 1256},
        {"ckb", "", "", 1256},
        // Baltic
        {"lt", "", "", 1257},
        {"lv", "", "", 1257},
        {"et", "", "", 1257},
        // Vietnamese
        {"vi", "", "", 1258},
        // Thai
        {"th", "", "", 874},
        // Japanese
        {"ja", "", "", 932},
        // Chinese: traditional where it is written so, else simplified
        {"zh", "TW", "", 950},
        {"zh", "HK", "", 950},
        {"zh", "MO", "", 950},
        {"zh", "", "", 936},
        // Korean
        {"ko", "", "", 949},
};

constexpr int WesternCodePage = 1252;

// language[_territory][.codeset][@modifier]
struct LocaleName
{
    QString language;
    QString territory;
    QString modifier;
};

LocaleName parsed(QStringView name)
{
    LocaleName locale;
    const qsizetype at = name.indexOf(u'@');
    if (at >= 0) {
        locale.modifier = name.sliced(at + 1).toString();
        name = name.first(at);
    }
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name = name.first(dot);
    const qsizetype underscore = name.indexOf(u'_');
    locale.language = name.first(underscore >= 0 ? underscore : name.size()).toString();
    if (underscore >= 0)
        locale.territory = name.sliced(underscore + 1).toString();
    return locale;
}

bool matches(const char *wanted, const QString &given)
{
    return *wanted == '\0' || given == QLatin1StringView(wanted);
}

} // namespace

int codePageNumberForLocale(QStringView localeName)
{
    const LocaleName locale = parsed(localeName);
    for (const LocaleCodePage &row : Table) {
        if (locale.language == QLatin1StringView(row.language)
            && matches(row.territory, locale.territory) && matches(row.script, locale.modifier))
            return row.codePage;
    }
    return WesternCodePage;
}
