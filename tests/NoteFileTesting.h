#pragma once

// Bytes in and out of note files, for the tests of the store.

#include "NoteList.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <string_view>
#include <vector>

inline QByteArray bytes(const std::string &s)
{
    return QByteArray(s.data(), qsizetype(s.size()));
}

// The file that a list of these lines is saved as: every line followed by CR LF.
inline QByteArray fileContent(NoteLines lines)
{
    QByteArray content;
    for (const std::string_view line : lines) {
        content += QByteArrayView(line);
        content += "\r\n";
    }
    return content;
}

// A copy of the list's lines, which stays as it is when the list changes.
inline std::vector<std::string> linesOf(const NoteList &notes)
{
    const NoteLines lines = notes.lines();
    return {lines.begin(), lines.end()};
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

// Makes a loaded list hold `lines` through its own edits, as a session would: it then saves as
// the next version of the file it was loaded from, not as a stranger to it.
inline void editInto(NoteList &notes, const std::vector<std::string> &lines)
{
    while (notes.count() > lines.size())
        notes.remove(notes.count() - 1);
    while (notes.count() < lines.size())
        notes.appendNewNote();
    for (std::size_t i = 0; i < lines.size(); ++i)
        notes.replace(i, lines[i]);
}
