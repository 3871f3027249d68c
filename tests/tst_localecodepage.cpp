/*
 * Pins down which Windows code page number a POSIX locale name stands for, one row to a name. The
 * rows show what the choice may hang on: the language code, for some languages the territory or
 * the "@" modifier, and not the codeset after the dot. Names that match nothing, and no name at
 * all, are expected to give 1252.
 */
#include "LocaleCodePage.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The note file's code page from the locale, as Windows picks its ANSI code page from its system
// locale.
class tst_LocaleCodePage : public QObject
{
    Q_OBJECT

private slots:
    void codePageNumberForLocale_data();
    void codePageNumberForLocale();
};

void tst_LocaleCodePage::codePageNumberForLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("codePage");

    QTest::newRow("C") << u"C"_s << 1252;
    QTest::newRow("POSIX") << u"POSIX"_s << 1252;
    QTest::newRow("C.UTF-8") << u"C.UTF-8"_s << 1252;
    QTest::newRow("no locale set") << QString() << 1252;
    QTest::newRow("English (US)") << u"en_US.UTF-8"_s << 1252;
    QTest::newRow("German") << u"de_DE.UTF-8"_s << 1252;
    QTest::newRow("French, old codeset") << u"fr_FR.ISO-8859-1"_s << 1252;
    QTest::newRow("Brazilian Portuguese") << u"pt_BR.UTF-8"_s << 1252;
    QTest::newRow("Hindi, which Windows writes in Unicode only") << u"hi_IN"_s << 1252;
    QTest::newRow("Polish") << u"pl_PL.UTF-8"_s << 1250;
    QTest::newRow("Czech") << u"cs_CZ.UTF-8"_s << 1250;
    QTest::newRow("Hungarian") << u"hu_HU.UTF-8"_s << 1250;
    QTest::newRow("Croatian") << u"hr_HR.UTF-8"_s << 1250;
    // The same language and territory without "@latin" gives 1251 further down, so the modifier
    // has to be read.
    QTest::newRow("Serbian in Latin letters") << u"sr_RS.UTF-8@latin"_s << 1250;
    // No modifier here: the territory ME alone turns Serbian from 1251 to 1250.
    QTest::newRow("Montenegrin Serbian") << u"sr_ME.UTF-8"_s << 1250;
    QTest::newRow("Russian") << u"ru_RU.UTF-8"_s << 1251;
    QTest::newRow("Russian, language alone") << u"ru"_s << 1251;
    QTest::newRow("Russian in Ukraine") << u"ru_UA.UTF-8"_s << 1251;
    QTest::newRow("Ukrainian") << u"uk_UA.UTF-8"_s << 1251;
    QTest::newRow("Bulgarian") << u"bg_BG.UTF-8"_s << 1251;
    QTest::newRow("Serbian in Cyrillic letters") << u"sr_RS.UTF-8"_s << 1251;
    QTest::newRow("Kazakh") << u"kk_KZ.UTF-8"_s << 1251;
    QTest::newRow("Uzbek in Cyrillic letters") << u"uz_UZ.UTF-8@cyrillic"_s << 1251;
    QTest::newRow("Greek") << u"el_GR.UTF-8"_s << 1253;
    QTest::newRow("Greek in Cyprus") << u"el_CY.UTF-8"_s << 1253;
    QTest::newRow("Turkish") << u"tr_TR.UTF-8"_s << 1254;
    QTest::newRow("Azerbaijani") << u"az_AZ.UTF-8"_s << 1254;
    // Latin is what Uzbek falls to without a modifier; "@cyrillic" above gives 1251.
    QTest::newRow("Uzbek in Latin letters") << u"uz_UZ.UTF-8"_s << 1254;
    QTest::newRow("Hebrew") << u"he_IL.UTF-8"_s << 1255;
    QTest::newRow("Arabic (Egypt)") << u"ar_EG.UTF-8"_s << 1256;
    QTest::newRow("Arabic (Saudi Arabia)") << u"ar_SA.UTF-8"_s << 1256;
    QTest::newRow("Persian") << u"fa_IR.UTF-8"_s << 1256;
    QTest::newRow("Urdu") << u"ur_PK.UTF-8"_s << 1256;
    QTest::newRow("Lithuanian") << u"lt_LT.UTF-8"_s << 1257;
    QTest::newRow("Latvian") << u"lv_LV.UTF-8"_s << 1257;
    QTest::newRow("Estonian") << u"et_EE.UTF-8"_s << 1257;
    QTest::newRow("Vietnamese") << u"vi_VN.UTF-8"_s << 1258;
    QTest::newRow("Thai") << u"th_TH.UTF-8"_s << 874;
    QTest::newRow("Japanese") << u"ja_JP.UTF-8"_s << 932;
    // The codeset names another encoding, yet the answer is the same 932 as for UTF-8.
    QTest::newRow("Japanese, EUC codeset") << u"ja_JP.eucJP"_s << 932;
    // Chinese is settled by territory: CN and SG give 936, TW and HK give 950.
    QTest::newRow("Chinese (China)") << u"zh_CN.UTF-8"_s << 936;
    QTest::newRow("Chinese (Singapore)") << u"zh_SG.UTF-8"_s << 936;
    QTest::newRow("Chinese (Taiwan)") << u"zh_TW.UTF-8"_s << 950;
    QTest::newRow("Chinese (Hong Kong)") << u"zh_HK.UTF-8"_s << 950;
    QTest::newRow("Korean") << u"ko_KR.UTF-8"_s << 949;
    // "rue" begins with "ru", so a match by prefix would give 1251: the whole language code has to
    // be compared.
    QTest::newRow("a language code that only starts like one in the table") << u"rue_UA"_s << 1252;
}

void tst_LocaleCodePage::codePageNumberForLocale()
{
    QFETCH(QString, locale);
    QFETCH(int, codePage);

    // The leading :: is needed, as this slot has the same name and would be found first.
    QCOMPARE(::codePageNumberForLocale(locale), codePage);
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_LocaleCodePage)
#include "tst_localecodepage.moc"
