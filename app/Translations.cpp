#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

// Where qt_add_translations puts the compiled translations among the resources.
const QString BuiltInFolder = QStringLiteral(":/i18n");

// Words of Qt's that our translations carry as well, for the languages that Debian's Qt has no
// translation of (Greek, Lithuanian, Thai, Vietnamese): the layout's direction, which Qt reads
// as "RTL" for Hebrew and Arabic, and the buttons of the dialogs. Qt's own, where there are
// any, are asked first.
[[maybe_unused]] const char *const LayoutDirection[2] = QT_TRANSLATE_NOOP3(
        "QGuiApplication", "QT_LAYOUT_DIRECTION",
        "Translate this string to the string 'LTR' in left-to-right languages or to 'RTL' in "
        "right-to-left languages (such as Hebrew and Arabic) to get proper widget layout.");
[[maybe_unused]] const char *const ButtonWords[] = {
        QT_TRANSLATE_NOOP("QPlatformTheme", "OK"), QT_TRANSLATE_NOOP("QPlatformTheme", "Cancel"),
        QT_TRANSLATE_NOOP("QPlatformTheme", "&Yes"), QT_TRANSLATE_NOOP("QPlatformTheme", "&No")};

} // namespace

Translations::Translations(const QLocale &locale)
{
    ownLoaded = own.load(locale, QStringLiteral("vpagly"), QStringLiteral("_"), BuiltInFolder)
                && QCoreApplication::installTranslator(&own);
    // Only where the program speaks the language too: English words with, say, Finnish buttons
    // would be a mix.
    qtLoaded = ownLoaded
               && qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
               && QCoreApplication::installTranslator(&qt);
}

Translations::~Translations()
{
    if (qtLoaded)
        QCoreApplication::removeTranslator(&qt);
    if (ownLoaded)
        QCoreApplication::removeTranslator(&own);
}
