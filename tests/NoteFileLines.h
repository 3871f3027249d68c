#pragma once

// Note files as lists of stored lines, for the tests above the store.

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QString>

// The file that holds these stored lines: each followed by CR LF.
inline QByteArray fileContent(const QByteArrayList &lines)
{
    QByteArray content;
    for (const QByteArray &line : lines)
        content += line + "\r\n";
    return content;
}

inline bool writeFileAt(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray readFileAt(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}
