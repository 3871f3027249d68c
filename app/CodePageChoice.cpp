/*
 * Settles which code page the note file is read and written in. The first source that names one
 * decides, and a bad name there ends the search with an error text instead of trying the next
 * source. userSettingsFile() and characterLocaleName() read the environment for a settings path
 * and a locale name of the kind chooseCodePage() takes.
 */
#include "CodePageChoice.h"

#include "FileName.h"
#include "LocaleCodePage.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

CodePageChoice chooseCodePage(const QString &commandLineName, const QString &settingsFile,
                              const QString &localeName)
{
    if (!commandLineName.isEmpty()) {
        if (auto codePage = CodePage::named(commandLineName))
            return {std::move(codePage), {}};
        return {std::nullopt, unknownCodePageText(commandLineName)};
    }
    const QSettings settings(settingsFile, QSettings::IniFormat);
    // QSettings reports no error for a file that does not exist, so the choice then falls to the
    // locale. One that cannot be read or parsed stops here, since a code page set in it would
    // otherwise be passed over silently.
    if (settings.status() != QSettings::NoError)
        return {std::nullopt,
                QCoreApplication::translate("CodePageChoice", "Cannot read the settings in %1.")
                        .arg(settingsFile)};
    const QString key = QLatin1StringView(CodePageKey);
    if (settings.contains(key)) {
        // A value with a comma reads as a list: it is no code page either.
        const QString setName = settings.value(key).toStringList().join(u',');
        if (auto codePage = CodePage::named(setName))
            return {std::move(codePage), {}};
        return {std::nullopt,
                QStringLiteral("%1: %2: %3").arg(settingsFile, key, unknownCodePageText(setName))};
    }
    const QString localeCodePage = QString::number(codePageNumberForLocale(localeName));
    // The error text is filled in even when the converter is found, so callers must test codePage,
    // not error.
    return {CodePage::named(localeCodePage),
            QCoreApplication::translate("CodePageChoice",
                                        "The code page %1 has no converter on this system.")
                    .arg(localeCodePage)};
}

QString unknownCodePageText(const QString &name)
{
    return QCoreApplication::translate(
                   "CodePageChoice",
                   "'%1' is no code page: name one of windows-1250 to windows-1258, windows-874, "
                   "windows-932, windows-936, windows-949 and windows-950 (or its number).")
            .arg(name);
}

// By hand, not through QStandardPaths, for the reasons userNoteFilePath() gives.
QString userSettingsFile()
{
    const QString configHome = fileNameFromNative(qgetenv("XDG_CONFIG_HOME"));
    const QByteArray home = qgetenv("HOME");
    // isAbsolutePath() is false for an empty path too, so one test sends both an empty and a
    // relative value to the home folder.
    const QString folder = QDir::isAbsolutePath(configHome)
                                   ? configHome
                                   : (home.isEmpty() ? QDir::homePath() : fileNameFromNative(home))
                                             + QStringLiteral("/.config");
    return QDir::cleanPath(folder + QStringLiteral("/vpagly/vpagly.conf"));
}

QString characterLocaleName()
{
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const QString name = qEnvironmentVariable(variable);
        if (!name.isEmpty())
            return name;
    }
    return QString();
}
