/*
 * Checks that a template survives being saved and loaded again. The model, described object by
 * object by describe, must match after reloading, a second save must give the same bytes, and
 * attributes and elements the model does not interpret must come back unchanged. TemplateReport is
 * checked for saving through a failing write without losing the previous file or leaving another
 * file behind. It is also checked for the state and error line each load from a file leaves, and
 * for clearing the variables set before it. A blank template must keep its page, margin, font and
 * script defaults through a save and reload.
 */
#include "platform/template/template_report.h"
#include "platform/files/file_safety.h"
#include "template_fixtures.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace templates;

namespace {

// What the model says of a template, object by object.
QStringList describe(const Template& t) {
    QStringList lines;
    // The first lines are the version and the counts of data sets and variables, so a lost
    // reference or variable changes the description.
    lines << t.version << QString::number(t.dataSets.size()) << QString::number(t.variables.size());
    for (const TemplatePage& page : t.pages) {
        lines << page.name + u' ' + QString::number(page.paperMm.width()) + u'x' + QString::number(page.paperMm.height());
        for (const TemplateBand& band : page.bands) {
            // The band kind is written as its integer value, and the data set name is included, so
            // a band that changes kind or data set on reload is caught.
            lines << band.name + u' ' + QString::number(int(band.kind)) + u' ' + QString::number(band.height) + u' ' + band.dataSetName;
            for (const TemplateObject& object : band.objects)
                lines << object.name + u' ' + object.text + u' ' + QString::number(object.rect.width()) + u' ' + object.font.family +
                             u' ' + QString::number(object.frame.sides) + u' ' + QString::number(object.fill, 16);
        }
        // Only the name and text of objects placed directly on the page are compared.
        for (const TemplateObject& object : page.objects)
            lines << object.name + u' ' + object.text;
    }
    return lines;
}

}  // namespace

class TstTemplateRoundTrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saveAndLoadGiveTheSameModel_data();
    void saveAndLoadGiveTheSameModel();
    void whatIsNotUnderstoodIsKept();
    void savingIsAtomicAndKeepsTheOldFileOnFailure();
    void blankTemplateHasTheDesignersDefaults();
    void loadStates_data();
    void loadStates();
};

void TstTemplateRoundTrip::saveAndLoadGiveTheSameModel_data() {
    // 23-: its parent is loaded under another name elsewhere
    addRealTemplateRows([](const QString& name) { return !name.startsWith(u"23-"); });
}

// Load, save, then load the saved bytes: both models must describe the same, and saving the second
// model must give exactly the first save's bytes.
void TstTemplateRoundTrip::saveAndLoadGiveTheSameModel() {
    QFETCH(QString, path);
    REQUIRE_REAL_TEMPLATES(!path.isEmpty());
    const Template first = Template::fromFile(path);
    const QByteArray saved = first.save();
    const Template second = Template::fromBytes(saved);
    QCOMPARE(describe(second), describe(first));
    QCOMPARE(second.save(), saved);
    // Decoding and encoding again replaces invalid UTF-8 sequences, so the bytes come back equal
    // only when the saved file is valid UTF-8 throughout.
    QVERIFY(QString::fromUtf8(saved).toUtf8() == saved);  // written as UTF-8 only
}

// The input carries an unknown root attribute, a data page, a chart with binary property data,
// event handlers, nested item elements and a dialog page; the model takes none of these apart, yet
// all must come back in the saved bytes.
void TstTemplateRoundTrip::whatIsNotUnderstoodIsKept() {
    const QByteArray file =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport Version=\"6.9\" Fancy.Option=\"7\">"
        "<TfrxDataPage Name=\"Data\"><TfrxADOQuery Name=\"Q\" SQL.Text=\"select 1&#13;&#10;from t\"/></TfrxDataPage>"
        "<TfrxReportPage Name=\"P\" Unknown=\"a&#34;b\"><TfrxMasterData Name=\"MD\" Height=\"20\">"
        "<TfrxChartView Name=\"Chart1\" Width=\"100\" Height=\"50\" Chart.PropData=\"0102\"/>"
        "<TfrxMemoView Name=\"M\" Width=\"10\" Height=\"10\" Text=\"Łódź &#60;b&#62;\" OnBeforePrint=\"MOnBeforePrint\"><Formats><item/></Formats></TfrxMemoView>"
        "</TfrxMasterData></TfrxReportPage><TfrxDialogPage Name=\"D\"><TfrxButtonControl Name=\"B\"/></TfrxDialogPage></TfrxReport>";
    const Template loaded = Template::fromBytes(file);
    const QByteArray saved = loaded.save();
    // The saved text must keep character references such as &#13;&#10; and &#34; written the same
    // way, not decoded into raw characters or written in another form.
    for (const char* kept : {"Fancy.Option=\"7\"", "SQL.Text=\"select 1&#13;&#10;from t\"", "Unknown=\"a&#34;b\"", "Chart.PropData=\"0102\"",
                             "OnBeforePrint=\"MOnBeforePrint\"", "<Formats>", "<TfrxButtonControl Name=\"B\"/>", "Text=\"Łódź &#60;b&#62;\""})
        QVERIFY2(saved.contains(kept), kept);
    QCOMPARE(describe(Template::fromBytes(saved)), describe(loaded));
}

void TstTemplateRoundTrip::savingIsAtomicAndKeepsTheOldFileOnFailure() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.fr3"));
    TemplateReport report;
    // model() gives write access to the report's template, so assigning to it replaces what the
    // report will save.
    report.model() = Template::fromBytes("<TfrxReport><TfrxReportPage Name=\"P\"/></TfrxReport>");
    report.saveToFile(path);
    QVERIFY(Template::fromFile(path).findPage(QStringLiteral("P")));
    // Saving into a folder that does not exist must throw, and the listing that follows shows that
    // no stray file was left in the folder.
    QVERIFY_THROWS_EXCEPTION(TemplateError, report.saveToFile(folder.filePath(QStringLiteral("missing/t.fr3"))));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("t.fr3")});

    // The same file saved again on a disk that fills up half-way through: the
    // old bytes stay, and no copy is left beside them.
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray old = saved.readAll();
    saved.close();
    // The 20000-character Tag makes the new file larger than the 10000 allowed by the full-disk
    // simulation below, so the write fails partway through.
    report.model() = Template::fromBytes("<TfrxReport><TfrxReportPage Name=\"P\"/><TfrxReportPage Name=\"Q\" Tag=\""
                                         + QByteArray(20000, 'x') + "\"/></TfrxReport>");
    {
        // The simulated full disk is scoped to this block, so later reads and listings run
        // normally.
        const files::SimulatedFullDisk full(10000);
        QVERIFY_THROWS_EXCEPTION(TemplateError, report.saveToFile(path));
    }
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), old);
    // Hidden files are listed too, so a hidden temporary file left by the failed save would also
    // make this comparison fail.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.fr3")});
}

void TstTemplateRoundTrip::blankTemplateHasTheDesignersDefaults() {
    // The blank template is saved and loaded again, so the defaults are checked as they come back
    // from a file and not only as they were built in memory.
    const Template blank = Template::fromBytes(Template::blank().save());
    QCOMPARE(blank.pages.size(), std::size_t(1));
    // A4 in millimetres, with 10 mm margins on every side.
    QCOMPARE(blank.pages[0].paperMm, QSizeF(210, 297));
    QCOMPARE(blank.pages[0].marginsMm, QMarginsF(10, 10, 10, 10));
    QCOMPARE(blank.pages[0].font.family, QStringLiteral("Arial"));
    QCOMPARE(blank.root().attribute(u"ScriptLanguage"), QStringLiteral("PascalScript"));
    QVERIFY(!blank.hasScript);
}

// A null array marks the missing-file row; the error line is only compared when the load failed.
void TstTemplateRoundTrip::loadStates_data() {
    QTest::addColumn<QByteArray>("content");  // null: no file at all
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("errorLine");
    QTest::newRow("template") << QByteArray("<TfrxReport><TfrxReportPage Name=\"P\"/></TfrxReport>") << int(TemplateReport::LoadState::Loaded) << 0;
    QTest::newRow("missing file") << QByteArray() << int(TemplateReport::LoadState::Missing) << 0;
    QTest::newRow("damaged file") << QByteArray("<TfrxReport>\n<TfrxReportPage Name=\"P\">\n<x a=1/>") << int(TemplateReport::LoadState::Failed) << 3;
    QTest::newRow("not XML") << QByteArray("[Form4.TfrxObjectInspector]") << int(TemplateReport::LoadState::Failed) << 0;
}

void TstTemplateRoundTrip::loadStates() {
    QFETCH(QByteArray, content);
    QFETCH(int, state);
    QFETCH(int, errorLine);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("t.fr3"));
    // Only a null array skips writing: an empty array that is not null would still create an empty
    // file.
    if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    TemplateReport report;
    // A variable set before the load must be gone afterwards, whatever state the load ends in.
    report.setVariable(QStringLiteral("Old"), 1);
    QCOMPARE(int(report.loadFromFile(path)), state);
    QCOMPARE(report.hasVariable(QStringLiteral("Old")), false);  // every load starts empty
    // loadError is set exactly when the state is Failed, and not for a missing file.
    QCOMPARE(report.loadError() != nullptr, state == int(TemplateReport::LoadState::Failed));
    if (report.loadError())
        QCOMPARE(report.loadError()->line(), errorLine);
    // A report that did not load prepares no pages instead of throwing.
    if (state != int(TemplateReport::LoadState::Loaded))
        QCOMPARE(report.prepare().pageCount(), 0);
    // Opening the designer on a template that failed to load must throw the TemplateError.
    if (state == int(TemplateReport::LoadState::Failed))
        QVERIFY_THROWS_EXCEPTION(TemplateError, report.design());
}

QTEST_GUILESS_MAIN(TstTemplateRoundTrip)
#include "tst_template_roundtrip.moc"
