#pragma once
// The clock-card conditions window; this program holds the part that the
// general person picker calls back: individual conditions for the picked person,
// opened for editing.

#include "core/windows/picked_window.h"

class QLineEdit;
class QTabWidget;
namespace widgets {
class BoundEdit;
class DataSource;
}

class TfRcpPar : public TPickedWindow {
    Q_OBJECT
public:
    TfRcpPar();

    void PersonPicked(const QString& uid);
    void ShowPage();

private:
    void openList();

    data::DataSet* qWykaz;
    data::DataSet* qWar;
    data::DataSet* qPom;
    QTabWidget* PC;
    QWidget* Ts2;
    QWidget* Ts3;

    widgets::DataSource* dsWar;
    widgets::BoundEdit* wSpoznienia;
};
