#pragma once

#include <QStringView>

// The code page that Windows takes as its ANSI code page when its system locale is the locale
// named, as the C library names it in LC_ALL, LC_CTYPE or LANG: "ru_RU.UTF-8", "sr_RS@latin",
// "zh_TW". Windows-1252 for C, POSIX, an empty name and every language the table leaves out.
[[nodiscard]] int codePageNumberForLocale(QStringView localeName);
