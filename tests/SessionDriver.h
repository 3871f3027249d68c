#pragma once

// A session over a note file and the keeper that saves it, driven as a window drives them, for
// the tests of the commands and of the saves.

#include "NoteFileTesting.h"
#include "NoteKeeper.h"
#include "NoteKeeperTester.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using Lines = std::vector<std::string>;

// The lines of a file that holds every line followed by CR LF.
inline Lines linesOf(const QByteArray &content)
{
    Lines lines;
    for (const QByteArray &line : content.split('\n')) {
        if (line.endsWith('\r'))
            lines.push_back(line.chopped(1).toStdString());
    }
    return lines;
}

// One thing the user does. The editor is played by a string: typing appends to it and tells the
// session, as the window does.
struct Step
{
    enum Kind { Type, Previous, Next, Last, New, Delete, Priority, Pick, Find, FindNext } kind;
    std::string text = {}; // Type: what is typed; Find: the search text
    std::size_t index = 0; // Pick: the note picked
};

inline Step type(std::string text)
{
    return {Step::Type, std::move(text)};
}
inline Step pick(std::size_t index)
{
    return {Step::Pick, {}, index};
}
inline Step search(std::string text)
{
    return {Step::Find, std::move(text)};
}
const Step previous{Step::Previous};
const Step next{Step::Next};
const Step last{Step::Last};
const Step newNote{Step::New};
const Step deleteNote{Step::Delete};
const Step priority{Step::Priority};
const Step findNext{Step::FindNext};

// A session over a note file in a temporary folder, with the keeper that saves it, and the
// editor text a window would show.
struct Driver
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("notes.dat"));
    NoteKeeper keeper;
    NoteSession &session = keeper.session();
    std::string editor;
    std::optional<FoundText> found; // what the last find selected, if it found anything
    int notFound = 0; // finds that found nothing

    bool open(const Lines &lines)
    {
        if (!writeFile(path, fileContent(lines)) || !keeper.load(path))
            return false;
        show();
        return true;
    }

    void show() { editor = session.showCurrentNote().text; }

    void perform(const Step &step)
    {
        switch (step.kind) {
        case Step::Type:
            editor += step.text;
            session.noteEdited();
            return;
        case Step::Previous:
            session.step(-1, editor);
            break;
        case Step::Next:
            session.step(+1, editor);
            break;
        case Step::Last:
            session.goToLast(editor);
            break;
        case Step::New:
            session.addNote(editor);
            break;
        case Step::Delete:
            session.deleteCurrentNote();
            break;
        case Step::Priority:
            session.togglePriority();
            return;
        case Step::Pick:
            session.pick(step.index, editor);
            break;
        case Step::Find:
            session.restartSearch();
            session.setSearchText(step.text);
            [[fallthrough]];
        case Step::FindNext:
            found = session.findNext(editor);
            if (!found) {
                ++notFound;
                return;
            }
            break;
        }
        show();
    }

    // Stores the editor and saves, as the end of the program does, and reads the file back.
    Lines saveAndRead()
    {
        session.storeCurrentNote(editor);
        if (!NoteKeeperTester(keeper).save())
            return {"<save failed>"};
        return linesOf(readFile(path));
    }
};

const Lines three{"one\x01", "two\x01", "three\x01"};
