/*
 * Tests how Template::fromFile and Template::fromBytes turn report template XML into the page,
 * band and object model. Every real template from the fixtures must load with sane sizes and
 * fonts, and texts in several code pages and in UTF-8 must decode. Data sets and variables must be
 * found, and damaged input must raise a TemplateError that names a line. Real files are found by
 * name prefix through realTemplate and addRealTemplateRows, and the tests that need them pass
 * through REQUIRE_REAL_TEMPLATES. The other tests build small templates inline, for example one
 * memo in a master data band to check how numbers, colours and default font and frame values are
 * read.
 */
#include "platform/template/template_model.h"
#include "template_fixtures.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace templates;

// Qt Test runs each private slot as a test, and each slot named with _data supplies the rows for
// the slot of the same name without it.
class TstTemplateLoader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyRealTemplateLoads_data();
    void everyRealTemplateLoads();
    void textsDecoded_data();
    void textsDecoded();
    void dataSetsAndVariables_data();
    void dataSetsAndVariables();
    void badFilesGiveClearErrors_data();
    void badFilesGiveClearErrors();
    void legacyCodePageOfPolishFile();
    void inheritedTemplateAppliesItsChanges();
    void dataSetOfBandByComponentName();
    void numbersColoursAndDefaults_data();
    void numbersColoursAndDefaults();
};

// One row per real template file, each with a path column.
void TstTemplateLoader::everyRealTemplateLoads_data() {
    addRealTemplateRows();
}

void TstTemplateLoader::everyRealTemplateLoads() {
    QFETCH(QString, path);
    REQUIRE_REAL_TEMPLATES(!path.isEmpty());
    LoadOptions options;
    // Any parent asked for by an inherited template is answered with the 22- template, so
    // inherited files in the set load without their own parent beside them.
    options.resolveParent = [](const QString&, const QString&) { return realTemplate(QStringLiteral("22-")); };
    const Template t = Template::fromFile(path, options);
    QVERIFY(!t.pages.empty());
    for (const TemplatePage& page : t.pages) {
        QVERIFY(page.node);
        for (const TemplateBand& band : page.bands) {
            // The invariants every loaded template must keep: bands never have a negative height,
            // and every object in a band has a positive font size.
            QVERIFY(band.height >= 0);
            for (const TemplateObject& object : band.objects)
                QVERIFY(object.font.pointSize > 0);
        }
    }
}

// Each row pairs a template prefix with a text that must appear among its objects once decoded, so
// each code page or format is checked against known words.
void TstTemplateLoader::textsDecoded_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Western code page, oldest format") << "02-" << QStringLiteral("ENDEREÇO");
    QTest::newRow("UTF-8 memo beside Cyrillic code page") << "03-" << QStringLiteral("Поставщик");
    QTest::newRow("Cyrillic") << "09-" << QStringLiteral("Форма 49");
    QTest::newRow("Portuguese, mixed file") << "11-" << QStringLiteral("Ordem de serviço");
    QTest::newRow("Chinese") << "13-" << QStringLiteral("文件名称");
    QTest::newRow("Arabic") << "15-" << QStringLiteral("التعيـيــــن");
    QTest::newRow("Cyrillic, new format") << "29-" << QStringLiteral("Отчет от");
}

// Gathers the texts of objects placed directly on pages and of objects inside bands, in page
// order, so a test can search all of them at once.
static QStringList allTexts(const Template& t) {
    QStringList texts;
    for (const TemplatePage& page : t.pages) {
        for (const TemplateObject& object : page.objects)
            texts << object.text;
        for (const TemplateBand& band : page.bands)
            for (const TemplateObject& object : band.objects)
                texts << object.text;
    }
    return texts;
}

void TstTemplateLoader::textsDecoded() {
    QFETCH(QString, prefix);
    QFETCH(QString, expected);
    const QString path = realTemplate(prefix);
    REQUIRE_REAL_TEMPLATES(!path.isEmpty());
    const Template t = Template::fromFile(path);
    // On failure, the message shows the first 400 characters of all texts joined by '|', to show
    // how the text was actually decoded.
    QVERIFY2(allTexts(t).join(u'\n').contains(expected), qPrintable(allTexts(t).join(u'|').left(400)));
    if (prefix == u"03-")  // the report's name is in the Cyrillic code page
        QCOMPARE(t.root().attribute(u"ReportOptions.Name"), QStringLiteral("Счет"));
}

// The variable column is declared but not fetched; rows with an empty dataSet check nothing about
// data sets.
void TstTemplateLoader::dataSetsAndVariables_data() {
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("dataSet");
    QTest::addColumn<QString>("variable");
    QTest::newRow("collection in property data") << "02-" << "frxDBDataset1" << "";
    QTest::newRow("list in property data") << "03-" << "dsHead" << "";
    QTest::newRow("elements") << "16-" << "frxDBDataset1" << "";
    QTest::newRow("variables as elements") << "17-" << "" << "";
}

// Collects the names of all data set references and requires the expected one among them, so the
// order of the references does not matter.
void TstTemplateLoader::dataSetsAndVariables() {
    QFETCH(QString, prefix);
    QFETCH(QString, dataSet);
    const QString path = realTemplate(prefix);
    REQUIRE_REAL_TEMPLATES(!path.isEmpty());
    const Template t = Template::fromFile(path);
    if (!dataSet.isEmpty()) {
        QStringList names;
        for (const DataSetReference& ref : t.dataSets)
            names << ref.name;
        QVERIFY2(names.contains(dataSet), qPrintable(names.join(u',')));
    }
    // Only the 17- row checks variables, and it requires at least one.
    if (prefix == u"17-")
        QVERIFY(!t.variables.empty());
}

void TstTemplateLoader::badFilesGiveClearErrors_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");
    QTest::newRow("truncated") << QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport>\n  <TfrxReportPage Name=\"P\">\n")
                               << "przed zamknięciem" << 4;
    QTest::newRow("broken attribute") << QByteArray("<TfrxReport>\n<TfrxReportPage Name=P/>\n</TfrxReport>") << "cudzysłowu" << 2;
    QTest::newRow("wrong end tag") << QByteArray("<TfrxReport>\n<a>\n</b>\n</TfrxReport>") << "nie zamyka" << 3;
    QTest::newRow("designer settings") << QByteArray("[Form4.TfrxObjectInspector]\nLeft=1\n") << "to nie jest plik XML" << 0;
    // Six leading bytes only, given with an explicit length so none of them are cut off.
    QTest::newRow("compressed") << QByteArray("\x1F\x8B\x08\x00\x00\x00", 6) << "skompresowany" << 0;
    QTest::newRow("empty") << QByteArray() << "pusty" << 0;
    // A well-formed XML file whose root element is not a report: the message is expected to quote
    // the root it found.
    QTest::newRow("foreign XML") << QByteArray("<?xml version=\"1.0\"?><html><body/></html>") << "<html>" << 0;
    QTest::newRow("deep nesting") << QByteArray("<TfrxReport>") + QByteArray("<a>").repeated(500) << "zagnieżdżenie" << 1;
}

// A load that returns normally fails the row; a TemplateError must carry the expected fragment and
// line.
void TstTemplateLoader::badFilesGiveClearErrors() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, line);
    try {
        Template::fromBytes(bytes);
        QFAIL("no error");
    } catch (const TemplateError& error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        QCOMPARE(error.line(), line);
    }
}

void TstTemplateLoader::legacyCodePageOfPolishFile() {
    // The declared encoding is utf-8, but the memo text that follows is not valid UTF-8.
    QByteArray bytes = "<?xml version=\"1.0\" encoding=\"utf-8\"?><TfrxReport Version=\"4.3\">"
                       "<TfrxReportPage Name=\"Page1\"><TfrxMemoView Name=\"M\" Width=\"10\" Text=\"";
    // The literal is split so that the hex escape ends before the letter 'd' and does not take it
    // in as another hex digit.
    bytes += "Zab\xB3ocie \xA3\xF3" "d\x9F, \xBFycie";
    // A second memo in correct UTF-8 follows, so decoding one text in a legacy code page must not
    // change how the rest of the file is read.
    bytes += "\"/><TfrxMemoView Name=\"N\" Width=\"10\" Text=\"Żółw\"/></TfrxReportPage></TfrxReport>";
    const Template t = Template::fromBytes(bytes);
    QCOMPARE(t.pages.at(0).objects.at(0).text, QStringLiteral("Zabłocie Łódź, życie"));
    QCOMPARE(t.pages.at(0).objects.at(1).text, QStringLiteral("Żółw"));
}

// Loads an inherited template through its file path with default options, so its parent must be
// found beside it under the name RelBase.fr3.
void TstTemplateLoader::inheritedTemplateAppliesItsChanges() {
    const QString child = realTemplate(QStringLiteral("23-"));
    const QString parent = realTemplate(QStringLiteral("22-"));
    REQUIRE_REAL_TEMPLATES(!(child.isEmpty() || parent.isEmpty()));
    QTemporaryDir folder;
    QVERIFY(QFile::copy(parent, folder.filePath(QStringLiteral("RelBase.fr3"))));
    QVERIFY(QFile::copy(child, folder.filePath(QStringLiteral("child.fr3"))));
    const Template inherited = Template::fromFile(folder.filePath(QStringLiteral("child.fr3")));
    const Template base = Template::fromFile(parent);
    QCOMPARE(inherited.root().tag, QStringLiteral("TfrxReport"));
    int inheritedBands = 0, baseBands = 0;
    for (const TemplatePage& page : inherited.pages)
        inheritedBands += int(page.bands.size());
    for (const TemplatePage& page : base.pages)
        baseBands += int(page.bands.size());
    // The child adds bands to its parent, so after inheritance it must have more bands in total
    // than the parent loaded alone.
    QVERIFY(inheritedBands > baseBands);
}

void TstTemplateLoader::dataSetOfBandByComponentName() {
    // The band's DataSet names a component as Form1.frxDB. Its part after the dot matches the
    // Datasets item frxDB, so the band gets that item's DataSetName, Dane.
    const Template t = Template::fromBytes("<TfrxReport><Datasets><item DataSet=\"frxDB\" DataSetName=\"Dane\"/></Datasets>"
                                           "<TfrxReportPage Name=\"P\"><TfrxMasterData Name=\"M\" DataSet=\"Form1.frxDB\"/>"
                                           "<TfrxMasterData Name=\"N\" DataSet=\"Inny\"/></TfrxReportPage></TfrxReport>");
    QCOMPARE(t.pages.at(0).bands.at(0).dataSetName, QStringLiteral("Dane"));
    // A DataSet that matches no item is kept as written, and the page itself has no data set, so
    // its name is empty.
    QCOMPARE(t.pages.at(0).bands.at(1).dataSetName, QStringLiteral("Inny"));
    QCOMPARE(t.pages.at(0).dataSetName, QString());
}

// Each row feeds attributes to one memo and expects its rectangle, fill colour and font size. The
// comma and point decimal forms must both parse, including with an exponent.
void TstTemplateLoader::numbersColoursAndDefaults_data() {
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QRgb>("fill");
    QTest::addColumn<qreal>("points");
    // The colour integer's low byte becomes red: 128 gives (128, 0, 0), and 16777215 gives white.
    // Without Font.Height, the size defaults to 9.75 points.
    QTest::newRow("comma") << "Left=\"1,5\" Top=\"2\" Width=\"718,1107\" Height=\"18,9\" Color=\"16777215\"" << QRectF(1.5, 2, 718.1107, 18.9) << qRgb(255, 255, 255) << 9.75;
    // Font.Height -16 must give 12 points, and values as small as 5E-8 must survive as they are.
    QTest::newRow("point and exponent") << "Left=\"5E-8\" Top=\"-6,94E-6\" Width=\"10.5\" Height=\"3\" Color=\"128\" Font.Height=\"-16\"" << QRectF(5e-8, -6.94e-6, 10.5, 3) << qRgb(128, 0, 0) << 12.0;
    // A transparent fill colour is expected as 0, and a negative Font.Color must still leave the
    // text colour black. Position defaults to 0,0.
    QTest::newRow("transparent, system colour") << "Width=\"1\" Height=\"1\" Color=\"536870911\" Font.Color=\"-16777208\"" << QRectF(0, 0, 1, 1) << QRgb(0) << 9.75;
}

void TstTemplateLoader::numbersColoursAndDefaults() {
    QFETCH(QString, attributes);
    QFETCH(QRectF, rect);
    QFETCH(QRgb, fill);
    QFETCH(qreal, points);
    // The template is built as a QString and encoded as UTF-8 before loading, so the attributes go
    // through the same byte path as a file.
    const Template t = Template::fromBytes(("<TfrxReport><TfrxReportPage Name=\"P\"><TfrxMasterData Name=\"B\" Height=\"20\">"
                                            "<TfrxMemoView Name=\"M\" " + attributes + "/></TfrxMasterData></TfrxReportPage></TfrxReport>").toUtf8());
    const TemplateObject& memo = t.pages.at(0).bands.at(0).objects.at(0);
    QCOMPARE(memo.rect, rect);
    QCOMPARE(memo.fill, fill);
    QCOMPARE(memo.font.pointSize, points);
    // Defaults that are not given in the attributes: Arial, no frame sides, word wrap on and black
    // text.
    QCOMPARE(memo.font.family, QStringLiteral("Arial"));
    QCOMPARE(memo.frame.sides, 0);
    QVERIFY(memo.wordWrap);
    QCOMPARE(memo.textColor, qRgb(0, 0, 0));
}

QTEST_GUILESS_MAIN(TstTemplateLoader)
#include "tst_template_loader.moc"
