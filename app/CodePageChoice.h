#pragma once

#include "CodePage.h"

#include <QString>

#include <optional>

// The key of the code page in the settings file, as in "CodePage=windows-1251".
inline constexpr char CodePageKey[] = "CodePage";

// The code page the program reads and writes the note file in, or why there is none.
struct [[nodiscard]] CodePageChoice
{
    std::optional<CodePage> codePage;
    QString error; // no code page: what was named, where, and which names there are
};

// The code page named on the command line (an empty name: none), else the one that the settings
// file `settingsFile` names under CodePageKey, else the one of `localeName` (see
// LocaleCodePage.h). A name that is no code page is an error, never a reason to take the next.
CodePageChoice chooseCodePage(const QString &commandLineName, const QString &settingsFile,
                              const QString &localeName);

// A code page name the command line or the settings file gave that is none: what to tell.
QString unknownCodePageText(const QString &name);

// $XDG_CONFIG_HOME/vpagly/vpagly.conf, ~/.config/vpagly/vpagly.conf where that is unset, empty
// or not an absolute path.
QString userSettingsFile();
// The locale of this process's characters: LC_ALL, else LC_CTYPE, else LANG, as the C library
// reads them (the first that is set and not empty).
QString characterLocaleName();
