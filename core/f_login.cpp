#include "core/f_login.h"

QPointer<TfServerLogin> fServerLogin;

TfServerLogin::TfServerLogin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fServerLogin"));
    setWindowTitle(QStringLiteral("Logowanie"));
}
