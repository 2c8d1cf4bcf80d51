// The readers of the persons' posts on a small history of five persons: an
// employment goes on through its rises and moves, it ends where a way of
// termination is recorded, and a new contract after a recorded end is a new
// engagement.
#include "core/tests/demo_server_fixture.h"
#include "platform/data/command.h"
#include "summaries/parameter_pool.h"
#include "summaries/report_datasets.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>

using namespace reportdata;

namespace {

// The day of the changes: rises on 1 January and on this day, two dismissals, a
// move to another post.
const QString Day = QStringLiteral("2031-06-15");

// One row that initTestCase writes into kdtStanowiska for its person. The from and to days go
// through sqlDate, so an empty string is stored as SQL NULL. Every row gets Nr 1, Zatrudnienie 1
// and a 1/1 fraction.
struct Period {
    // The row's UID as GUID text, written into the INSERT as it stands.
    const char* uid;
    const char* post;
    const char* contract;
    const char* from;
    const char* to;     // empty: runs on
    const char* way;    // way of termination; empty: none recorded
};

// One row of tblPracownicy plus its post rows. key is only the test's name for the person, matched
// by person() against the data rows' "who" column.
struct Person {
    const char* key;
    const char* uid;
    // Written into NrEto. It also forms the tail of the person's Z-3 certificate UID in shows().
    int number;
    const char* surname;
    std::vector<Period> periods;
};

// Five histories that differ only around Day. "rises" runs three back-to-back periods with no gap,
// the last one open. "dismissed" ends on Day with way PS. "dismissed without a way" has the same
// dates but no way. "moved" changes post on Day. "second contract" ends on Day with way U and
// starts a new contract the next day.
const std::vector<Person> People{
    {"rises", "{82000000-0000-0000-0000-000000000001}", 901, "Wzrostek",
     {{"{82000000-0000-0000-0001-000000000001}", "OPM", "UN", "2029-05-01", "2030-12-31", ""},
      {"{82000000-0000-0000-0001-000000000002}", "OPM", "UN", "2031-01-01", "2031-06-14", ""},
      {"{82000000-0000-0000-0001-000000000003}", "OPM", "UN", "2031-06-15", "", ""}}},
    {"dismissed", "{82000000-0000-0000-0000-000000000002}", 902, "Porozumiak",
     {{"{82000000-0000-0000-0002-000000000001}", "OPM", "UN", "2029-05-01", "2030-12-31", ""},
      {"{82000000-0000-0000-0002-000000000002}", "OPM", "UN", "2031-01-01", "2031-06-15", "PS"}}},
    {"dismissed without a way", "{82000000-0000-0000-0000-000000000003}", 903, "Niezapisany",
     {{"{82000000-0000-0000-0003-000000000001}", "OPM", "UN", "2029-05-01", "2030-12-31", ""},
      {"{82000000-0000-0000-0003-000000000002}", "OPM", "UN", "2031-01-01", "2031-06-15", ""}}},
    {"moved", "{82000000-0000-0000-0000-000000000004}", 904, "Przenosiński",
     {{"{82000000-0000-0000-0004-000000000001}", "OPM", "UN", "2029-05-01", "2031-06-14", ""},
      {"{82000000-0000-0000-0004-000000000002}", "KPROD", "UN", "2031-06-15", "", ""}}},
    {"second contract", "{82000000-0000-0000-0000-000000000005}", 905, "Ponowna",
     {{"{82000000-0000-0000-0005-000000000001}", "OPM", "UO", "2029-05-01", "2031-06-15", "U"},
      {"{82000000-0000-0000-0005-000000000002}", "OPM", "UN", "2031-06-16", "", ""}}},
};

// A linear search by key. An unknown key aborts the run through qFatal, so the return after it
// only satisfies the non-void signature.
const Person& person(const QString& key)
{
    for (const Person& p : People)
        if (key == QLatin1String(p.key))
            return p;
    qFatal("no person %s", qPrintable(key));
    return People.front();
}

QString sqlDate(const char* day)
{
    // Tests the first character, so "" becomes the unquoted NULL, while "2029-05-01" becomes
    // '2029-05-01 00:00:00.000'.
    return *day ? QStringLiteral("'%1 00:00:00.000'").arg(QLatin1String(day)) : QStringLiteral("NULL");
}

// A date as the rows are compared: yyyy-MM-dd, empty when none.
QString day(const data::Field& field)
{
    // A null field gives an empty string, so an open period prints as "2029-05-01–" with nothing
    // after the dash.
    return field.isNull() ? QString() : field.asDateTime().date().toString(Qt::ISODate);
}

QDateTime at(const char* isoDay)
{
    // Midnight of the given ISO day, used as a date parameter of the readers.
    return QDateTime(QDate::fromString(QLatin1String(isoDay), Qt::ISODate), QTime());
}

} // namespace

// initTestCase builds one demo server, fills it with People and leaves module and lookups
// connected to it. Every row of eachReaderShows then goes through shows(), which picks a report
// data set, procedure or lookup by the reader's name and turns its rows into text.
// demoOnAnyDayTellsOneHistory connects to another server for a while and reconnects to this one
// when it finishes.
class TestEmploymentPeriods : public QObject {
    Q_OBJECT

    QTemporaryDir serverDir;
    // The connection every helper uses. connectTo replaces it.
    std::unique_ptr<TBazaDanych> module;
    // Built from module by CreateLookupLists, so it always has to belong to the current module.
    LookupLists lookups;

    void connectTo(const QString& folder)
    {
        // The old lookups were built over the old module, so they are dropped before that module
        // is reset and a new one is made.
        lookups = {};
        module.reset();
        module = std::make_unique<TBazaDanych>();
        ConnectToDemoServer(*module->SERWER, folder, QStringLiteral("KADRY_DEMO"));
        lookups = CreateLookupLists(module.get(), module->SERWER);
    }

    void run(const QString& sql)
    {
        // Runs a statement that returns no rows on the current module's server.
        data::Command command(module->SERWER);
        command.setCommandText(sql);
        command.execute();
    }

    // Each row of an open data set as `line` writes it, rows joined by " | ".
    template <typename Line>
    static QString lines(data::DataSet& rows, Line line)
    {
        QStringList read;
        // Walks from the first row to eof, so the data set is left at its end.
        for (rows.first(); !rows.eof(); rows.next())
            read << line(rows);
        return read.join(QStringLiteral(" | "));
    }

    // The rows of the person only, of a data set over everybody.
    template <typename Line>
    static QString linesOf(data::DataSet& rows, const Person& who, const char* personField, Line line)
    {
        QStringList read;
        // Keeps only the rows whose person column, "UIDp" or "UID" depending on the reader, holds
        // the person's GUID text.
        for (rows.first(); !rows.eof(); rows.next())
            if (rows.field(QLatin1String(personField)).asString() == QLatin1String(who.uid))
                read << line(rows);
        return read.join(QStringLiteral(" | "));
    }

    data::DataSet& procedure(const QString& name, const QList<QPair<QString, QVariant>>& values)
    {
        // Created on the heap with module.get() as the second argument and not deleted here. Each
        // call makes a new data set.
        auto* set = new data::DataSet(module->SERWER, module.get());
        // The procedure name gets ";1" appended, the same form as the "pl_ZusZ3n;1" call in
        // shows().
        set->setProcedure(name + QStringLiteral(";1"));
        // Each pair adds a parameter by name and sets its value before the set is opened.
        for (const auto& [parameter, value] : values)
            set->parameters().add(parameter).setValue(value);
        set->open();
        return *set;
    }

    // The ended employment a certificate is offered for, else none (the position
    // held now).
    QVariant offeredEnd(const Person& who)
    {
        // The shared qStanowiskoZ lookup is closed, given the person in wUID and reopened. It
        // stays open on that person's rows, which is what the "certificate offers" reader then
        // lists.
        data::DataSet* ended = lookups.set(QStringLiteral("qStanowiskoZ"));
        ended->close();
        ended->param(QStringLiteral("wUID")).setValue(QString::fromLatin1(who.uid));
        ended->open();
        // Gives the first row's UID, or a null QVariant when nothing is offered.
        return ended->isEmpty() ? QVariant() : ended->field(QStringLiteral("UID")).value();
    }

    // The text one reader gives for one person, compared whole with the expected column. An
    // unknown reader name aborts through qFatal.
    QString shows(const QString& reader, const Person& who)
    {
        const QString uid = QString::fromLatin1(who.uid);
        // Formats "from–to" with an en dash and yyyy-MM-dd days, for example
        // "2029-05-01–2031-06-15".
        const auto period = [](data::DataSet& r, const char* from, const char* to) -> QString {
            return day(r.field(QLatin1String(from))) + QStringLiteral("–") + day(r.field(QLatin1String(to)));
        };
        if (reader == QLatin1String("certificate offers")) {
            data::DataSet* ended = lookups.set(QStringLiteral("qStanowiskoZ"));
            // Called only to reopen ended for this person. Its returned UID is not used here.
            offeredEnd(who);
            return lines(*ended, [](data::DataSet& r) -> QString { return r.field(QStringLiteral("Napis")).asString(); });
        }
        if (reader == QLatin1String("503 prints") || reader == QLatin1String("553 prints")) {
            // 503 reads qSwiadectwo and 553 reads qSW, both fed with the person and offeredEnd's
            // UID. For "rises" that UID is null, the row has no end and no way, and the line is
            // "2029-05-01– " with a trailing space.
            data::DataSet& r = OpenReportDataSet(reader.startsWith(QLatin1String("503")) ? QStringLiteral("qSwiadectwo")
                                                                                        : QStringLiteral("qSW"),
                                                 {{QStringLiteral("@UID"), uid}, {QStringLiteral("@UIDs"), offeredEnd(who)}});
            return lines(r, [&](data::DataSet& row) -> QString {
                return period(row, "DataOd", "DataDo") + QLatin1Char(' ') + row.field(QStringLiteral("SposobRozwiazania")).asString();
            });
        }
        // Unit 1 over 2029-01-01 to 2031-12-31, which covers every period in People.
        const QList<QPair<QString, QVariant>> years{{QStringLiteral("@JK"), 1},
                                                    {QStringLiteral("@DataOd"), at("2029-01-01")},
                                                    {QStringLiteral("@DataDo"), at("2031-12-31")}};
        // Only "553 working time from the first post" sets @Pierwsza to 1. The plain name sets it
        // to 0.
        if (reader.startsWith(QLatin1String("553 working time"))) {
            // No position named: the one held now, the newest.
            data::DataSet& r = OpenReportDataSet(QStringLiteral("qSW_st1"),
                                                 {{QStringLiteral("@UID"), uid}, {QStringLiteral("@UIDs"), QVariant()},
                                                  {QStringLiteral("@Pierwsza"), reader.contains(QLatin1String("first")) ? 1 : 0}});
            return lines(r, [](data::DataSet& row) -> QString { return day(row.field(QStringLiteral("DataOd"))); });
        }
        // @ZatrPierwsze is 1 only for a name containing "earliest". That turns "second contract"
        // from two engagements into the first one alone.
        if (reader.startsWith(QLatin1String("541"))) {
            data::DataSet& r = OpenReportDataSet(QStringLiteral("qZatr"),
                                                 years + QList<QPair<QString, QVariant>>{
                                                             {QStringLiteral("@ZatrPierwsze"), reader.contains(QLatin1String("earliest")) ? 1 : 0}});
            return linesOf(r, who, "UIDp", [&](data::DataSet& row) -> QString { return period(row, "DataZatrudnienia", "DataDo"); });
        }
        // @BezZ is 1 only for a name containing "still employed". The expected text shows that
        // this drops the dismissal of "second contract", who is employed again the next day.
        if (reader.startsWith(QLatin1String("542"))) {
            data::DataSet& r = OpenReportDataSet(QStringLiteral("qZwoln"),
                                                 years + QList<QPair<QString, QVariant>>{
                                                             {QStringLiteral("@BezZ"), reader.contains(QLatin1String("still employed")) ? 1 : 0}});
            return linesOf(r, who, "UIDp", [&](data::DataSet& row) -> QString {
                return period(row, "DataOd", "DataZwolnienia") + QLatin1Char(' ') + row.field(QStringLiteral("SposobZwolnieniaN")).asString();
            });
        }
        if (reader == QLatin1String("ends of contracts")) {
            // Runs over all persons for the whole span. linesOf keeps this person's rows and
            // prints their DataDo.
            data::DataSet& r = procedure(QStringLiteral("plr_ZestKoncaUmow"), years);
            return linesOf(r, who, "UID", [](data::DataSet& row) -> QString { return day(row.field(QStringLiteral("DataDo"))); });
        }
        if (reader == QLatin1String("persons and posts")) {
            // Asked for 2031-07-01, after Day, so "dismissed" has no row and the others show the
            // post they hold on that day.
            data::DataSet& r = procedure(QStringLiteral("plr_ZestTypUmowy"),
                                         {{QStringLiteral("@JK"), 1}, {QStringLiteral("@Dzien"), at("2031-07-01")}});
            return linesOf(r, who, "UID", [&](data::DataSet& row) -> QString {
                return row.field(QStringLiteral("Stanowisko")).asString() + QLatin1Char(' ') + period(row, "DataOd", "DataDo");
            });
        }
        if (reader == QLatin1String("Z-3 employed since")) {
            // A fixed certificate UID per person. For 901 the number is zero-padded to 12 digits:
            // {82000000-0000-0000-0009-000000000901}.
            const QString certificate = QStringLiteral("{82000000-0000-0000-0009-%1}").arg(who.number, 12, 10, QLatin1Char('0'));
            // Deleting any earlier row with that UID keeps the INSERT from meeting a key that is
            // already there.
            run(QStringLiteral("DELETE FROM kdtZusZ3 WHERE UID = '%1'").arg(certificate));
            // DataAbsOd 2031-08-03 falls after every period, so the current employment is the one
            // in force.
            run(QStringLiteral("INSERT INTO kdtZusZ3 (UID, UID_tblPracownicy, DataAbsOd) VALUES ('%1', '%2', '2031-08-03')")
                    .arg(certificate, uid));
            // pl_ZusZ3n is run as a stored procedure with the unit and the certificate's UID. It
            // fills P1_4 of that kdtZusZ3 row, which is then read back as text, for example
            // "01-05-2029".
            data::Command fill(module->SERWER);
            fill.setCommandType(data::CommandType::StoredProcedure);
            fill.setCommandText(QStringLiteral("pl_ZusZ3n;1"));
            fill.parameters().add(QStringLiteral("@JK"), data::FieldType::Integer);
            fill.parameters().add(QStringLiteral("@UID"), data::FieldType::Guid);
            fill.param(QStringLiteral("@JK")).setValue(1);
            fill.param(QStringLiteral("@UID")).setValue(certificate);
            fill.execute();
            data::DataSet row(module->SERWER);
            row.setCommandText(QStringLiteral("SELECT P1_4 FROM kdtZusZ3 WHERE UID = '%1'").arg(certificate));
            row.open();
            return row.field(0).asString();
        }
        // Reached only when no branch above matches the reader's name.
        qFatal("no reader %s", qPrintable(reader));
        return {};
    }

private Q_SLOTS:
    // Creating the demo server must succeed before anything else. Connecting leaves module and
    // lookups ready, and the inserts give every person unit 1 and their period rows.
    void initTestCase()
    {
        QCOMPARE(MakeDemoServer(serverDir.path()), workdb::DemoServerOutcome::Created);
        RegisterEmbeddedServerOnce();
        connectTo(serverDir.path());
        for (const Person& p : People) {
            // The surname goes through fromUtf8 because it carries Polish letters. Every person is
            // written with unit 1 and the first name 'Jan'.
            run(QStringLiteral("INSERT INTO tblPracownicy (UID, JK, NrEto, Nazwisko, Imie, Pracownik) VALUES ('%1', 1, %2, '%3', 'Jan', 1)")
                    .arg(QLatin1String(p.uid)).arg(p.number).arg(QString::fromUtf8(p.surname)));
            for (const Period& s : p.periods)
                run(QStringLiteral("INSERT INTO kdtStanowiska (UID, UID_tblPracownicy, Nr, Stanowisko, TypUmowy, Zatrudnienie, "
                                   "LicznikE, MianownikE, DataOd, DataDo, SposobZwolnienia) "
                                   "VALUES ('%1', '%2', 1, '%3', '%4', 1, 1, 1, %5, %6, %7)")
                        .arg(QLatin1String(s.uid), QLatin1String(p.uid), QLatin1String(s.post), QLatin1String(s.contract),
                             sqlDate(s.from), sqlDate(s.to),
                             *s.way ? QStringLiteral("'%1'").arg(QLatin1String(s.way)) : QStringLiteral("NULL")));
        }
    }
    // Lookups are dropped before module, in the same order connectTo uses.
    void cleanupTestCase()
    {
        lookups = {};
        module.reset();
    }

    // Each row names a reader, a person's key and the exact text shows() must return, with rows
    // joined by " | ".
    void eachReaderShows_data()
    {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("expected");
        // The way names as the readers print them: PS appears as agreement, U as expiry.
        const QString agreement = QStringLiteral("rozwiązanie umowy na mocy porozumienia stron");
        const QString expiry = QStringLiteral("upływ czasu, na który umowa była zawarta");
        struct Row {
            const char* reader;
            const char* who;
            QString expected;
        };
        const std::vector<Row> rows{
            // The certificate is offered for an end whose way is recorded only.
            {"certificate offers", "rises", ""},
            {"certificate offers", "dismissed", "15-06-2031   " + agreement},
            {"certificate offers", "dismissed without a way", ""},
            {"certificate offers", "moved", ""},
            {"certificate offers", "second contract", "15-06-2031   " + expiry},
            // The certificate's period runs from where the employment began.
            {"503 prints", "rises", "2029-05-01– "},
            {"503 prints", "dismissed", "2029-05-01–2031-06-15 " + agreement},
            {"503 prints", "moved", "2029-05-01– "},
            {"503 prints", "second contract", "2029-05-01–2031-06-15 " + expiry},
            {"553 prints", "rises", "2029-05-01– "},
            {"553 prints", "dismissed", "2029-05-01–2031-06-15 " + agreement},
            {"553 prints", "moved", "2029-05-01– "},
            {"553 prints", "second contract", "2029-05-01–2031-06-15 " + expiry},
            // 553's working time: from where the employment began, or ticked from the
            // first post over the earlier employment.
            {"553 working time", "rises", "2029-05-01 | 2031-01-01 | 2031-06-15"},
            {"553 working time", "second contract", "2031-06-16"},
            {"553 working time from the first post", "second contract", "2029-05-01 | 2031-06-16"},
            // 541: engaged once; the contract's end through its rises.
            {"541", "rises", "2029-05-01–"},
            {"541", "dismissed", "2029-05-01–2031-06-15"},
            {"541", "dismissed without a way", "2029-05-01–2031-06-15"},
            {"541", "moved", "2029-05-01–"},
            {"541", "second contract", "2029-05-01–2031-06-15 | 2031-06-16–"},
            {"541 earliest only", "second contract", "2029-05-01–2031-06-15"},
            // 542: dismissed once, where the way is recorded, employed since the start.
            {"542", "rises", ""},
            {"542", "dismissed", "2029-05-01–2031-06-15 " + agreement},
            {"542", "dismissed without a way", ""},
            {"542", "moved", ""},
            {"542", "second contract", "2029-05-01–2031-06-15 " + expiry},
            {"542 still employed left out", "second contract", ""},
            // A rise or a move ends no contract.
            {"ends of contracts", "rises", ""},
            {"ends of contracts", "dismissed", "2031-06-15"},
            {"ends of contracts", "dismissed without a way", "2031-06-15"},
            {"ends of contracts", "moved", ""},
            {"ends of contracts", "second contract", "2031-06-15"},
            // The person lists give the contract's dates through its rises.
            {"persons and posts", "rises", "Operator maszyn CNC 2029-05-01–"},
            {"persons and posts", "dismissed", ""},
            {"persons and posts", "moved", "Kierownik produkcji 2029-05-01–"},
            {"persons and posts", "second contract", "Operator maszyn CNC 2031-06-16–"},
            // Z-3 point 1: employed since the start of the employment.
            {"Z-3 employed since", "rises", "01-05-2029"},
            {"Z-3 employed since", "moved", "01-05-2029"},
            {"Z-3 employed since", "second contract", "16-06-2031"},
        };
        // Rows are named "reader: who", for example "541: rises".
        for (const Row& row : rows)
            QTest::addRow("%s: %s", row.reader, row.who) << QString::fromLatin1(row.reader) << QString::fromLatin1(row.who)
                                                         << row.expected;
    }
    void eachReaderShows()
    {
        QFETCH(QString, reader);
        QFETCH(QString, who);
        QFETCH(QString, expected);
        // person() aborts on a key that is not in People, so a typo in the data fails loudly.
        QCOMPARE(shows(reader, person(who)), expected);
    }

    // On a demo built for a new year's day, the first of a month and a day in
    // December: nobody employed on the day is offered a certificate; 541 over each
    // year engages a person once for each employment, 542 dismisses once for each
    // recorded end, so that the two tell the same history.
    void demoOnAnyDayTellsOneHistory_data()
    {
        // The day the demo server is built for, so the demo data lands around it.
        QTest::addColumn<QDate>("today");
        QTest::newRow("new year") << QDate(2026, 1, 1);
        QTest::newRow("first of a month") << QDate(2026, 3, 1);
        QTest::newRow("December") << QDate(2026, 12, 16);
    }
    // Builds a second demo in its own temporary folder and connects to it. The scope guard
    // reconnects to the test's own server on every return, including an early return from a failed
    // QVERIFY, so later rows still find their persons.
    void demoOnAnyDayTellsOneHistory()
    {
        QFETCH(QDate, today);
        QTemporaryDir folder;
        QCOMPARE(MakeDemoServer(folder.path(), today), workdb::DemoServerOutcome::Created);
        connectTo(folder.path());
        const auto reconnect = qScopeGuard([this] { connectTo(serverDir.path()); });
        // This local day shadows the day() helper. It holds the ISO text put into the SQL below.
        const QString day = today.toString(Qt::ISODate);

        data::DataSet employed(module->SERWER);
        // Employed on the day: the row starts on or before the day's last minute and has no end or
        // ends on or after the day.
        employed.setCommandText(QStringLiteral("SELECT DISTINCT UID_tblPracownicy FROM kdtStanowiska WHERE Zatrudnienie = 1 "
                                               "AND DataOd <= '%1 23:59' AND (DataDo IS NULL OR DataDo >= '%1')").arg(day));
        employed.open();
        // More than 20 people employed keeps the check below from passing on an empty set.
        QVERIFY(employed.recordCount() > 20);
        data::DataSet* ended = lookups.set(QStringLiteral("qStanowiskoZ"));
        // For each person employed on the day, the offered list must be empty. A failure message
        // names the person and the text that was offered.
        for (employed.first(); !employed.eof(); employed.next()) {
            ended->close();
            ended->param(QStringLiteral("wUID")).setValue(employed.field(0).asString());
            ended->open();
            QVERIFY2(ended->isEmpty(), qPrintable(employed.field(0).asString() + QStringLiteral(" offered ")
                                                  + ended->field(QStringLiteral("Napis")).asString()));
        }

        QHash<QString, int> engagements;
        QHash<QString, int> dismissals;
        // Each year from 1995 to the day's year is asked on its own, in units 1 and 2, with
        // @ZatrPierwsze and @BezZ set to 1. Counts add up per person UID across all years and
        // units.
        for (int year = 1995; year <= today.year(); ++year) {
            const QList<QPair<QString, QVariant>> period{{QStringLiteral("@JK"), 1},
                                                         {QStringLiteral("@DataOd"), QDateTime(QDate(year, 1, 1), QTime())},
                                                         {QStringLiteral("@DataDo"), QDateTime(QDate(year, 12, 31), QTime())}};
            for (const int unit : {1, 2}) {
                auto inUnit = period;
                // Index 0 is the @JK pair, so only the unit changes between the two passes.
                inUnit[0].second = unit;
                data::DataSet& taken = OpenReportDataSet(QStringLiteral("qZatr"), inUnit + QList<QPair<QString, QVariant>>{
                                                                                            {QStringLiteral("@ZatrPierwsze"), 1}});
                for (taken.first(); !taken.eof(); taken.next())
                    ++engagements[taken.field(QStringLiteral("UIDp")).asString()];
                data::DataSet& left = OpenReportDataSet(QStringLiteral("qZwoln"), inUnit + QList<QPair<QString, QVariant>>{
                                                                                           {QStringLiteral("@BezZ"), 1}});
                for (left.first(); !left.eof(); left.next()) {
                    // Every dismissal counted has to name its way, and the failure message shows
                    // the person.
                    QVERIFY2(!left.field(QStringLiteral("SposobZwolnieniaN")).asString().isEmpty(),
                             qPrintable(left.field(QStringLiteral("Osoba")).asString()));
                    ++dismissals[left.field(QStringLiteral("UIDp")).asString()];
                }
            }
        }
        QSet<QString> now;
        for (employed.first(); !employed.eof(); employed.next())
            now.insert(employed.field(0).asString());
        // Engagements minus dismissals must be 1 for someone employed on or after the day and 0
        // otherwise. For example, engaged 2 and dismissed 1 holds only if the person still has a
        // row with no end or an end on or after the day.
        for (auto it = engagements.cbegin(); it != engagements.cend(); ++it) {
            // Employed now or later: one engagement more than dismissals.
            data::DataSet later(module->SERWER);
            later.setCommandText(QStringLiteral("SELECT count(*) FROM kdtStanowiska WHERE UID_tblPracownicy = '%1' AND Zatrudnienie = 1 "
                                                "AND (DataDo IS NULL OR DataDo >= '%2')").arg(it.key(), day));
            later.open();
            // stays is 1 when at least one employment row of the person has no end or ends on or
            // after the day.
            const int stays = later.field(0).asInteger() > 0 ? 1 : 0;
            QVERIFY2(it.value() - dismissals.value(it.key()) == stays,
                     qPrintable(QStringLiteral("%1: engaged %2, dismissed %3").arg(it.key()).arg(it.value()).arg(dismissals.value(it.key()))));
        }
        // A dismissal with no engagement anywhere in the years would be a history the two readers
        // disagree on.
        for (auto it = dismissals.cbegin(); it != dismissals.cend(); ++it)
            QVERIFY2(engagements.contains(it.key()), qPrintable(it.key() + QStringLiteral(" dismissed, never engaged")));
    }
};

// Creates the application and runs every private slot of TestEmploymentPeriods, with the _data
// slots feeding their tests.
QTEST_MAIN(TestEmploymentPeriods)
#include "tst_employment_periods.moc"
