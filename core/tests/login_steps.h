#pragma once
// The login window as its user meets it: the fields by their labels, the buttons
// by their captions, the info line at the bottom.

#include "core/f_login.h"
#include "platform/widgets/tests/user_actions.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace login_steps {

inline QComboBox* serverField(TfServerLogin* login)
{
    return user::labelled<QComboBox>(login, QStringLiteral("Serwer"));
}
inline QLineEdit* userField(TfServerLogin* login)
{
    return user::labelled<QLineEdit>(login, QStringLiteral("Użytkownik"));
}
inline QLineEdit* passwordField(TfServerLogin* login)
{
    return user::labelled<QLineEdit>(login, QStringLiteral("Hasło"));
}
inline QLineEdit* serviceCodeField(TfServerLogin* login)
{
    return user::labelled<QLineEdit>(login, QStringLiteral("Kod serwisowy"));
}
inline QLineEdit* serviceKeyField(TfServerLogin* login)
{
    return user::labelled<QLineEdit>(login, QStringLiteral("Klucz"));
}
inline QAbstractButton* connectButton(TfServerLogin* login)
{
    return user::button(login, QStringLiteral("POŁĄCZ"));
}
inline QAbstractButton* closeButton(TfServerLogin* login)
{
    return user::button(login, QStringLiteral("ZAMKNIJ"));
}

// The shown label with the text, or nullptr.
inline QLabel* shownLabel(TfServerLogin* login, const QString& text)
{
    for (QLabel* label : login->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text)
            return label;
    return nullptr;
}
// The caption the user double-clicks ("Hasło" and "Klucz" open and close the service panel).
inline QLabel* caption(TfServerLogin* login, const QString& text)
{
    QLabel* label = shownLabel(login, text);
    if (!label)
        qWarning().noquote() << "no label" << text << "in the login window";
    return label;
}
inline bool servicePanelShown(TfServerLogin* login)
{
    return shownLabel(login, QStringLiteral("Logowanie  serwisowe")) != nullptr;
}

// The info line: the lowest shown label of the window.
inline QString infoLine(TfServerLogin* login)
{
    QLabel* lowest = nullptr;
    for (QLabel* label : login->findChildren<QLabel*>())
        if (label->isVisibleTo(login)
            && (!lowest || label->mapTo(login, QPoint(0, 0)).y() > lowest->mapTo(login, QPoint(0, 0)).y()))
            lowest = label;
    return lowest ? lowest->text() : QStringLiteral("<none>");
}

// The reason of a refused login, wrapped above the info line.
inline QLabel* reasonLine(TfServerLogin* login)
{
    for (QLabel* label : login->findChildren<QLabel*>())
        if (label->wordWrap())
            return label;
    return nullptr;
}

// The connection's wait bar beside the info line.
inline QProgressBar* waitBar(TfServerLogin* login)
{
    return login->findChild<QProgressBar*>();
}

// Whether every password field of the window (shown or not) is empty.
inline bool passwordsCleared(TfServerLogin* login)
{
    for (const QLineEdit* edit : login->findChildren<QLineEdit*>())
        if (edit->echoMode() == QLineEdit::Password && !edit->text().isEmpty())
            return false;
    return true;
}

// Server, login and password filled in, as the user leaves them before connecting.
inline void fillIn(TfServerLogin* login, const QString& server, const QString& userName, const QString& password)
{
    serverField(login)->setEditText(server);
    userField(login)->setText(userName);
    passwordField(login)->setText(password);
}

// Logs in as the user does: the server chosen, the login and the password typed,
// Enter in the password field.
inline void logIn(TfServerLogin* login, const QString& server, const QString& userName, const QString& password)
{
    serverField(login)->setEditText(server);
    QTest::keyClicks(userField(login), userName);
    QTest::keyClicks(passwordField(login), password);
    QTest::keyClick(passwordField(login), Qt::Key_Return);
}

} // namespace login_steps
