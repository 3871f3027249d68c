/*
 * Opens a message, an information, a question and an input dialog with text that looks like
 * markup, and checks that exactly one label holds that text and treats it as plain. The test needs
 * each of these calls to open a modal dialog, so a ModalWatcher is set up beforehand: its timer
 * fires inside the dialog's own event loop, looks at the dialog and rejects it, which lets the
 * call return.
 */
#include "StandardDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Runs inspect on the first modal dialog that opens while the watcher lives, then closes that
// dialog as its Cancel, No or Escape would.
class ModalWatcher
{
public:
    explicit ModalWatcher(std::function<void(QWidget *)> inspect) : inspect(std::move(inspect))
    {
        QObject::connect(&timer, &QTimer::timeout, [this] { check(); });
        // With an interval of 0 the timer fires on each pass of an event loop, so check() repeats
        // until a modal dialog is active.
        timer.start(0);
    }

    bool hasSeenOne() const { return seen; }

private:
    void check()
    {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped first, so no later timeout can inspect a second dialog or this one again.
        timer.stop();
        seen = true;
        inspect(dialog);
        dialog->reject();
    }

    std::function<void(QWidget *)> inspect;
    QTimer timer;
    bool seen = false;
};

} // namespace

class tst_StandardDialogs : public QObject
{
    Q_OBJECT

private slots:
    void textShownAsWritten_data();
    void textShownAsWritten();
};

void tst_StandardDialogs::textShownAsWritten_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("text");

    QTest::newRow("message naming a file like italics markup")
            << u"message"_s << u"Cannot read the note file <i>x</i>.dat"_s;
    QTest::newRow("information quoting a search text like bold markup")
            << u"information"_s << u"Text <b>zz</b> not found."_s;
    QTest::newRow("question with an entity") << u"confirm"_s << u"Delete &amp; <br> note?"_s;
    QTest::newRow("input prompt like a link") << u"input"_s << u"<a href=\"x\">Find</a>:"_s;
}

// Whatever the text looks like, the user reads it as it was written: no part of it is markup.
void tst_StandardDialogs::textShownAsWritten()
{
    QFETCH(QString, dialog);
    QFETCH(QString, text);

    QList<QLabel *> shown;
    ModalWatcher watcher([&](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>()) {
            if (label->text() == text)
                shown << label;
        }
        // A failed QCOMPARE leaves just this lambda, so front() is not reached on an empty list
        // and check() still rejects the dialog.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.front()->textFormat(), Qt::PlainText);
    });

    StandardDialogs dialogs;
    if (dialog == u"message")
        dialogs.message(nullptr, text);
    else if (dialog == u"information")
        dialogs.information(nullptr, text);
    else if (dialog == u"confirm")
        QVERIFY2(!dialogs.confirm(nullptr, text), "a question closed without an answer is no yes");
    else
        QCOMPARE(dialogs.inputText(nullptr, u"Find"_s, text), std::nullopt);

    QVERIFY2(watcher.hasSeenOne(), "the dialog shows as a modal window");
    // The count alone is compared: the labels may have gone with their dialog, so these pointers
    // must not be followed here.
    QCOMPARE(shown.size(), 1);
}

QTEST_MAIN(tst_StandardDialogs)
#include "tst_standarddialogs.moc"
