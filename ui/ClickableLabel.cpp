#include "ClickableLabel.h"

#include "AccessibleControls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <utility>

namespace {

// The keys that click a focused button: Space, and Enter on the main or the keypad.
bool isPlain(const QKeyEvent *event)
{
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool isEnter(const QKeyEvent *event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isPlain(event);
}

bool isSpace(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Space && isPlain(event);
}

} // namespace

ClickableLabel::ClickableLabel(QWidget *parent) : QLabel(parent)
{
    // Before anything asks for this label's accessible interface, which is then kept.
    installAccessibleControls();
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::click()
{
    // As a disabled button: no press reaches it, a screen reader's action included.
    if (isEnabled())
        emit clicked();
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // Taking the press is what brings the release here.
    event->setAccepted(event->button() == Qt::LeftButton);
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    if (isEnter(event)) {
        click();
        return;
    }
    if (isSpace(event)) {
        if (!event->isAutoRepeat())
            spaceDown = true;
        return;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::keyReleaseEvent(QKeyEvent *event)
{
    if (isSpace(event)) {
        if (!event->isAutoRepeat() && std::exchange(spaceDown, false))
            click();
        return;
    }
    QLabel::keyReleaseEvent(event);
}

void ClickableLabel::focusOutEvent(QFocusEvent *event)
{
    // Space pressed here and let go elsewhere clicks nothing, as on a button.
    spaceDown = false;
    QLabel::focusOutEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    // The style's own focus frame: like its buttons, it shows once the keyboard moved the focus.
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}
