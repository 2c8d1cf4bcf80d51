#pragma once
// The MDI main window: for now only its frame, caption and MDI area.

#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>

class QMdiArea;

class TfGlowny : public QMainWindow {
    Q_OBJECT
public:
    explicit TfGlowny(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdiArea; }

    QString ProgramVersion;

private:
    QMdiArea* m_mdiArea = nullptr;
};

// The one main window.
extern QPointer<TfGlowny> fGlowny;
