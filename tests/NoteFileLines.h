#pragma once

// Note files as lists of stored lines, for the tests above the store.

#include "NoteFileTesting.h"

#include <QByteArray>
#include <QByteArrayList>

// The file that holds these stored lines: each followed by CR LF.
inline QByteArray fileContent(const QByteArrayList &lines)
{
    QByteArray content;
    for (const QByteArray &line : lines)
        content += line + "\r\n";
    return content;
}
