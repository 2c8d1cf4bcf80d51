// The desktop habits the program keeps: Enter presses the focused button as
// Space does (once, also where a dialog's button takes Enter itself), passwords
// show "*", and the default font is the program's.
#include "core/desktop_habits.h"
#include "core/tests/snapshot.h"
#include "core/u_Application.h"

#include <QtGui/QPainter>

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

// Test cases that QTest runs through main below; each private slot is one test, and a slot ending
// in _data supplies the rows for the slot of the same name.
class TestDesktopHabits : public QObject {
    Q_OBJECT

    // How much darker than its first pixel an image is, summed over its pixels.
    static double ink(const QImage& image)
    {
        // Pixel (0,0) is taken as the background, so both images passed in must start on
        // background. Only darker pixels count: with background 240 a pixel of gray 40 adds 200,
        // and a lighter pixel of 250 adds 0 rather than subtracting.
        const int background = qGray(image.pixel(0, 0));
        double sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                sum += std::max(0, background - qGray(image.pixel(x, y)));
        return sum;
    }

private Q_SLOTS:
    // The clicks column is how many clicked signals the key must give. Ctrl+Enter and Enter on a
    // check box must give none, and the dialog row must give exactly one.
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
        // The dialog row puts the button in a QDialog, where the dialog also handles Enter for its
        // buttons. The expected single click means the two handlings must not both fire.
        std::unique_ptr<QWidget> window(control == QLatin1String("dialog") ? new QDialog : new QWidget);
        auto* layout = new QVBoxLayout(window.get());
        QAbstractButton* button = nullptr;
        if (control == QLatin1String("tool"))
            button = new QToolButton;
        else if (control == QLatin1String("check"))
            button = new QCheckBox(QStringLiteral("Tylko bez ograniczeń"));
        else
            button = new QPushButton(QStringLiteral("&Zapisz"));
        // StrongFocus lets every kind of button tested here hold the focus that the key is sent
        // to.
        button->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(button);
        layout->addWidget(new QLineEdit);
        window->show();
        button->setFocus();
        // The spy starts after show and setFocus, so only clicks caused by the key below are
        // counted.
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::keyClick(button, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicked.size(), clicks);
    }

    void passwordsShowStars()
    {
        QLineEdit password;
        password.setEchoMode(QLineEdit::Password);
        // The style hint gives the echo character as an int code, so it is compared with the code
        // of '*'.
        QCOMPARE(password.style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &password), int(u'*'));
    }

    // A caption with accented capitals shows whole where its row is as tall as
    // the label asks, as in the averages window and the amounts of a list: its
    // ink is all the ink of the text drawn with no edge near. A label kept at the
    // font's height alone loses the tips of its accents.
    void labelsShowTheAccentsOfCapitals_data()
    {
        // Each caption gets two rows per weight, one with full room and one cut to the font's
        // height. Three captions times two weights times two gives twelve rows.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("roomTakenAway"); // the label kept at its font's height
        for (const char* caption : {" Średnia z aktualnego miesiąca", "- FGŚP (fundusz gwar. świadcz.pracown.)", "Żółć"}) {
            for (const bool bold : {false, true}) {
                QTest::addRow("%s%s", caption, bold ? ", bold" : "") << QString::fromUtf8(caption) << bold << false;
                QTest::addRow("%s%s, at the font's height", caption, bold ? ", bold" : "") << QString::fromUtf8(caption) << bold << true;
            }
        }
    }
    void labelsShowTheAccentsOfCapitals()
    {
        QFETCH(QString, caption);
        QFETCH(bool, bold);
        QFETCH(bool, roomTakenAway);
        QWidget window;
        auto* grid = new QGridLayout(&window);
        grid->setVerticalSpacing(0);
        auto* label = new QLabel(caption);
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
        grid->addWidget(label, 0, 0);
        // A number beside the caption in the same row, as in the amounts of a list, so the row's
        // height comes from the layout and not from the caption alone.
        grid->addWidget(new QLabel(QStringLiteral("1 234,56")), 0, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (roomTakenAway) {
            // If CapitalAccentOverhang gives 0, cutting the label to its font's height would
            // remove no ink, so the strict less-than check further down could never pass.
            if (CapitalAccentOverhang(font) == 0)
                QSKIP("the accents of this font stay within its ascent");
            // With no margins and a fixed height equal to the size hint, the label is exactly its
            // font's height.
            label->setContentsMargins(0, 0, 0, 0);
            label->setFixedHeight(label->sizeHint().height());
            // Lets the layout apply the new height before the label is grabbed.
            QCoreApplication::processEvents();
        }
        // The snapshot name is the data tag with each run of non-word characters turned into one
        // underscore.
        SaveSnapshot(&window, QStringLiteral("label_") + QString::fromUtf8(QTest::currentDataTag())
                                                             .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("_")));
        const QImage shown = label->grab().toImage();
        const QFontMetrics metrics(font);
        // The reference image is 40 pixels taller and the text is drawn 20 pixels down, so accents
        // rising above the ascent still land inside it.
        QImage free(shown.width(), shown.height() + 40, QImage::Format_ARGB32);
        // Filled with the grabbed label's first pixel, so ink() measures both images against the
        // same background.
        free.fill(shown.pixel(0, 0));
        {
            // The painter lives in its own block so that it finishes before the image is read.
            QPainter painter(&free);
            painter.setFont(font);
            painter.setPen(label->palette().color(QPalette::WindowText));
            painter.drawText(QPoint(label->contentsRect().left(), 20 + metrics.ascent()), caption);
        }
        const double shownInk = ink(shown), freeInk = ink(free);
        // Guards against text drawn nowhere; otherwise an empty grab would compare equal to an
        // empty reference.
        QVERIFY(freeInk > 0);
        if (roomTakenAway)
            QVERIFY2(shownInk < freeInk, qPrintable(QStringLiteral("%1 of %2").arg(shownInk).arg(freeInk)));
        else
            QCOMPARE(shownInk, freeInk);
    }

    void programFont()
    {
        // The family is checked both as requested and as QFontInfo resolves it, so a missing font
        // that falls back to another family fails.
        QCOMPARE(QApplication::font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(QApplication::font().pixelSize(), 10);
    }
};

int main(int argc, char* argv[])
{
    // The program's own application object is used instead of a plain QApplication, so programFont
    // sees the program's default font.
    TApplication app(argc, argv);
    TestDesktopHabits test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_habits.moc"
