// The desktop habits the program keeps: Enter presses the focused button as
// Space does (once, also where a dialog's button takes Enter itself), passwords
// show "*", and the default font is the program's.
#include "core/u_Application.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

class TestDesktopHabits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("push button, Enter") << "push" << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("push button, keypad Enter") << "push" << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1;
        QTest::newRow("push button, Space as before") << "push" << int(Qt::Key_Space) << 0 << 1;
        QTest::newRow("push button, Ctrl+Enter") << "push" << int(Qt::Key_Return) << int(Qt::ControlModifier) << 0;
        QTest::newRow("tool button, Enter") << "tool" << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("dialog's button, Enter once") << "dialog" << int(Qt::Key_Return) << 0 << 1;
        QTest::newRow("check box is not ticked by Enter") << "check" << int(Qt::Key_Return) << 0 << 0;
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, clicks);
        std::unique_ptr<QWidget> window(control == QLatin1String("dialog") ? new QDialog : new QWidget);
        auto* layout = new QVBoxLayout(window.get());
        QAbstractButton* button = nullptr;
        if (control == QLatin1String("tool"))
            button = new QToolButton;
        else if (control == QLatin1String("check"))
            button = new QCheckBox(QStringLiteral("Tylko bez ograniczeń"));
        else
            button = new QPushButton(QStringLiteral("&Zapisz"));
        button->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(button);
        layout->addWidget(new QLineEdit);
        window->show();
        button->setFocus();
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.size(), clicks);
    }

    void passwordsShowStars()
    {
        QLineEdit password;
        password.setEchoMode(QLineEdit::Password);
        QCOMPARE(password.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &password), int(u'*'));
    }

    void programFont()
    {
        QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QApplication::font().pixelSize(), 10);
    }
};

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestDesktopHabits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_habits.moc"
