#pragma once

class QWidget;

// Moves a top-level window, not yet shown, to the middle of its screen's free area.
void centreOnScreen(QWidget *window);
