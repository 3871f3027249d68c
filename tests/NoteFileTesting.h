#pragma once

// Bytes in and out of note files, for the tests of the store.

#include "NoteFile.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A check's message: what was expected, and the reason a load or save gave where it failed.
template<typename T>
QByteArray expecting(const char *what, const Result<T> &result)
{
    return result ? QByteArray(what)
                  : what + QByteArrayLiteral(": ") + result.error().reason.toUtf8();
}

// The first copy of another program's version that the last save of `notes` kept, or empty.
inline QString firstConflictCopy(const NoteFile &notes)
{
    const std::vector<ConflictCopy> &copies = notes.conflictCopiesOfLastSave();
    return copies.empty() ? QString() : copies.front().fileName;
}

// Every file below `folder`, folders left out, by their paths below it, sorted.
inline QStringList filesBelow(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::System | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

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

// The same for lines given as strings.
inline QByteArray fileContent(const std::vector<std::string> &lines)
{
    return fileContent(std::vector<std::string_view>(lines.begin(), lines.end()));
}

// A copy of the list's lines, which stays as it is when the list changes.
inline std::vector<std::string> linesOf(const NoteList &notes)
{
    const NoteLines lines = notes.lines();
    return {lines.begin(), lines.end()};
}

inline std::vector<std::string> linesOf(const NoteFile &file)
{
    return linesOf(file.notes());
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
inline void editInto(NoteFile &notes, const std::vector<std::string> &lines)
{
    while (notes.notes().count() > lines.size())
        notes.notes().remove(notes.notes().count() - 1);
    while (notes.notes().count() < lines.size())
        notes.notes().appendNewNote();
    for (std::size_t i = 0; i < lines.size(); ++i)
        notes.notes().replace(i, lines[i]);
}

// Files by the bytes of their names: QFile takes a name through QFile::encodeName(), which cannot
// give every name a Linux file may have.
inline bool writeFileAt(const QByteArray &path, const QByteArray &content)
{
    QFile file;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    return fd >= 0 && file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)
           && file.write(content) == content.size();
}

inline QByteArray readFileAt(const QByteArray &path)
{
    QFile file;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    return fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)
                   ? file.readAll()
                   : QByteArray("<unreadable>");
}

// The names in a folder as the system gives them, sorted.
inline QList<QByteArray> entriesAt(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *entries = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(entries)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(entries);
    }
    std::sort(names.begin(), names.end());
    return names;
}
