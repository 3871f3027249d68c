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
    QTest::newRow("fa_IR, zone in parentheses, Persian digits")
            << u"fa_IR"_s << afternoon << u"۲۰۲۴/۱/۲ ۱۳:۰۲:۰۳"_s;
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

    QCOMPARE(::dateStampText(QDateTime(QDate(2024, 1, 2), time), QLocale(locale)), text);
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
