// The splash window that start-up shows while it finds the databases: product name, version and
// the start-up status line.
#pragma once
#include <QWidget>

class QLabel;

namespace qf {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* picture;
    QLabel* lblApp;
    QLabel* lblVersion;
    QLabel* lblNotice;
    QLabel* lblStatus;

    // Shows a start-up status at once: no events run during start-up to paint it later.
    void SetStatus(const QString& status);

private:
    bool painted_ = false;
};

} // namespace qf
