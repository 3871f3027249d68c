#pragma once

#include <QLabel>

// A label, or with no text a flat panel, that runs a command as a button does: on the release
// of the left mouse button inside it, on Space and Enter while it has the keyboard focus, and on
// the press action of assistive tools (see AccessibleControls.h). Tab reaches it; a mouse click
// leaves the focus where it was, so clicking it from the editor goes on typing there.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(QWidget *parent = nullptr);

    // Runs the command, as a click does.
    void click();

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool spaceDown = false; // Space clicks on its release, as on a button
};
