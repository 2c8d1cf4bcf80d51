/*
 * Tests ShowDialog and its TfDialog form: which buttons each mask shows and where, the form's
 * designed size and look, growing for long text and shrinking back, the result each button, Enter
 * or Esc gives, nested and non-modal requests, and DialogScript answering without any window. A
 * modal ShowDialog blocks, so each modal test first queues its step with whenModalUp; that step
 * runs inside the dialog's own event loop, waits for the form and then clicks or presses a key to
 * end it. The helpers reach the single form through FindForm and CheckedForm and read its
 * children. cleanup deletes the form after every test, so each test builds a fresh one.
 */
#include "core/f_dialog.h"
#include "snapshot.h"

#include <QtCore/QTimer>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTextEdit>
#include <QtTest/QtTest>
#include <functional>

namespace {

// Runs the step once the modal dialog is up.
void whenModalUp(std::function<void()> step)
{
    // A zero timer fires only once an event loop runs, which for a modal ShowDialog is the
    // dialog's own loop. The lambda takes ownership of the step by move.
    QTimer::singleShot(0, qApp, [step = std::move(step)] {
        // QTRY_VERIFY keeps processing events until the form exists and is visible. If it fails,
        // it returns from the lambda and the step never runs.
        QTRY_VERIFY(FindForm<TfDialog>() && CheckedForm<TfDialog>()->isVisible());
        step();
    });
}

// The message as the dialog shows it, and its sunken panel.
QTextEdit* message()
{
    // The first QTextEdit child is taken to be the message.
    return CheckedForm<TfDialog>()->findChild<QTextEdit*>();
}
QWidget* messagePanel()
{
    return message()->parentWidget();
}

// The dialog's button with the caption, shown or not.
QPushButton* dialogButton(const QString& caption)
{
    // Hidden buttons are searched too, so tests can click a button that the mask left out.
    for (QPushButton* button : CheckedForm<TfDialog>()->findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    // Logs the caption before returning null, so a wrong caption shows up in the test output.
    qWarning().noquote() << "no dialog button" << caption;
    return nullptr;
}

// The shown buttons from left to right: "name caption @left,top".
QStringList shownButtons()
{
    QList<QPushButton*> shown;
    for (QPushButton* button : CheckedForm<TfDialog>()->findChildren<QPushButton*>()) {
        if (button->isVisible())
            shown << button;
    }
    // Sorted by x, since findChildren gives no visual order and the expected lists run from left
    // to right.
    std::sort(shown.begin(), shown.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList described;
    for (QPushButton* button : shown)
        described << QStringLiteral("%1 %2 @%3,%4").arg(button->objectName(), button->text()).arg(button->x()).arg(button->y());
    return described;
}

} // namespace

class TestDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();

    void masksShowTheirButtonsInOrderAndPlace_data();
    void masksShowTheirButtonsInOrderAndPlace();
    void dialogLooksAsDesigned();
    void longMessagesShowWholeWithTheButtonsBelow_data();
    void longMessagesShowWholeWithTheButtonsBelow();
    void eachButtonAnswersItsResult_data();
    void eachButtonAnswersItsResult();
    void enterAndEscAnswer_data();
    void enterAndEscAnswer();
    void escWithoutCancelButtonDoesNothing();
    void requestWhileModalIsUpReturnsZeroAndShowsNothing();
    void nonModalMessageIsClosedByTheNextRequest();
    void maskWithoutButtonsIsRefused_data();
    void maskWithoutButtonsIsRefused();

    void scriptAnswersAndRecordsWithoutShowing();
};

// Deletes the form so the next test starts from a new one. When no form exists, FindForm's null is
// deleted, which does nothing.
void TestDialog::cleanup()
{
    delete FindForm<TfDialog>();
}

void TestDialog::masksShowTheirButtonsInOrderAndPlace_data()
{
    // From these rows the mask bits are: 1 Porzuć, 2 Zamknij, 4 Tak, 8 Nie, 16 Powtórz, 32
    // Zignoruj. For example, 38 = 32+4+2 gives Tak, Zignoruj and Zamknij. A single 80-wide button
    // sits at (388-80)/2 = 154, and two sit at 57 and 251, leaving 57 on each side.
    QTest::addColumn<int>("mask");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("2: close only") << 2 << QStringList{"BitBtn6 &Zamknij @154,66"};
    QTest::newRow("12: yes and no") << 12 << QStringList{"BitBtn1 &Tak @57,66", "BitBtn2 &Nie @251,66"};
    QTest::newRow("63: all six") << 63 << QStringList{
        "BitBtn1 &Tak @-8,66", "BitBtn2 &Nie @56,66", "BitBtn3 &Porzuć @120,66",
        "BitBtn4 &Powtórz @184,66", "BitBtn5 Z&ignoruj @248,66", "BitBtn6 &Zamknij @312,66"};
    QTest::newRow("17: cancel and retry") << 17 << QStringList{"BitBtn3 &Porzuć @57,66", "BitBtn4 &Powtórz @251,66"};
    QTest::newRow("38: yes, ignore, close") << 38 << QStringList{
        "BitBtn1 &Tak @24,66", "BitBtn5 Z&ignoruj @153,66", "BitBtn6 &Zamknij @282,66"};
}

void TestDialog::masksShowTheirButtonsInOrderAndPlace()
{
    QFETCH(int, mask);
    QFETCH(QStringList, buttons);
    // A non-modal request returns 0 at once and leaves the form up, so the layout can be read.
    QCOMPARE(ShowDialog(" U W A G A !!!", "\r\nCzy na pewno usunąć zaznaczony rachunek?", quint8(mask), false), 0);
    QCOMPARE(shownButtons(), buttons);
    for (QPushButton* button : CheckedForm<TfDialog>()->findChildren<QPushButton*>())
        QCOMPARE(button->size(), QSize(80, 25));
    SaveSnapshot(FindForm<TfDialog>(), QStringLiteral("dialog_mask_%1").arg(mask));
}

void TestDialog::dialogLooksAsDesigned()
{
    ShowDialog("Błąd lokalny !", "\r\nNieprawidłowa wartość", 2, false);
    QCOMPARE(CheckedForm<TfDialog>()->windowTitle(), QStringLiteral("Błąd lokalny !"));
    // The designed size is 388x94. The message panel takes the top 57 pixels and the buttons sit
    // at y 66.
    QCOMPARE(CheckedForm<TfDialog>()->size(), QSize(388, 94));
    const Qt::WindowFlags flags = CheckedForm<TfDialog>()->windowFlags();
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    // Without a close button or system menu, only the dialog's own buttons and keys can answer it.
    QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint)));
    // The shown text keeps the leading line break as "\n"; the "\r" is not kept.
    QCOMPARE(message()->toPlainText(), QStringLiteral("\nNieprawidłowa wartość"));
    QCOMPARE(message()->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    QVERIFY(message()->font().bold());
    QCOMPARE(messagePanel()->geometry(), QRect(0, 0, 388, 57));
}

namespace {

QString personLines(int count, const QString& reason)
{
    QStringList lines{QStringLiteral("\r\nPlik XML zapisano bez niektórych osób."),
                      QStringLiteral("Bez pliku XML (dane, których formularz nie przyjmie):")};
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1 - Kowalska-Wiśniewska Anna Maria: %2").arg(i).arg(reason);
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

void TestDialog::longMessagesShowWholeWithTheButtonsBelow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mask");
    QTest::newRow("three refused persons") << personLines(3, QStringLiteral("PESEL: brak")) << 2;
    QTest::newRow("twelve persons, long reasons")
        << personLines(12, QStringLiteral("NIP: 10 cyfr bez kresek, a podano 123-456-78-9 (pole NIP w danych osoby)")) << 2;
    // 160 characters with nowhere to break, so the width must grow instead of wrapping.
    QTest::newRow("one very long line") << QStringLiteral("\r\n") + QString(160, u'x') << 12;
    QTest::newRow("a refused date") << QStringLiteral("Data wypłaty: \u201e3012202\u201d nie jest datą.\r\nWpisz dzień, miesiąc i rok: "
                                                     "dd-mm-rrrr (np. 01-12-2026) albo same cyfry ddmmrrrr (01122026).")
                                    << 2;
}

void TestDialog::longMessagesShowWholeWithTheButtonsBelow()
{
    QFETCH(QString, text);
    QFETCH(int, mask);
    // From the designed size, as after a short message.
    ShowDialog(" U W A G A !!!", QStringLiteral("\r\nNieprawidłowa wartość"), 2, false);
    // The short message before it makes the long one start from the designed size.
    ShowDialog(" U W A G A !!!", text, quint8(mask), false);
    QTextEdit* memo = message();
    QVERIFY(CheckedForm<TfDialog>()->width() > 388 || CheckedForm<TfDialog>()->height() > 94);
    QVERIFY2(!memo->verticalScrollBar()->isVisible(), "the text scrolls");
    QVERIFY(memo->document()->size().height() <= memo->viewport()->height());
    // The +1 allows for idealWidth being fractional while the viewport width is whole.
    QVERIFY(memo->document()->idealWidth() <= memo->viewport()->width() + 1);
    QVERIFY(messagePanel()->geometry().contains(memo->geometry()));
    for (QPushButton* button : CheckedForm<TfDialog>()->findChildren<QPushButton*>()) {
        if (!button->isVisible())
            continue;
        // QRect::bottom() is the panel's last row, not the row below it, so a button may start on
        // that row.
        QVERIFY(button->y() >= messagePanel()->geometry().bottom());
        QVERIFY(CheckedForm<TfDialog>()->rect().contains(button->geometry()));
    }
    QVERIFY(memo->textInteractionFlags() & Qt::TextSelectableByMouse);
    SaveSnapshot(FindForm<TfDialog>(), QStringLiteral("dialog_long_%1").arg(QTest::currentDataTag()).replace(u' ', u'_'));

    // A short message after a long one must bring the form back to 388x94 with the single button
    // centred again.
    ShowDialog("Błąd lokalny !", "\r\nNieprawidłowa wartość", 2, false);
    QCOMPARE(CheckedForm<TfDialog>()->size(), QSize(388, 94));
    QCOMPARE(shownButtons(), QStringList{"BitBtn6 &Zamknij @154,66"});
}

void TestDialog::eachButtonAnswersItsResult_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // The results are Tak 6, Nie 7, Porzuć 2, Powtórz 4, Zignoruj 5, Zamknij 3.
    QTest::newRow("Tak") << "&Tak" << 6;
    QTest::newRow("Nie") << "&Nie" << 7;
    QTest::newRow("Porzuć") << "&Porzuć" << 2;
    QTest::newRow("Powtórz") << "&Powtórz" << 4;
    QTest::newRow("Zignoruj") << "Z&ignoruj" << 5;
    QTest::newRow("Zamknij") << "&Zamknij" << 3;
}

void TestDialog::eachButtonAnswersItsResult()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    whenModalUp([button] { QTest::mouseClick(dialogButton(button), Qt::LeftButton); });
    // With mask 63 every button is shown. The click ends the modal call with that button's result
    // and hides the form.
    QCOMPARE(ShowDialog("U W A G A !!!", "\r\nPytanie", 63, true), result);
    QVERIFY(!CheckedForm<TfDialog>()->isVisible());
}

void TestDialog::enterAndEscAnswer_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    // Enter answers yes when Tak is shown and Esc answers no. Mask 9 = 1+8 shows Porzuć and Nie,
    // and Esc picks Nie (7). Mask 48 = 16+32 shows Powtórz and Zignoruj, and Enter gives Powtórz
    // (4).
    QTest::newRow("12 Enter: yes") << 12 << int(Qt::Key_Return) << 6;
    QTest::newRow("12 Esc: no") << 12 << int(Qt::Key_Escape) << 7;
    QTest::newRow("2 Enter: close") << 2 << int(Qt::Key_Return) << 3;
    QTest::newRow("1 Esc: cancel") << 1 << int(Qt::Key_Escape) << 2;
    QTest::newRow("9 Esc: no before cancel") << 9 << int(Qt::Key_Escape) << 7;
    QTest::newRow("48 Enter: retry, the first shown") << 48 << int(Qt::Key_Enter) << 4;
}

void TestDialog::enterAndEscAnswer()
{
    QFETCH(int, mask);
    QFETCH(int, key);
    QFETCH(int, result);
    // The key goes to the focused widget when there is one, otherwise to the form.
    whenModalUp([key] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : FindForm<TfDialog>(),
                                        Qt::Key(key)); });
    QCOMPARE(ShowDialog("U W A G A !!!", "\r\nPytanie", quint8(mask), true), result);
}

void TestDialog::escWithoutCancelButtonDoesNothing()
{
    bool stillUpAfterEsc = false;
    whenModalUp([&stillUpAfterEsc] {
        // Mask 2 shows only Zamknij. Neither Esc nor close() may hide the form, and the Zamknij
        // click then ends the call with 3.
        QTest::keyClick(FindForm<TfDialog>(), Qt::Key_Escape);
        CheckedForm<TfDialog>()->close();
        QCoreApplication::processEvents();
        stillUpAfterEsc = CheckedForm<TfDialog>()->isVisible();
        QTest::mouseClick(dialogButton(QStringLiteral("&Zamknij")), Qt::LeftButton);
    });
    QCOMPARE(ShowDialog(" U W A G A !!!", "\r\nZamknij wszystkie okna", 2, true), 3);
    QVERIFY(stillUpAfterEsc);
}

void TestDialog::requestWhileModalIsUpReturnsZeroAndShowsNothing()
{
    int nested = -1;
    QString captionDuringNested;
    whenModalUp([&] {
        // A modal request made while one is already up returns 0 at once and leaves the first
        // request's caption and text in place.
        nested = ShowDialog("Błąd z serwera!", "\r\nInny błąd", 2, true);
        captionDuringNested = CheckedForm<TfDialog>()->windowTitle();
        QTest::mouseClick(dialogButton(QStringLiteral("&Nie")), Qt::LeftButton);
    });
    QCOMPARE(ShowDialog("U W A G A !!!", "\r\nPierwsze pytanie", 12, true), 7);
    QCOMPARE(nested, 0);
    QCOMPARE(captionDuringNested, QStringLiteral("U W A G A !!!"));
    QCOMPARE(message()->toPlainText(), QStringLiteral("\nPierwsze pytanie"));
}

void TestDialog::nonModalMessageIsClosedByTheNextRequest()
{
    QCOMPARE(ShowDialog("Informacja", "\r\nTrwa liczenie", 2, false), 0);
    QVERIFY(CheckedForm<TfDialog>()->isVisible());
    QTest::mouseClick(dialogButton(QStringLiteral("&Tak")), Qt::LeftButton);   // hidden: nothing happens
    // Zamknij hides the non-modal form without any call waiting on it.
    QTest::mouseClick(dialogButton(QStringLiteral("&Zamknij")), Qt::LeftButton);
    QVERIFY(!CheckedForm<TfDialog>()->isVisible());

    // The non-modal form left up here is taken over by the modal request that follows.
    QCOMPARE(ShowDialog("Informacja", "\r\nTrwa liczenie", 12, false), 0);
    whenModalUp([] { QTest::mouseClick(dialogButton(QStringLiteral("&Tak")), Qt::LeftButton); });
    QCOMPARE(ShowDialog("U W A G A !!!", "\r\nGotowe. Drukować?", 12, true), 6);
    QCOMPARE(CheckedForm<TfDialog>()->windowTitle(), QStringLiteral("U W A G A !!!"));
}

void TestDialog::maskWithoutButtonsIsRefused_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("0") << 0;
    // 192 sets only the two bits above the six known buttons.
    QTest::newRow("unknown bits only") << 64 + 128;
}

void TestDialog::maskWithoutButtonsIsRefused()
{
    QFETCH(int, mask);
    QCOMPARE(ShowDialog("U W A G A !!!", "\r\nBez przycisków", quint8(mask), true), 0);
    // The form may never have been built, or it may exist but stay hidden.
    QVERIFY(!FindForm<TfDialog>() || !CheckedForm<TfDialog>()->isVisible());
}

void TestDialog::scriptAnswersAndRecordsWithoutShowing()
{
    // While a DialogScript lives, ShowDialog builds no form. It returns the script's next answer
    // and records the request. A nested script takes over until it is destroyed, and its requests
    // are not added to the outer one's.
    DialogScript script({7});
    QCOMPARE(ShowDialog("U W A G A !!!", "\r\nCzy chcesz zakończyć pracę ?", 12, true), 7);
    // With no answers left, the result is what Enter would give: mask 2 gives Zamknij (3), and
    // mask 12 further down gives Tak (6).
    QCOMPARE(ShowDialog(" U W A G A !!!", "\r\nZamknij wszystkie okna", 2, true), 3);   // answers run out: as Enter
    // A non-modal request returns 0 and is still recorded.
    QCOMPARE(ShowDialog("Informacja", "\r\nTrwa liczenie", 2, false), 0);
    {
        DialogScript inner({5});
        QCOMPARE(ShowDialog("Błąd z serwera!", "\r\nBłąd", 48, true), 5);
        QCOMPARE(inner.requests().size(), 1);
    }
    QCOMPARE(ShowDialog("U W A G A !!!", "\r\nJeszcze raz?", 12, true), 6);

    QVERIFY(!FindForm<TfDialog>());
    // Four requests are recorded: the ones that return 7, 3, 0 and 6. The one answered by the
    // inner script is not among them.
    QCOMPARE(script.requests().size(), 4);
    QCOMPARE(script.requests()[0].caption, QStringLiteral("U W A G A !!!"));
    QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nCzy chcesz zakończyć pracę ?"));
    QCOMPARE(script.requests()[0].buttons, quint8(12));
    // The third request is the non-modal one.
    QVERIFY(!script.requests()[2].modal);
    QCOMPARE(script.unusedAnswers(), 0);
}

// QTEST_MAIN builds a standard widget application here, not the program's TApplication.
QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
