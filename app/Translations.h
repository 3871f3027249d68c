#pragma once

#include <QLocale>
#include <QTranslator>

// The program's words in the language of `locale`, and Qt's own (the standard buttons of the
// message boxes), for as long as the object lives. The program's come built in; Qt's from the
// system's Qt translations. A language without a translation, English and C among them, keeps
// the English words. Needs the application object.
class Translations
{
public:
    explicit Translations(const QLocale &locale);
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Whether the program's own words are translated: false for English.
    [[nodiscard]] bool loaded() const { return ownLoaded; }

private:
    QTranslator own;
    QTranslator qt;
    bool ownLoaded = false;
    bool qtLoaded = false;
};
