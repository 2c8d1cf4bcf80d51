#pragma once
// The base of the printed report forms. A form is a hidden object that owns its
// banded report `qRep` over one stored procedure `qZest` and a scratch data set
// `qPom` for look-ups. Its constructor is its layout (bands, items, band
// handlers); Prepare() is its own part of the preparation (title variants,
// procedure parameters and description lines). Everything the forms share is
// here, written once: the page header and footer, the version and employer
// texts, the common parameters and their masks, the description lines with
// their dictionary look-ups, opening the data, the restricted-access note.
// How to write a form: reports/README.md.

#include "platform/data/dataset.h"
#include "platform/data/forward_reader.h"
#include "platform/report/dataset_rows.h"
#include "platform/report/forward_rows.h"
#include "platform/report/report_export.h"
#include "platform/report/report_model.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <initializer_list>
#include <memory>
#include <vector>

// Number masks of the report columns.
namespace masks {
inline const QString Money = QStringLiteral("### ### ### ##0.00;;-   ");
inline const QString MoneyBlankZero = QStringLiteral("### ### ##0.00;; ");
inline const QString Count = QStringLiteral("### ### ##0;;-");
}  // namespace masks

// Closes the wait window when it is open.
void CloseWaitWindowIfOpen();

class TReportForm : public QObject {
    Q_OBJECT
public:
    // Height of one description line, in layout units.
    static constexpr qreal DescriptionLineHeight = 17;

    // name: the form's name as the error log shows it ("rZestSkl").
    explicit TReportForm(const QString& name, report::Orientation orientation = report::Orientation::Portrait);
    ~TReportForm() override;

    // The preparation, run once by the dispatcher: the version and employer
    // texts, the form's Prepare() with the parameters reset around it, opening
    // the data, shrinking the description band, closing the wait window. What
    // fails is thrown; such a form is not previewed.
    void Create();

    // The report and its data.
    report::Report qRep;
    data::DataSet* const qZest;
    data::DataSet* const qPom;
    // The file types the preview offers besides the report file.
    std::vector<report::ExportFilter> exportFilters = report::standardExportFilters();

    // The highest description line written by Create().
    int DescriptionLinesWritten() const { return m_lastLine; }
    // The caption of description label n (1-based), empty when there is none.
    QString FilterLine(int n) const;

protected:
    // --- what a form declares -------------------------------------------------

    // Title variants, parameters and description lines, after the employer's name
    // is known and before the data is opened. The procedure's parameters are then
    // all Null but "@JK" (CurrentJK) and "@Uz" (RestrictedLogin, when declared).
    virtual void Prepare() = 0;
    // After the data is opened: counters, titles from the first row (Row()).
    virtual void DataOpened() {}
    // Runs the procedure and reads its rows, or its first row when the form
    // reads forward (a form whose run writes wraps it).
    virtual void OpenData();

    // The current row of the report's data, for band handlers.
    const report::RowSource& Row() const { return *m_source; }

    // --- layout ----------------------------------------------------------------

    // The width of the page inside its margins.
    qreal PageWidth() const;
    // Page header: the employer's name `LNazwaFirmy` on the first line, the bold
    // title `lTyt` on the second, right-aligned or centred across the page.
    report::Band& BuildPageHeader(const QString& title, Qt::Alignment titleAlignment = Qt::AlignRight);
    // Page footer: "drukowano dn: " date, "o godz. " time, `LVer` and "str. " page.
    report::Band& BuildPageFooter(bool pageNumber = true);
    // Description labels l1..lCount (or lOp1..) one under the other from `first`,
    // each DescriptionLineHeight high. With shrink, the band's height becomes
    // DescriptionLineHeight times the last line written plus `extra` once the
    // data is opened, so that empty labels take no room.
    void AddDescriptionLabels(report::Band& band, const QRectF& first, int count, bool shrink = true,
                              qreal extra = 1, Qt::Alignment alignment = Qt::AlignLeft,
                              const QString& prefix = QStringLiteral("l"));
    // The restricted-access note "Nie są uwzglednione dane osób..."; the band
    // prints only when the current row's `Tak` is 1 (anyNonZero: is not 0).
    report::Item& AddRestrictedNote(report::Band& band, qreal top = 2, bool anyNonZero = false);

    // Items with the usual fonts (Arial 8) and alignments.
    report::Item& Label(report::Band& band, const QString& name, const QRectF& rect, const QString& caption,
                        Qt::Alignment alignment = Qt::AlignLeft);
    report::Item& Value(report::Band& band, const QString& name, const QRectF& rect, const QString& field,
                        const QString& mask = masks::Money, Qt::Alignment alignment = Qt::AlignRight);
    // "lLp": the row number the form writes into its caption, exported as a number.
    report::Item& RowNumberLabel(report::Band& band, const QRectF& rect);
    report::Item& Total(report::Band& band, const QString& name, const QRectF& rect, const QString& field,
                        const QString& mask = masks::Money);
    report::Item& Rule(report::Band& band, const QString& name, qreal top, qreal left = 0, qreal width = -1,
                       Qt::PenStyle style = Qt::SolidLine);

    // --- the procedure -------------------------------------------------------------

    struct ParameterDeclaration {
        const char* name;
        data::FieldType type;
        int size = 0;
    };
    // qZest runs the procedure ("plr_ZestPlac;1") with these parameters, "@JK"
    // first.
    void DeclareProcedure(const QString& procedure, std::initializer_list<ParameterDeclaration> parameters);
    void SetParam(const QString& name, const QVariant& value);
    // A text parameter sent as typed: an empty text is sent empty, never as Null.
    void SetTextParam(const QString& name, const QString& text);
    bool HasParam(const QString& name) const;

    // --- description lines -----------------------------------------------------------

    // Writes the caption of description label n; a number outside the labels
    // is ignored.
    void SetFilterLine(int n, const QString& text);
    // Writes the next line (1, 2, 3 ... without gaps) and answers its number.
    int AddFilterLine(const QString& text);
    // The number the next line takes (to reserve line 1 for the person).
    void SetNextFilterLine(int n) { m_nextLine = n; }
    int NextFilterLine() const { return m_nextLine; }

    // The common kinds: each sets its parameter and writes its line when the
    // value is given (not empty); the look-ups bind every value they send.
    // The person (UIDp): the line is the person's name and number; the
    // parameter is set only when the person is found (answered).
    bool PersonLine(const QString& uid, const QString& param = QStringLiteral("@UIDp"));
    void UnitLine(const QString& mask, const QString& param = QStringLiteral("@Jedn"));
    void CostCentreLine(const QString& mask, const QString& param = QStringLiteral("@Komorka"));
    void EmploymentKindLine(const QString& mask, const QString& param = QStringLiteral("@Rz"),
                            const QString& prefix = QStringLiteral("rodzaj zatr.: "));
    // The pay system code is sent as an integer: a code that is not a number
    // refuses the run (EConvertError).
    void PaySystemLine(const QString& code, const QString& param = QStringLiteral("@Sp"));
    void PayrollListsLine(const QString& lists, const QString& param = QStringLiteral("@Listy"));
    void ApprovedOnlyLine(int flag, const QString& param = QStringLiteral("@Zatw"));
    // A value of a dictionary (absence type, ZUS code ...): the parameter takes
    // it, the line is "prefix" + value, then " - " + its name when found.
    void DictionaryLine(const QString& value, const QString& param, const QString& prefix, const QString& table);

    // The Nazwa of the dictionary row whose Symbol is the value, by bound
    // parameters (with JK when perUnit); empty when there is none.
    QString LookUpName(const QString& table, const QString& symbol, bool perUnit);
    // The first row's field of an SQL text with ":name" parameters, run on qPom;
    // an invalid QVariant when no row comes back.
    QVariant LookUp(const QString& sql, const QVariantMap& parameters, const QString& field);

private:
    void ResetParameters();
    void FillEmployerName();
    // A mask line: "prefix" + value, then " - " + name when no wildcard was typed.
    void MaskLine(const QString& mask, const QString& param, const QString& prefix, const QString& table, bool perUnit);

    void UseRows(report::RowSource& rows);

    report::DataSetRows m_rows;
    std::unique_ptr<data::ForwardReader> m_forwardReader;
    std::unique_ptr<report::ForwardRows> m_forwardRows;
    report::RowSource* m_source = &m_rows; // what the report runs over
    std::vector<report::Item*> m_descriptionLabels;
    report::Band* m_descriptionBand = nullptr;
    qreal m_descriptionExtra = 1;
    int m_nextLine = 1;
    int m_lastLine = 0;

protected:
    // Forms that fetch much data close the wait window once their data is open.
    bool m_closesWaitWindow = false;
    // Forms whose report only goes forward (prints no count of its rows before
    // they are all read) and whose band handlers run no statement meanwhile read
    // the procedure's rows as the report is generated, keeping none: qZest is not
    // opened. The read holds the connection while it lasts: a statement run
    // meanwhile fails, on either server.
    bool m_readsForward = false;
};
