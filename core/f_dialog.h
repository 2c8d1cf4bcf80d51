#pragma once
// The message dialog: every notice, question and error text of the program goes
// through ShowDialog and the one window TfDialog, created at start-up and reused.
//
// Buttons are chosen by a mask and always laid out in this order:
//
//   bit   button     caption        result
//    4    BitBtn1    "&Tak"          6   (Enter)
//    8    BitBtn2    "&Nie"          7   (Esc)
//    1    BitBtn3    "&Porzuć"       2   (Esc when "&Nie" is not shown)
//   16    BitBtn4    "&Powtórz"      4
//   32    BitBtn5    "Z&ignoruj"     5
//    2    BitBtn6    "&Zamknij"      3   (also closes a non-modal dialog)
//
// Enter presses the focused button, which is the first shown one when the dialog
// opens. Closing the window counts as Esc.
//
// Testing windows that ask questions: a DialogScript answers every ShowDialog call
// made while it lives, without showing anything, and records what was asked:
//
//     DialogScript script({6, 3});          // "&Tak" to the first, "&Zamknij" to the second
//     window.deleteSelectedRow();           // asks, then reports
//     QCOMPARE(script.requests().size(), 2);
//     QCOMPARE(script.requests()[0].buttons, quint8(12));
//     QCOMPARE(script.requests()[1].text, QStringLiteral("\r\nUsunięto"));
//
// When its answers run out it answers as Enter would (the first button shown);
// non-modal requests are recorded and answered 0, as the dialog does.

#include "core/child_windows.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>
#include <array>
#include <functional>

class QFrame;
class QPushButton;
class QTextEdit;

class TfDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfDialog(QWidget* parent = nullptr);

    // ShowDialog's work on this window.
    int ShowMessage(const QString& caption, const QString& text, quint8 buttons, bool modal);
    bool isModalMessageUp() const { return m_modalUp; }

public Q_SLOTS:
    void reject() override;

private:
    void buttonClicked(int result);
    void BitBtn6Click();
    void setMessageText(const QString& text);
    void fitToText();
    void showButtons(quint8 buttons);
    void layoutButtons();
    void centreOnScreen();

    std::array<QPushButton*, 6> m_inOrder{};
    bool m_modalUp = false;
    int m_buttonTop = 66;

    QFrame* TxtPAN = nullptr;
    QTextEdit* TXT = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
};

// Shows a message with the buttons of the mask. Modal: the result of the button
// pressed. Non-modal: 0. Refused (0, nothing shown): while a modal message is up,
// or for a mask without any button.
int ShowDialog(const QString& caption, const QString& text, quint8 buttons, bool modal);

// A choice a print cannot run without: the user is told which, and it takes the focus.
void TellMissingChoice(QWidget* choice);

struct DialogRequest {
    QString caption;
    QString text;
    quint8 buttons = 0;
    bool modal = true;
};

class DialogScript {
public:
    explicit DialogScript(QList<int> answers = {});
    ~DialogScript();
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    void addAnswer(int result) { m_answers.append(result); }
    // Runs when a message is asked for, before it is answered (a test that
    // stops the program at a question).
    void whenAsked(std::function<void(const DialogRequest&)> asked) { m_asked = std::move(asked); }
    const QList<DialogRequest>& requests() const { return m_requests; }
    qsizetype unusedAnswers() const { return m_answers.size(); }

    // Records the request and answers it; used by ShowDialog.
    int answer(const DialogRequest& request);
    static DialogScript* active();

private:
    QList<int> m_answers;
    QList<DialogRequest> m_requests;
    std::function<void(const DialogRequest&)> m_asked;
    DialogScript* m_previous;
};
