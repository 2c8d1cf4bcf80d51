/*
 * Sets up the shared edit table, states the cases as Qt test data, and checks each case through
 * two connections. A test's data function calls addRows or addSecondSaveRows, and its body calls
 * check or checkSecondSave with its own connection, the other user's connection and the table made
 * by createTable. Both pairs read their columns by name with QFETCH, so a column name must match
 * on both sides. Each check empties the table, fills it, edits through data sets from openRow by
 * way of save, and reads the outcome back with stored. A refused save must leave exactly the error
 * that checkRefusal describes.
 */
#pragma once
// Two users edit the same row, each through a data set on a connection of its own:
// a save that would overwrite what the other saved since the row was read is
// refused, and a save of a row nobody else changed goes through, whatever the
// server computed into it. The same cases run on the embedded server and through
// ODBC on a real SQL Server, on a table that both connections see.

#include "platform/data/command.h"
#include "platform/data/dataset.h"

#include <QtTest/QtTest>

namespace edit_cases {

// Runs one statement with no result read. Any error surfaces from execute, so a failing fill
// statement stops the case before either data set is opened.
inline void run(data::Connection& connection, const QString& sql)
{
    data::Command command(&connection);
    command.setCommandText(sql);
    command.execute();
}

// `table` must be seen by every connection (a global temporary table on SQL Server).
// A server without a date type keeps the dates as texts (`dateType`).
inline void createTable(data::Connection& connection, const QString& table,
                        const QString& dateType = QStringLiteral("datetime"))
{
    run(connection, QStringLiteral("CREATE TABLE %1 (ID int PRIMARY KEY, Kwota money, Stawka decimal(12,6), "
                                   "Ile float, Data %2, Opis varchar(20), Uwagi text, Stan int DEFAULT 7)")
                        .arg(table, dateType));
}

// Describes one save in a row table. A nullptr field reaches the test as an empty string, so for
// the other user it means no save. An empty field in the own edit makes save delete the row.
struct Edit {
    const char* field; // nullptr: no edit; "" deletes the row
    // A nullptr value arrives as a null QString, and save turns that into clearing the field
    // rather than storing an empty text.
    const char* value; // nullptr clears the field
};

inline void addRows()
{
    // The fill is run after fill.arg(table) and split on "; ", so a value inside it must not
    // contain "; ". For example, plain followed by one UPDATE gives two statements.
    QTest::addColumn<QString>("fill");  // the row before both read it ("%1" the table), statements split by "; "
    QTest::addColumn<QString>("otherField");
    QTest::addColumn<QString>("otherValue");
    QTest::addColumn<QString>("ownField");
    QTest::addColumn<QString>("ownValue");
    QTest::addColumn<bool>("refused");
    // This is the row both users read. Its date falls on a leap day, and its Kwota, Stawka and Ile
    // are chosen so that the later UPDATEs store values with more digits than the INSERT gave.
    const QString plain = QStringLiteral(
        "INSERT INTO %1 (ID, Kwota, Stawka, Ile, Data, Opis) VALUES (1, 5200, 0.18, 0.5, '20240229 13:14:15', 'alfa')");
    const auto row = [](const char* tag, const QString& fill, Edit other, Edit own, bool refused) {
        QTest::newRow(tag) << fill << QString::fromUtf8(other.field) << QString::fromUtf8(other.value)
                           << QString::fromUtf8(own.field) << QString::fromUtf8(own.value) << refused;
    };
    // 5200 × 0.18 / 7 = 133.714285… and 0.18 / 7 = 0.0257142…, more digits than money's four or
    // the rate's six. The row then holds what the server rounded, and a save that nobody else
    // interfered with must still find it.
    const QString computed = plain + QStringLiteral("; UPDATE %1 SET Kwota = Kwota * Stawka / 7, Stawka = Stawka / 7 WHERE ID = 1");
    row("amounts computed by the server", computed, {nullptr, nullptr}, {"Opis", "beta"}, false);
    // Values are written as texts with a decimal comma, because the data set's fields take them
    // that way here.
    row("computed amount edited", computed, {nullptr, nullptr}, {"Kwota", "133,71"}, false);
    // 0.1 + 0.2 is not exactly 0.3 in a float, so the stored Ile must be matched as stored, not as
    // written.
    row("binary fractions", plain + QStringLiteral("; UPDATE %1 SET Ile = 0.1 + 0.2, Kwota = 0.1 + 0.2 WHERE ID = 1"),
        {nullptr, nullptr}, {"Opis", "beta"}, false);
    row("six decimals half up", plain + QStringLiteral("; UPDATE %1 SET Stawka = 2.00015 WHERE ID = 1"),
        {nullptr, nullptr}, {"Opis", "beta"}, false);
    row("six decimals half down", plain + QStringLiteral("; UPDATE %1 SET Stawka = -0.12345 WHERE ID = 1"),
        {nullptr, nullptr}, {"Opis", "beta"}, false);
    // The stored time carries milliseconds, and the row must still be located by it.
    row("milliseconds", plain + QStringLiteral("; UPDATE %1 SET Data = '20240229 13:14:15.997' WHERE ID = 1"),
        {nullptr, nullptr}, {"Opis", "beta"}, false);
    // Every column but ID is NULL, apart from Stan, which takes its default. The own save must
    // still find a row whose read values are nulls.
    row("nulls", QStringLiteral("INSERT INTO %1 (ID) VALUES (1)"), {nullptr, nullptr}, {"Opis", "beta"}, false);
    row("row deleted unchanged", plain, {nullptr, nullptr}, {"", nullptr}, false);
    const QString large = plain + QStringLiteral("; UPDATE %1 SET Kwota = 100000000000 WHERE ID = 1");
    row("amount of 10^11 edited", large, {nullptr, nullptr}, {"Kwota", "1300"}, false);
    row("amount of 10^11 deleted", large, {nullptr, nullptr}, {"", nullptr}, false);
    // This is money's largest whole value, 922337203685477.
    const QString largest = plain + QStringLiteral("; UPDATE %1 SET Kwota = 922337203685477 WHERE ID = 1");
    row("largest whole amount edited", largest, {nullptr, nullptr}, {"Opis", "beta"}, false);
    row("largest whole amount deleted", largest, {nullptr, nullptr}, {"", nullptr}, false);
    // The amount has eleven whole digits and four decimals, 15 in all.
    const QString longest = plain + QStringLiteral("; UPDATE %1 SET Kwota = -99999999999.9999 WHERE ID = 1");
    row("amount of 15 digits edited", longest, {nullptr, nullptr}, {"Kwota", "1300"}, false);
    row("amount of 15 digits deleted", longest, {nullptr, nullptr}, {"", nullptr}, false);
    // The own edit lowers the amount by one grosz, to 9999999999999,98.
    const QString withGrosze = plain + QStringLiteral("; UPDATE %1 SET Kwota = 9999999999999.99 WHERE ID = 1");
    row("largest amount with grosze edited", withGrosze, {nullptr, nullptr}, {"Kwota", "9999999999999,98"}, false);
    row("largest amount with grosze deleted", withGrosze, {nullptr, nullptr}, {"", nullptr}, false);

    // From here on the other user saves first, so the own save, based on the earlier read, must be
    // refused.
    row("same field saved by the other", plain, {"Opis", "inna"}, {"Opis", "moja"}, true);
    row("amount changed by a grosz", plain, {"Kwota", "5200,01"}, {"Opis", "beta"}, true);
    row("amount of 10^11 changed by a grosz", large, {"Kwota", "100000000000,01"}, {"Opis", "beta"}, true);
    row("text changed", plain, {"Opis", "inna"}, {"Kwota", "1,5"}, true);
    // Filling a field that was NULL counts as a change, even though the own save touches only
    // Kwota.
    row("value given where none was", QStringLiteral("INSERT INTO %1 (ID) VALUES (1)"), {"Opis", "inna"},
        {"Kwota", "1,5"}, true);
    row("value cleared", plain, {"Kwota", nullptr}, {"Opis", "beta"}, true);
    // The date is written as dd-MM-yyyy with a time, one second later than the fill's 13:14:15.
    row("date moved by a second", plain, {"Data", "29-02-2024 13:14:16"}, {"Opis", "beta"}, true);
    row("float changed", plain, {"Ile", "0,25"}, {"Opis", "beta"}, true);
    row("rate changed in the sixth decimal", plain + QStringLiteral("; UPDATE %1 SET Stawka = 0.1234 WHERE ID = 1"),
        {"Stawka", "0,1235"}, {"Opis", "beta"}, true);
    row("row deleted after a change", plain, {"Opis", "inna"}, {"", nullptr}, true);
    const QString noted = plain + QStringLiteral("; UPDATE %1 SET Uwagi = 'pierwsza uwaga' WHERE ID = 1");
    row("remark changed", noted, {"Uwagi", "uwaga kolegi"}, {"Opis", "beta"}, true);
    row("remark saved by the other", noted, {"Uwagi", "uwaga kolegi"}, {"Uwagi", "moja uwaga"}, true);
    row("remark given where none was", plain, {"Uwagi", "uwaga kolegi"}, {"Kwota", "1,5"}, true);
    // The remark is 5000 characters long, far past Opis's varchar(20). An unchanged long remark
    // must not block the save, and a changed one must cause a refusal.
    const QString longRemark = plain + QStringLiteral("; UPDATE %1 SET Uwagi = '") + QString(5000, u'u')
                               + QStringLiteral("' WHERE ID = 1");
    row("long remark unchanged", longRemark, {nullptr, nullptr}, {"Opis", "beta"}, false);
    row("long remark changed", longRemark, {"Uwagi", "krótka"}, {"Opis", "beta"}, true);
}

// The update table and ID as key field let post and deleteRecord write back to the table. The set
// is opened before it is returned, so the caller sees row `id` as it is at that moment, and the
// caller owns the set.
inline std::unique_ptr<data::DataSet> openRow(data::Connection& connection, const QString& table, int id = 1)
{
    auto ds = std::make_unique<data::DataSet>(&connection);
    ds->setObjectName(QStringLiteral("qEdit"));
    ds->setCommandText(QStringLiteral("SELECT * FROM %1 WHERE ID = %2").arg(table).arg(id));
    ds->setUpdateTable(table);
    ds->setKeyFields(QStringLiteral("ID"));
    ds->open();
    return ds;
}

// Edits the field and saves (or deletes the row when `field` is empty).
inline void save(data::DataSet& ds, const QString& field, const QString& value)
{
    // The delete happens at once, with no edit or post.
    if (field.isEmpty())
        return ds.deleteRecord();
    ds.edit();
    if (value.isNull())
        ds.field(field).clear();
    else
        ds.field(field).setValue(value);
    // A refused save surfaces here as a data::DatabaseError, thrown by post or, for a delete, by
    // deleteRecord.
    ds.post();
}

// Reads through a new data set each time, so it reflects what the table now holds rather than
// anything a caller's open set remembers. A missing row reads as "<gone>".
inline QString stored(data::Connection& connection, const QString& table, const QString& field, int id = 1)
{
    const auto ds = openRow(connection, table, id);
    return ds->isEmpty() ? QStringLiteral("<gone>") : ds->field(field).asString();
}

// The refusal must have filed exactly one error on the saving connection, with RowChanged as its
// number and this text.
inline void checkRefusal(data::Connection& own)
{
    QCOMPARE(own.errors().size(), 1);
    QCOMPARE(own.errors().first().number, data::hresult::RowChanged);
    QCOMPARE(own.errors().first().description,
             QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
}

inline void check(data::Connection& own, data::Connection& other, const QString& table)
{
    QFETCH(QString, fill);
    QFETCH(QString, otherField);
    QFETCH(QString, otherValue);
    QFETCH(QString, ownField);
    QFETCH(QString, ownValue);
    QFETCH(bool, refused);
    // Rows left by an earlier case are removed, since every case uses ID 1 on a table the two
    // connections share.
    run(own, QStringLiteral("DELETE FROM %1").arg(table));
    for (const QString& statement : fill.arg(table).split(QStringLiteral("; ")))
        run(own, statement);
    // Both users read before either saves. That is what makes the other's save a change the own
    // save has not seen.
    const auto mine = openRow(own, table);
    const auto theirs = openRow(other, table);
    QVERIFY(!mine->isEmpty());
    if (!otherField.isEmpty())
        save(*theirs, otherField, otherValue);
    // The other's value is read before the own save, so that after a refusal the check can show
    // that value survived unchanged.
    const QString theirValue = otherField.isEmpty() ? QString() : stored(other, table, otherField);
    try {
        save(*mine, ownField, ownValue);
        QVERIFY2(!refused, "the save overwrote the other user's");
    } catch (const data::DatabaseError& error) {
        QVERIFY2(refused, qPrintable(QString::fromUtf8(error.what())));
        checkRefusal(own);
        QCOMPARE(stored(other, table, otherField), theirValue);
        // A refused delete leaves the set browsing, with its one row still there.
        if (ownField.isEmpty()) {
            QCOMPARE(mine->state(), data::DataSet::State::Browse);
            QCOMPARE(mine->recordCount(), 1);
            return;
        }
        // A refused edit keeps the set in Edit mode, holding the value that was typed.
        QCOMPARE(mine->state(), data::DataSet::State::Edit); // nothing typed is lost
        QCOMPARE(mine->field(ownField).asString(), ownValue);
        return;
    }
    // On success the check reads back through the other connection. A delete must leave no row,
    // and an edit must read back as the text that was written.
    if (ownField.isEmpty())
        QCOMPARE(stored(other, table, QStringLiteral("ID")), QStringLiteral("<gone>"));
    else
        QCOMPARE(stored(other, table, ownField), ownValue);
}

// A data set saves a row (or adds one) and, without being opened again, saves it
// once more after the other user saved it in between: the second save is refused
// whatever the other changed, and goes through when nobody else saved, whatever
// the server rounded or filled in at the first.
inline void addSecondSaveRows()
{
    // With "+" the first save appends row 2 with the given Opis, and every later step then works
    // on ID 2 instead of 1.
    QTest::addColumn<QString>("firstField"); // "+" adds row 2 with Opis = firstValue
    QTest::addColumn<QString>("firstValue");
    QTest::addColumn<QString>("otherField");
    QTest::addColumn<QString>("otherValue");
    QTest::addColumn<QString>("secondField"); // "" deletes the row
    QTest::addColumn<QString>("secondValue");
    QTest::addColumn<bool>("refused");
    const auto row = [](const char* tag, Edit first, Edit other, Edit second, bool refused) {
        QTest::newRow(tag) << QString::fromUtf8(first.field) << QString::fromUtf8(first.value)
                           << QString::fromUtf8(other.field) << QString::fromUtf8(other.value)
                           << QString::fromUtf8(second.field) << QString::fromUtf8(second.value) << refused;
    };
    // From here on the other user saves between my two saves, so the second save must be refused.
    row("the field I saved", {"Opis", "beta"}, {"Opis", "inna"}, {"Opis", "gamma"}, true);
    row("the remark I saved", {"Uwagi", "moja"}, {"Uwagi", "kolegi"}, {"Kwota", "1,5"}, true);
    row("the amount I saved", {"Kwota", "133,71"}, {"Kwota", "99"}, {"Opis", "gamma"}, true);
    row("another field", {"Opis", "beta"}, {"Kwota", "1,5"}, {"Opis", "gamma"}, true);
    row("deleted after my save", {"Opis", "beta"}, {"Opis", "inna"}, {"", nullptr}, true);
    row("the row I added", {"+", "nowa"}, {"Opis", "inna"}, {"Kwota", "1,5"}, true);
    // The added row never set Stan, so the server filled in the default of 7. The other user's
    // change of it to 8 must still be noticed.
    row("the default of the row I added", {"+", "nowa"}, {"Stan", "8"}, {"Opis", "gamma"}, true);

    row("nobody else: text twice", {"Opis", "beta"}, {nullptr, nullptr}, {"Opis", "gamma"}, false);
    // 133,7149 is within money's four decimals, so the first save stores exactly what was typed.
    row("nobody else: amount twice", {"Kwota", "133,7149"}, {nullptr, nullptr}, {"Kwota", "1,5"}, false);
    row("nobody else: rate, then text", {"Stawka", "0,1235"}, {nullptr, nullptr}, {"Opis", "gamma"}, false);
    row("nobody else: date, then text", {"Data", "01-03-2024 10:11:12"}, {nullptr, nullptr}, {"Opis", "gamma"}, false);
    row("nobody else: remark, then delete", {"Uwagi", "moja"}, {nullptr, nullptr}, {"", nullptr}, false);
    row("nobody else: added, then text", {"+", "nowa"}, {nullptr, nullptr}, {"Opis", "gamma"}, false);
}

inline void checkSecondSave(data::Connection& own, data::Connection& other, const QString& table)
{
    QFETCH(QString, firstField);
    QFETCH(QString, firstValue);
    QFETCH(QString, otherField);
    QFETCH(QString, otherValue);
    QFETCH(QString, secondField);
    QFETCH(QString, secondValue);
    QFETCH(bool, refused);
    run(own, QStringLiteral("DELETE FROM %1").arg(table));
    // Ile and Data stay NULL, and Stan takes its default.
    run(own, QStringLiteral("INSERT INTO %1 (ID, Kwota, Stawka, Opis, Uwagi) VALUES (1, 5200, 0.18, 'alfa', 'uwaga')").arg(table));
    const auto mine = openRow(own, table);
    int id = 1;
    if (firstField == u"+") {
        id = 2;
        // The appended row sets only ID and Opis, so whatever else the server fills in is unknown
        // to the set when it saves again.
        mine->append();
        mine->field(QStringLiteral("ID")).setValue(id);
        mine->field(QStringLiteral("Opis")).setValue(firstValue);
        mine->post();
    } else {
        save(*mine, firstField, firstValue);
    }
    if (!otherField.isEmpty())
        save(*openRow(other, table, id), otherField, otherValue);
    const QString theirValue = otherField.isEmpty() ? QString() : stored(other, table, otherField, id);
    try {
        // The second save uses the same set, without opening it again, so it can rely only on what
        // the set learned at the first save.
        save(*mine, secondField, secondValue);
        QVERIFY2(!refused, "the second save overwrote the other user's");
    } catch (const data::DatabaseError& error) {
        QVERIFY2(refused, qPrintable(QString::fromUtf8(error.what())));
        checkRefusal(own);
        QCOMPARE(stored(other, table, otherField, id), theirValue);
        return;
    }
    if (secondField.isEmpty())
        QCOMPARE(stored(other, table, QStringLiteral("ID"), id), QStringLiteral("<gone>"));
    else
        QCOMPARE(stored(other, table, secondField, id), secondValue);
}

} // namespace edit_cases
