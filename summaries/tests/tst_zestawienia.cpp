// The summaries window on the demo database: opening and closing with its saved
// values, the collection rules, the run buttons and the field handlers.
#include "core/tests/demo_window_fixture.h"
#include "core/tests/snapshot.h"
#include "core/R27_ImprovedControls.h"
#include "core/Frame_DBNav.h"
#include "platform/settings/settings.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/tests/user_actions.h"
#include "summaries/f_Zestawienia.h"
#include "summaries/param_collector.h"
#include "summaries/report_catalogue.h"
#include "summaries/report_panels.h"
#include "summaries/summaries_hooks.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>


namespace {

// The settings section that holds the window's saved values. Keys inside it start with the unit
// number (CurrentJK); for example, unit 12 and report 501 give "12_Wzorzec501". The "Zamknij" key
// has no unit prefix, so all units share it.
const QString Section = QStringLiteral("WinPrefs\\fZestawienia");
// A fixed date for the hook that initTestCase installs. It keeps expected print dates off the
// clock: runButtons expects this date whenever no print date was typed.
const QDate Today(2025, 4, 15);

// One call received by the registered template runner: the report number, and whether the designer
// was asked for instead of a run. The defaulted == lets QCOMPARE compare whole lists of calls.
struct Run {
    int number;
    bool design;
    bool operator==(const Run&) const = default;
};

} // namespace

// Registers Run with Qt's meta-type system so that QList<Run> can serve as a QTest data column in
// runButtons_data.
Q_DECLARE_METATYPE(Run)

class TestZestawienia : public QObject {
    Q_OBJECT

    DemoWindowFixture demo;
    // Every call the template runner hook receives, in order. init clears it before each test.
    QList<Run> templateRuns;
    // The report numbers handed to the print hook, in order, for the form-kind runs.
    QList<int> printed;
    bool missingTemplate = false; // the runner finds no template file

    // The open summaries window, or nullptr. Most helpers below call it without a check, so they
    // need a window to be open.
    static TfZestawienia* window() { return FindForm<TfZestawienia>(); }
    TfZestawienia* open(int number)
    {
        // The main form opens the window for the number. Events are then processed so the window
        // is either shown or already closed again, as happens for numbers outside the catalogue;
        // the result can therefore be nullptr.
        CheckedForm<TfGlowny>()->OpenSummaries(number);
        QCoreApplication::processEvents();
        return window();
    }
    void closeWindow()
    {
        // Works when no window is open, so cleanup can call it after a test that closed the window
        // itself. The final QVERIFY fails the test if the window survives event processing.
        if (window())
            CloseChildWindow(window());
        QCoreApplication::processEvents();
        QVERIFY(!window());
    }
    // Reads one key from Section. Tests compare the result with SettingMissing to tell an absent
    // key from a written one.
    QString setting(const QString& name) const { return ReadSetting(Section, name); }
    // A parameter control by its name, as the report forms read it.
    template <class Control = QLineEdit>
    static Control* control(ParameterName name)
    {
        // Looks the control up by its registered ParameterName and casts it to the requested type,
        // which defaults to QLineEdit.
        return window()->Controls().Get<Control>(name);
    }
    static QLineEdit* edit(ParameterName name) { return control(name); }
    // Found by the caption of its label, as a user finds it, not by a control name.
    static QLineEdit* templateEdit() { return user::labelled<QLineEdit>(window(), QStringLiteral("Szablon wydruku")); }
    // qobject_cast gives nullptr when the control with this caption is not a check box;
    // closeKeepsTheGlobalCloseChoice checks for that before using it.
    static QCheckBox* closeBox() { return qobject_cast<QCheckBox*>(user::button(window(), QStringLiteral("zamknij"))); }
    // Whether the window shows a button (or check box) with the caption.
    static bool offers(const QString& caption) { return user::buttonCaptions(window()).contains(caption); }
    // Types through the user-action layer. When the text is empty, a Delete press follows, which
    // is how templateRuleTrimsThePath clears the path field.
    static void type(QWidget* control, const QString& text)
    {
        QVERIFY(control);
        QVERIFY(user::type(control, text));
        if (text.isEmpty())
            QVERIFY(user::press(control, Qt::Key_Delete));
    }
    // The area that holds the shown panels.
    static QWidget* shownArea()
    {
        // Returns the parent of the first visible panel it meets, so it relies on all shown panels
        // sharing one parent widget.
        for (ParameterPanel* panel : window()->findChildren<ParameterPanel*>())
            if (panel->isVisibleTo(window()))
                return panel->parentWidget();
        return nullptr;
    }
    // Puts the text into the person field as a paste does and leaves it with
    // Tab, as a user does.
    static void typePerson(const QString& text)
    {
        // Focus and key events reach only widgets of the active window, so the main form that
        // holds the MDI child is made active first.
        QApplication::setActiveWindow(FindForm<TfGlowny>());
        QLineEdit* person = edit("xPracownik");
        person->setFocus(Qt::TabFocusReason);
        // Selecting everything and then inserting replaces the whole field content in one edit, as
        // a paste does.
        person->selectAll();
        person->insert(text);
        // Tab makes the field lose focus, which is when its handler looks the person up. The
        // QVERIFY checks that focus really moved on.
        QTest::keyClick(person, Qt::Key_Tab);
        QVERIFY(!person->hasFocus());
    }

    // The print date, found by its label as the user finds it; nullptr when
    // the window does not show it.
    static TR27_DateTime* printDate()
    {
        // Looks for the visible "Data wydruku" label and takes the TR27_DateTime that shares the
        // label's parent widget.
        for (QLabel* label : window()->findChildren<QLabel*>())
            if (label->text().trimmed() == QLatin1String("Data wydruku") && label->isVisibleTo(window()))
                return label->parentWidget()->findChild<TR27_DateTime*>();
        return nullptr;
    }
    // A click into the date editor, the text key by key to the control that
    // has the focus, then Tab, as a user types a date.
    static void typeDate(TR27_DateTime* editor, const QString& typed)
    {
        QVERIFY(editor);
        QApplication::setActiveWindow(FindForm<TfGlowny>());
        // A date editor with a value shows its picker; an empty one shows a separate empty edit.
        // The click goes to whichever is shown, so that keys land where the user's would.
        QWidget* shown = editor->HasValue() ? static_cast<QWidget*>(editor->Picker()) : editor->EmptyEdit();
        QVERIFY(user::click(shown));
        // Each character goes to whatever has focus at that moment, because the editor can move
        // focus among its parts while a date is typed.
        for (const QChar ch : typed)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        // The closing Tab is what makes the editor take or refuse the typed date.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The hooks are registered once for all tests. The lambdas capture this, so their records
        // land in members that init clears.
        RegisterSummariesWindowOfSubsystem();
        SetSummariesToday([] { return Today; });
        RegisterTemplateRunner([this](int number, bool design) {
            templateRuns.append({number, design});
            // The runner reports failure while missingTemplate is set; the window treats that as a
            // template file it cannot find.
            return !missingTemplate;
        });
        RegisterPrintReport([this](int number) { printed.append(number); });
    }
    void init()
    {
        // Each test starts on a fresh demo database in unit 1, with no restricted login and CSV
        // code 0. Deleting "Zamknij" restores the default close choice, which is checked.
        demo.start();
        CurrentJK = 1;
        RestrictedLogin.clear();
        templateRuns.clear();
        printed.clear();
        missingTemplate = false;
        CsvOperation = 0;
        DeleteSetting(Section, QStringLiteral("Zamknij"));
    }
    void cleanup()
    {
        closeWindow();
        demo.stop();
    }

    void catalogueHoldsEveryNumber()
    {
        // The catalogue has 107 rows, 47 of them of form kind. Number 501 maps to the template
        // "Zlecenie", and 527 is absent; numberOutsideTheCatalogueCloses relies on that gap.
        const auto catalogue = ReportCatalogue();
        QCOMPARE(catalogue.size(), size_t(107));
        QCOMPARE(std::count_if(catalogue.begin(), catalogue.end(),
                               [](const ReportCatalogueRow& r) { return r.kind == ReportKind::Form; }),
                 47);
        QCOMPARE(QString::fromUtf8(FindCatalogueRow(501)->templateName), QStringLiteral("Zlecenie"));
        QVERIFY(!FindCatalogueRow(527));
    }

    void templatePathPerUnit()
    {
        // The template path defaults to TemplatesFolder plus the template name plus ".fr3", and is
        // saved per unit. Unit 12 and report 501 write "12_Wzorzec501"; unit 13 reads its own key,
        // so it gets the default again.
        CurrentJK = 12;
        TfZestawienia* w = open(501);
        QCOMPARE(w->windowTitle(), QStringLiteral("Umowa zlecenie / rachunek"));
        QCOMPARE(templateEdit()->text(), TemplatesFolder + QStringLiteral("Zlecenie.fr3"));
        QVERIFY(offers(QStringLiteral("Przeglądaj..")) && offers(QStringLiteral("Edycja wydruku")));
        // Asking for another number while the window is open keeps the same window and its report:
        // ReportNo stays 501 rather than becoming 511.
        CheckedForm<TfGlowny>()->OpenSummaries(511);
        QCOMPARE(window(), w);
        QCOMPARE(ReportParams.ReportNo, 501);
        type(templateEdit(), QStringLiteral("/szablony/MojeZlecenie.fr3"));
        closeWindow();
        QCOMPARE(setting(QStringLiteral("12_Wzorzec501")), QStringLiteral("/szablony/MojeZlecenie.fr3"));
        open(501);
        QCOMPARE(templateEdit()->text(), QStringLiteral("/szablony/MojeZlecenie.fr3"));
        closeWindow();
        CurrentJK = 13;
        open(501);
        QCOMPARE(templateEdit()->text(), TemplatesFolder + QStringLiteral("Zlecenie.fr3"));
    }

    void templateDialogListsEveryFile()
    {
        QString filter;
        // The chooser answers only when the caption and the proposed file name are the expected
        // ones; otherwise it returns an empty string. It is reset after the click so later tests
        // get the default chooser.
        TfZestawienia::SetFileChooser([&](const QString& caption, const QString&, const QString& file,
                                          const QString& f) {
            filter = f;
            return caption == QStringLiteral("Gdzie jest plik szablonu wydruku ?") && file == QStringLiteral("Zlecenie.fr3")
                       ? QStringLiteral("/inne/Zlecenie2.fr3")
                       : QString();
        });
        open(501);
        QVERIFY(user::click(window(), QStringLiteral("Przeglądaj..")));
        TfZestawienia::SetFileChooser({});
        QCOMPARE(templateEdit()->text(), QStringLiteral("/inne/Zlecenie2.fr3"));
        // Expected filter: the report title with the template-name pattern, then an all-files
        // entry, every part separated by "|".
        QCOMPARE(filter, QStringLiteral("Umowa zlecenie / rachunek (Zlecenie*.fr3)|Zlecenie*.fr3|Wszystkie (*. *)|*.*"));
    }

    void closeKeepsTheGlobalCloseChoice()
    {
        // Report 12 is of form kind, so it offers no browse or design button and saves no template
        // path. The close box starts checked. Unchecking it saves "0" under the unprefixed
        // "Zamknij" key, so unit 2 opening report 540 also starts unchecked.
        open(12);
        QVERIFY(closeBox() && closeBox()->isChecked());
        QVERIFY(user::click(closeBox()));
        QVERIFY(!closeBox()->isChecked());
        QVERIFY(!offers(QStringLiteral("Przeglądaj..")));
        QVERIFY(!offers(QStringLiteral("Edycja wydruku")));
        closeWindow();
        QCOMPARE(setting(QStringLiteral("Zamknij")), QStringLiteral("0"));
        QCOMPARE(setting(QStringLiteral("1_Wzorzec12")), SettingMissing);
        CurrentJK = 2;
        open(540);
        QVERIFY(closeBox() && !closeBox()->isChecked());
    }

    void numberOutsideTheCatalogueCloses_data()
    {
        // Numbers 2 and 527 both close at once. Only for 527 is a template path still written
        // under "1_Wzorzec527".
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("templatePathWritten");
        QTest::newRow("2") << 2 << false;
        QTest::newRow("527") << 527 << true;
    }
    void numberOutsideTheCatalogueCloses()
    {
        QFETCH(int, number);
        QFETCH(bool, templatePathWritten);
        open(number);
        QCoreApplication::processEvents();
        // Opening such a number closes the window without an error message, and "Zamknij" is saved
        // as "1".
        QVERIFY(!window());
        QCOMPARE(setting(QStringLiteral("Zamknij")), QStringLiteral("1"));
        QCOMPARE(setting(QStringLiteral("1_Wzorzec%1").arg(number)) != SettingMissing, templatePathWritten);
        QVERIFY(demo.errors.isEmpty());
    }

    void closingWithoutARunKeepsSavedChoices()
    {
        // Both values are written before opening, so closing reports 509 and 548 without a run
        // must leave them exactly as written.
        WriteSetting(Section, QStringLiteral("1_SklD"), QStringLiteral("PREM"));
        WriteSetting(Section, QStringLiteral("1_Lata548"), QStringLiteral("5,10"));
        open(509);
        closeWindow();
        open(548);
        closeWindow();
        QCOMPARE(setting(QStringLiteral("1_SklD")), QStringLiteral("PREM"));
        QCOMPARE(setting(QStringLiteral("1_Lata548")), QStringLiteral("5,10"));
    }

    void everyCatalogueNumberOpens()
    {
        // For every catalogue row: the title matches, "Przeglądaj.." is offered only for template
        // kind, and each panel listed for the number is shown. Error messages collect over the
        // whole loop and are checked once at the end.
        for (const ReportCatalogueRow& row : ReportCatalogue()) {
            TfZestawienia* w = open(row.number);
            QVERIFY2(w, qPrintable(QString::number(row.number)));
            QCOMPARE(ReportParams.Title, QString::fromUtf8(row.title));
            QCOMPARE(offers(QStringLiteral("Przeglądaj..")), row.kind == ReportKind::Template);
            const NumberPanels* panels = FindNumberPanels(row.number);
            QVERIFY2(panels, qPrintable(QString::number(row.number)));
            for (ParameterName panel : panels->panels)
                QVERIFY2(w->PanelShown(panel), panel.name());
            closeWindow();
        }
        QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'\n')));
    }

    // The window's controls are the names the code reads them by, each once; a
    // name that is no control's does not compile, and a control added without
    // its name on the list stops the window from opening.
    void everyNameReadIsAControl()
    {
        // IsParameterName is evaluated at compile time and is case-sensitive: a missing letter or
        // a lower-case "x" at a different position is rejected.
        static_assert(IsParameterName("xPracownik") && !IsParameterName("xPracownk") && !IsParameterName("xpracownik"));
        TfZestawienia* w = open(501);
        QVERIFY(w);
        // The window's control names must match the list one for one. The names equal the list in
        // count; dropping xKwota is reported as "not registered"; an extra name is reported as
        // "not on the list"; and Listed finds only listed names.
        const QStringList names = w->Controls().Names();
        QCOMPARE(ParameterNameMismatches(names), QStringList());
        QCOMPARE(qsizetype(names.size()), qsizetype(std::size(ParameterNameList)));
        QStringList withoutAmount = names;
        withoutAmount.removeAll(QStringLiteral("xKwota"));
        QCOMPARE(ParameterNameMismatches(withoutAmount), QStringList{QStringLiteral("xKwota is not registered")});
        QCOMPARE(ParameterNameMismatches(names + QStringList{QStringLiteral("xKwotaNetto")}),
                 QStringList{QStringLiteral("xKwotaNetto is not on the list")});
        QVERIFY(!ParameterName::Listed("xKwotaNetto"));
        QCOMPARE(ParameterName::Listed("xKwota")->name(), "xKwota");
    }

    void shownPanelsOfFormKindAndCertificate()
    {
        // Report 1 shows the person, unit and approval panels but not the caption panel paNapis.
        // The snapshots keep the look of each layout.
        TfZestawienia* w = open(1);
        for (ParameterName panel : std::initializer_list<ParameterName>{"paOsoby", "paMR", "paPracownik", "paJedn", "paZatw"})
            QVERIFY(w->PanelShown(panel));
        QVERIFY(!w->PanelShown("paNapis"));
        SaveSnapshot(ChildFrame(w), QStringLiteral("zestawienia_1"));
        closeWindow();
        w = open(553);
        for (ParameterName panel : std::initializer_list<ParameterName>{"paTak", "paStanowiskoZ", "paInf8", "paDaty1"})
            QVERIFY(w->PanelShown(panel));
        // Report 553 opens with "-nie-" in xInf1, and its temporary table #SW_WOR starts empty.
        QCOMPARE(edit("xInf1")->text(), QStringLiteral("-nie-"));
        QCOMPARE(demo.value(QStringLiteral("SELECT COUNT(*) FROM #SW_WOR")), QStringLiteral("0"));
        SaveSnapshot(ChildFrame(w), QStringLiteral("zestawienia_553"));
        closeWindow();
        // The requesting-row hook for 501 supplies the caption shown in paNapis. It is reset with
        // an empty function afterwards so other tests see no row.
        RegisterRequestingRow(501, [] {
            return std::optional<RequestingRow>(
                {QStringLiteral("   zlecenie: 17/2024    z dnia: 02-05-2024"), QString(), QString()});
        });
        w = open(501);
        QCOMPARE(PanelCaption(w->Panel("paNapis"))->text(),
                 QStringLiteral("   zlecenie: 17/2024    z dnia: 02-05-2024"));
        SaveSnapshot(ChildFrame(w), QStringLiteral("zestawienia_501"));
        RegisterRequestingRow(501, {});
    }

    // --- collection rules ----------------------------------------------------------------

    void collectionRules_data()
    {
        // Each row puts five texts into xMM, xRR, xMM1, xRR1 and xKwota, names a rule, and gives
        // the expected outcome and the resulting fields. A month outside 1..12 leaves 0/0. A bad
        // year leaves the month already taken, for example "5/0". Years 1900 and 3000 are both
        // accepted.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("texts"); // xMM, xRR, xMM1, xRR1, xKwota
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("fields");
        // Converts the Latin-1 literals so the table below stays one call per row.
        const auto row = [](const char* name, const char* rule, QStringList texts, bool accepted, const char* fields) {
            QTest::newRow(name) << QString::fromLatin1(rule) << texts << accepted << QString::fromLatin1(fields);
        };
        row("month 0", "start", {"0", "2025", "", "", ""}, false, "0/0");
        row("month 13", "start", {"13", "2025", "", "", ""}, false, "0/0");
        row("month x", "start", {"x", "2025", "", "", ""}, false, "0/0");
        row("year 1899", "start", {"5", "1899", "", "", ""}, false, "5/0");
        row("year 3001", "start", {"5", "3001", "", "", ""}, false, "5/0");
        row("year 1900", "start", {"5", "1900", "", "", ""}, true, "5/1900");
        row("year 3000", "start", {"5", "3000", "", "", ""}, true, "5/3000");
        row("start empty", "start", {"", "", "", "", ""}, false, "0/0");
        row("optional start empty", "optional start", {"", "", "", "", ""}, true, "0/0");
        row("optional start half", "optional start", {"", "2025", "", "", ""}, false, "0/0");
        // An empty end takes the start: 3/2025 becomes 3/2025-3/2025. An end month without a year
        // is refused and leaves the end at 0/0.
        row("end equals start", "end or start", {"3", "2025", "", "", ""}, true, "3/2025-3/2025");
        row("end given", "end or start", {"3", "2025", "6", "2025", ""}, true, "3/2025-6/2025");
        row("end without year", "end or start", {"3", "2025", "6", "", ""}, false, "3/2025-0/0");
        // Amounts drop blanks and take a comma or a dot as the decimal sign: "1 234,56" becomes
        // 1234.56 and "12.5" becomes 12.50. An empty amount is 0.00. Text with both signs, or with
        // letters, yields no value.
        row("amount with blanks", "amount", {"", "", "", "", "1 234,56"}, true, "1234.56");
        row("amount with dot", "amount", {"", "", "", "", "12.5"}, true, "12.50");
        row("amount empty", "amount", {"", "", "", "", ""}, true, "0.00");
        row("amount both signs", "amount", {"", "", "", "", "1.234,5"}, false, "unreadable");
        row("amount letters", "amount", {"", "", "", "", "abc"}, false, "unreadable");
    }
    void collectionRules()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, texts);
        QFETCH(bool, accepted);
        QFETCH(QString, fields);
        // Report 12 shows all five edits these rules read.
        TfZestawienia* w = open(12);
        const ParameterName edits[] = {"xMM", "xRR", "xMM1", "xRR1", "xKwota"};
        for (int i = 0; i < 5; ++i)
            edit(edits[i])->setText(texts[i]);
        TParamCollector c(*w, ReportParams, [] { return false; });
        // Reset runs first so that the fields compared start from their reset state; a rule
        // refused before writing then shows zeros.
        c.Reset();
        bool result = false;
        QString got;
        if (rule == QLatin1String("start") || rule == QLatin1String("optional start")) {
            result = rule == QLatin1String("start") ? c.StartPeriod() : c.OptionalStartPeriod();
            got = QStringLiteral("%1/%2").arg(ReportParams.MiesOd).arg(ReportParams.RokOd);
        } else if (rule == QLatin1String("end or start")) {
            // The end rule runs only after the start rule, because an empty end is filled from the
            // start.
            result = c.StartPeriod() && c.EndPeriodOrStart();
            got = QStringLiteral("%1/%2-%3/%4").arg(ReportParams.MiesOd).arg(ReportParams.RokOd)
                      .arg(ReportParams.MiesDo).arg(ReportParams.RokDo);
        } else {
            const std::optional<Currency> amount = c.Amount();
            result = amount.has_value();
            got = result ? amount->toPlainString(2) : QStringLiteral("unreadable");
        }
        QCOMPARE(result, accepted);
        QCOMPARE(got, fields);
    }

    // Every date field of the window, the print date among them, takes a date
    // typed as keys by the one rule: the year with four digits. A year of two
    // is refused with the field named, never put in a century (a birth date
    // typed 150690 once selected the 2090s).
    void typedDatesTakeFourDigitYears_data()
    {
        // Five date fields crossed with four typings give 20 rows. An empty field name means the
        // print date, found by its label. Eight digits and the dashed form are accepted; the
        // two-digit years "150690" and "15.06.90" are refused.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("field"); // the editor's name; empty: the print date
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("taken"); // invalid: refused
        const struct {
            int number;
            const char* field;
            const char* caption;
        } fields[] = {{38, "xDaty1Od", "Data urodzenia od"},
                      {38, "xDaty1Do", "Data urodzenia do"},
                      {1, "xDataOd", "Data wypłaty od"},
                      {511, "", "Data wydruku"},
                      {408, "", "Data wydruku"}};
        const struct {
            const char* typed;
            QDate taken;
        } typings[] = {{"15061990", QDate(1990, 6, 15)},
                       {"15-06-1990", QDate(1990, 6, 15)},
                       {"150690", QDate()},
                       {"15.06.90", QDate()}};
        for (const auto& f : fields)
            for (const auto& t : typings)
                QTest::addRow("%d %s, %s", f.number, f.caption, t.typed)
                    << f.number << QString::fromLatin1(f.field) << QString::fromUtf8(f.caption)
                    << QString::fromLatin1(t.typed) << t.taken;
    }
    void typedDatesTakeFourDigitYears()
    {
        QFETCH(int, number);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, typed);
        QFETCH(QDate, taken);
        open(number);
        QVERIFY(window());
        // value() expects every field name in the data table to be listed; the print date is found
        // through its label instead.
        auto* editor = field.isEmpty() ? printDate() : control<TR27_DateTime>(ParameterName::Listed(field.toStdString()).value());
        typeDate(editor, typed);
        if (taken.isValid()) {
            QVERIFY2(demo.errors.isEmpty(), qPrintable(demo.errors.join(u'|')));
            QVERIFY(editor->HasValue());
            QCOMPARE(editor->Date(), taken);
        } else {
            // A refusal gives exactly one message naming the field's caption, the typed text and
            // the pattern "dd-mm-rrrr", and leaves the editor empty. The message is cleared
            // because it was expected.
            QCOMPARE(demo.errors.size(), 1);
            QVERIFY2(demo.errors[0].contains(caption) && demo.errors[0].contains(typed)
                         && demo.errors[0].contains(QStringLiteral("dd-mm-rrrr")),
                     qPrintable(demo.errors[0]));
            QVERIFY(!editor->HasValue());
            demo.errors.clear();
        }
        if (field.isEmpty()) { // the print date goes with the run; a refused one leaves today
            QVERIFY(user::click(window(), QStringLiteral("Tak")));
            QCoreApplication::processEvents();
            // The run copies the print date into DataWydruku: 15 June 1990 when it was taken, or
            // Today when the typing was refused.
            QCOMPARE(ReportParams.DataWydruku.date(), taken.isValid() ? taken : Today);
        }
    }

    void emptyDatesAreNull()
    {
        TfZestawienia* w = open(1);
        auto* from = control<TR27_DateTime>("xDataOd");
        auto* to = control<TR27_DateTime>("xDataDo");
        // The start date is set without SetHasValue, unlike the end date, so the collector treats
        // the start as empty.
        from->SetDate(QDate(2024, 12, 1));
        to->SetHasValue(true);
        to->SetDate(QDate(2024, 12, 31));
        TParamCollector c(*w, ReportParams, [] { return false; });
        // FirstWhenLast refuses an end date without a start. It still leaves the start text empty,
        // the start null and the end filled. With Nothing needed, the same dates are accepted.
        QVERIFY(!c.DateRange(TParamCollector::DatesNeeded::FirstWhenLast));
        QVERIFY(ReportParams.DataOdText.isEmpty());
        QVERIFY(ReportParams.DataOd.isNull());
        QCOMPARE(ReportParams.DataDo.date(), QDate(2024, 12, 31));
        QVERIFY(c.DateRange(TParamCollector::DatesNeeded::Nothing));
    }

    void templateRuleTrimsThePath()
    {
        TfZestawienia* w = open(501);
        TParamCollector c(*w, ReportParams, [] { return false; });
        type(templateEdit(), QStringLiteral("  /x/Zlecenie.fr3 "));
        // Leading and trailing spaces are trimmed from the path before it is stored in
        // TemplatePath.
        QVERIFY(c.TemplateRule());
        QCOMPARE(ReportParams.TemplatePath, QStringLiteral("/x/Zlecenie.fr3"));
        type(templateEdit(), QString());
        // An empty path is refused, and MissingControl names xWzorzec as the control that lacks a
        // value.
        QVERIFY(!c.TemplateRule());
        QVERIFY(c.MissingControl() && *c.MissingControl() == ParameterName("xWzorzec"));
    }

    // A person of the bakery outside its shops is locked for the login KADRY.
    void lockedPersonIsRefused()
    {
        CurrentJK = 2;
        RestrictedLogin = QStringLiteral("KADRY");
        const QString locked = demo.value(QStringLiteral(
            "SELECT p.NrEto FROM tblPracownicy p JOIN kdvOgrDostepOsob o ON o.UID = p.UID "
            "WHERE o.Uz = 'KADRY' AND p.JK = 2 ORDER BY p.NrEto"));
        QVERIFY(locked != QLatin1String("<none>"));
        open(1);
        // While it lives, the script records the dialogs the window asks for. Typing the locked
        // person leads to one message and empties both the field and UIDp.
        DialogScript script;
        typePerson(locked);
        QVERIFY(ReportParams.UIDp.isEmpty());
        QVERIFY(edit("xPracownik")->text().isEmpty());
        QCOMPARE(script.requests().size(), 1);
        QCOMPARE(script.requests()[0].text, QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"));

        // A person already chosen (as the picker leaves it) is refused when the report runs.
        ReportParams.UIDp = demo.value(QStringLiteral("SELECT UID FROM tblPracownicy WHERE JK = 2 AND NrEto = ") + locked);
        // Here UIDp is set directly, bypassing the field handler. The run then refuses with a
        // "Uwaga!!!!" dialog, and nothing is printed.
        QVERIFY(user::click(window(), QStringLiteral("Tak")));
        QCoreApplication::processEvents();
        QCOMPARE(script.requests().size(), 2);
        QCOMPARE(script.requests()[1].caption, QStringLiteral("Uwaga!!!!"));
        QVERIFY(printed.isEmpty());
    }

    // --- running ------------------------------------------------------------------------------

    void runButtons_data()
    {
        // Each row gives a report and a button, the print and runner calls expected, and whether
        // the window stays. Template runs close the window because the close box starts checked; a
        // design run and a form-kind print leave it open.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("printedNumbers");
        QTest::addColumn<QList<Run>>("runs");
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("form kind") << 12 << "Tak" << QList<int>{12} << QList<Run>{} << true;
        QTest::newRow("template kind") << 511 << "Tak" << QList<int>{} << QList<Run>{{511, false}} << false;
        QTest::newRow("designer") << 511 << "Edycja wydruku" << QList<int>{} << QList<Run>{{511, true}} << true;
        QTest::newRow("17 from template") << 17 << "Tak" << QList<int>{} << QList<Run>{{17, false}} << false;
    }
    void runButtons()
    {
        QFETCH(int, number);
        QFETCH(QString, button);
        QFETCH(QList<int>, printedNumbers);
        QFETCH(QList<Run>, runs);
        QFETCH(bool, stillOpen);
        open(number);
        // Report 17 goes through the template runner only after this option is chosen; the
        // caption's two spaces are part of its text.
        if (number == 17)
            QVERIFY(user::click(window(), QStringLiteral("Wydruk wg szablonu wydruku  (puste ->wydruk podstawowy)")));
        // The print date is shown with the template's buttons only.
        if (TR27_DateTime* shown = printDate())
            typeDate(shown, QStringLiteral("01032025"));
        else
            QVERIFY(number < 400 && number != 17);
        QVERIFY(user::click(window(), button));
        QCoreApplication::processEvents();
        QCOMPARE(printed, printedNumbers);
        QCOMPARE(templateRuns, runs);
        QCOMPARE(window() != nullptr, stillOpen);
        QCOMPARE(ReportParams.DataWydruku.date(), number < 400 && number != 17 ? Today : QDate(2025, 3, 1));
    }

    // A template file that is not there: the window stays for another choice
    // and keeps the path it had, so the next opening shows that one again.
    void missingTemplateKeepsWindowAndPath()
    {
        // The runner is told the file is missing. It is still called once; the window stays
        // although the close box is checked; and the path goes back to the one shown before
        // typing. Closing saves that earlier path, not the typed one.
        open(511);
        const QString shownBefore = templateEdit()->text();
        QVERIFY(closeBox()->isChecked());
        missingTemplate = true;
        type(templateEdit(), QStringLiteral("/nie/ma/takiego.fr3"));
        QVERIFY(user::click(window(), QStringLiteral("Tak")));
        QCoreApplication::processEvents();
        QCOMPARE(templateRuns, (QList<Run>{{511, false}}));
        QVERIFY(window());
        QCOMPARE(templateEdit()->text(), shownBefore);
        closeWindow();
        QCOMPARE(setting(QStringLiteral("1_Wzorzec511")), shownBefore);
    }

    // Tab walks the shown panels as they stand on the screen: each stop lies
    // below the one before, or beside it to the right, and none is skipped.
    void tabFollowsTheScreen_data()
    {
        // Report numbers whose panel layouts are walked with Tab.
        QTest::addColumn<int>("number");
        for (int number : {511, 512, 12, 5, 26, 43, 533})
            QTest::newRow(qPrintable(QString::number(number))) << number;
    }
    void tabFollowsTheScreen()
    {
        QFETCH(int, number);
        open(number);
        // Key events need an active window, so the main form is activated and the test waits until
        // it is.
        CheckedForm<TfGlowny>()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FindForm<TfGlowny>()));
        QWidget* shown = shownArea();
        QVERIFY(shown);
        // The control a focused widget belongs to: its outermost ancestor in the
        // panels that Tab stops at (a combo box for its edit), a radio group for
        // its buttons (Tab stops at the chosen one).
        auto stopOf = [shown](QWidget* widget) -> QWidget* {
            // Walks up from the widget to the shown area and keeps the last Tab-focusable
            // ancestor, which is the outermost one. A radio button is replaced by its parent, so a
            // whole radio group counts as a single stop.
            QWidget* stop = nullptr;
            for (QWidget* w = widget; w && w != shown; w = w->parentWidget())
                if (w->focusPolicy() & Qt::TabFocus)
                    stop = qobject_cast<QRadioButton*>(w) ? w->parentWidget() : w;
            return stop;
        };
        QList<QWidget*> stops;
        // Visible, enabled, Tab-focusable widgets are reduced to their stops, each kept once. At
        // least three stops are required for the order check to mean anything.
        for (QWidget* child : shown->findChildren<QWidget*>())
            if ((child->focusPolicy() & Qt::TabFocus) && child->isVisible() && child->isEnabled()
                && !stops.contains(stopOf(child)))
                stops << stopOf(child);
        QVERIFY(stops.size() >= 3);
        // Centres are mapped into the shown area's coordinates so that widgets in different panels
        // can be compared.
        auto centre = [shown](QWidget* c) { return c->mapTo(shown, c->rect().center()); };
        // The first stop is the topmost one, with ties broken by the leftmost x.
        QWidget* first = *std::min_element(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) {
            return std::pair{centre(a).y(), centre(a).x()} < std::pair{centre(b).y(), centre(b).x()};
        });
        first->setFocus(Qt::TabFocusReason);
        QCOMPARE(stopOf(QApplication::focusWidget()), first);
        QList<QWidget*> visited{first};
        // A date editor takes Tab for its day, month and year first.
        for (int presses = 0; visited.size() < stops.size() && presses < 4 * stops.size(); ++presses) {
            // The loop allows up to four presses per stop. A press that stays within the same
            // stop, as in a date editor's parts, is skipped; the remaining presses must reach a
            // stop not yet visited.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = stopOf(QApplication::focusWidget());
            if (now == visited.last())
                continue;
            QVERIFY2(stops.contains(now), qPrintable(QStringLiteral("Tab left the panels after %1")
                                                          .arg(visited.last()->objectName())));
            const QPoint before = centre(visited.last());
            const QPoint after = centre(now);
            // The next stop must be more than 6 px lower, or within 6 px in height and further
            // right. For example, after (100,50), the point (20,54) fails: it is 4 px off in
            // height but lies to the left.
            QVERIFY2(after.y() > before.y() + 6 || (std::abs(after.y() - before.y()) <= 6 && after.x() > before.x()),
                     qPrintable(QStringLiteral("%1 %2 (%3,%4) after %5 %6 (%7,%8)")
                                .arg(now->objectName(), now->parentWidget()->objectName()).arg(after.x()).arg(after.y())
                                .arg(visited.last()->objectName(), visited.last()->parentWidget()->objectName())
                                .arg(before.x()).arg(before.y())));
            visited << now;
        }
        QCOMPARE(visited.size(), stops.size());
        // For report 511, the order type comes before the unit in the Tab order.
        if (number == 511)
            QVERIFY(visited.indexOf(control<QWidget>("xTypZlec")) < visited.indexOf(control<QWidget>("xJedn")));
    }

    // Every caption shows whole, and the entry fields beside one-line captions
    // start in one column.
    void captionsWholeAndControlsInOneColumn_data()
    {
        // Report numbers whose captions and entry columns are checked.
        QTest::addColumn<int>("number");
        for (int number : {512, 511, 4, 12, 43})
            QTest::newRow(qPrintable(QString::number(number))) << number;
    }
    void captionsWholeAndControlsInOneColumn()
    {
        QFETCH(int, number);
        TfZestawienia* w = open(number);
        SaveSnapshot(ChildFrame(w), QStringLiteral("zestawienia_columns_%1").arg(number));
        QMap<int, QStringList> panelsByColumn;
        QVERIFY(shownArea());
        // Only the direct children of the shown area are treated as panels; hidden panels and
        // panels without caption text are skipped.
        for (QWidget* panel : shownArea()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            QLabel* caption = PanelCaption(panel);
            if (panel->isHidden() || !caption || caption->text().isEmpty())
                continue;
            // A caption passes if its preferred width fits its actual width, or if it wraps.
            QVERIFY2(caption->sizeHint().width() <= caption->width() || caption->wordWrap(),
                     qPrintable(caption->text()));
            // Captions more than 30 px tall or more than 400 px wide are not one-line captions, so
            // their panels stay out of the column check.
            if (caption->height() > 30 || caption->width() > 400)
                continue;
            // Check boxes and radio groups stand where their forms place them.
            QWidget* first = nullptr;
            // Finds the leftmost visible child other than the caption; that is the panel's first
            // control.
            for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (child != caption && child->isVisibleTo(panel) && (!first || child->x() < first->x()))
                    first = child;
            const bool entry = qobject_cast<QLineEdit*>(first) || qobject_cast<QComboBox*>(first)
                               || qobject_cast<TR27_DateTime*>(first);
            // Only line edits, combos and date editors that start at or beyond the caption's width
            // are recorded, keyed by their x.
            if (entry && first->x() >= caption->width())
                panelsByColumn[first->x()] << panel->objectName();
        }
        QVERIFY(!panelsByColumn.isEmpty());
        // All recorded x values must be equal, which leaves exactly one key in the map.
        QVERIFY2(panelsByColumn.size() == 1, qPrintable(QDebug::toString(panelsByColumn)));
    }

    void template501NeedsItsContractWindow()
    {
        // No requesting row is registered for 501 here, and with none, "Tak" runs no template and
        // the window stays open.
        open(501);
        QVERIFY(user::click(window(), QStringLiteral("Tak")));
        QVERIFY(templateRuns.isEmpty());
        QVERIFY(window());
    }

    void csvCodes_data()
    {
        // Each row gives a report, the CSV code expected after "Plik CSV", and optionally a list
        // choice to make first: 15 gives 215, 43 with "Wersja B" gives 243, and 533 gives 533.
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("list");   // the list whose choice offers the file, if any
        QTest::addColumn<QString>("choice");
        QTest::newRow("15") << 15 << 215 << "" << "";
        QTest::newRow("43") << 43 << 243 << "Wersja rozliczania nadgodzin" << "Wersja B";
        QTest::newRow("533") << 533 << 533 << "" << "";
    }
    void csvCodes()
    {
        QFETCH(int, number);
        QFETCH(int, code);
        QFETCH(QString, list);
        QFETCH(QString, choice);
        // Counts how often the CSV dialog hook is called; it must be called once, and the window
        // must stay open.
        int opened = 0;
        RegisterCsvDialog([&opened] { ++opened; });
        open(number);
        if (!list.isEmpty())
            QVERIFY(user::choose(user::labelled<QComboBox>(window(), list), choice));
        QVERIFY(user::click(window(), QStringLiteral("Plik CSV")));
        RegisterCsvDialog({});
        QCOMPARE(CsvOperation, code);
        QCOMPARE(opened, 1);
        QVERIFY(window());
    }

    // --- field handlers ---------------------------------------------------------------------

    void personResolution_data()
    {
        // A number is looked up by NrEto, and a surname followed by one or two names finds NrEto
        // 1. Unknown text, text with quotes and "0" leave both the field and UIDp empty. No row
        // may produce a database error.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nrEto");
        QTest::newRow("number") << "2" << "2";
        QTest::newRow("surname and name") << "Wójcik Jarosław" << "1";
        QTest::newRow("three names") << "Wójcik Jarosław Rafał" << "1";
        QTest::newRow("not found") << "Nikt Taki" << "";
        QTest::newRow("a quote") << "O'Brien' OR ''='" << "";
        QTest::newRow("zero") << "0" << "";
    }
    void personResolution()
    {
        QFETCH(QString, typed);
        QFETCH(QString, nrEto);
        open(1);
        typePerson(typed);
        QCOMPARE(ReportParams.UIDp.isEmpty(), nrEto.isEmpty());
        if (!nrEto.isEmpty())
            QCOMPARE(demo.value(QStringLiteral("SELECT NrEto FROM tblPracownicy WHERE UID = '%1'").arg(ReportParams.UIDp)),
                     nrEto);
        else
            QVERIFY(edit("xPracownik")->text().isEmpty());
        QVERIFY(demo.errors.isEmpty());
    }

    void changedPersonTextSearchesAgain()
    {
        // UIDp starts at NrEto 1. Typing the same person's full name keeps 1, and then typing "3"
        // must run a new search and switch to NrEto 3 instead of keeping the earlier choice.
        open(1);
        ReportParams.UIDp = demo.value(QStringLiteral("SELECT UID FROM tblPracownicy WHERE JK = 1 AND NrEto = 1"));
        typePerson(QStringLiteral("Wójcik Jarosław Rafał"));
        QCOMPARE(demo.value(QStringLiteral("SELECT NrEto FROM tblPracownicy WHERE UID = '%1'").arg(ReportParams.UIDp)),
                 QStringLiteral("1"));
        typePerson(QStringLiteral("3"));
        QCOMPARE(demo.value(QStringLiteral("SELECT NrEto FROM tblPracownicy WHERE UID = '%1'").arg(ReportParams.UIDp)),
                 QStringLiteral("3"));
    }

    void noticePeriod_data()
    {
        QTest::addColumn<QDate>("hired");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("notice");
        // Under six months of work gives "14 dni"; six months up to three years gives "1 miesiąc";
        // beyond three years gives "3 miesiące". One day past exactly three years already counts
        // as beyond.
        QTest::newRow("a day short of six months") << QDate(2024, 11, 16) << QDate(2025, 5, 15) << "14 dni";
        QTest::newRow("exactly six months") << QDate(2024, 11, 15) << QDate(2025, 5, 15) << "1 miesiąc";
        // Going six months back from 31 August lands on 28 February, so a person hired that day
        // counts as employed six months.
        QTest::newRow("31 August back to February") << QDate(2025, 2, 28) << QDate(2025, 8, 31) << "1 miesiąc";
        QTest::newRow("exactly three years") << QDate(2022, 5, 15) << QDate(2025, 5, 15) << "1 miesiąc";
        QTest::newRow("three years and a day") << QDate(2022, 5, 14) << QDate(2025, 5, 15) << "3 miesiące";
        // From 27 February 2021 to 29 February 2024 is three years and two days in a leap year, so
        // the result is three months.
        QTest::newRow("29 February") << QDate(2021, 2, 27) << QDate(2024, 2, 29) << "3 miesiące";
    }
    void noticePeriod()
    {
        QFETCH(QDate, hired);
        QFETCH(QDate, today);
        QFETCH(QString, notice);
        QCOMPARE(TfZestawienia::NoticePeriod(hired, today), notice);
    }

    void multiplePicksGather()
    {
        TfZestawienia* w = open(1);
        data::DataSet* types = w->Lookups().set(QStringLiteral("qTP"));
        types->open();
        auto* picker = control<widgets::LookupCombo>("pTypyPod");
        QStringList expected;
        for (int row = 0; row < std::min(3, types->recordCount()); ++row) {
            picker->setCurrentIndex(row);
            // setCurrentIndex alone does not emit activated in QComboBox, so the signal a user's
            // pick sends is emitted by hand.
            Q_EMIT picker->activated(row);
            expected << picker->keyValue().toString();
        }
        // Each pick adds its key, so xTypyPod holds up to three keys joined by commas, in pick
        // order.
        QCOMPARE(edit("xTypyPod")->text(), expected.join(u','));
        auto* unit = control<widgets::LookupCombo>("pJedn");
        // The unit list needs its wJK parameter, the unit, before it opens. Unlike the types,
        // xJedn keeps only the last pick's key.
        w->Lookups().set(QStringLiteral("qJedn"))->param(QStringLiteral("wJK")).setValue(1);
        w->Lookups().set(QStringLiteral("qJedn"))->open();
        for (int row : {0, 1}) {
            unit->setCurrentIndex(row);
            Q_EMIT unit->activated(row);
        }
        QCOMPARE(edit("xJedn")->text(), unit->keyValue().toString());
    }

    void rowNamesGetTheNextNumber()
    {
        TfZestawienia* w = open(540);
        // "Nazwa wierszy" switches the window to editing row names and hides "Tak" until the
        // navigator's exit button is pressed.
        QVERIFY(user::click(w, QStringLiteral("Nazwa wierszy")));
        QVERIFY(!offers(QStringLiteral("Tak")));
        auto* nav = user::find<TR27_DBNav>(w);
        QVERIFY(nav);
        data::DataSet* rows = w->Lookups().set(QStringLiteral("qZestCzasy"));
        QCOMPARE(rows->recordCount(), 5);
        QVERIFY(user::click(nav->Frame()->Button(navbADD)));
        QVERIFY(user::type(user::find<TR27_DBEdit>(w), QStringLiteral("Dyzury nocne")));
        QVERIFY(user::click(nav->Frame()->Button(navbUPDATE)));
        // The demo unit holds five row names, so the added "Dyzury nocne" gets Lp 6, and the data
        // set then shows six rows.
        QCOMPARE(demo.value(QStringLiteral("SELECT Lp FROM kdsZestCzasy WHERE JK = 1 AND Nazwa = 'Dyzury nocne'")),
                 QStringLiteral("6"));
        QCOMPARE(rows->recordCount(), 6);
        QVERIFY(user::click(nav->Frame()->Button(navbEXIT)));
        QVERIFY(offers(QStringLiteral("Tak")));
        QVERIFY(window());
    }

    // Łukasz Górski left by agreement: 14 days of leave used, 3 days paid out.
    void certificatePrefillFromTheEndedPosition()
    {
        // TakePickedPerson hands over the person as the picker does. The ended position is then
        // proposed at once, and the leave and payment fields are filled from it.
        TfZestawienia* w = open(553);
        // The person as the picker hands it over; the ended position is proposed at once.
        const QString person = QStringLiteral("{AD55303A-593A-514D-9110-2DED9ACB8BAD}");
        const QString name = demo.value(QStringLiteral(
            "SELECT Rtrim(IsNull(Nazwisko,''))+' '+Rtrim(IsNull(Imie,''))+' '+Rtrim(IsNull(ImieDrugie,'')) "
            "FROM tblPracownicy WHERE UID = '%1'").arg(person));
        PickedPerson picked;
        picked.UID = person;
        picked.Osoba = name;
        w->TakePickedPerson(picked);
        QCOMPARE(ReportParams.UIDp, person);
        QCOMPARE(control<widgets::LookupCombo>("xStanowiskoZ")->keyValue().toString(),
                 QStringLiteral("{405470C6-52BC-578F-BF31-54675C8B6974}"));
        QCOMPARE(edit("xUrlW")->text(), QStringLiteral("14"));
        QCOMPARE(edit("xEkwU")->text(), QStringLiteral("3"));
        QCOMPARE(edit("xKwota")->text(), QStringLiteral("-nie-"));
        QCOMPARE(edit("xPLata")->text(), QStringLiteral("10"));
        // Space toggles xTak, and xPLata changes from 10 to 50 in response.
        QVERIFY(user::press(control<QCheckBox>("xTak"), Qt::Key_Space));
        QCOMPARE(edit("xPLata")->text(), QStringLiteral("50"));
        QCOMPARE(control<TR27_DateTime>("xDataDo")->Date(), QDate(2074, 5, 1));
        QVERIFY(user::click(w, QStringLiteral("Tak")));
        QCoreApplication::processEvents();
        // The run goes to the template runner. It records the proposed position's key in UIDs and
        // sets Choice1 to 1.
        QCOMPARE(templateRuns, (QList<Run>{{553, false}}));
        QCOMPARE(ReportParams.UIDs, QStringLiteral("{405470C6-52BC-578F-BF31-54675C8B6974}"));
        QCOMPARE(ReportParams.Choice1, 1);
        QVERIFY(demo.errors.isEmpty());
    }

    void payrollListAndItsPersons()
    {
        TfZestawienia* w = open(502);
        edit("xRok")->setText(QStringLiteral("2025"));
        // The month "0)--" is unreadable, so the typed number, month and year together find no
        // payroll list.
        edit("xMiesiac")->setText(QStringLiteral("0)--"));
        edit("xNumer")->setText(QStringLiteral("1"));
        QVERIFY(w->FindPayrollList().isEmpty());
        data::DataSet* lists = w->Lookups().set(QStringLiteral("qListy"));
        lists->param(QStringLiteral("wJK")).setValue(1);
        lists->open();
        auto* pick = control<widgets::LookupCombo>("pLista");
        const int listRow = pick->findText(QStringLiteral("1/1/2024"), Qt::MatchStartsWith);
        QVERIFY(listRow >= 0);
        pick->setCurrentIndex(listRow);
        // Picking the list writes its number, month and year back into the three edits as
        // 1/1/2024, after which FindPayrollList finds its key.
        Q_EMIT pick->activated(listRow);
        QCOMPARE(pick->keyValue().toString(), QStringLiteral("{CA52F3B8-B87E-5F44-B31C-2C33A49C1BE6}"));
        QCOMPARE(edit("xNumer")->text() + u'/' + edit("xMiesiac")->text() + u'/' + edit("xRok")->text(),
                 QStringLiteral("1/1/2024"));
        QCOMPARE(w->FindPayrollList(), QStringLiteral("{CA52F3B8-B87E-5F44-B31C-2C33A49C1BE6}"));
        QApplication::setActiveWindow(FindForm<TfGlowny>());
        // Focusing the person combo copies the chosen list's key into UIDl and fills qOsobyL with
        // that list's people.
        control<widgets::LookupCombo>("xOsoba")->setFocus(Qt::TabFocusReason);
        QCOMPARE(ReportParams.UIDl, QStringLiteral("{CA52F3B8-B87E-5F44-B31C-2C33A49C1BE6}"));
        QVERIFY(w->Lookups().set(QStringLiteral("qOsobyL"))->recordCount() > 0);
        QVERIFY(demo.errors.isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestZestawienia)
#include "tst_zestawienia.moc"
