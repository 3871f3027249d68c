#pragma once

#include <QString>

class QDateTime;
class QLocale;

// when as the user's short date, a blank and the long time, in locale's forms; at exactly
// 00:00:00 the date alone.
QString DateStampText(const QDateTime &when, const QLocale &locale);
