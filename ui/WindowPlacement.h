#pragma once

class QWidget;

// Moves a top-level window that is about to show (call it from its showEvent) so that the whole
// window, frame and all, stands in the middle of its screen's free area. Where the window system
// tells the frame only once the window is mapped (X11), the window is centred by its inside
// first and once more when it is first exposed, framed by then. On Wayland the compositor places
// windows, and this does nothing.
void centreOnScreen(QWidget *window);

// In a language written from right to left (Hebrew, Arabic), mirrors the places of the window's
// controls, as a layout would: the window's controls are placed by hand, so Qt leaves them where
// they stand. Call it once, after the controls are made; in other languages it does nothing.
void mirrorForRightToLeft(QWidget *window);
