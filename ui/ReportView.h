#pragma once

#include <QTableView>

// A table in the manner of a report list: its tooltip shows over the whole view, rows and
// blank space alike, and a left double-click anywhere in it is reported.
class ReportView : public QTableView
{
    Q_OBJECT

public:
    explicit ReportView(QWidget *parent = nullptr);

signals:
    void viewDoubleClicked();

protected:
    bool viewportEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
