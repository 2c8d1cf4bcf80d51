#pragma once
// Shared by the main-window tests: a private settings and program folder per
// run, answering the message dialog, and saving window pictures.

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QTextEdit>

// Points the settings store and the program folder (error log) at a fresh
// folder; create it before the application object.
struct PrivateFolders {
    PrivateFolders()
    {
        qputenv("R27_CONFIG_DIR", QDir(dir.path()).filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("R27_PROGRAM_DIR", QDir(dir.path()).filePath(QStringLiteral("program")).toLocal8Bit());
    }
    QString logFolder() const { return QDir(dir.path()).filePath(QStringLiteral("program/Raporty")); }
    QTemporaryDir dir;
};

struct SeenDialog {
    QString caption;
    QString text;
    bool shown = false;
};

// Clicks the button captioned `button` of the next modal dialog and records
// what the dialog said.
inline void AnswerNextDialog(const QString& button, SeenDialog* seen)
{
    QTimer::singleShot(0, qApp, [button, seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen->shown = true;
        seen->caption = dialog->windowTitle();
        if (auto* memo = dialog->findChild<QPlainTextEdit*>(QStringLiteral("TXT")))
            seen->text = memo->toPlainText();
        else if (auto* rich = dialog->findChild<QTextEdit*>(QStringLiteral("TXT")))
            seen->text = rich->toPlainText();
        else if (auto* label = dialog->findChild<QLabel*>(QStringLiteral("TXT")))
            seen->text = label->text();
        for (auto* candidate : dialog->findChildren<QAbstractButton*>())
            if (candidate->text() == button && candidate->isVisible()) {
                candidate->click();
                return;
            }
    });
}

// Saves a picture of the widget to $R27_SNAP_DIR when it is set.
inline void SaveSnapshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("R27_SNAP_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
