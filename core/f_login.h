#pragma once
// The server login window: for now an empty window.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class TfServerLogin : public QWidget {
    Q_OBJECT
public:
    explicit TfServerLogin(QWidget* parent = nullptr);
};

// The one login window.
extern QPointer<TfServerLogin> fServerLogin;
