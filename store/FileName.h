#pragma once

// File names as the system holds them. On Linux a name is any string of bytes but NUL and '/'
// is a separator, and it need not be UTF-8; QFile::decodeName() turns bytes that are not UTF-8
// into U+FFFD, so such a file could be read but never found again by its name.
//
// Here a name survives the round trip whatever its bytes: valid UTF-8 decodes as usual, and each
// byte of a sequence that is not valid UTF-8 becomes the lone surrogate U+DC00 + byte (U+DC80 to
// U+DCFF), as Python's "surrogateescape" does; the way back turns those into their bytes again.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <filesystem>

// The name for bytes the system gave (an argument, a folder entry, a link's target).
QString fileNameFromNative(const QByteArray &bytes);

// The bytes of a name, for the system. A lone surrogate that no byte became (which no name
// decoded here holds) is written as its three-byte form.
QByteArray nativeFileName(const QString &name);

// The same names as std::filesystem paths: on Windows through UTF-16, elsewhere as the bytes.
std::filesystem::path nativePath(const QString &name);
QString fileNameFromPath(const std::filesystem::path &path);

// The local time as the names of the copies beside the note file and elsewhere hold it:
// "20261218-103000".
QString fileTimeStamp(const QDateTime &time);
