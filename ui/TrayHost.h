#pragma once

// Whether the desktop's tray can only be a StatusNotifierItem host on the session bus, as on
// Wayland, where the X11 tray does not exist.
bool trayIsStatusNotifierOnly();

// Whether a StatusNotifierItem host has registered with the watcher on the session bus.
bool statusNotifierHostRunning();

// Whether the desktop's tray is there now, asked afresh: a StatusNotifierItem host on the
// session bus where that is the only tray, otherwise the X11 tray.
bool trayHostPresent();
