#include "AppIcon.h"

#include <QImageReader>
#include <QPixmap>

QIcon appIcon()
{
    // Read as the PNG it is: left to guess, Qt loads every image format plugin to look at its
    // content first, which costs start-up more than the window itself.
    QImageReader reader(QStringLiteral(":/icons/vpagly.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
