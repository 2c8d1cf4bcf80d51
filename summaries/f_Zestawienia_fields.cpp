// The handlers of the summaries window's parameter fields: pickers that fill
// edits, the person field, the position look-ups of the chosen person, the
// work-certificate prefill, the payroll list and its positions, the switches
// of single reports, the template file and the row names of the time list.
#include "summaries/f_Zestawienia.h"

#include "core/R27_ImprovedControls.h"
#include "core/f_WyborOsob.h"
#include "core/f_dane.h"
#include "core/f_dialog.h"
#include "core/globals.h"
#include "core/person_pickers.h"
#include "core/report_params.h"
#include "core/shared_data.h"
#include "core/u_SysExceptions.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/radio_group.h"
#include "summaries/summaries_hooks.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <algorithm>

namespace {

struct PickerRoute {
    ParameterName picker;
    ParameterName edit;
    bool multiple;
};

// The pickers beside the edits; pJedn and pKom gather several keys only for 55.
const PickerRoute PickerRoutes[] = {
    {"pTypyPod", "xTypyPod", true},     {"pSkladniki", "xSkladniki", true}, {"pSkladniki1", "xSkladniki1", true},
    {"pTypUprawnien", "xTypUprawnien", true}, {"pTypBadan", "xTypBadan", true}, {"pTypAbs", "xTypyAbs", true},
    {"pKodyZus", "xKodyZus", true},     {"pJedn", "xJedn", false},          {"pKom", "xKom", false},
    {"pRZ", "xRZ", false},              {"pTypUmowy", "xTypUmowy", false},  {"pStanowisko", "xStanowisko", false},
};

// Look-ups whose choice the Delete key takes back.
const ParameterName ClearableLookups[] = {"xSP",   "xTypAbs", "xKodZus", "xNFZ",    "xPokrew",    "xSkl",
                                        "xOsoba", "xStanowiskoZ", "xTypZlec", "xSkl1", "xSkl2",  "xSkl3",
                                        "xSkl4", "xSkl5",   "xSkl6",   "xWersjaKal", "xTypNK", "xTypZ",
                                        "xStanowiskoO"};

QString lit(const char* text)
{
    return QString::fromLatin1(text);
}

int number()
{
    return ReportParams.ReportNo;
}

bool oneOf(std::initializer_list<int> numbers)
{
    return std::find(numbers.begin(), numbers.end(), number()) != numbers.end();
}

// The date six months before `today`; the month's last day when that day is missing.
QDate sixMonthsBack(const QDate& today)
{
    int month = today.month() - 6;
    int year = today.year();
    if (month < 1) {
        month += 12;
        --year;
    }
    const QDate first(year, month, 1);
    return QDate(year, month, std::min(today.day(), first.daysInMonth()));
}

} // namespace

// The controls the handlers use, from those the pool registered; a missing one
// stops the building of the window.
void TfZestawienia::takeControls()
{
    xPracownik = m_controls.Get<QLineEdit>("xPracownik");
    xNumer = m_controls.Get<QLineEdit>("xNumer");
    xMiesiac = m_controls.Get<QLineEdit>("xMiesiac");
    xRok = m_controls.Get<QLineEdit>("xRok");
    xOkresW = m_controls.Get<QLineEdit>("xOkresW");
    xKwota = m_controls.Get<QLineEdit>("xKwota");
    xTak = m_controls.Get<QCheckBox>("xTak");
    xSortowanie = m_controls.Get<QComboBox>("xSortowanie");
    xOsoby = m_controls.Get<widgets::RadioGroup>("xOsoby");
    xStanowiskoO = m_controls.Get<widgets::LookupCombo>("xStanowiskoO");
    xStanowiskoZ = m_controls.Get<widgets::LookupCombo>("xStanowiskoZ");
    pLista = m_controls.Get<widgets::LookupCombo>("pLista");
    xOsoba = m_controls.Get<widgets::LookupCombo>("xOsoba");
}

void TfZestawienia::wireHandlers()
{
    wirePickers();
    for (ParameterName name : ClearableLookups)
        m_controls.Get<widgets::LookupCombo>(name)->installEventFilter(this);
    for (QWidget* watched : std::initializer_list<QWidget*>{xPracownik, xStanowiskoO, xStanowiskoZ, xOsoba})
        watched->installEventFilter(this);

    auto onClick = [this](QPushButton* button, auto step) {
        connectGuarded(button, &QPushButton::clicked, this, [step] { step(); });
    };
    onClick(btnYES, [this] { runClick(); });
    onClick(btnNO, [this] { CloseChildWindow(this); });
    onClick(klEdWydr, [this] { editPrintoutClick(); });
    onClick(klCSV, [this] { csvClick(); });
    onClick(klWzorzec, [this] { templateBrowseClick(); });
    onClick(m_controls.Get<QPushButton>("klNazwa"), [this] { rowNamesClick(); });
    onClick(m_controls.Get<QPushButton>("Sz_Prac"), [] { OpenPersonPicker<TfWyborOsob>(QStringLiteral("fZestawienia")); });

    connectGuarded(xStanowiskoO, &widgets::LookupCombo::keyChosen, this, [this] { positionChosen(); });
    connectGuarded(xStanowiskoZ, &widgets::LookupCombo::keyChosen, this, [this] { endedPositionChosen(); });
    connectGuarded(pLista, &widgets::LookupCombo::keyChosen, this, [this] { payrollListChosen(); });
    connectGuarded(xTak, &QCheckBox::clicked, this, [this] {
        if (oneOf({503, 553}))
            endedPositionChosen();
    });
    auto* w = m_controls.Get<QCheckBox>("xW");
    auto* s = m_controls.Get<QCheckBox>("xS");
    auto exclusive = [this](QCheckBox* clicked, QCheckBox* other) {
        connectGuarded(clicked, &QCheckBox::clicked, this, [clicked, other] {
            if (number() == 26 && clicked->isChecked())
                other->setChecked(false);
        });
    };
    exclusive(w, s);
    exclusive(s, w);
    connectGuarded(xSortowanie, &QComboBox::currentIndexChanged, this, [this] { orderChanged(); });
}

void TfZestawienia::wirePickers()
{
    for (const PickerRoute& route : PickerRoutes) {
        auto* picker = m_controls.Get<widgets::LookupCombo>(route.picker);
        connectGuarded(picker, &widgets::LookupCombo::keyChosen, this,
                       [this, route] { pickInto(route.picker, route.edit, route.multiple); });
    }
}

void TfZestawienia::pickInto(ParameterName picker, ParameterName edit, bool multiple)
{
    auto* lookup = m_controls.Get<widgets::LookupCombo>(picker);
    auto* target = m_controls.Get<QLineEdit>(edit);
    const bool gathers = multiple || (number() == 55 && (picker == ParameterName("pJedn")
                                                         || picker == ParameterName("pKom")));
    const QString key = lookup->keyValue().toString();
    if (!gathers)
        target->setText(key);
    else
        target->setText(target->text().isEmpty() ? key : target->text() + QLatin1Char(',') + key);
}

bool TfZestawienia::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return TChildForm::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        if (auto* lookup = qobject_cast<widgets::LookupCombo*>(widget)) {
            RunGuarded(lookup, [this, lookup] { clearLookup(lookup); });
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && widget == xPracownik) {
        RunGuarded(widget, [this] { personLeft(); });
    } else if (event->type() == QEvent::FocusIn) {
        if (widget == xStanowiskoO)
            RunGuarded(widget, [this] { positionEntered(); });
        else if (widget == xStanowiskoZ)
            RunGuarded(widget, [this] { endedPositionEntered(); });
        else if (widget == xOsoba)
            RunGuarded(widget, [this] { listPersonEntered(); });
    }
    return TChildForm::eventFilter(watched, event);
}

void TfZestawienia::clearLookup(widgets::LookupCombo* lookup)
{
    lookup->setKeyValue(QVariant());
    lookup->setCurrentIndex(-1);
    if (lookup == xStanowiskoO && number() == 504)
        SetPanelCaption(Panel("paNapis"), QString());
}

// --- the person --------------------------------------------------------------------------------

void TfZestawienia::PersonPicked()
{
    if (number() == 504)
        positionEntered();
    else if (oneOf({503, 553}))
        personLeft();
}

void TfZestawienia::personLeft()
{
    ResolvePerson();
    if (oneOf({504, 508}))
        positionEntered();
    else if (oneOf({503, 553}))
        endedPositionEntered();
    if (oneOf({505, 506, 507})) {
        positionEntered();
        if (!ReportParams.UIDp.isEmpty())
            proposeFromPerson();
    }
    if (number() == 557)
        xOsoby->setItemIndex(0);
}

void TfZestawienia::ResolvePerson()
{
    QLineEdit* edit = xPracownik;
    const QString text = edit->text();
    if (text.isEmpty()) {
        ReportParams.UIDp.clear();
        return;
    }
    if (!ReportParams.UIDp.isEmpty()) {
        qPom->close();
        qPom->setCommandText(QStringLiteral(
            "SELECT  Osoba=Rtrim(IsNull(Nazwisko,''))+' '+Rtrim(IsNull(Imie,''))+' '+Rtrim(IsNull(ImieDrugie,''))  "
            "FROM  tblPracownicy WHERE (JK=:wJK) AND (UID=:wUID)"));
        qPom->param(QStringLiteral("wJK")).setValue(CurrentJK);
        qPom->param(QStringLiteral("wUID")).setValue(ReportParams.UIDp);
        qPom->open();
        if (qPom->isEmpty() || qPom->field(QStringLiteral("Osoba")).asString() != text)
            ReportParams.UIDp.clear();
        qPom->close();
    }
    if (!ReportParams.UIDp.isEmpty())
        return;
    bool isNumber = false;
    const int nrEto = text.trimmed().toInt(&isNumber);
    QString sql;
    QVariantMap parameters{{QStringLiteral("wJK"), CurrentJK}};
    if (isNumber && nrEto > 0) {
        sql = QStringLiteral("SELECT * FROM tblPracownicy WHERE (JK=:wJK) AND (NrEto = :wNr)");
        parameters.insert(QStringLiteral("wNr"), nrEto);
    } else {
        const QStringList parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
        sql = QStringLiteral("SELECT TOP 1 * FROM tblPracownicy WHERE (JK=:wJK) AND (Nazwisko = :wNazwisko)");
        parameters.insert(QStringLiteral("wNazwisko"), parts.value(0).left(50));
        if (parts.size() > 1) {
            sql += QStringLiteral(" AND (Imie = :wImie)");
            parameters.insert(QStringLiteral("wImie"), parts.value(1).left(50));
        }
        if (parts.size() > 2) {
            sql += QStringLiteral(" AND (ImieDrugie = :wImieDrugie)");
            parameters.insert(QStringLiteral("wImieDrugie"), parts.mid(2).join(u' ').left(50));
        }
    }
    const QString uid = LookUpText(*qPom, sql, parameters, QStringLiteral("UID"));
    if (uid.isEmpty()) {
        edit->clear();
        return;
    }
    ReportParams.UIDp = uid;
    if (IsPersonRestricted()) {
        ReportParams.UIDp.clear();
        edit->clear();
        ShowDialog(QStringLiteral("Uwaga!!!!"), QStringLiteral("\r\nMasz ograniczony dostęp do danego pracownika"), 2,
                   true);
    }
}

QString TfZestawienia::NoticePeriod(const QDate& hired, const QDate& today)
{
    if (sixMonthsBack(today) < hired)
        return QStringLiteral("14 dni");
    QDate threeYearsBack(today.year() - 3, today.month(), today.day());
    if (!threeYearsBack.isValid())
        threeYearsBack = QDate(today.year() - 3, today.month(), 28);
    return threeYearsBack > hired ? QStringLiteral("3 miesiące") : QStringLiteral("1 miesiąc");
}

// The notice period and, for 505, the weekly working time of the person's row.
void TfZestawienia::proposeFromPerson()
{
    qPom->close();
    qPom->setCommandText(QStringLiteral("SELECT TOP 1 * FROM tblPracownicy WHERE UID=:wUID"));
    qPom->param(QStringLiteral("wUID")).setValue(ReportParams.UIDp);
    qPom->open();
    if (qPom->isEmpty()) {
        qPom->close();
        return;
    }
    const QDate hired = qPom->field(QStringLiteral("DataZatrudnienia")).asDate();
    const int minutes = (qPom->field(QStringLiteral("CzasNomG")).asInteger() * 60
                         + qPom->field(QStringLiteral("CzasNomM")).asInteger())
                        * 5;
    qPom->close();
    xOkresW->setText(NoticePeriod(hired, SummariesToday()));
    if (number() != 505)
        return;
    QString weekly;
    if (minutes > 0) {
        weekly = openPomFirst(QStringLiteral("SELECT Czas=dbo.pl_czasM(:wMinuty)"),
                              {{QStringLiteral("wMinuty"), minutes}}, QStringLiteral("Czas"));
        if (weekly == QLatin1String("-  "))
            weekly.clear();
    }
    xKwota->setText(weekly);
}

// --- the position look-ups of the person -----------------------------------------------------

void TfZestawienia::positionEntered()
{
    const bool lastPositions = oneOf({506, 507});
    data::DataSet* positions = m_lists.set(lastPositions ? QStringLiteral("qOstStanow") : QStringLiteral("qStanowiskoO"));
    const QString uidParam = lastPositions ? QStringLiteral("@UID") : QStringLiteral("wUID");
    if (ReportParams.UIDp.isEmpty()) {
        positions->close();
        if (number() == 504)
            SetPanelCaption(Panel("paNapis"), QString());
        return;
    }
    if (positions->active() && positions->param(uidParam).value.toString() == ReportParams.UIDp)
        return;
    positions->close();
    positions->param(uidParam).setValue(ReportParams.UIDp);
    if (lastPositions) {
        positions->param(QStringLiteral("@JK")).setValue(CurrentJK);
        positions->param(QStringLiteral("@Typ")).setValue(number() == 507 ? 1 : 0);
    }
    positions->open();
    if (positions->isEmpty())
        return;
    positions->first();
    xStanowiskoO->setKeyValue(positions->field(QStringLiteral("UID")).value());
    if (number() == 504)
        positionChosen();
}

void TfZestawienia::positionChosen()
{
    if (number() != 504)
        return;
    data::DataSet* positions = m_lists.set(QStringLiteral("qStanowiskoO"));
    const QVariant key = xStanowiskoO->keyValue();
    if (!positions->active() || key.isNull() || !positions->locate(QStringLiteral("UID"), key))
        return;
    SetPanelCaption(Panel("paNapis"),
                    QStringLiteral("    ") + positions->field(QStringLiteral("TypUmowyN")).asString());
}

void TfZestawienia::endedPositionEntered()
{
    data::DataSet* ended = m_lists.set(QStringLiteral("qStanowiskoZ"));
    if (ReportParams.UIDp.isEmpty()) {
        ended->close();
        return;
    }
    if (ended->active() && ended->param(QStringLiteral("wUID")).value.toString() == ReportParams.UIDp)
        return;
    ended->close();
    ended->param(QStringLiteral("wUID")).setValue(ReportParams.UIDp);
    ended->open();
    if (!ended->isEmpty()) {
        ended->first();
        xStanowiskoZ->setKeyValue(ended->field(QStringLiteral("UID")).value());
    }
    if (oneOf({503, 553}))
        endedPositionChosen();
}

// The work certificate's fields, prefilled from the chosen ended position.
void TfZestawienia::endedPositionChosen()
{
    if (!oneOf({503, 553}))
        return;
    auto set = [this](ParameterName edit, const QString& text) {
        m_controls.Get<QLineEdit>(edit)->setText(text);
    };
    for (ParameterName edit : std::initializer_list<ParameterName>{"xKwota", "xInf2", "xInf3", "xEkwU", "xInf4", "xInf5", "xInf6"})
        set(edit, QStringLiteral("-nie-"));
    set("xEkwUg", QString());
    set("xUrlWg", QString());
    set("xUrlW", QStringLiteral("0"));
    set("xUrlZ", QStringLiteral("0"));
    widgets::LookupCombo* ended = xStanowiskoZ;
    if (ended->currentText().isEmpty())
        return;
    const bool newForm = number() == 553;
    qPom->close();
    qPom->parameters().clear();
    qPom->setProcedure(newForm ? QStringLiteral("plr_Swiad_Nieob;1") : QStringLiteral("plr_SwiadectwoU;1"));
    for (const char* param : {"@JK", "@UID", "@UIDs", "@Tak"})
        if (newForm || qstrcmp(param, "@Tak") != 0)
            qPom->parameters().add(lit(param));
    qPom->param(QStringLiteral("@JK")).setValue(CurrentJK);
    qPom->param(QStringLiteral("@UID")).setValue(ReportParams.UIDp);
    qPom->param(QStringLiteral("@UIDs")).setValue(ended->keyValue());
    if (newForm)
        qPom->param(QStringLiteral("@Tak")).setValue(xTak->isChecked() ? 1 : 0);
    qPom->open();
    auto copy = [this, &set](const char* column, ParameterName edit, bool always = false) {
        const QString text = qPom->field(lit(column)).asString();
        if (always || !text.isEmpty())
            set(edit, text);
    };
    if (!qPom->isEmpty()) {
        copy("UrlWd", "xUrlW");
        copy("UrlWg", "xUrlWg");
        copy("UrlZ", "xUrlZ");
        copy("EkwUd", "xEkwU");
        copy("EkwUg", "xEkwUg");
        copy("U188", "xKwota");
        copy("UrlD", "xInf2");
        copy("Kom", "xInf3");
        if (newForm) {
            copy("UrlB", "xInf4");
            copy("ppR", "xInf5", true);
            copy("ppW", "xInf6", true);
            try {
                copy("Prz_lata", "xPLata");
                auto date = [this](const char* column, ParameterName editor) {
                    const data::Field field = qPom->field(lit(column));
                    auto* dates = m_controls.Get<TR27_DateTime>(editor);
                    if (field.isNull())
                        return;
                    dates->SetHasValue(true);
                    dates->SetDate(field.asDate());
                };
                date("Prz_do", "xDataDo");
                date("Prz_o1", "xDaty1Od");
                date("Prz_o2", "xDaty1Do");
            } catch (const std::exception&) {
                // The keeping of documents is not known for every certificate.
            }
        }
    }
    qPom->close();
}

// --- payroll list -----------------------------------------------------------------------------------

void TfZestawienia::payrollListChosen()
{
    data::DataSet* lists = m_lists.set(QStringLiteral("qListy"));
    const QVariant key = pLista->keyValue();
    if (!lists->active() || key.isNull() || !lists->locate(QStringLiteral("UID"), key))
        return;
    xNumer->setText(lists->field(QStringLiteral("Numer")).asString());
    xMiesiac->setText(lists->field(QStringLiteral("Miesiac")).asString());
    xRok->setText(lists->field(QStringLiteral("Rok")).asString());
}

void TfZestawienia::listPersonEntered()
{
    ReportParams.UIDl = FindPayrollList();
    data::DataSet* persons = m_lists.set(QStringLiteral("qOsobyL"));
    if (ReportParams.UIDl.isEmpty()) {
        persons->close();
        ReportParams.UIDs.clear();
        return;
    }
    if (persons->active() && persons->param(QStringLiteral("wUID")).value.toString() == ReportParams.UIDl)
        return;
    ReportParams.UIDs.clear();
    persons->close();
    persons->param(QStringLiteral("wUID")).setValue(ReportParams.UIDl);
    persons->open();
}

// --- switches, template, row names ----------------------------------------------------------------

void TfZestawienia::orderChanged()
{
    if (number() != 43)
        return;
    const bool versionB = xSortowanie->currentIndex() == 1;
    klCSV->setVisible(versionB);
    for (ParameterName panel : std::initializer_list<ParameterName>{"paUwagi", "paOkresW", "paPrzS"})
        Panel(panel)->setVisible(!versionB);
}

void TfZestawienia::rowNamesClick()
{
    PC->setCurrentWidget(Ts2);
}
