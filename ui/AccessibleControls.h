#pragma once

// What screen readers and other assistive tools see of the windows beyond Qt's own defaults:
// the main window is a window (a frame, with its caption as its name) and a line drawn by a QFrame
// is a separator.
//
// Installs the factory once; later calls do nothing. Call it after the QApplication exists and
// before the widgets it concerns are made, as Qt keeps the first interface made for a widget.
void installAccessibleControls();
