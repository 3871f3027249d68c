#pragma once

// Bytes in and out of note files, for the tests of the store.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

inline QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The file that a list of these lines is saved as: every line followed by CR LF.
inline QByteArray fileContent(const std::vector<std::string> &lines)
{
    QByteArray content;
    for (const std::string &line : lines)
        content += bytes(line) + "\r\n";
    return content;
}

inline bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
