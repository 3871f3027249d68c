#include "CodePage.h"
#include "DateLine.h"

#include <QDateTime>
#include <QLocale>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_DateLine : public QObject
{
    Q_OBJECT

private slots:
    void dateStampText_data();
    void dateStampText();
    void dateStampInTheCodePage_data();
    void dateStampInTheCodePage();
    void dateLineAddition_data();
    void dateLineAddition();
};

void tst_DateLine::dateStampText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("text");

    // On 2 January 2024, with the long time forms of Qt 6.4: en_US "h:mm:ss AP t", de_DE
    // "HH:mm:ss t", es_ES and fa_IR "H:mm:ss (t)", sq_AL "h:mm:ss AP, t", be_BY "HH:mm:ss, t",
    // ja_JP "H時mm分ss秒 t", zh_CN "t HH:mm:ss", zh_HK "APh:mm:ss [t]", bg_BG "H:mm:ss 'ч'. t"
    // and nds_DE "'Klock' H.mm:ss (t)".
    const QTime afternoon(13, 2, 3);
    QTest::newRow("en_US, zone after a blank") << u"en_US"_s << afternoon << u"1/2/24 1:02:03 PM"_s;
    QTest::newRow("de_DE, zone after a blank") << u"de_DE"_s << afternoon << u"02.01.24 13:02:03"_s;
    QTest::newRow("es_ES, zone in parentheses") << u"es_ES"_s << afternoon << u"2/1/24 13:02:03"_s;
    QTest::newRow("fa_IR, zone in parentheses, Persian digits windows-1252 lacks as ASCII ones")
            << u"fa_IR"_s << afternoon << u"2024/1/2 13:02:03"_s;
    QTest::newRow("sq_AL, zone after a comma")
            << u"sq_AL"_s << afternoon << u"2.1.24 1:02:03 E PASDITES"_s;
    QTest::newRow("be_BY, zone after a comma") << u"be_BY"_s << afternoon << u"2.01.24 13:02:03"_s;
    QTest::newRow("ja_JP, zone after the seconds' sign")
            << u"ja_JP"_s << afternoon << u"2024/01/02 13時02分03秒"_s;
    QTest::newRow("zh_CN, zone first") << u"zh_CN"_s << afternoon << u"2024/1/2 13:02:03"_s;
    QTest::newRow("zh_HK, zone in square brackets")
            << u"zh_HK"_s << afternoon << u"2/1/2024 下午1:02:03"_s;
    QTest::newRow("bg_BG, quoted text with its full stop before the zone")
            << u"bg_BG"_s << afternoon << u"2.01.24 г. 13:02:03 ч."_s;
    QTest::newRow("nds_DE, quoted text first, zone in parentheses")
            << u"nds_DE"_s << afternoon << u"2.01.24 Klock 13.02:03"_s;

    QTest::newRow("en_US exactly midnight: the date alone")
            << u"en_US"_s << QTime(0, 0) << u"1/2/24"_s;
    QTest::newRow("en_US one second after midnight")
            << u"en_US"_s << QTime(0, 0, 1) << u"1/2/24 12:00:01 AM"_s;
    QTest::newRow("en_US one minute after midnight")
            << u"en_US"_s << QTime(0, 1) << u"1/2/24 12:01:00 AM"_s;
    QTest::newRow("de_DE one hour after midnight")
            << u"de_DE"_s << QTime(1, 0) << u"02.01.24 01:00:00"_s;
    QTest::newRow("de_DE one second before midnight")
            << u"de_DE"_s << QTime(23, 59, 59) << u"02.01.24 23:59:59"_s;
    QTest::newRow("zh_CN exactly midnight: the date alone")
            << u"zh_CN"_s << QTime(0, 0) << u"2024/1/2"_s;
}

void tst_DateLine::dateStampText()
{
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, text);

    const CodePage codePage = *CodePage::named(u"1252");
    QCOMPARE(::dateStampText(QDateTime(QDate(2024, 1, 2), time), QLocale(locale), codePage), text);
}

// The stamp as it reaches the file in the code page of the locale's own Windows: every letter
// held, and the digits that code page lacks as ASCII digits, never '?'.
void tst_DateLine::dateStampInTheCodePage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // On 18 December 2026 at 3:06:27, Qt 6.4's forms: el_GR "d/M/yy" and "h:mm:ss AP t", ja_JP
    // "y/MM/dd" and "H時mm分ss秒 t", ar_EG "d‏/M‏/y" and "h:mm:ss AP t" in Arabic-Indic
    // digits, th_TH "d/M/yy" and "H นาฬิกา mm นาที ss วินาที t".
    QTest::newRow("el_GR in windows-1253, the letters of the morning")
            << u"el_GR"_s << 1253 << u"18/12/26 3:06:27 Π.Μ."_s << "18/12/26 3:06:27 \xD0.\xCC."_ba;
    QTest::newRow("ja_JP in windows-932, hours, minutes and seconds in kanji")
            << u"ja_JP"_s << 932 << u"2026/12/18 3時06分27秒"_s
            << "2026/12/18 3\x8E\x9E"
               "06\x95\xAA"
               "27\x95\x62"_ba;
    QTest::newRow("ar_EG in windows-1256, ASCII digits for the Arabic-Indic ones")
            << u"ar_EG"_s << 1256 << u"18\u200F/12\u200F/2026 3:06:27 ص"_s
            << "18\xFE/12\xFE/2026 3:06:27 \xD5"_ba;
    QTest::newRow("th_TH in windows-874, the Thai words of the time")
            << u"th_TH"_s << 874 << u"18/12/26 3 นาฬิกา 06 นาที 27 วินาที"_s
            << "18/12/26 3 \xB9\xD2\xCC\xD4\xA1\xD2 06 \xB9\xD2\xB7\xD5 27 "
               "\xC7\xD4\xB9\xD2\xB7\xD5"_ba;
}

void tst_DateLine::dateStampInTheCodePage()
{
    QFETCH(QString, locale);
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    const CodePage page = *CodePage::named(QString::number(codePage));
    const QString stamp = ::dateStampText(QDateTime(QDate(2026, 12, 18), QTime(3, 6, 27)),
                                          QLocale(locale), page);
    QCOMPARE(stamp, text);
    QCOMPARE(QByteArray::fromStdString(page.encode(stamp)), bytes);
}

void tst_DateLine::dateLineAddition_data()
{
    QTest::addColumn<QString>("editorText");
    QTest::addColumn<QString>("addition");

    QTest::newRow("empty text: the stamp, then a break") << QString() << u"STAMP\n"_s;
    QTest::newRow("text ending in a break: the stamp, then a break") << u"abc\n"_s << u"STAMP\n"_s;
    QTest::newRow("only a break: the stamp, then a break") << u"\n"_s << u"STAMP\n"_s;
    QTest::newRow("text without a break: a break, then the stamp") << u"abc"_s << u"\nSTAMP"_s;
    QTest::newRow("break inside, none at the end: a break, then the stamp")
            << u"a\nb"_s << u"\nSTAMP"_s;
}

void tst_DateLine::dateLineAddition()
{
    QFETCH(QString, editorText);
    QFETCH(QString, addition);

    QCOMPARE(::dateLineAddition(editorText, u"STAMP"_s), addition);
}

QTEST_GUILESS_MAIN(tst_DateLine)
#include "tst_dateline.moc"
