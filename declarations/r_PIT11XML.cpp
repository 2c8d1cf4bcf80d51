/*
 * Builds a report that lists the persons recorded under one XML file, one numbered row each with
 * Nr ETO, surname, first name and PESEL or NIP. The constructor lays out the title band with the
 * file line, the column header, the detail row and the footer, and sets the query. Prepare binds
 * the file type, the file's UID and the locking login. DataOpened then restarts the row count and
 * writes the file's name into the title band, adding the saved date when the query has a valid
 * one.
 */
#include "declarations/r_PIT11XML.h"

#include "core/formats.h"
#include "core/person_list.h"
#include "declarations/xml_run.h"

namespace {

// Each column starts 10 points after the one before it ends: Nr ETO at 30, 60 wide, ends at 90, so
// surname starts at 100; 100 + 190 + 10 gives 300, and 300 + 140 + 10 gives 450.
constexpr qreal RowHeight = 15;
constexpr qreal NumberLeft = 30;
constexpr qreal SurnameLeft = 100;
constexpr qreal FirstNameLeft = 300;
constexpr qreal TaxNumberLeft = 450;

// PeselNIP holds the NIP when the PESEL is null or empty, or when TypUS is 1, and the PESEL
// otherwise. :wTyp and :wUID are bound in Prepare.
const QString PersonsOfFile = QStringLiteral(
    "select p.Zbior,p.Aktualizacja, o.NrEto,o.Nazwisko,o.Imie,\r\n"
    "PeselNIP=CASE WHEN (len(IsNull(o.Pesel,''))= 0) OR (isNull(o.TypUS,0)=1) THEN o.NIP ELSE o.Pesel END\r\n"
    "from kdtPityZ p INNER JOIN tblPracownicy o ON p.UID_tblPracownicy=o.UID\r\n"
    "where (p.Typ=:wTyp) and (p.UID=:wUID)");

// The persons locked for the user are left out without a note: the list has none.
QString PersonsOfFileShown()
{
    return PersonsOfFile + QStringLiteral(" and not ") + PersonLockedCondition(QStringLiteral("o"));
}

} // namespace

TrPIT11XML::TrPIT11XML(int logType, const QString& fileUid)
    : TReportForm(QStringLiteral("rPIT11XML")), m_logType(logType), m_fileUid(fileUid)
{
    qRep.title = QStringLiteral("PIT11XML");
    qRep.printIfEmpty = true;
    report::Band& header = BuildPageHeader(QStringLiteral("Wykaz osób zawartych w pliku"), Qt::AlignHCenter);
    // The height of 60 leaves room below the title for the file line, which is placed at 40 and is
    // 16 high, so it ends at 56.
    header.height = 60;
    report::Item& file = Label(header, QStringLiteral("lPlik"), {0, 40, PageWidth(), 16}, {}, Qt::AlignHCenter);
    file.setBold(true);

    report::Band& columns = qRep.columnHeader();
    columns.height = 22;
    Rule(columns, QStringLiteral("RuleTop"), 1);
    Label(columns, QStringLiteral("labLp"), {0, 4, NumberLeft - 4, 14}, QStringLiteral("Lp"), Qt::AlignRight);
    Label(columns, QStringLiteral("labNrEto"), {NumberLeft, 4, 60, 14}, QStringLiteral("Nr ETO"), Qt::AlignRight);
    Label(columns, QStringLiteral("labNazwisko"), {SurnameLeft, 4, 190, 14}, QStringLiteral("Nazwisko"));
    Label(columns, QStringLiteral("labImie"), {FirstNameLeft, 4, 140, 14}, QStringLiteral("Imie"));
    Label(columns, QStringLiteral("labPeselNIP"), {TaxNumberLeft, 4, 120, 14}, QStringLiteral("Pesel / NIP"));
    Rule(columns, QStringLiteral("RuleBottom"), 20);

    report::Band& detail = qRep.detail();
    // The row is 16 high: the 15-point values plus one point between rows.
    detail.height = RowHeight + 1;
    report::Item& lp = Label(detail, QStringLiteral("lLp"), {0, 0, NumberLeft - 4, RowHeight}, {}, Qt::AlignRight);
    Value(detail, QStringLiteral("NrEto"), {NumberLeft, 0, 60, RowHeight}, QStringLiteral("NrEto"), {});
    Value(detail, QStringLiteral("Nazwisko"), {SurnameLeft, 0, 190, RowHeight}, QStringLiteral("Nazwisko"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("Imie"), {FirstNameLeft, 0, 140, RowHeight}, QStringLiteral("Imie"), {}, Qt::AlignLeft);
    Value(detail, QStringLiteral("PeselNIP"), {TaxNumberLeft, 0, 120, RowHeight}, QStringLiteral("PeselNIP"), {},
          Qt::AlignLeft);
    // The label is captured by reference and m_lp counts up once per printed row, so rows show 1,
    // 2, 3… after DataOpened resets the count.
    detail.beforePrint = [this, &lp](report::Band&, bool&) { lp.caption = QString::number(++m_lp); };

    BuildPageFooter();
    qZest->setCommandText(PersonsOfFileShown());
}

void TrPIT11XML::Prepare()
{
    SetParam(QStringLiteral("wTyp"), m_logType);
    SetParam(QStringLiteral("wUID"), m_fileUid);
    SetParam(QLatin1String(LockingLoginParameter), LockingLogin());
}

void TrPIT11XML::DataOpened()
{
    // Resetting here makes each opening of the data number its rows from 1 again.
    m_lp = 0;
    report::Item* file = qRep.findItem(QStringLiteral("lPlik"));
    const bool empty = qZest->isEmpty();
    // An empty result still gets a file line, built from an empty set name, because the report is
    // printed even when empty.
    file->caption = CollectiveXmlFileName(empty ? QString() : qZest->field(QStringLiteral("Zbior")).asString());
    if (empty)
        return;
    const QDate saved = qZest->field(QStringLiteral("Aktualizacja")).asDate();
    if (saved.isValid())
        file->caption += QStringLiteral("    (") + FormatDate(saved) + QLatin1Char(')');
}
