#pragma once

#include <QIcon>

// The program's icon, for its windows and its tray icon.
QIcon appIcon();
