#pragma once

#include <QString>
#include <QStringView>

class CodePage;
class QDateTime;
class QLocale;

// when as the user's short date, a blank and the long time without its time-zone field, in
// locale's forms; at exactly 00:00:00 the date alone. Digits that codePage cannot hold (the
// Arabic-Indic ones in windows-1256) are ASCII digits, as Windows stores them for that locale.
QString dateStampText(const QDateTime &when, const QLocale &locale, const CodePage &codePage);

// What the date panel appends to editor text (line breaks as '\n') so that stamp stands on a
// line of its own: stamp and a break after an empty text or one that ends in a break, else a
// break and stamp.
QString dateLineAddition(QStringView editorText, const QString &stamp);
