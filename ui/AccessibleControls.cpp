#include "AccessibleControls.h"

#include "ClickableLabel.h"

#include <QAccessibleWidget>
#include <QFrame>
#include <QMetaObject>

namespace {

// The counter and the date panel: drawn as a label and a bare panel, they act as buttons, so
// they are told as buttons, named by their accessible name (else by their text) and described
// by their tooltip.
class AccessibleClickableLabel : public QAccessibleWidget
{
public:
    explicit AccessibleClickableLabel(ClickableLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    { }

    QString text(QAccessible::Text kind) const override
    {
        QString text = QAccessibleWidget::text(kind);
        if (kind == QAccessible::Name && text.isEmpty())
            text = label()->text();
        return text;
    }

    QStringList actionNames() const override
    {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        // Run after the tool's request has been answered, as a button's press action does: a
        // command that opened a dialog would otherwise keep the tool waiting for the answer.
        QMetaObject::invokeMethod(label(), &ClickableLabel::click, Qt::QueuedConnection);
    }

    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(action);
    }

private:
    ClickableLabel *label() const { return static_cast<ClickableLabel *>(widget()); }
};

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (className == QLatin1String("ClickableLabel"))
        return new AccessibleClickableLabel(static_cast<ClickableLabel *>(object));
    // The thin lines between the groups of buttons: Qt tells any QFrame as a frame, a word that
    // screen readers use for windows.
    if (className == QLatin1String("QFrame")) {
        auto *frame = static_cast<QFrame *>(object);
        if (frame->frameShape() == QFrame::VLine || frame->frameShape() == QFrame::HLine)
            return new QAccessibleWidget(frame, QAccessible::Separator);
    }
    // The main window is a plain QWidget, which Qt tells as a client area even at the top:
    // screen readers then name no window when it gets the focus. Other top-level widgets, such
    // as the tray icon's on X11, stay as Qt tells them.
    if (className == QLatin1String("MainWindow")) {
        auto *widget = static_cast<QWidget *>(object);
        if (widget->isWindow())
            return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleControl);
        return true;
    }();
    Q_UNUSED(installed);
}
