/*
 * Tests two edit controls and a field-naming helper. TR27_DateTime holds a picker and an empty
 * edit, and shows one or the other depending on whether it has a value. TR27_DBEdit is an edit
 * bound to a data set field. ControlCaption names a field by the labels on its row. init routes
 * tones into m_tones through SetToneFunction, and cleanup removes that hook. The typing tests
 * catch exceptions that reach the application handler through SetAppExceptionHandler, then check
 * the editor's state, the data set and how many OnChange calls fired.
 */
#include "core/R27_ImprovedControls.h"
#include "core/errors.h"
#include "core/tests/snapshot.h"
#include "platform/widgets/error_sink.h"
#include "platform/widgets/tests/memory_backend.h"

#include <QtTest/QtTest>
#include "core/u_SysExceptions.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using data::DataSet;

class TestImprovedControls : public QObject {
    Q_OBJECT

private:
    // Each pair is the frequency and duration passed to the tone hook, in the order the tones
    // played.
    QList<QPair<int, int>> m_tones;

    // Runs one step of a state table on the editor.
    static void apply(TR27_DateTime& editor, const QString& step)
    {
        const QString kind = step.section(u':', 0, 0);
        const QString argument = step.section(u':', 1);
        if (kind == u"date")
            editor.SetDate(QDate::fromString(argument, Qt::ISODate));
        else if (kind == u"str")
            editor.SetValueAsString(argument);
        else if (kind == u"null")
            editor.SetValueAsVariant(QVariant());
        else if (kind == u"vdate")
            editor.SetValueAsVariant(QDate::fromString(argument, Qt::ISODate));
        else if (kind == u"vtext")
            editor.SetValueAsVariant(argument);
        else if (kind == u"time")
            editor.SetKind(TR27_DateTime::dtkTime);
        else
            QFAIL(qPrintable("unknown step " + step));
    }

private Q_SLOTS:
    void init()
    {
        m_tones.clear();
        // Tones are recorded instead of played, so tests can compare them as numbers.
        SetToneFunction([this](int hz, int ms) { m_tones << qMakePair(hz, ms); });
    }
    // Clears the hook so the lambda holding this is never called after the test ends.
    void cleanup() { SetToneFunction({}); }

    // --- TR27_DateTime ---------------------------------------------------------------------

    void dateTimeStates_data()
    {
        // text uses the dd-MM-yyyy form. The date column is compared only when valid, so time rows
        // skip it.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("hasValue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("variant");
        QTest::addColumn<QDate>("date");
        const QDate d(2021, 3, 5);
        // SetDate on a new editor sets the picker's date but leaves the editor empty.
        QTest::newRow("new editor is empty") << QStringList{"date:2021-03-05"} << false << "" << QVariant() << d;
        QTest::newRow("text sets a value") << QStringList{"str:05-03-2021"} << true << "05-03-2021" << QVariant("05-03-2021") << d;
        // "5-3-2021" is accepted and shown padded as "05-03-2021".
        QTest::newRow("short forms of a date") << QStringList{"str:5-3-2021"} << true << "05-03-2021" << QVariant("05-03-2021") << d;
        QTest::newRow("two blanks empty it") << QStringList{"str:05-03-2021", "str:  "} << false << "" << QVariant() << d;
        QTest::newRow("null empties it") << QStringList{"str:05-03-2021", "null:"} << false << "" << QVariant() << d;
        // After null, SetDate keeps the editor empty. The date is only stored for when a value
        // returns.
        QTest::newRow("date does not switch") << QStringList{"str:01-01-2020", "null:", "date:2021-03-05"} << false << "" << QVariant() << d;
        QTest::newRow("date in value state") << QStringList{"str:01-01-2020", "date:2021-03-05"} << true << "05-03-2021" << QVariant("05-03-2021") << d;
        QTest::newRow("variant date") << QStringList{"vdate:2021-03-05"} << true << "05-03-2021" << QVariant("05-03-2021") << d;
        QTest::newRow("variant text") << QStringList{"vtext:05-03-2021"} << true << "05-03-2021" << QVariant("05-03-2021") << d;
        // Text that is no date still switches to the value state, but shows the date kept from
        // before.
        QTest::newRow("variant that is no date keeps the date")
            << QStringList{"date:2021-03-05", "vtext:abc"} << true << "05-03-2021" << QVariant("05-03-2021") << d;
        // An empty time editor reports a non-null empty string, unlike the null variant of the
        // date kind.
        QTest::newRow("time kind, empty") << QStringList{"time:"} << false << "" << QVariant(QString("")) << QDate();
        // The time kind shows HH:mm:ss, so "14:03" reads back as "14:03:00".
        QTest::newRow("time kind, value") << QStringList{"time:", "str:14:03"} << true << "14:03:00" << QVariant("14:03:00") << QDate();
    }
    void dateTimeStates()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, hasValue);
        QFETCH(QString, text);
        QFETCH(QVariant, variant);
        QFETCH(QDate, date);
        TR27_DateTime editor;
        for (const QString& step : steps)
            apply(editor, step);
        QCOMPARE(editor.HasValue(), hasValue);
        // The empty edit is hidden exactly when the editor has a value, and shown exactly when it
        // has none.
        QCOMPARE(editor.EmptyEdit()->isHidden(), hasValue);
        QCOMPARE(editor.ValueAsString(), text);
        // Nullness and text are compared separately, so the stored variant's type does not have to
        // match the row's.
        QCOMPARE(editor.ValueAsVariant().isNull(), variant.isNull());
        QCOMPARE(editor.ValueAsVariant().toString(), variant.toString());
        if (date.isValid())
            QCOMPARE(editor.Date(), date);
    }

    void textThatIsNoDateLeavesTheEditorAsItWas_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty, no such day") << "" << "31-02-2021";
        QTest::newRow("empty, letters") << "" << "jutro";
        QTest::newRow("with a value, no such day") << "05-03-2021" << "31-02-2021";
    }
    void textThatIsNoDateLeavesTheEditorAsItWas()
    {
        QFETCH(QString, before);
        QFETCH(QString, text);
        TR27_DateTime editor;
        editor.SetValueAsString(before);
        int changes = 0;
        editor.OnChange = [&](TR27_DateTime*) { ++changes; };
        // A refused text throws EConvertError and changes nothing: not the value, not which
        // control shows, and no OnChange call.
        QVERIFY_THROWS_EXCEPTION(EConvertError, editor.SetValueAsString(text));
        QCOMPARE(editor.HasValue(), !before.isEmpty());
        QCOMPARE(editor.ValueAsString(), before);
        QCOMPARE(editor.Picker()->isHidden(), before.isEmpty());
        QCOMPARE(changes, 0);
    }

    void changeEvents()
    {
        TR27_DateTime editor;
        int changes = 0;
        editor.OnChange = [&](TR27_DateTime*) { ++changes; };
        // SetDate fires one change even though the editor stays empty.
        editor.SetDate(QDate(2020, 1, 1));
        QCOMPARE(changes, 1);
        // Switching to the value state and finishing the set each fire once, so the count goes
        // from 1 to 3, and then to 5 on the way back.
        editor.SetValueAsString("05-03-2021"); // switch + end
        QCOMPARE(changes, 3);
        editor.SetValueAsVariant(QVariant()); // switch + end
        QCOMPARE(changes, 5);
        // The editor is already empty here, so the sixth call comes from SetHasValue alone.
        editor.SetHasValue(false); // runs even without a change of state
        QCOMPARE(changes, 6);
    }

    void deleteInPickerEmptiesAndBeeps()
    {
        TR27_DateTime editor;
        editor.SetValueAsString("05-03-2021");
        // Delete in the picker empties the editor and plays three tones: 3000 Hz, 5000 Hz, 3000
        // Hz, each for 30 ms.
        QTest::keyClick(editor.Picker(), Qt::Key_Delete);
        QVERIFY(!editor.HasValue());
        QCOMPARE(editor.ValueAsString(), QString());
        QCOMPARE(m_tones, (QList<QPair<int, int>>{{3000, 30}, {5000, 30}, {3000, 30}}));
    }

    // A key that types no date gives the picker its date back, without the key.
    void otherKeyInEmptyEditSwitchesWithoutTheKey()
    {
        // A real window that is shown and active is needed, because the test checks which control
        // has focus.
        QWidget window;
        auto* editor = new TR27_DateTime(&window);
        editor->resize(100, 21);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        editor->SetDate(QDate(2021, 3, 5));
        editor->EmptyEdit()->setFocus();
        snapshot_empty(editor);
        // Space types no date. It switches to the value state with the stored date, leaves the
        // edit's text empty and moves focus to the picker.
        QTest::keyClick(editor->EmptyEdit(), Qt::Key_Space);
        QVERIFY(editor->HasValue());
        QCOMPARE(editor->Date(), QDate(2021, 3, 5));
        QCOMPARE(editor->EmptyEdit()->text(), QString());
        QVERIFY(editor->Picker()->hasFocus());
        // The edit is hidden now, and Delete sent to it plays no tone.
        QTest::keyClick(editor->EmptyEdit(), Qt::Key_Delete); // Delete in the edit does nothing
        QVERIFY(m_tones.isEmpty());
        SaveSnapshot(&window, "date_editor_value");
    }

    // Typed as a user types: a click into the editor, each key to the control
    // that has the focus, then the focus moves on. A date is taken as typed or
    // refused with the field and the forms named; never turned into another day.
    void typedDateIsTakenOrRefused_data()
    {
        // Each case runs twice, starting empty and starting with a date. An invalid QDate marks
        // input that must be refused.
        QTest::addColumn<bool>("startsEmpty");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken"); // invalid: refused
        const struct {
            const char* name;
            const char* typed;
            QDate taken;
        } cases[] = {
            {"dashes", "01-01-2024", QDate(2024, 1, 1)},
            {"digits only", "01122026", QDate(2026, 12, 1)},
            {"six digits: a two-digit year", "011226", QDate()},
            {"dashes, two-digit year", "15-06-90", QDate()},
            {"dots, short parts", "1.2.2024", QDate(2024, 2, 1)},
            {"no such day", "31-02-2024", QDate()},
            {"no such month", "01-13-2024", QDate()},
            {"year nought", "13-01-0000", QDate()},
            {"seven digits", "0112202", QDate()},
        };
        for (const auto& c : cases) {
            for (const bool empty : {true, false}) {
                QTest::addRow("%s, %s", c.name, empty ? "empty editor" : "editor with a date")
                    << empty << QString::fromLatin1(c.typed) << c.taken;
            }
        }
    }
    void typedDateIsTakenOrRefused()
    {
        QFETCH(bool, startsEmpty);
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        QStringList errors;
        // Exception messages that reach the application handler are collected for the checks
        // below.
        SetAppExceptionHandler([&](const QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        QWidget window;
        auto* box = new QGroupBox(QStringLiteral("Data wypłaty"), &window);
        auto* editor = new TR27_DateTime(box);
        editor->setGeometry(10, 20, 110, 21);
        auto* other = new QLineEdit(&window);
        other->move(0, 60);
        window.resize(200, 100);
        box->resize(200, 50);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QDate before(2021, 3, 5);
        editor->SetDate(before);
        // The date is set first, then the start state is chosen, so a non-empty editor starts from
        // 5 March 2021.
        editor->SetHasValue(!startsEmpty);
        int changes = 0;
        // Clicks whichever inner control is visible for the start state, a third of the way
        // across.
        QWidget* clicked = startsEmpty ? static_cast<QWidget*>(editor->EmptyEdit()) : editor->Picker();
        QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(clicked->width() / 3, clicked->height() / 2));
        // Counting starts after the click, so only changes from typing and from leaving the field
        // are counted.
        editor->OnChange = [&](TR27_DateTime*) { ++changes; };
        // Each character goes to the widget focused at that moment, since typing can move focus
        // from the empty edit to the picker.
        for (const QChar ch : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        // Tab moves focus away, which is when the typed text is judged.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The handler is removed before the checks, so a failing check cannot route through it.
        SetAppExceptionHandler({});
        if (taken.isValid()) {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u';')));
            QVERIFY(editor->HasValue());
            QCOMPARE(editor->Date(), taken);
            QCOMPARE(editor->ValueAsString(), taken.toString(QStringLiteral("dd-MM-yyyy")));
            // An accepted date fires exactly one change.
            QCOMPARE(changes, 1);
        } else {
            // A refusal gives one error naming the group box caption, the typed text and the form
            // "dd-mm-rrrr". The editor is left empty with the typed text in view, even if it
            // started with a date.
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].contains(QStringLiteral("Data wypłaty")) && errors[0].contains(typed)
                         && errors[0].contains(QStringLiteral("dd-mm-rrrr")),
                     qPrintable(errors[0]));
            QVERIFY(!editor->HasValue());
            QCOMPARE(editor->EmptyEdit()->text(), typed);
            QCOMPARE(changes, 0);
        }
    }

    // A refused value names its field by the label before it on its row, as the
    // user reads the window, never by the control's internal name.
    void fieldIsNamedByTheLabelBeforeIt_data()
    {
        // Each entry is one widget on the row, left to right. Label text keeps its leading blanks,
        // which the expected caption does not have.
        QTest::addColumn<QStringList>("row"); // labels as text, "*" the field, "-" another edit
        QTest::addColumn<QString>("caption");
        QTest::newRow("label before it") << QStringList{"     Absencja od dnia", "*", " Typ absencji", "-"} << "Absencja od dnia";
        QTest::newRow("nearest label") << QStringList{" Numer zlecenia", "-", "Data zlecenia", "*"} << "Data zlecenia";
        // "do" continues the pair, so it takes the caption "Data umowy" from before it.
        QTest::newRow("second of a date pair") << QStringList{" Data umowy od", "-", "do", "*"} << "Data umowy do";
        // When the pair has its own caption, that caption is joined to "od" or "do", whichever
        // stands before the field.
        QTest::newRow("first of a captioned pair") << QStringList{"  Data urodzenia", "od", "*", "do", "-"} << "Data urodzenia od";
        QTest::newRow("second of a captioned pair") << QStringList{"  Data urodzenia", "od", "-", "do", "*"} << "Data urodzenia do";
        // Any other continuation is joined to the caption with a comma.
        QTest::newRow("other continuation") << QStringList{"Okres", "-", "przerwa", "*"} << "Okres, przerwa";
        // With no label on the row, the field is named by its object name.
        QTest::newRow("no label: internal name") << QStringList{"*"} << "wPole";
    }
    void fieldIsNamedByTheLabelBeforeIt()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, caption);
        // The same row is built in a box layout and in row 2 of a grid, and both must give the
        // same caption.
        for (bool grid : {false, true}) {
            QWidget window;
            QLayout* layout = grid ? static_cast<QLayout*>(new QGridLayout(&window)) : new QHBoxLayout(&window);
            QWidget* field = nullptr;
            for (int column = 0; column < row.size(); ++column) {
                QWidget* widget = row[column] == u'*' || row[column] == u'-' ? static_cast<QWidget*>(new QLineEdit)
                                                                            : new QLabel(row[column]);
                if (row[column] == u'*') {
                    field = widget;
                    field->setObjectName(QStringLiteral("wPole"));
                }
                if (grid)
                    static_cast<QGridLayout*>(layout)->addWidget(widget, 2, column);
                else
                    layout->addWidget(widget);
            }
            QCOMPARE(ControlCaption(field), caption);
        }
    }

    // Laid out like any edit, the editor is as tall as its picker.
    void editorInALayoutIsFullHeight()
    {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* editor = new TR27_DateTime;
        auto* edit = new QLineEdit;
        row->addWidget(editor);
        row->addWidget(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The editor is at least as tall as its picker wants, and the empty edit fills its full
        // height.
        QVERIFY(editor->height() >= editor->Picker()->sizeHint().height());
        QCOMPARE(editor->EmptyEdit()->height(), editor->height());
    }

    // A date field's edit takes the same typed forms and refuses the rest.
    void dateFieldEditTakesTypedDates_data()
    {
        QTest::addColumn<QString>("typed");
        // Typed forms as the date field's edit takes them, with the dd-MM-yyyy text the field
        // should then hold.
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("digits only") << "01122026" << "01-12-2026";
        QTest::newRow("dashes") << "5-3-2021" << "05-03-2021";
        QTest::newRow("no such day") << "30022024" << "";
    }
    void dateFieldEditTakesTypedDates()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        data::Connection connection;
        // An in-memory table with one bill dated 30 June 2024, editable by ID.
        widgets_test::MemoryBackend* db = widgets_test::openMemoryConnection(connection);
        db->run(QStringLiteral("CREATE TABLE Bills (ID INTEGER PRIMARY KEY, DataRach DATETIME);"
                               "INSERT INTO Bills VALUES (1, '2024-06-30 00:00:00.000');"));
        DataSet bills(&connection);
        bills.setCommandText(QStringLiteral("SELECT * FROM Bills"));
        bills.setUpdateTable(QStringLiteral("Bills"));
        bills.setKeyFields(QStringLiteral("ID"));
        bills.open();
        widgets::DataSource source(&bills);
        QStringList errors;
        SetAppExceptionHandler([&](const QObject*, const std::exception& e) { errors << QString::fromUtf8(e.what()); });
        QWidget window;
        auto* caption = new QLabel(QStringLiteral("Data rachunku"), &window);
        auto* edit = new TR27_DBEdit(&source, QStringLiteral("DataRach"), &window);
        // The label becomes the edit's buddy, which is the caption the refusal message must name.
        caption->setBuddy(edit);
        edit->move(0, 20);
        auto* other = new QLineEdit(&window);
        other->move(0, 50);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Click, select all, then type, so the typed text replaces the old date. Tab commits it.
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        SetAppExceptionHandler({});
        // A refusal names the buddy caption and the form "ddmmrrrr". The field keeps 30-06-2024
        // and the edit keeps the typed text.
        if (stored.isEmpty()) {
            QCOMPARE(errors.size(), 1);
            QVERIFY2(errors[0].contains(QStringLiteral("Data rachunku")) && errors[0].contains(QStringLiteral("ddmmrrrr")),
                     qPrintable(errors[0]));
            QCOMPARE(bills.field(QStringLiteral("DataRach")).asString(), QStringLiteral("30-06-2024"));
            QCOMPARE(edit->text(), typed);
        } else {
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u';')));
            QCOMPARE(bills.field(QStringLiteral("DataRach")).asString(), stored);
        }
    }

    void enablingFollowsThePanel()
    {
        // Only the control for the current state is enabled. When empty the edit is enabled and
        // the picker is not; with a value it is the other way round. Disabling the panel disables
        // both.
        TR27_DateTime editor;
        editor.setEnabled(false);
        QVERIFY(!editor.EmptyEdit()->isEnabled());
        QVERIFY(!editor.Picker()->isEnabled());
        editor.setEnabled(true);
        QVERIFY(editor.EmptyEdit()->isEnabled());
        QVERIFY(!editor.Picker()->isEnabled());
        editor.SetValueAsString("01-01-2021");
        QVERIFY(!editor.EmptyEdit()->isEnabled());
        QVERIFY(editor.Picker()->isEnabled());
    }

    void innerControlsFillThePanel()
    {
        TR27_DateTime editor;
        editor.resize(120, 21);
        editor.show();
        // Both inner controls cover the whole panel. The kind switches the picker's display
        // format.
        QCOMPARE(editor.Picker()->geometry(), QRect(0, 0, 120, 21));
        QCOMPARE(editor.EmptyEdit()->geometry(), QRect(0, 0, 120, 21));
        QCOMPARE(editor.Picker()->displayFormat(), QString("dd-MM-yyyy"));
        editor.SetKind(TR27_DateTime::dtkTime);
        QCOMPARE(editor.Picker()->displayFormat(), QString("HH:mm:ss"));
    }

    // --- TR27_DBEdit ---------------------------------------------------------------------

    void capitalisesAtTheStart_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ucase");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty, a") << "" << 0 << "a" << true << "A";
        QTest::newRow("empty, ż") << "" << 0 << "ż" << true << "Ż";
        QTest::newRow("at start of text") << "nowak" << 0 << "b" << true << "Bnowak";
        QTest::newRow("after first char") << "nowak" << 1 << "a" << true << "naowak";
        QTest::newRow("at end") << "nowak" << 5 << "a" << true << "nowaka";
        QTest::newRow("digit") << "" << 0 << "1" << true << "1";
        QTest::newRow("switched off") << "" << 0 << "a" << false << "a";
        QTest::newRow("only the first typed") << "" << 0 << "ab" << true << "Ab";
    }
    void capitalisesAtTheStart()
    {
        QFETCH(QString, initial);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(bool, ucase);
        QFETCH(QString, expected);
        data::Connection connection;
        widgets_test::openMemoryConnection(connection)->run(
            "CREATE TABLE P (Name VARCHAR(20)); INSERT INTO P VALUES ('" + initial + "');");
        DataSet people(&connection);
        people.setCommandText("SELECT * FROM P");
        people.open();
        widgets::DataSource source(&people);
        TR27_DBEdit edit(&source, "Name");
        edit.UCase1stLetter = ucase;
        edit.setCursorPosition(caret);
        for (QChar c : typed) {
            // The key is sent straight to the edit with key code 0, so only its text matters and
            // no window focus is needed.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(&edit, &press);
        }
        QCOMPARE(edit.text(), expected);
    }

    // Delete at the start puts the data set into Edit for either field. Only the date field
    // becomes null, with three tones.
    void deleteEmptiesOnlyDateFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("date field") << "Born" << true;
        QTest::newRow("text field") << "Name" << false;
    }
    void deleteEmptiesOnlyDateFields()
    {
        QFETCH(QString, field);
        QFETCH(bool, cleared);
        data::Connection connection;
        auto* db = widgets_test::openMemoryConnection(connection);
        db->run("CREATE TABLE P (ID INTEGER PRIMARY KEY, Name VARCHAR(20), Born DATETIME);"
                "INSERT INTO P VALUES (1, 'Anna', '1980-05-03 00:00:00.000');");
        DataSet people(&connection);
        people.setCommandText("SELECT * FROM P");
        people.setUpdateTable("P");
        people.setKeyFields("ID");
        people.open();
        widgets::DataSource source(&people);
        TR27_DBEdit edit(&source, field);
        edit.setCursorPosition(0);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(people.state(), DataSet::State::Edit);
        people.post();
        QCOMPARE(people.field(field).isNull(), cleared);
        // Clearing a date plays the same three tones as Delete in the date editor's picker. A text
        // field plays none.
        QCOMPARE(m_tones.size(), cleared ? 3 : 0);
        if (cleared)
            QCOMPARE(edit.text(), QString());
    }

private:
    // Saves a picture of the editor's window while it is still in the empty state.
    void snapshot_empty(TR27_DateTime* editor) { SaveSnapshot(editor->window(), "date_editor_empty"); }
};

// Runs a full widget application, since these tests show windows and move focus.
QTEST_MAIN(TestImprovedControls)
#include "tst_improved_controls.moc"
