// The lists window's "Kwoty" and its holiday-pay averages window as the program
// shows them, in its own style and font (the application object the program
// starts with): every caption has the room its text asks for, accents of its
// capitals included, and the amounts are formatted. Pictures go to $R27_SNAP_DIR.
#include "contracts/tests/listy_fixture.h"

#include "contracts/f_SrUrlopowe.h"
#include "core/desktop_habits.h"
#include "core/tests/snapshot.h"
#include "core/u_Application.h"

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtTest/QtTest>

using namespace listy_test;

namespace {

const QString Zielinski = QStringLiteral("{B566DDFB-DE46-58A9-BAF9-A8273BA8B72D}");
const QRegularExpression AccentedCapital(QStringLiteral("[ŚŻŹĆŃÓĄĘŁ]"));

} // namespace

class TestListPictures : public QObject {
    Q_OBJECT

    ListyFixture f;

    // The window's captions with an accented capital that are shown squeezed:
    // lower than their text with its accents, or narrower than a line of it.
    static QStringList squeezedCaptions(QWidget* window)
    {
        QStringList squeezed;
        for (const QLabel* label : window->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(window) || !label->text().contains(AccentedCapital))
                continue;
            const int overhang = CapitalAccentOverhang(label->font());
            const QSize hint = label->sizeHint();
            const bool low = label->height() < hint.height() || label->contentsMargins().top() < overhang;
            const bool narrow = !label->wordWrap() && label->width() < hint.width();
            if (low || narrow)
                squeezed << QStringLiteral("\"%1\" %2x%3, needs %4x%5")
                                .arg(label->text()).arg(label->width()).arg(label->height()).arg(hint.width()).arg(hint.height());
        }
        return squeezed;
    }

    static QStringList unformattedAmounts(QWidget* window)
    {
        static const QRegularExpression amount(QStringLiteral("^-?\\d{1,3}( \\d{3})*,\\d\\d$"));
        QStringList unformatted;
        for (const QLineEdit* edit : window->findChildren<QLineEdit*>())
            if (edit->isVisibleTo(window) && edit->objectName().startsWith(u's') && !edit->text().isEmpty()
                && !amount.match(edit->text()).hasMatch())
                unformatted << edit->objectName() + QStringLiteral(": ") + edit->text();
        return unformatted;
    }

private Q_SLOTS:
    void initTestCase() { RegisterListy(); }
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void captionsShowTheirAccents_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1024x768") << QSize(1024, 768);
    }
    void captionsShowTheirAccents()
    {
        QFETCH(QSize, size);
        f.demo.mainWindow->resize(size);
        TfListy* lists = f.openOn(f.list(12, 1), TfListy::PageAmounts, Zielinski);
        ChildFrame(lists)->showMaximized();
        QCoreApplication::processEvents();
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        SaveSnapshot(ChildFrame(lists), QStringLiteral("Kwoty_") + name);
        QVERIFY2(squeezedCaptions(lists).isEmpty(), qPrintable(squeezedCaptions(lists).join(u'\n')));
        QVERIFY2(unformattedAmounts(lists).isEmpty(), qPrintable(unformattedAmounts(lists).join(u'\n')));

        OpenChildWindow<TfSrUrlopowe>();
        TfSrUrlopowe* averages = FindForm<TfSrUrlopowe>();
        QVERIFY(averages);
        QCoreApplication::processEvents();
        SaveSnapshot(ChildFrame(averages), QStringLiteral("SrednieUrlopowe_") + name);
        QVERIFY2(squeezedCaptions(averages).isEmpty(), qPrintable(squeezedCaptions(averages).join(u'\n')));
        QVERIFY2(f.demo.errors.isEmpty(), qPrintable(f.demo.errors.join(u';')));
    }
};

int main(int argc, char* argv[])
{
    TApplication app(argc, argv);
    TestListPictures test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_list_pictures.moc"
