/*
 * Tests the navigator bar in two layers. The first is the bare TFR_DBNav frame, covering which
 * buttons are enabled or visible, their geometry, click reporting and the Alt-arrow shortcuts. The
 * second is TR27_DBNav bound through a DataSource to a DataSet on an in-memory database, with an
 * edit panel and a bound edit. init runs before each test and builds a fresh three-row table, the
 * form and the navigator. It also routes reported errors into m_errors and confirmations into a
 * scripted responder. cleanup tears these down and clears the hooks. Buttons are written as
 * letters whose positions in ButtonLetters match the button indices.
 */
#include "core/R27_DBNav.h"
#include "core/tests/snapshot.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/message_box.h"
#include "platform/widgets/tests/error_recorder.h"
#include "platform/widgets/tests/memory_backend.h"

#include <QtTest/QtTest>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using data::DataSet;

namespace {

// Buttons named by letters: Add Update Edit Cancel Delete eXit First Prev Next Last.
const char ButtonLetters[] = "AUECDXFPNL";

// Walks the buttons in index order and adds the letter of each one that is enabled, or that is not
// hidden when visible is true. The letters always come out in ButtonLetters order, so expected
// strings must be written in that order, for example "AEDXFPNL" rather than "ADEX...". isHidden
// looks at the button's own hide flag, so the check does not depend on the frame being shown.
QString enabledLetters(TFR_DBNav& frame, bool visible)
{
    QString letters;
    for (int i = 0; i < NavButtonCount; ++i) {
        QPushButton* b = frame.Button(TR27NavBtn(i));
        if (visible ? !b->isHidden() : b->isEnabled())
            letters += QLatin1Char(ButtonLetters[i]);
    }
    return letters;
}

// Turns each letter into the button at that letter's position in ButtonLetters and adds it to the
// set. For example, "AED" gives indices 0, 2 and 4, which are add, edit and delete. An empty
// string gives an empty mask.
TR27NavButtons maskFromLetters(const QString& letters)
{
    TR27NavButtons mask;
    for (QChar c : letters)
        mask = mask + TR27NavButtons{TR27NavBtn(QByteArray(ButtonLetters).indexOf(char(c.unicode())))};
    return mask;
}

} // namespace

// Each test gets a new connection, table, data set, source and form from init. The widgets hold
// pointers to the source, and the source holds a pointer to the data set.
class TestDbNav : public QObject {
    Q_OBJECT

private:
    data::Connection m_connection;
    // Returned by openMemoryConnection. It is used to run SQL behind the data set's back, to read
    // table values, to count opens and to inject write failures.
    widgets_test::MemoryBackend* m_db = nullptr;
    std::unique_ptr<DataSet> m_rows;
    std::unique_ptr<widgets::DataSource> m_source;
    std::unique_ptr<QWidget> m_form;
    // m_nav, m_panel and m_name are children of m_form, so Qt deletes them with it. They are never
    // deleted directly.
    TR27_DBNav* m_nav = nullptr;
    QWidget* m_panel = nullptr;
    widgets::BoundEdit* m_name = nullptr;
    QStringList m_errors;
    // Answers the confirm responder hands out, first in first out. When the queue is empty the
    // responder answers false.
    QList<bool> m_confirmAnswers;
    // Every confirm request the navigator made during the test, in order.
    QList<widgets::ConfirmRequest> m_confirmations;

    // The names of the data set's rows as they stand, the cursor kept.
    QStringList names()
    {
        QStringList list;
        for (int row = 0; row < m_rows->rowCount(); ++row)
            list << m_rows->textAt(row, m_rows->fieldIndex("Name"));
        return list;
    }

    // where goes between the table name and ORDER BY. An empty value lists all rows, and "WHERE ID
    // > 10" lists none. Closing first lets the command text change.
    void openRows(const QString& where = {})
    {
        m_rows->close();
        m_rows->setCommandText("SELECT * FROM Rows " + where + " ORDER BY ID");
        m_rows->open();
    }

private Q_SLOTS:
    void init()
    {
        // Replaces the previous test's in-memory database, so every test starts from the same
        // three rows, jeden, dwa and trzy, with IDs 1 to 3.
        m_connection.close();
        m_db = widgets_test::openMemoryConnection(m_connection);
        m_db->run("CREATE TABLE Rows (ID INTEGER PRIMARY KEY, Name VARCHAR(20) NOT NULL);"
                  "INSERT INTO Rows VALUES (1, 'jeden'); INSERT INTO Rows VALUES (2, 'dwa');"
                  "INSERT INTO Rows VALUES (3, 'trzy');");
        m_rows = std::make_unique<DataSet>(&m_connection);
        m_rows->setObjectName("qRows");
        // Saves and deletes are written to Rows and find their row by ID.
        m_rows->setUpdateTable("Rows");
        m_rows->setKeyFields("ID");
        openRows();
        m_source = std::make_unique<widgets::DataSource>(m_rows.get());

        m_form = std::make_unique<QWidget>();
        m_form->resize(600, 200);
        auto* layout = new QVBoxLayout(m_form.get());
        m_panel = new QWidget(m_form.get());
        m_panel->setObjectName("panEdit");
        auto* panelLayout = new QVBoxLayout(m_panel);
        m_name = new widgets::BoundEdit(m_source.get(), "Name", m_panel);
        panelLayout->addWidget(m_name);
        layout->addWidget(m_panel);
        layout->addStretch();
        m_nav = new TR27_DBNav(m_form.get());
        m_nav->setObjectName("Nav0");
        layout->addWidget(m_nav);
        // Tells the navigator which control to focus and which panel to enable on entering edit
        // mode. The panel starts disabled because the data set opens in browse state.
        m_nav->SetEditFocus(m_name);
        m_nav->SetEditPanel(m_panel);
        m_nav->SetDataSource(m_source.get());
        m_panel->setEnabled(false);
        m_form->show();
        m_form->activateWindow();
        // Focus assertions such as hasFocus only hold once the window is really active.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

        m_errors.clear();
        widgets_test::recordReportedErrors(m_errors);
        m_confirmAnswers.clear();
        m_confirmations.clear();
        // Logs each request, then pops the next queued answer. If nothing is queued the answer is
        // false, so an unscripted delete is refused.
        widgets::setConfirmResponder([this](const widgets::ConfirmRequest& request) {
            m_confirmations << request;
            return m_confirmAnswers.isEmpty() ? false : m_confirmAnswers.takeFirst();
        });
    }
    void cleanup()
    {
        // The form is reset before the source, and the source before the data set, so no widget
        // outlives the source it points to and the source never outlives its data set. The hooks
        // are cleared because their lambdas capture this test object.
        m_form.reset();
        m_source.reset();
        m_rows.reset();
        widgets::setErrorReporter({});
        widgets::setConfirmResponder({});
    }

    // --- the frame ----------------------------------------------------------------------

    void frameEnablingTable_data()
    {
        // Each row gives the mode, the allowed-button mask, emptiness, and the letters expected
        // enabled and not hidden. Visibility depends only on the mode. Browse shows AEDXFPNL, and
        // edit shows U and C in place of A and E. Enabling is the mode's set minus what the mask
        // or an empty data set forbids. For example, "edit, no save" lacks U in the mask and so
        // leaves only C enabled, and an empty browse leaves only A and X.
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("visible");
        const QString all = "AUECDXFPNL";
        QTest::newRow("browse, rows") << false << all << false << "AEDXFPNL" << "AEDXFPNL";
        QTest::newRow("browse, empty") << false << all << true << "AX" << "AEDXFPNL";
        QTest::newRow("edit, rows") << true << all << false << "UC" << "UCDXFPNL";
        QTest::newRow("edit, empty") << true << all << true << "UC" << "UCDXFPNL";
        QTest::newRow("browse, no add") << false << "UECDXFPNL" << false << "EDXFPNL" << "AEDXFPNL";
        QTest::newRow("browse, read-only") << false << "UCXFPNL" << false << "XFPNL" << "AEDXFPNL";
        QTest::newRow("edit, read-only") << true << "UCXFPNL" << false << "UC" << "UCDXFPNL";
        QTest::newRow("edit, no save") << true << "AECDXFPNL" << false << "C" << "UCDXFPNL";
        QTest::newRow("browse, nothing allowed") << false << "" << false << "" << "AEDXFPNL";
        QTest::newRow("browse, empty, no exit") << false << "AUECDFPNL" << true << "A" << "AEDXFPNL";
    }
    void frameEnablingTable()
    {
        QFETCH(bool, edit);
        QFETCH(QString, mask);
        QFETCH(bool, empty);
        QFETCH(QString, enabled);
        QFETCH(QString, visible);
        TFR_DBNav frame;
        frame.resize(600, 45);
        frame.show();
        // The mask is set first, then emptiness, then the mode, and the expectations are read
        // after all three.
        frame.SetButtonMask(maskFromLetters(mask));
        frame.SetEmpty(empty);
        frame.SetEditMode(edit);
        QCOMPARE(enabledLetters(frame, false), enabled);
        QCOMPARE(enabledLetters(frame, true), visible);
        // The record-count item is usable only while browsing.
        QCOMPARE(frame.GetRecordCountItem()->isEnabled(), !edit);
        // RecInfo's background shows the mode: EditColour while editing, BrowseColour otherwise.
        QCOMPARE(frame.RecInfo()->palette().color(QPalette::Window),
                 edit ? TFR_DBNav::EditColour() : TFR_DBNav::BrowseColour());
    }

    // Buttons taken off the navigator (the read-only access level) are hidden in
    // both modes and never enabled; the others follow the enabling table.
    void removedButtonsAreHidden_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("removed");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("visible");
        // Removing A, E and D also hides them. In edit mode, D stays hidden while U and C appear,
        // giving "UCXFPNL".
        QTest::newRow("browse, editing removed") << false << "AED" << "XFPNL" << "XFPNL";
        QTest::newRow("edit, editing removed") << true << "AED" << "UC" << "UCXFPNL";
        QTest::newRow("browse, delete removed") << false << "D" << "AEXFPNL" << "AEXFPNL";
        QTest::newRow("browse, nothing removed") << false << "" << "AEDXFPNL" << "AEDXFPNL";
    }
    void removedButtonsAreHidden()
    {
        QFETCH(bool, edit);
        QFETCH(QString, removed);
        QFETCH(QString, enabled);
        QFETCH(QString, visible);
        TR27_DBNav nav;
        nav.resize(600, 45);
        nav.show();
        nav.RemoveButtons(maskFromLetters(removed));
        nav.Frame()->SetEmpty(false);
        nav.Frame()->SetEditMode(edit);
        QCOMPARE(enabledLetters(*nav.Frame(), false), enabled);
        QCOMPARE(enabledLetters(*nav.Frame(), true), visible);
        // Buttons() reports what remains: every button minus those removed.
        QCOMPARE(nav.Buttons(), TR27NavButtons::all() - maskFromLetters(removed));
    }

    void frameLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("buttonWidth");
        // At a width of 704, add and update share the slot at 0. Cancel and delete sit at 112 and
        // 224. First, prev, next and last take 48, 64, 64 and 48 pixels, ending at 576. Exit sits
        // at 592 and ends at 704.
        QTest::newRow("704 add") << 704 << int(navbADD) << 0 << 112;
        QTest::newRow("704 update") << 704 << int(navbUPDATE) << 0 << 112;
        QTest::newRow("704 cancel") << 704 << int(navbCANCEL) << 112 << 112;
        QTest::newRow("704 delete") << 704 << int(navbDELETE) << 224 << 112;
        QTest::newRow("704 first") << 704 << int(navbFIRST) << 352 << 48;
        QTest::newRow("704 prev") << 704 << int(navbPREV) << 400 << 64;
        QTest::newRow("704 next") << 704 << int(navbNEXT) << 464 << 64;
        QTest::newRow("704 last") << 704 << int(navbLAST) << 528 << 48;
        QTest::newRow("704 exit") << 704 << int(navbEXIT) << 592 << 112;
        // At a width of 500, the 704 layout is expected scaled and truncated. Prev becomes 400 ×
        // 500 / 704 = 284.09, so 284 at left, and 64 × 500 / 704 = 45.45, so 45 wide. Exit becomes
        // 420 at left and 79 wide, so it ends at 499.
        QTest::newRow("500 prev truncates") << 500 << int(navbPREV) << 284 << 45;
        QTest::newRow("500 exit truncates") << 500 << int(navbEXIT) << 420 << 79;
    }
    void frameLayout()
    {
        QFETCH(int, width);
        QFETCH(int, button);
        QFETCH(int, left);
        QFETCH(int, buttonWidth);
        TFR_DBNav frame;
        frame.resize(width + 4, 45); // 2-pixel margins left and right
        frame.show();
        // The button panel gets the frame width minus the margins.
        QCOMPARE(frame.BtnPan()->width(), width);
        QCOMPARE(frame.height(), 45);
        const QRect r = frame.Button(TR27NavBtn(button))->geometry();
        QCOMPARE(r.left(), left);
        QCOMPARE(r.width(), buttonWidth);
        // Every button fills the full height of the button panel.
        QCOMPARE(r.height(), frame.BtnPan()->height());
    }

    void frameClickShowsStatusAndReportsCode_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("status");
        QTest::newRow("add") << int(navbADD) << "Dodawanie nowej pozycji";
        QTest::newRow("delete") << int(navbDELETE) << "Usuwanie bieżącej pozycji...";
        // Exit shows "OK" as its status, while the moves and delete show a text ending in dots.
        QTest::newRow("exit") << int(navbEXIT) << "OK";
        QTest::newRow("edit") << int(navbEDIT) << "Edycja bieżącej pozycji";
        QTest::newRow("prev") << int(navbPREV) << "Szukanie poprzedniej pozycji...";
        QTest::newRow("last") << int(navbLAST) << "Szukanie ostatniej pozycji...";
    }
    void frameClickShowsStatusAndReportsCode()
    {
        QFETCH(int, button);
        QFETCH(QString, status);
        TFR_DBNav frame;
        frame.show();
        QList<int> codes;
        QString statusAtCallback;
        // The status is captured inside the callback, which shows that the frame sets the message
        // before reporting the button.
        frame.OnButtonClick = [&](TFR_DBNav* f, TR27NavBtn b) {
            codes << b;
            statusAtCallback = f->MsgPan()->text();
        };
        frame.Button(TR27NavBtn(button))->click();
        // One click reports exactly one code, that of the clicked button.
        QCOMPARE(codes, QList<int>{button});
        QCOMPARE(statusAtCallback, status);
    }

    void frameAltArrows_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected"); // -1: nothing
        // Alt with Left, Right, Up or Down gives prev, next, first or last. An added Shift does
        // not stop it. Without Alt, in edit mode, or with any other key, no code is reported.
        QTest::newRow("alt left") << false << int(Qt::Key_Left) << int(Qt::AltModifier) << int(navbPREV);
        QTest::newRow("alt right") << false << int(Qt::Key_Right) << int(Qt::AltModifier) << int(navbNEXT);
        QTest::newRow("alt up") << false << int(Qt::Key_Up) << int(Qt::AltModifier) << int(navbFIRST);
        QTest::newRow("alt down") << false << int(Qt::Key_Down) << int(Qt::AltModifier) << int(navbLAST);
        QTest::newRow("alt+shift down") << false << int(Qt::Key_Down) << int(Qt::AltModifier | Qt::ShiftModifier) << int(navbLAST);
        QTest::newRow("down without alt") << false << int(Qt::Key_Down) << 0 << -1;
        QTest::newRow("alt down in edit") << true << int(Qt::Key_Down) << int(Qt::AltModifier) << -1;
        QTest::newRow("alt other key") << false << int(Qt::Key_A) << int(Qt::AltModifier) << -1;
    }
    void frameAltArrows()
    {
        QFETCH(bool, edit);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        TFR_DBNav frame;
        frame.show();
        frame.SetEmpty(true); // the moves are disabled, the shortcut still works
        frame.SetEditMode(edit);
        QList<int> codes;
        frame.OnButtonClick = [&](TFR_DBNav*, TR27NavBtn b) { codes << b; };
        // The key goes to the Exit button, one of the frame's children, and the frame must still
        // react to it.
        QTest::keyClick(frame.Button(navbEXIT), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An expected value of -1 stands for an empty list of codes.
        QCOMPARE(codes, expected < 0 ? QList<int>{} : QList<int>{expected});
    }

    // --- the navigator: following the data set ---------------------------------------------

    void followsDataSetState()
    {
        // RecInfo reads as the record number and count, for example "1 / 3" on a fresh open.
        QCOMPARE(m_nav->Frame()->RecInfo()->text(), QString("1 / 3"));
        QCOMPARE(m_nav->Text(), QString("OK"));
        m_rows->next();
        QCOMPARE(m_nav->Frame()->RecInfo()->text(), QString("2 / 3"));
        QList<bool> states;
        // Records each mode change: true on entering edit and false on leaving it.
        m_nav->OnChangeState = [&](TR27_DBNav*, bool inEdit) { states << inEdit; };
        m_nav->Frame()->Button(navbADD)->click();
        QCOMPARE(m_rows->state(), DataSet::State::Insert);
        // A row being inserted has no number yet, so "?" stands in its place.
        QCOMPARE(m_nav->Frame()->RecInfo()->text(), QString("? / 3"));
        QCOMPARE(m_nav->Text(), QString("Dodawanie nowej pozycji"));
        QVERIFY(m_nav->InEditMode());
        QVERIFY(m_panel->isEnabled());
        QVERIFY(m_name->hasFocus());
        SaveSnapshot(m_form.get(), "navigator_edit");
        m_nav->Frame()->Button(navbCANCEL)->click();
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_nav->Text(), QString("OK"));
        QVERIFY(!m_panel->isEnabled());
        QVERIFY(m_nav->Frame()->Button(navbEXIT)->hasFocus()); // no browse focus: the Exit button
        // Add and then Cancel give exactly two changes, in and out of edit mode.
        QCOMPARE(states, (QList<bool>{true, false}));
        SaveSnapshot(m_form.get(), "navigator_browse");
    }

    void browseFocusGoesToItsControl()
    {
        auto* grid = new QLineEdit(m_form.get());
        m_form->layout()->addWidget(grid);
        grid->show();
        // Sets where focus returns after leaving edit mode.
        m_nav->SetBrowseFocus(grid);
        m_nav->Frame()->Button(navbEDIT)->click();
        QVERIFY(m_name->hasFocus());
        m_nav->Frame()->Button(navbCANCEL)->click();
        QVERIFY(grid->hasFocus());
        delete grid; // the reference clears itself: the Exit button again
        m_nav->Frame()->Button(navbEDIT)->click();
        m_nav->Frame()->Button(navbCANCEL)->click();
        QVERIFY(m_nav->Frame()->Button(navbEXIT)->hasFocus());
    }

    void emptyDataSet()
    {
        // No row has an ID above 10, so the data set opens empty and RecInfo reads "? / 0".
        openRows("WHERE ID > 10");
        QCOMPARE(m_nav->Frame()->RecInfo()->text(), QString("? / 0"));
        QVERIFY(!m_nav->Frame()->Button(navbEDIT)->isEnabled());
        m_nav->NavButtonClick(navbEDIT); // as the Alt shortcut or a handler could
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_nav->Text(), QString("OK"));
        // With no row, delete asks for no confirmation and the status stays "OK".
        m_nav->NavButtonClick(navbDELETE);
        QVERIFY(m_confirmations.isEmpty());
        QCOMPARE(m_nav->Text(), QString("OK"));
    }

    void removingButtonsActsAtOnce()
    {
        // SetButtons updates the frame at once, without waiting for a state change.
        m_nav->SetButtons(m_nav->Buttons() - TR27NavButtons{navbADD, navbDELETE, navbEDIT});
        QVERIFY(!m_nav->Frame()->Button(navbADD)->isEnabled());
        QVERIFY(!m_nav->Frame()->Button(navbEDIT)->isEnabled());
        QVERIFY(!m_nav->Frame()->Button(navbDELETE)->isEnabled());
        QVERIFY(m_nav->Frame()->Button(navbNEXT)->isEnabled());
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        // Edit is started on the data set directly. The navigator follows it into edit mode and
        // enables save and cancel.
        m_rows->edit();
        QVERIFY(m_nav->Frame()->Button(navbUPDATE)->isEnabled());
        QVERIFY(m_nav->Frame()->Button(navbCANCEL)->isEnabled());
    }

    // --- the click protocol -------------------------------------------------------------------

    void beforeClickCanVeto()
    {
        QStringList calls;
        // Setting go to false stops everything after OnBeforeClick. OnClick, the action and
        // OnAfterClick never run, so no insert starts and the status stays "OK".
        m_nav->OnBeforeClick = [&](TR27_DBNav*, TR27NavBtn, bool& go) { calls << "before"; go = false; };
        m_nav->OnClick = [&](TR27_DBNav*, TR27NavBtn) { calls << "click"; };
        m_nav->OnAfterClick = [&](TR27_DBNav*, TR27NavBtn) { calls << "after"; };
        m_nav->Frame()->Button(navbADD)->click();
        QCOMPARE(calls, QStringList{"before"});
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_nav->Text(), QString("OK"));
    }

    void eventsRunInOrder()
    {
        QStringList calls;
        m_nav->OnBeforeClick = [&](TR27_DBNav*, TR27NavBtn, bool&) { calls << "before"; };
        // OnClick runs before the action and sees record 1. OnAfterClick runs after the move and
        // sees record 2.
        m_nav->OnClick = [&](TR27_DBNav*, TR27NavBtn) { calls << "click:" + QString::number(m_rows->recNo()); };
        m_nav->OnAfterClick = [&](TR27_DBNav*, TR27NavBtn) { calls << "after:" + QString::number(m_rows->recNo()); };
        m_nav->Frame()->Button(navbNEXT)->click();
        QCOMPARE(calls, (QStringList{"before", "click:1", "after:2"}));
    }

    void exitClose_data()
    {
        QTest::addColumn<bool>("exitClose");
        QTest::newRow("closes") << true;
        QTest::newRow("does nothing") << false;
    }
    void exitClose()
    {
        QFETCH(bool, exitClose);
        QStringList calls;
        // With ExitClose true, Exit runs OnClick and closes the form, but OnAfterClick does not
        // run. With ExitClose false, neither callback runs and the form stays visible.
        m_nav->ExitClose = exitClose;
        m_nav->OnClick = [&](TR27_DBNav*, TR27NavBtn) { calls << "click"; };
        m_nav->OnAfterClick = [&](TR27_DBNav*, TR27NavBtn) { calls << "after"; };
        m_nav->Frame()->Button(navbEXIT)->click();
        QCOMPARE(m_form->isVisible(), !exitClose);
        QCOMPARE(calls, exitClose ? QStringList{"click"} : QStringList{});
    }

    void moves_data()
    {
        QTest::addColumn<int>("startRow"); // 0: fresh open (at its beginning)
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("recNo");
        QTest::newRow("prev at beginning stays") << 0 << int(navbPREV) << 1;
        QTest::newRow("prev") << 3 << int(navbPREV) << 2;
        QTest::newRow("next") << 0 << int(navbNEXT) << 2;
        QTest::newRow("next at end stays") << 3 << int(navbNEXT) << 3;
        QTest::newRow("first") << 3 << int(navbFIRST) << 1;
        QTest::newRow("last") << 0 << int(navbLAST) << 3;
    }
    void moves()
    {
        QFETCH(int, startRow);
        QFETCH(int, button);
        QFETCH(int, recNo);
        // Any positive startRow only means to start on the last row, which is row 3.
        if (startRow > 0)
            m_rows->last();
        m_nav->Frame()->Button(TR27NavBtn(button))->click();
        QCOMPARE(m_rows->recNo(), recNo);
        QCOMPARE(m_nav->Frame()->RecInfo()->text(), QString("%1 / 3").arg(recNo));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::addColumn<int>("rowsLeft");
        QTest::newRow("OK") << true << 2;
        QTest::newRow("Porzuć") << false << 3;
    }
    void deleteAsksFirst()
    {
        QFETCH(bool, answer);
        QFETCH(int, rowsLeft);
        // The single queued answer is consumed by the one confirmation that delete asks for.
        m_confirmAnswers << answer;
        m_nav->Frame()->Button(navbDELETE)->click();
        QCOMPARE(m_confirmations.size(), 1);
        QCOMPARE(m_confirmations[0].caption, QString("Potwierdź"));
        QCOMPARE(m_confirmations[0].text, QString("Czy chcesz usunąć bieżącą pozycję ?"));
        QCOMPARE(m_confirmations[0].okText, QString("OK"));
        QCOMPARE(m_confirmations[0].cancelText, QString("Porzuć"));
        // The count is checked both in the data set and in the table itself. Answering "Porzuć"
        // (false) keeps all three rows.
        QCOMPARE(m_rows->recordCount(), rowsLeft);
        QCOMPARE(m_db->value("SELECT count(*) FROM Rows"), QString::number(rowsLeft));
        QCOMPARE(m_nav->Text(), QString("OK"));
    }

    void saveRefreshesKeepingTheRow()
    {
        m_rows->next();
        m_nav->Frame()->Button(navbEDIT)->click();
        m_name->selectAll();
        QTest::keyClicks(m_name, "DWA");
        // The open counter is taken after editing starts, so only the opens caused by the save are
        // counted.
        const int opens = m_db->opens;
        m_nav->Frame()->Button(navbUPDATE)->click();
        QVERIFY(m_errors.isEmpty());
        QCOMPARE(m_db->opens, opens + 2); // the saved row read again by its key, then the data set reopened
        // The refresh keeps the cursor on the edited row, number 2.
        QCOMPARE(m_rows->recNo(), 2);
        QCOMPARE(m_rows->field("Name").asString(), QString("DWA"));
        QCOMPARE(m_db->value("SELECT Name FROM Rows WHERE ID=2"), QString("DWA"));
        QCOMPARE(m_nav->Text(), QString("OK"));
        QCOMPARE(m_nav->Frame()->RecInfo()->text(), QString("2 / 3"));
    }

    // The soft refresh finds the row again by its key: the reopened rows stand
    // in name order, so a row's number is no guide to it.
    void refreshReturnsToTheRowByItsKey_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedId");
        QTest::addColumn<int>("rows");
        // The names are sorted as Adamska (2), Kowalski (3), Malinowska (5), Nowak (1), Zięba (4),
        // with IDs in brackets from insert order. Renaming Kowalski to Wrona moves it to fourth
        // place. Lis is added with ID 6 and lands in third place. After a delete the cursor lands
        // on the next name, or on the previous one when the last row was deleted: Zięba goes,
        // Nowak follows. An empty key gives the same results.
        QTest::newRow("edit moving the row") << "edit" << "ID" << "Kowalski" << "Wrona" << "Wrona" << 3 << 5;
        QTest::newRow("edit, the table's key") << "edit" << "" << "Kowalski" << "Wrona" << "Wrona" << 3 << 5;
        QTest::newRow("add: the new row") << "add" << "ID" << "Zięba" << "Lis" << "Lis" << 6 << 6;
        QTest::newRow("add, the table's key") << "add" << "" << "Adamska" << "Lis" << "Lis" << 6 << 6;
        QTest::newRow("delete the first") << "delete" << "ID" << "Adamska" << "" << "Kowalski" << 3 << 4;
        QTest::newRow("delete a middle one") << "delete" << "ID" << "Malinowska" << "" << "Nowak" << 1 << 4;
        QTest::newRow("delete the second-to-last") << "delete" << "ID" << "Nowak" << "" << "Zięba" << 4 << 4;
        QTest::newRow("delete the last") << "delete" << "ID" << "Zięba" << "" << "Nowak" << 1 << 4;
        QTest::newRow("delete, the table's key") << "delete" << "" << "Malinowska" << "" << "Nowak" << 1 << 4;
        QTest::newRow("cancelled insert") << "cancel" << "ID" << "Kowalski" << "Lis" << "Kowalski" << 3 << 5;
    }
    void refreshReturnsToTheRowByItsKey()
    {
        QFETCH(QString, action);
        QFETCH(QString, key);
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, expectedId);
        QFETCH(int, rows);
        m_db->run("CREATE TABLE Osoby (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(20) NOT NULL);"
                  "INSERT INTO Osoby (Name) VALUES ('Nowak'), ('Adamska'), ('Kowalski'), ('Zięba'), ('Malinowska');");
        m_rows->close();
        m_rows->setCommandText("SELECT * FROM Osoby ORDER BY Name");
        m_rows->setUpdateTable("Osoby");
        // An empty key leaves the key fields unset, and the data set must then find the row by the
        // table's own key.
        m_rows->setKeyFields(key);
        m_rows->open();
        // The starting row is chosen by name, since positions do not match IDs in this ordering.
        QVERIFY(m_rows->locate("Name", start));
        const QStringList before = names();
        const auto click = [this](TR27NavBtn button) { QTest::mouseClick(m_nav->Frame()->Button(button), Qt::LeftButton); };
        if (action == "delete") {
            m_confirmAnswers << true;
            click(navbDELETE);
        } else {
            click(action == "edit" ? navbEDIT : navbADD);
            m_name->selectAll();
            QTest::keyClicks(m_name, typed);
            click(action == "cancel" ? navbCANCEL : navbUPDATE);
        }
        QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join("; ")));
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_rows->field("Name").asString(), expected);
        QCOMPARE(m_rows->field("ID").asInteger(), expectedId);
        QCOMPARE(m_rows->recordCount(), rows);
        QCOMPARE(m_db->value("SELECT count(*) FROM Osoby"), QString::number(rows));
        // The expected position is the expected name's index in the reopened list, plus one.
        QCOMPARE(m_nav->Frame()->RecInfo()->text(), QString("%1 / %2").arg(names().indexOf(expected) + 1).arg(rows));
        if (action == "cancel")
            QCOMPARE(names(), before); // nothing of the given-up row stays
    }

    void saveWithoutRefresh()
    {
        // DoRefresh set to false makes a save skip reopening the data set.
        m_nav->DoRefresh = false;
        m_rows->edit();
        m_rows->field("Name").setValue("x");
        const int opens = m_db->opens;
        m_nav->Frame()->Button(navbUPDATE)->click();
        QCOMPARE(m_db->opens, opens + 1); // only the saved row read again by its key: not reopened
        QCOMPARE(m_db->value("SELECT Name FROM Rows WHERE ID=1"), QString("x"));
    }

    // Someone else saved the row after it was read: the save is refused with the
    // provider's row-changed error, and the editor keeps what the user typed.
    void saveOfARowChangedMeanwhileKeepsTheTypedText_data()
    {
        QTest::addColumn<QString>("otherChange");
        QTest::newRow("name changed") << "UPDATE Rows SET Name = 'zmieniona' WHERE ID = 2";
        QTest::newRow("row deleted") << "DELETE FROM Rows WHERE ID = 2";
    }
    void saveOfARowChangedMeanwhileKeepsTheTypedText()
    {
        QFETCH(QString, otherChange);
        QVERIFY(m_rows->locate("ID", 2));
        QTest::mouseClick(m_nav->Frame()->Button(navbEDIT), Qt::LeftButton);
        m_name->selectAll();
        QTest::keyClicks(m_name, "moja");
        m_db->run(otherChange);
        // This is read after the other change, so the same query serves both rows. It reads the
        // new name for one and the outcome of a missing row for the other. The last check then
        // shows the refused save wrote nothing.
        const QString before = m_db->value("SELECT Name FROM Rows WHERE ID = 2");
        QTest::mouseClick(m_nav->Frame()->Button(navbUPDATE), Qt::LeftButton);
        QCOMPARE(m_errors, QStringList{"Row cannot be located for updating. Some values may have been changed since it was last read."});
        // The connection keeps the provider error, whose number must be RowChanged.
        QCOMPARE(m_connection.errors().first().number, data::hresult::RowChanged);
        QCOMPARE(m_rows->state(), DataSet::State::Edit);
        QVERIFY(m_nav->InEditMode());
        QCOMPARE(m_name->text(), QString("moja"));
        QCOMPARE(m_rows->field("Name").asString(), QString("moja"));
        QCOMPARE(m_db->value("SELECT Name FROM Rows WHERE ID = 2"), before);
    }

    // A refused save leaves the status on the state it left, not on the saving.
    void refusedSaveDoesNotLeaveTheSavingStatus()
    {
        QVERIFY(m_rows->locate("ID", 2));
        QTest::mouseClick(m_nav->Frame()->Button(navbEDIT), Qt::LeftButton);
        m_name->selectAll();
        QTest::keyClicks(m_name, "moja");
        m_db->run("UPDATE Rows SET Name = 'zmieniona' WHERE ID = 2");
        QTest::mouseClick(m_nav->Frame()->Button(navbUPDATE), Qt::LeftButton);
        QCOMPARE(m_errors.size(), 1);
        // The status goes back to the text that Edit set.
        QCOMPARE(m_nav->Frame()->MsgPan()->text(), QStringLiteral("Edycja bieżącej pozycji"));
    }

    void serverErrorOnPostCancelsReopensAndShowsOnce()
    {
        bool afterCalled = false;
        m_nav->OnAfterClick = [&](TR27_DBNav*, TR27NavBtn) { afterCalled = true; };
        m_rows->last();
        m_nav->Frame()->Button(navbEDIT)->click();
        m_rows->field("Name").setValue("zmiana");
        // Reset here because clicking Edit already ran OnAfterClick.
        afterCalled = false;
        // Makes the next write to the database fail.
        m_db->failWrites(1);
        const int opens = m_db->opens;
        m_nav->Frame()->Button(navbUPDATE)->click();
        // The server error is shown once and logged once on the connection. OnAfterClick is
        // skipped. The edit is cancelled and the data set reopened once, which moves the cursor to
        // the first row. The table keeps "trzy".
        QCOMPARE(m_errors, QStringList{"Violation of PRIMARY KEY constraint"});
        QCOMPARE(m_connection.errors().size(), 1);
        QVERIFY(!afterCalled);
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_db->opens, opens + 1);
        QCOMPARE(m_rows->recNo(), 1); // a hard refresh: on the first row
        QCOMPARE(m_db->value("SELECT Name FROM Rows WHERE ID=3"), QString("trzy"));
        QVERIFY(!m_nav->InEditMode());
    }

    void localErrorOfActionIsShownWithoutReopen()
    {
        // beforePost throws before anything reaches the database. The message is shown, nothing is
        // reopened, and the data set stays in Edit so the input survives.
        m_rows->beforePost = [](DataSet&) { throw std::runtime_error("brak danych"); };
        m_rows->edit();
        const int opens = m_db->opens;
        m_nav->Frame()->Button(navbUPDATE)->click();
        QCOMPARE(m_errors, QStringList{"brak danych"});
        QCOMPARE(m_db->opens, opens);
        QCOMPARE(m_rows->state(), DataSet::State::Edit);
    }

    void failingAfterClickIsCancelledAndReported()
    {
        // Add has already put the data set into Insert when this throws. The navigator cancels
        // back to Browse and reports the exception's text.
        m_nav->OnAfterClick = [](TR27_DBNav*, TR27NavBtn) { throw std::runtime_error("po kliknięciu"); };
        m_nav->Frame()->Button(navbADD)->click();
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
        QCOMPARE(m_errors, QStringList{"po kliknięciu"});
    }

    void handlerReplacesTheAction()
    {
        TR27_DBNavHandler handler;
        QList<int> buttons;
        QWidget* formSeen = nullptr;
        data::DataSet* dataSetSeen = nullptr;
        handler.OnNavClick = [&](TR27_DBNav*, TR27NavBtn b, QWidget* form, data::DataSet* ds) {
            buttons << b;
            formSeen = form;
            dataSetSeen = ds;
        };
        // With a handler set, the click goes to OnNavClick instead of the built-in action. It
        // receives the form holding the navigator and the bound data set, and the data set stays
        // in Browse.
        m_nav->SetHandler(&handler);
        m_nav->Frame()->Button(navbADD)->click();
        QCOMPARE(buttons, QList<int>{navbADD});
        QCOMPARE(formSeen, m_form.get());
        QCOMPARE(dataSetSeen, m_rows.get());
        QCOMPARE(m_rows->state(), DataSet::State::Browse);
    }

    void exitButtonKeepsFocusAfterItsClick()
    {
        m_nav->Frame()->Button(navbNEXT)->setFocus();
        m_nav->Frame()->Button(navbEXIT)->setFocus();
        // ExitClose is false, so the form stays open and focus can be checked after the click.
        m_nav->ExitClose = false;
        m_nav->Frame()->Button(navbEXIT)->click();
        QVERIFY(m_nav->Frame()->Button(navbEXIT)->hasFocus());
    }

    // --- labels and the record count --------------------------------------------------------

    void buttonLabels()
    {
        QCOMPARE(m_nav->Frame()->Button(navbEXIT)->toolTip(), QString("Zamknij okno"));
        QCOMPARE(m_nav->Frame()->Button(navbADD)->text(), QString("&Dodaj"));
        // Each entry is a button name, then "=", then its text. "&" marks the mnemonic letter, and
        // a name ending in "_hint" sets the tooltip instead. Buttons not listed keep their
        // defaults, as Edit keeps "P&opraw".
        m_nav->SetButtonLabels({"Add=&Dodaj osobe", "Exit=&Rezygnuje", "Last_hint=Na koniec"});
        QCOMPARE(m_nav->Frame()->Button(navbADD)->text(), QString("&Dodaj osobe"));
        QCOMPARE(m_nav->Frame()->Button(navbEXIT)->text(), QString("&Rezygnuje"));
        QCOMPARE(m_nav->Frame()->Button(navbLAST)->toolTip(), QString("Na koniec"));
        QCOMPARE(m_nav->Frame()->Button(navbEDIT)->text(), QString("P&opraw"));
    }

    void recordCountItem()
    {
        m_nav->SetText("x");
        // Without OnSetMsgText, triggering the item leaves the status at "OK" and drops the "x"
        // set before.
        m_nav->Frame()->GetRecordCountItem()->trigger();
        QCOMPARE(m_nav->Text(), QString("OK"));
        QString seen;
        // The handler receives the status text by reference, together with the idle flag. It sees
        // "Pobieranie ilości pozycji..." and may replace it, and the replacement becomes the
        // navigator's text.
        m_nav->OnSetMsgText = [&](TR27_DBNav*, QString& text, bool idle) {
            QVERIFY(idle);
            seen = text;
            text = "Pozycji: 3";
        };
        m_nav->Frame()->GetRecordCountItem()->trigger();
        QCOMPARE(seen, QString("Pobieranie ilości pozycji..."));
        QCOMPARE(m_nav->Text(), QString("Pozycji: 3"));
    }
};

// Runs with a full application object, as these tests show windows and need focus.
QTEST_MAIN(TestDbNav)
#include "tst_dbnav.moc"
