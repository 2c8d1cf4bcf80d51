/*
 * Drives the data-aware controls as a user would, with simulated keys, clicks and focus changes,
 * against a fresh in-memory database for each test. Checks the data set's state, its field values,
 * what reached the database, and the error texts the controls report. init rebuilds the People and
 * Units tables, reopens the People data set and its source, and starts recording errors. cleanup
 * destroys the source before its data set and removes the recorder.
 */
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"
#include "platform/widgets/file_dialog_dates.h"
#include "platform/widgets/tests/user_actions.h"
#include "platform/widgets/file_dialog_filter.h"
#include "platform/widgets/popup_menu.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tests/error_recorder.h"
#include "platform/widgets/tests/memory_backend.h"
#include "platform/widgets/tests/popup_events.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTreeView>

using data::DataSet;
using widgets::DataSource;

class TestWidgets : public QObject {
    Q_OBJECT

private:
    // Reused across tests: init closes it and reopens it on a new memory backend each time.
    data::Connection m_connection;
    // Owned by m_connection; replaced in every init.
    widgets_test::MemoryBackend* m_db = nullptr;
    std::unique_ptr<DataSet> m_people;
    // Refers to *m_people, so it is created after it and destroyed before it.
    std::unique_ptr<DataSource> m_source;
    // Filled by the error recorder installed in init.
    QStringList m_errors;

    void openPeople()
    {
        m_people = std::make_unique<DataSet>(&m_connection);
        m_people->setObjectName(QStringLiteral("qPeople"));
        // Ordered by ID, so row positions 0 to 2 hold IDs 1 to 3 and recNo() equals the ID.
        m_people->setCommandText(QStringLiteral("SELECT * FROM People ORDER BY ID"));
        m_people->setUpdateTable(QStringLiteral("People"));
        // The key field lets posts find the row to update.
        m_people->setKeyFields(QStringLiteral("ID"));
        m_people->open();
        m_source = std::make_unique<DataSource>(m_people.get());
    }

private Q_SLOTS:
    void init()
    {
        // Closing first gives each test an empty database, so no writes leak from one test into
        // the next.
        m_connection.close();
        m_db = widgets_test::openMemoryConnection(m_connection);
        // Row 1 has every field filled. Row 2 has NULL Born and Lista and an inactive flag. Row 3
        // has a NULL Unit. The Units symbols sort as ADM, MAG, PROD.
        m_db->run(QStringLiteral(
            "CREATE TABLE People (ID INTEGER PRIMARY KEY, Name VARCHAR(20), Unit VARCHAR(10), Active BIT, "
            "Born DATETIME, Lista INT);"
            "INSERT INTO People VALUES (1, 'anna', 'ADM', 1, '1980-05-03 00:00:00.000', 7);"
            "INSERT INTO People VALUES (2, 'bolek', 'PROD', 0, NULL, NULL);"
            "INSERT INTO People VALUES (3, 'cezary', NULL, 1, NULL, 12);"
            "CREATE TABLE Units (Symbol VARCHAR(10) PRIMARY KEY, Nazwa VARCHAR(40));"
            "INSERT INTO Units VALUES ('ADM', 'Administracja');"
            "INSERT INTO Units VALUES ('MAG', 'Magazyn');"
            "INSERT INTO Units VALUES ('PROD', 'Produkcja');"));
        openPeople();
        // Cleared before the recorder is installed, so only this test's errors are counted.
        m_errors.clear();
        widgets_test::recordReportedErrors(m_errors);
    }
    void cleanup()
    {
        m_source.reset();
        m_people.reset();
        // An empty reporter uninstalls the recorder, which holds a reference to m_errors.
        widgets::setErrorReporter({});
    }

    // --- grid model ------------------------------------------------------------------

    void gridShowsDeclaredColumns_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Column numbers refer to the grid's declared columns, not to the table's fields.
        QTest::newRow("text") << 0 << 0 << "anna";
        QTest::newRow("boolean true is V") << 0 << 1 << "V";
        QTest::newRow("boolean false is blank") << 1 << 1 << "";
        // Dates are shown day-month-year with dashes.
        QTest::newRow("date") << 0 << 2 << "03-05-1980";
        QTest::newRow("null") << 1 << 2 << "";
        // Row 3's Lista value of 12 goes through the column's formatter function.
        QTest::newRow("formatted") << 2 << 3 << "nr 12";
        // A declared field the table lacks shows blank cells instead of failing.
        QTest::newRow("missing field") << 0 << 4 << "";
    }
    void gridShowsDeclaredColumns()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        widgets::DataGrid grid(m_source.get(), {
            {"Name", "Nazwisko", 120},
            {"Active", "Akt.", 30},
            {"Born", "Ur.", 80},
            {"Lista", "Lista", 50, Qt::AlignRight, true, [](const QVariant& v) -> QString { return "nr " + v.toString(); }},
            {"Nope", "Brak", 40},
        });
        // The model has one row per record of the open data set.
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.model()->index(row, column).data().toString(), text);
    }

    void gridDeclaresTitlesWidthsAlignmentAndVisibility()
    {
        widgets::DataGrid grid(m_source.get(), {
            {"Name", "Nazwisko", 120},
            widgets::GridColumn{"Lista", "Numer listy płac", 90}.right(),
            widgets::GridColumn{"ID", "", 10}.hidden(),
        });
        QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString("Numer listy płac"));
        // An empty title falls back to the field's name.
        QCOMPARE(grid.model()->headerData(2, Qt::Horizontal).toString(), QString("ID"));
        QCOMPARE(grid.columnWidth(0), 120);
        QCOMPARE(grid.columnWidth(1), 90);
        QVERIFY(grid.isColumnHidden(2));
        const auto alignment = grid.model()->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        // right() aligns both the cells and the column title; other titles stay left.
        QVERIFY(alignment & Qt::AlignRight);
        const auto titleAlignment = grid.model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        QVERIFY(titleAlignment & Qt::AlignRight);
        const auto leftTitle = grid.model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
        QVERIFY(leftTitle & Qt::AlignLeft);
    }

    void gridFollowsDataSetAndBack()
    {
        widgets::DataGrid grid(m_source.get(), {{"Name", "Nazwisko", 120}});
        // A new grid starts on the data set's current record, the first.
        QCOMPARE(grid.currentIndex().row(), 0);
        m_people->last();
        QCOMPARE(grid.currentIndex().row(), 2);
        grid.setCurrentIndex(grid.model()->index(1, 0));
        // Grid row 1 is the second record, and recNo() counts from 1.
        QCOMPARE(m_people->recNo(), 2);
        QCOMPARE(m_people->field("Name").asString(), QString("bolek"));
        // a key press in the grid moves the data set
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(m_people->recNo(), 1);
    }

    void gridShowsEditsAndReopens()
    {
        widgets::DataGrid grid(m_source.get(), {{"Name", "Nazwisko", 120}});
        QSignalSpy changed(grid.model(), &QAbstractItemModel::dataChanged);
        m_people->edit();
        m_people->field("Name").setValue("ala");
        // At least one emission is required; the exact count is not fixed.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(grid.model()->index(0, 0).data().toString(), QString("ala"));
        m_people->cancel();
        m_people->append();
        // append shows its new row at once as a fourth row, and the grid moves onto it.
        QCOMPARE(grid.model()->rowCount(), 4);
        QCOMPARE(grid.currentIndex().row(), 3);
        m_people->cancel();
        m_people->close();
        // A closed data set leaves an empty model; reopening returns to the first row.
        QCOMPARE(grid.model()->rowCount(), 0);
        m_people->open();
        QCOMPARE(grid.model()->rowCount(), 3);
        QCOMPARE(grid.currentIndex().row(), 0);
    }

    // --- bound edit ----------------------------------------------------------------

    void editShowsCurrentRow()
    {
        widgets::BoundEdit edit(m_source.get(), "Name");
        QCOMPARE(edit.text(), QString("anna"));
        m_people->next();
        QCOMPARE(edit.text(), QString("bolek"));
        // The maximum length comes from the VARCHAR(20) column's declared size.
        QCOMPARE(edit.maxLength(), 20);
        m_people->close();
        // With the data set closed, the edit shows nothing.
        QCOMPARE(edit.text(), QString());
    }

    void typingStartsEditWhenAutoEditAllows_data()
    {
        QTest::addColumn<bool>("autoEdit");
        QTest::newRow("auto-edit") << true;
        QTest::newRow("no auto-edit") << false;
    }
    void typingStartsEditWhenAutoEditAllows()
    {
        QFETCH(bool, autoEdit);
        m_source->setAutoEdit(autoEdit);
        widgets::BoundEdit edit(m_source.get(), "Name");
        // Caret 4 stands after the last character of the first row's name.
        edit.setCursorPosition(4);
        QTest::keyClicks(&edit, "x");
        // Without auto-edit the key is refused: the data set stays in Browse and the text is
        // unchanged.
        QCOMPARE(m_people->state() == DataSet::State::Edit, autoEdit);
        QCOMPARE(edit.text(), autoEdit ? QString("annax") : QString("anna"));
    }

    void pendingTextIsWrittenBeforePost()
    {
        widgets::BoundEdit name(m_source.get(), "Name");
        widgets::BoundEdit unit(m_source.get(), "Lista");
        name.setCursorPosition(4);
        QTest::keyClicks(&name, "ka");
        unit.selectAll();
        // Backspace on the selected Lista text empties it, which is stored as NULL.
        QTest::keyClick(&unit, Qt::Key_Backspace);
        // Typed text stays in the edits until the post; the field values are not touched while
        // typing.
        QVERIFY(m_people->modified() == false); // nothing written while typing
        // post first writes the pending texts of both edits, then updates row 1.
        m_people->post();
        QCOMPARE(m_db->value("SELECT Name FROM People WHERE ID=1"), QString("annaka"));
        QCOMPARE(m_db->value("SELECT Lista FROM People WHERE ID=1"), QString("<null>"));
    }

    void textThatDoesNotFitRaisesOnPost()
    {
        widgets::BoundEdit lista(m_source.get(), "Lista");
        lista.selectAll();
        // Lista is an INT column, so "abc" cannot be converted.
        QTest::keyClicks(&lista, "abc");
        QVERIFY_THROWS_EXCEPTION(data::ConversionError, m_people->post());
        // The failed post leaves the data set in Edit, so the user can correct the value.
        QCOMPARE(m_people->state(), DataSet::State::Edit);
    }

    void fieldSetByCodeShowsAndKeepsOtherInput()
    {
        widgets::BoundEdit name(m_source.get(), "Name");
        widgets::BoundEdit unit(m_source.get(), "Unit");
        name.setCursorPosition(4);
        QTest::keyClicks(&name, "!");
        // A field set from code shows in its own edit, while the other edit keeps its unsaved
        // text.
        m_people->field("Unit").setValue("MAG");
        QCOMPARE(unit.text(), QString("MAG"));
        QCOMPARE(name.text(), QString("anna!"));
        m_people->cancel();
        // cancel throws away the unsaved text as well and shows the stored value again.
        QCOMPARE(name.text(), QString("anna"));
    }

    void focusLeavingWritesField()
    {
        QWidget window;
        auto* name = new widgets::BoundEdit(m_source.get(), "Name", &window);
        auto* other = new QLineEdit(&window);
        other->move(0, 40);
        // A shown, active window is needed for focus to move and for the focus-out to write the
        // field.
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        name->setFocus();
        QVERIFY(name->hasFocus());
        name->setCursorPosition(0);
        QTest::keyClicks(name, "Z");
        // While the edit has the focus, the field still holds the stored value.
        QCOMPARE(m_people->field("Name").asString(), QString("anna"));
        QCOMPARE(name->text(), QString("Zanna"));
        other->setFocus();
        QVERIFY(other->hasFocus());
        // Moving the focus to the other edit writes the typed text into the field.
        QCOMPARE(m_people->field("Name").asString(), QString("Zanna"));
    }

    // Every date field takes a date typed with separators or as digits alone, and
    // refuses anything else naming the field by its label; typing into the date it
    // shows starts a new date wherever the caret stood.
    void typedDateIsTakenOrRefused_data()
    {
        // caret is where the cursor stands in the shown date "03-05-1980" before typing; 10 is its
        // end.
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("stored"); // null: refused
        QTest::newRow("digits alone") << 10 << "30122026" << QDate(2026, 12, 30);
        QTest::newRow("digits alone, caret in the middle") << 3 << "30122026" << QDate(2026, 12, 30);
        // A year of two digits is refused, not put in a century: "150690" was a
        // birth date of 1990 that became one of 2090.
        QTest::newRow("digits alone, two-digit year") << 0 << "150690" << QDate();
        QTest::newRow("dots, two-digit year") << 10 << "15.06.90" << QDate();
        QTest::newRow("dots") << 10 << "30.12.2026" << QDate(2026, 12, 30);
        // Caret 5 is in the middle of the shown date; the typed date still replaces all of it.
        QTest::newRow("dashes, one-digit day and month") << 5 << "3-1-2027" << QDate(2027, 1, 3);
        QTest::newRow("slashes") << 10 << "01/02/2026" << QDate(2026, 2, 1);
        // February has no 31st, so the date is refused even though it has eight digits.
        QTest::newRow("a day the month has not") << 10 << "31022026" << QDate();
        // Seven digits give no date under any reading and are refused.
        QTest::newRow("seven digits") << 10 << "3012202" << QDate();
        QTest::newRow("letters") << 10 << "jutro" << QDate();
    }
    void typedDateIsTakenOrRefused()
    {
        QFETCH(int, caret);
        QFETCH(QString, keys);
        QFETCH(QDate, stored);
        QWidget window;
        auto* row = new QGridLayout(&window);
        // The label in the same grid row gives the field's caption, which starts the error text.
        row->addWidget(new QLabel(QStringLiteral("Data urodzenia"), &window), 0, 0);
        auto* born = new widgets::BoundEdit(m_source.get(), "Born", &window);
        row->addWidget(born, 0, 1);
        auto* other = new QLineEdit(&window);
        row->addWidget(other, 1, 1);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        born->setFocus();
        QCOMPARE(born->text(), QStringLiteral("03-05-1980"));
        born->setCursorPosition(caret);
        QTest::keyClicks(born, keys);
        // The first key replaces the whole shown date, wherever the caret stood.
        QCOMPARE(born->text(), keys);
        // Leaving the edit converts the typed text.
        other->setFocus();
        if (stored.isValid()) {
            QVERIFY2(m_errors.isEmpty(), qPrintable(m_errors.join(u'|')));
            QCOMPARE(m_people->field("Born").asDateTime(), stored.startOfDay());
        } else {
            // A refused date yields exactly one error. Its text names the label and quotes the
            // typed keys.
            QCOMPARE(m_errors.size(), 1);
            QVERIFY2(m_errors[0].startsWith(QStringLiteral("Data urodzenia: \u201e%1\u201d nie jest datą.").arg(keys)),
                     qPrintable(m_errors[0]));
            // A refused date leaves the stored 1980-05-03 in place.
            QCOMPARE(m_people->field("Born").asDateTime(), QDate(1980, 5, 3).startOfDay());
        }
    }

    // Once the new date is begun, the keys edit it as in any text.
    void typedDateCanBeMended()
    {
        widgets::BoundEdit born(m_source.get(), "Born");
        born.setCursorPosition(0);
        // "3012" followed by a Backspace leaves "301"; then "12026" makes "30112026", that is 30
        // November 2026.
        QTest::keyClicks(&born, "3012");
        QTest::keyClick(&born, Qt::Key_Backspace);
        QTest::keyClicks(&born, "12026");
        QCOMPARE(born.text(), QStringLiteral("30112026"));
        m_people->post();
        QCOMPARE(m_people->field("Born").asDateTime(), QDate(2026, 11, 30).startOfDay());
    }

    void typingWhenStartingTheEditFailsIsRefused_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::newRow("a letter") << "x";
        QTest::newRow("a word: each key is refused") << "abc";
    }
    void typingWhenStartingTheEditFailsIsRefused()
    {
        QFETCH(QString, keys);
        // A filter that passes no row leaves the data set empty, so typing must insert a row
        // first.
        m_people->setFilter([](const data::Record&) { return false; }); // empty: typing inserts a row
        m_people->setFiltered(true);
        // Starting the insert throws, so every key fails to start the edit.
        m_people->onNewRecord = [](DataSet&) { throw data::DatabaseError({}); };
        widgets::BoundEdit edit(m_source.get(), "Name");
        QTest::keyClicks(&edit, keys);
        // Each key is tried and refused on its own, giving one error per key, and the data set
        // returns to Browse each time.
        QCOMPARE(m_errors.size(), keys.size());
        QCOMPARE(edit.text(), QString());
        QCOMPARE(m_people->state(), DataSet::State::Browse);
    }

    // --- the guarded connection ------------------------------------------------------------

    void guardedConnectionReportsWhatItsHandlerThrows_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<bool>("otherSource");
        QTest::newRow("function object taking the index") << "index" << false;
        QTest::newRow("function object taking nothing") << "nothing" << false;
        QTest::newRow("member function of the context") << "member" << false;
        QTest::newRow("reported as another object") << "index" << true;
    }
    void guardedConnectionReportsWhatItsHandlerThrows()
    {
        QFETCH(QString, handler);
        QFETCH(bool, otherSource);
        // take records the index it received and then throws, so each click exercises both the
        // delivery and the error report.
        struct Receiver : QObject {
            QList<int> received;
            void take(int index)
            {
                received << index;
                throw std::runtime_error("failed");
            }
        } receiver;
        QList<const QObject*> sources;
        // Only the reported sender is kept; the exception itself is ignored.
        widgets::setErrorReporter([&sources](const QObject* sender, std::exception_ptr) { sources << sender; });
        widgets::RadioGroup group(QString(), {"a", "b", "c"});
        // The group is the expected sender, unless the connection names another object to report
        // as.
        const QObject* source = otherSource ? static_cast<QObject*>(&receiver) : &group;
        if (handler == u"member")
            widgets::connectGuarded(&group, &widgets::RadioGroup::itemClicked, &receiver, &Receiver::take);
        else if (handler == u"nothing")
            widgets::connectGuarded(&group, &widgets::RadioGroup::itemClicked, &receiver, [&receiver] { receiver.take(-1); });
        else
            widgets::connectGuarded(&group, &widgets::RadioGroup::itemClicked, &receiver, source,
                                    [&receiver](int index) { receiver.take(index); });
        group.item(2)->click();
        // The second click still reaches the handler, so a report after a throw does not break the
        // connection.
        group.item(1)->click();
        QCOMPARE(sources, (QList<const QObject*>{source, source}));
        QCOMPARE(receiver.received, (handler == u"nothing" ? QList<int>{-1, -1} : QList<int>{2, 1}));
        // The thrown error does not undo the button's check.
        QCOMPARE(group.itemIndex(), 1);
    }

    // --- check box, look-up, label -------------------------------------------------------

    void checkBoxTogglesField()
    {
        widgets::BoundCheckBox box(m_source.get(), "Active", "Aktywny");
        QVERIFY(box.isChecked());
        // With auto-edit on, a click starts the edit and writes the new value into the field.
        box.click();
        QCOMPARE(m_people->state(), DataSet::State::Edit);
        QCOMPARE(m_people->field("Active").asBoolean(), false);
        QVERIFY(!box.isChecked());
        m_people->cancel();
        // cancel restores the stored true value, and the box follows it.
        QVERIFY(box.isChecked());
        m_source->setAutoEdit(false);
        box.click();
        // With auto-edit off, the click is undone and the data set stays in Browse.
        QVERIFY(box.isChecked());
        QCOMPARE(m_people->state(), DataSet::State::Browse);
    }

    void lookupShowsAndSetsKey()
    {
        DataSet units(&m_connection);
        units.setCommandText(QStringLiteral("SELECT * FROM Units ORDER BY Symbol"));
        units.open();
        DataSource unitSource(&units);
        widgets::LookupCombo combo(&unitSource, "Symbol", "Symbol;Nazwa");
        // Binds the box to People.Unit, which it shows through the Units list by Symbol.
        combo.bind(m_source.get(), "Unit");
        QCOMPARE(combo.currentText(), QString("ADM"));
        // Row 2, column 1 of the list is PROD's name, the third symbol in order.
        QCOMPARE(combo.listModel()->index(2, 1).data().toString(), QString("Produkcja"));
        m_people->last(); // Unit NULL
        // A NULL key matches no list item, which leaves no item chosen.
        QCOMPARE(combo.currentIndex(), -1);
        QSignalSpy chosen(&combo, &widgets::LookupCombo::keyChosen);
        combo.setCurrentIndex(1);
        // Emitted by hand, as a user's choice of the list item would be.
        Q_EMIT combo.activated(1);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), QString("MAG"));
        // A choice on a bound box starts the edit and writes the chosen key into the field.
        QCOMPARE(m_people->state(), DataSet::State::Edit);
        QCOMPARE(m_people->field("Unit").asString(), QString("MAG"));
    }

    void unboundLookupOnlyReportsKey()
    {
        DataSet units(&m_connection);
        units.setCommandText(QStringLiteral("SELECT * FROM Units ORDER BY Symbol"));
        units.open();
        DataSource unitSource(&units);
        widgets::LookupCombo combo(&unitSource, "Symbol", "Symbol;Nazwa");
        QCOMPARE(combo.keyValue(), QVariant());
        // The key is matched without regard to case, and the list's own spelling is kept.
        combo.setKeyValue("prod");
        QCOMPARE(combo.keyValue().toString(), QString("PROD"));
        Q_EMIT combo.activated(2);
        // An unbound box leaves the People data set untouched when an item is chosen.
        QCOMPARE(m_people->state(), DataSet::State::Browse);
    }

    // The list opened by a click shows every list field of each item, at least as
    // wide as the box's own minimum or a width a window asked for before it opened;
    // the item chosen there with Enter is the box's key.
    void lookupListOpensWithItsFields_data()
    {
        QTest::addColumn<QString>("listFields");
        // The width is set on the list view before the list opens.
        QTest::addColumn<int>("askedWidth"); // 0: none asked
        QTest::addColumn<bool>("table");
        // The expected minimum width of the opened list.
        QTest::addColumn<int>("minimumWidth");
        // The second item's visible fields, joined by '|'.
        QTest::addColumn<QString>("secondItemShows");
        QTest::newRow("one field: a plain list") << "Nazwa" << 0 << false << 0 << "Magazyn";
        QTest::newRow("several fields: a table") << "Symbol;Nazwa" << 0 << true << 260 << "MAG|Magazyn";
        QTest::newRow("width asked before opening") << "Symbol;Nazwa" << 400 << true << 400 << "MAG|Magazyn";
        QTest::newRow("width asked of a plain list") << "Nazwa" << 300 << false << 300 << "Magazyn";
    }
    void lookupListOpensWithItsFields()
    {
        QFETCH(QString, listFields);
        QFETCH(int, askedWidth);
        QFETCH(bool, table);
        QFETCH(int, minimumWidth);
        QFETCH(QString, secondItemShows);
        DataSet units(&m_connection);
        units.setCommandText(QStringLiteral("SELECT * FROM Units ORDER BY Symbol"));
        units.open();
        DataSource unitSource(&units);
        QWidget window;
        auto* combo = new widgets::LookupCombo(&unitSource, "Symbol", listFields, &window);
        combo->setGeometry(10, 10, 200, 24);
        if (askedWidth > 0)
            combo->view()->setMinimumWidth(askedWidth);
        QSignalSpy chosen(combo, &widgets::LookupCombo::keyChosen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QTest::mouseClick(combo, Qt::LeftButton);
        QAbstractItemView* list = static_cast<QComboBox*>(combo)->view();
        QTRY_VERIFY(list->isVisible());
        // More than one list field gives a table view; a single field gives a plain list.
        QCOMPARE(qobject_cast<QTableView*>(list) != nullptr, table);
        // The view seen through the QComboBox base must be the one the box itself returns.
        QCOMPARE(list, combo->view());
        QCOMPARE(list->minimumWidth(), minimumWidth);
        auto* asTable = qobject_cast<QTableView*>(list);
        QStringList shown;
        for (int column = 0; column < list->model()->columnCount(); ++column) {
            // A table shows its columns that are not hidden; a plain list shows only the model
            // column.
            if (asTable ? !asTable->isColumnHidden(column) : column == combo->modelColumn())
                shown << list->model()->index(1, column).data().toString();
        }
        QCOMPARE(shown.join(u'|'), secondItemShows);
        list->setCurrentIndex(combo->model()->index(1, combo->modelColumn()));
        // Return on the second item chooses it and closes the list, so keyChosen fires once with
        // MAG.
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), QString("MAG"));
    }

    void labelShowsField()
    {
        widgets::BoundLabel label(m_source.get(), "Born");
        QCOMPARE(label.text(), QString("03-05-1980"));
        m_people->next();
        // Row 2 has a NULL birth date, which the label shows as empty.
        QCOMPARE(label.text(), QString());
    }

    // Amounts show their mask while the user is elsewhere and the plain value in
    // the edit, where plain digits are typed.
    void amountsShowTheirMaskOutsideTheEdit_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("inEdit");
        QTest::addColumn<QString>("typedShown");
        // The masks use space as the thousands separator and a decimal comma. In the edit, the
        // plain value is shown with a comma.
        QTest::newRow("thousands") << "### ### ##0.00" << "1300" << "1 300,00" << "1300" << "2 500,50";
        QTest::newRow("one decimal stored") << "### ##0.00" << "195.2" << "195,20" << "195,2" << "2 500,50";
        QTest::newRow("millions, negative") << "## ### ##0.00" << "-1234567.5" << "-1 234 567,50" << "-1234567,5"
                                            << "2 500,50";
        // The mask's third section is used for zero, so 0 shows as "- ".
        QTest::newRow("zero section") << "### ### ##0.00;;- " << "0" << "- " << "0" << "2 500,50";
        // Without a mask, both the shown value and the edit hold the plain value.
        QTest::newRow("no mask: plain") << "" << "137.1" << "137,1" << "137,1" << "2500,5";
    }
    void amountsShowTheirMaskOutsideTheEdit()
    {
        QFETCH(QString, mask);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(QString, inEdit);
        QFETCH(QString, typedShown);
        // The Amount column is MONEY, and the stored text is inserted as it stands.
        m_db->run(QStringLiteral("CREATE TABLE Pays (ID INTEGER PRIMARY KEY, Amount MONEY);"
                                 "INSERT INTO Pays VALUES (1, %1);").arg(stored));
        DataSet pays(&m_connection);
        pays.setCommandText(QStringLiteral("SELECT * FROM Pays"));
        pays.setUpdateTable(QStringLiteral("Pays"));
        pays.setKeyFields(QStringLiteral("ID"));
        pays.open();
        DataSource source(&pays);
        QWidget window;
        auto* amount = new widgets::BoundEdit(&source, "Amount", &window);
        auto* total = new widgets::BoundLabel(&source, "Amount", &window);
        auto* other = new QLineEdit(&window);
        total->move(0, 30);
        other->move(0, 60);
        amount->setDisplayFormat(mask);
        total->setDisplayFormat(mask);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Focus is put elsewhere, so both the edit and the label show the masked value.
        other->setFocus();
        QCOMPARE(amount->text(), shown);
        QCOMPARE(total->text(), shown);
        // Taking the focus switches the edit to the plain value.
        QTest::mouseClick(amount, Qt::LeftButton);
        QVERIFY(amount->hasFocus());
        QCOMPARE(amount->text(), inEdit);
        amount->selectAll();
        QTest::keyClicks(amount, "2500,5");
        // Tab moves the focus away, which writes the typed amount.
        QTest::keyClick(amount, Qt::Key_Tab);
        QVERIFY(!amount->hasFocus());
        // "2500,5" is stored as the scaled value 25005000, that is, with four decimal places.
        QCOMPARE(pays.field("Amount").asCurrency(), Currency::fromScaled(25005000));
        QCOMPARE(amount->text(), typedShown);
        QCOMPARE(total->text(), typedShown);
    }

    // A grid's menu appears on a right-click over its rows and on the Menu key,
    // whether the grid or its viewport was named when the menu was attached.
    void popupMenuOfAGridAppears_data()
    {
        QTest::addColumn<bool>("viewportNamed");
        QTest::addColumn<bool>("menuKey");
        QTest::newRow("grid, right-click") << false << false;
        QTest::newRow("grid, Menu key") << false << true;
        QTest::newRow("viewport, right-click") << true << false;
        QTest::newRow("viewport, Menu key") << true << true;
    }
    void popupMenuOfAGridAppears()
    {
        QFETCH(bool, viewportNamed);
        QFETCH(bool, menuKey);
        QWidget window;
        auto* grid = new widgets::DataGrid(m_source.get(), {{"Name", "Imię", 100}}, &window);
        auto* menu = new QMenu(&window);
        menu->addAction(QStringLiteral("Szukaj"));
        // The menu is attached either to the grid or to its viewport, and must work the same both
        // ways.
        widgets::attachPopupMenu(viewportNamed ? grid->viewport() : static_cast<QWidget*>(grid), menu);
        window.resize(300, 200);
        // The grid fills the window, so the click point chosen by the helper falls on its rows.
        grid->resize(300, 200);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        if (menuKey)
            popup_test::pressMenuKey(grid);
        else
            popup_test::rightClick(grid);
        QCOMPARE(popup_test::openPopup(), menu);
        // The menu's corner must lie inside the grid, where the request was made.
        QVERIFY(grid->rect().contains(grid->mapFromGlobal(menu->pos())));
        // Closing the popup keeps it from staying open into the next test.
        popup_test::closePopups();
    }

    void radioGroupTellsClicksButNotChoicesInCode()
    {
        widgets::RadioGroup group(QStringLiteral("Kolejność"), {"Nr", "Nazwisko", "Jedn"});
        QSignalSpy clicked(&group, &widgets::RadioGroup::itemClicked);
        group.setItemIndex(2);
        QCOMPARE(group.itemIndex(), 2);
        // Choosing an item from code emits no itemClicked.
        QCOMPARE(clicked.size(), 0);
        group.item(2)->click();
        group.item(0)->click();
        QCOMPARE(clicked.size(), 2); // the chosen item clicked again counts too
        QCOMPARE(clicked.at(1).at(0).toInt(), 0);
        // -1 clears the choice and keeps the items.
        group.setItemIndex(-1);
        QCOMPARE(group.itemIndex(), -1);
        QCOMPARE(group.itemCount(), 3);
    }

    void radioGroupTakesNewItems()
    {
        widgets::RadioGroup group(QString(), {"Razem", "Średnia"});
        QSignalSpy clicked(&group, &widgets::RadioGroup::itemClicked);
        group.setItemIndex(1);
        // Two buttons are relabelled and one is added; the earlier choice of item 1 is cleared.
        group.setItems({"0  ", "1 - dowód osobisty", "2 - inny"});
        QCOMPARE(group.itemCount(), 3);
        QCOMPARE(group.itemIndex(), -1);
        QCOMPARE(group.item(2)->text(), QStringLiteral("2 - inny"));
        group.item(2)->click();
        QCOMPARE(group.itemIndex(), 2);
        // The added button's id is its position, 2, which is the index the signal carries.
        QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    }

    void fileDialogFilterFromLabelMaskPairs_data()
    {
        QTest::addColumn<QString>("pairs");
        QTest::addColumn<QString>("filter");
        // A label that names its own mask has that mask replaced by the converted one: "*.*"
        // becomes "*".
        QTest::newRow("label naming its mask") << "Pit_11 (Pit_11*.fr3)|Pit_11*.fr3|Wszystkie (*. *)|*.*"
                                               << "Pit_11 (Pit_11*.fr3);;Wszystkie (*)";
        // A label without a mask gets the mask appended in parentheses.
        QTest::newRow("label without mask") << "Zlecenie|Zlecenie*.fr3" << "Zlecenie (Zlecenie*.fr3)";
        // A trailing label with no mask is dropped.
        QTest::newRow("odd piece left out") << "Raport|*.fr3|Reszta" << "Raport (*.fr3)";
        QTest::newRow("empty") << "" << "";
    }
    void fileDialogFilterFromLabelMaskPairs()
    {
        QFETCH(QString, pairs);
        QFETCH(QString, filter);
        QCOMPARE(widgets::FileDialogFilter(pairs), filter);
    }

    // A file dialog shows a file's modification date in the program's locale
    // (QLocale's default), not in the environment's.
    void fileDialogShowsDatesInProgramLocale()
    {
        const QLocale before;
        // The default locale is restored when the test ends, so later tests keep it.
        const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        // Installed on the application before the dialog is created.
        widgets::ShowFileDatesInProgramLocale(*QCoreApplication::instance());
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("raport.csv")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(16, 22)), QFileDevice::FileModificationTime));
        file.close();
        QFileDialog dialog(nullptr, QStringLiteral("Zapisz raport"), dir.path());
        // The widget-based dialog is needed so that its tree view can be found and read.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        auto* view = user::find<QTreeView>(&dialog);
        QVERIFY(view);
        // The file model fills its rows after the dialog opens, so the test waits for them.
        QTRY_VERIFY(view->model()->rowCount(view->rootIndex()) > 0);
        // Column 3 holds the modification date, written in the Polish day.month.year format with a
        // 24-hour clock.
        QCOMPARE(view->model()->index(0, 3, view->rootIndex()).data().toString(), QStringLiteral("14.12.2026 16:22"));
    }
};

// A full QApplication is needed, since the tests show windows and move the focus.
QTEST_MAIN(TestWidgets)
#include "tst_widgets.moc"
