#pragma once

// What the store and the session return when something may fail: a value, or the one kind of
// error they know. The store shows nothing; the window turns the error into the user's words.

#include <QString>

#include <concepts>
#include <optional>
#include <utility>
#include <variant>

// Why a file or folder could not be read, written or made.
struct FileError
{
    enum class Kind {
        LoadFailed, // missing, not a regular file, no access, or a read error
        // The new content could not be put in place. The old file is untouched, unless a rewrite
        // in place (see NoteFile::save()) failed part-way through its writes.
        SaveFailed,
        // Another program changed the note file and its version could not be copied aside, so
        // it was not replaced
        ConflictCopyFailed,
        // The note file's name no longer leads to the file that was loaded, and what stands
        // there now is not the user's to write: a symbolic link put in its place or changed, a
        // file of another user, or its folder replaced by another one. Nothing was written nor
        // read; the notes in memory are all there is until the name leads to the note file
        // again (see NoteFile::noteFileState()).
        NotTheNoteFile,
        // The name that a new file was to have is taken: another name may do.
        NameTaken,
        // The file asked for is none of the kept versions it should be one of.
        NotAVersion,
        // A file or folder could not be made, written, flushed or read, below the note file's
        // own load and save, which tell it as one of theirs.
        Failed,
    };
    Kind kind;
    QString fileName; // empty where the call knew no name: its caller names the file
    QString reason; // the system's explanation, for diagnostics
    int systemError = 0; // the system's error number, when one said why

    // The same failure, told as a `told` of the file or folder `name`.
    FileError as(Kind told, const QString &name) &&
    {
        kind = told;
        fileName = name;
        return std::move(*this);
    }
};

// A value of T, or the error that stopped it; shaped like std::expected<T, FileError>, with one
// difference: a FileError converts to a failed Result by itself.
template<typename T = void>
class [[nodiscard]] Result
{
public:
    Result() requires std::default_initializable<T> : outcome(std::in_place_index<0>) { }
    Result(T value) : outcome(std::in_place_index<0>, std::move(value)) { }
    Result(FileError error) : outcome(std::in_place_index<1>, std::move(error)) { }

    bool has_value() const { return outcome.index() == 0; }
    explicit operator bool() const { return has_value(); }

    // The value; only on success.
    T &value() & { return std::get<0>(outcome); }
    const T &value() const & { return std::get<0>(outcome); }
    T &&value() && { return std::get<0>(std::move(outcome)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }

    // Why it failed; only on failure.
    FileError &error() & { return std::get<1>(outcome); }
    const FileError &error() const & { return std::get<1>(outcome); }
    FileError &&error() && { return std::get<1>(std::move(outcome)); }

private:
    std::variant<T, FileError> outcome;
};

// Success with nothing to tell, or the error that stopped it.
template<>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(FileError error) : failure(std::move(error)) { }

    bool has_value() const { return !failure; }
    explicit operator bool() const { return has_value(); }

    // Why it failed; only on failure.
    FileError &error() & { return *failure; }
    const FileError &error() const & { return *failure; }
    FileError &&error() && { return *std::move(failure); }

private:
    std::optional<FileError> failure;
};
