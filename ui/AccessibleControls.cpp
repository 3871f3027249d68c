#include "AccessibleControls.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace {

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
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
