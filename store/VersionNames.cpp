#include "VersionNames.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

namespace {

// yyyyMMddTHHmmssZ, the time a version was kept in UTC: a clock put back (the end of summer
// time) never makes a later version sort before an earlier one.
constexpr std::size_t StampLength = 16;

struct ReasonName
{
    VersionReason reason;
    std::string_view name;
};

constexpr std::array<ReasonName, 6> ReasonNames{{
        {VersionReason::FirstSaveOfDay, "day"},
        {VersionReason::NoteRemoved, "removed"},
        {VersionReason::NoteShortened, "shortened"},
        {VersionReason::ReplacedFromOutside, "replaced"},
        {VersionReason::BytesAfterNul, "nul"},
        {VersionReason::BeforeRestore, "restore"},
}};

std::string_view nameOf(VersionReason reason)
{
    for (const ReasonName &known : ReasonNames) {
        if (known.reason == reason)
            return known.name;
    }
    return "version";
}

bool allDigits(std::string_view text)
{
    return !text.empty()
           && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int numberAt(std::string_view digits)
{
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

} // namespace

// "yyyyMMddTHHmmssZ-<reason>", then "-2", "-3", ... for more versions in the same second. Any
// other name is none of ours.
std::optional<VersionEntry> parseVersionName(std::string_view name)
{
    if (name.size() < StampLength + 2 || name[8] != 'T' || name[15] != 'Z'
        || name[StampLength] != '-' || !allDigits(name.substr(0, 8))
        || !allDigits(name.substr(9, 6)))
        return std::nullopt;
    const QDate date(numberAt(name.substr(0, 4)), numberAt(name.substr(4, 2)),
                     numberAt(name.substr(6, 2)));
    const QTime time(numberAt(name.substr(9, 2)), numberAt(name.substr(11, 2)),
                     numberAt(name.substr(13, 2)));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const std::string_view rest = name.substr(StampLength + 1);
    for (const ReasonName &known : ReasonNames) {
        if (!rest.starts_with(known.name))
            continue;
        const std::string_view after = rest.substr(known.name.size());
        int number = 1;
        if (!after.empty()) {
            // "-2" and on; never "-1" nor "-02", so that a version has one name only.
            if (after.size() < 2 || after[0] != '-' || after[1] == '0'
                || !allDigits(after.substr(1)))
                continue;
            number = numberAt(after.substr(1));
            if (number < 2)
                continue;
        }
        return VersionEntry{std::string(name), QDateTime(date, time, Qt::UTC), known.reason,
                            number};
    }
    return std::nullopt;
}

std::string versionStamp(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toStdString();
}

std::string versionName(const std::string &stamp, VersionReason reason, int number)
{
    std::string name = stamp + '-' + std::string(nameOf(reason));
    if (number > 1)
        name += '-' + std::to_string(number);
    return name;
}

namespace {

bool endsWithHash(std::string_view name, std::size_t digits)
{
    if (name.size() < digits + 2 || name[name.size() - digits - 1] != '-')
        return false;
    const std::string_view hash = name.substr(name.size() - digits);
    return std::all_of(hash.begin(), hash.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

bool isFolderNameOfNoteFile(std::string_view name)
{
    return endsWithHash(name, HashDigits) || endsWithHash(name, OldHashDigits);
}

// Oldest first: by the time in the name, then by the number within that second.
void sortByTime(std::vector<VersionEntry> &entries)
{
    std::sort(entries.begin(), entries.end(), [](const VersionEntry &a, const VersionEntry &b) {
        return a.keptAt != b.keptAt ? a.keptAt < b.keptAt : a.number < b.number;
    });
}
