#include "WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace {

bool hasKnownFrame(const QWidget *window)
{
    return window->frameGeometry() != window->geometry();
}

void moveFrameToCentre(QWidget *window)
{
    QRect frame(QPoint(), window->frameGeometry().size());
    frame.moveCenter(window->screen()->availableGeometry().center());
    window->move(frame.topLeft());
}

// Centres a window again on its first exposure: a window manager frames a window before it maps
// it, so the frame is known then if there is one. The filter runs before the window paints.
class RecentreWhenFramed : public QObject
{
public:
    RecentreWhenFramed(QWidget *window, QWindow *handle)
        : QObject(window), window(window), handle(handle)
    {
        handle->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            handle->removeEventFilter(this);
            if (hasKnownFrame(window))
                moveFrameToCentre(window);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window;
    QWindow *handle;
};

} // namespace

void centreOnScreen(QWidget *window)
{
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        return;
    moveFrameToCentre(window);
    if (!hasKnownFrame(window) && window->windowHandle())
        new RecentreWhenFramed(window, window->windowHandle());
}

void mirrorForRightToLeft(QWidget *window)
{
    if (window->layoutDirection() != Qt::RightToLeft)
        return;
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->setGeometry(
                QStyle::visualRect(Qt::RightToLeft, window->rect(), control->geometry()));
}
