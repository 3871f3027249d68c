#include "ReportView.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

ReportView::ReportView(QWidget *parent) : QTableView(parent) { }

bool ReportView::viewportEvent(QEvent *event)
{
    // The items have no tooltips of their own; without this the view's tooltip would show only
    // over the header.
    if (event->type() == QEvent::ToolTip) {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), toolTip(), viewport());
        return true;
    }
    return QTableView::viewportEvent(event);
}

void ReportView::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    // The right and middle buttons pick nothing, as in any list of the desktop.
    if (event->button() == Qt::LeftButton)
        emit viewDoubleClicked();
}
