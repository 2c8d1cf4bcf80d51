#pragma once
// The menu information window: the program's menu tree as stored in the work
// database (`toolSysMenu`), and on request the main window's current menu
// written there, so that administrators can grant menu rights per item.

#include "core/child_windows.h"

class QMenuBar;
class QStatusBar;
class QToolButton;
class QTreeWidget;

class TF_MenuPr : public TChildForm {
    Q_OBJECT
public:
    TF_MenuPr();

    void FormCreate() override;
    Qt::WindowFlags FrameFlags() const override;

    void LoadTree();
    // Writes the menu into `toolSysMenu` (nothing at read-only level) and reloads.
    void SyncMenu(QMenuBar* menu);
    bool ReadOnly() const { return m_readOnly; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnReloadClick();
    void writeRows(QMenuBar* menu);

    QTreeWidget* DMenu = nullptr;
    QStatusBar* SBar = nullptr;
    QToolButton* btnReload = nullptr;
    QToolButton* btnClose = nullptr;

    QString m_moduleKey;
    int m_moduleId = -1;
    bool m_readOnly = false;
};
