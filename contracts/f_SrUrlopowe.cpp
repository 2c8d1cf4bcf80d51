#include "contracts/f_SrUrlopowe.h"

#include "core/f_dane.h"
#include "core/formats.h"
#include "core/globals.h"
#include "core/shared_data.h"
#include "platform/data/currency.h"
#include "platform/data/dataset.h"
#include "platform/widgets/bound_controls.h"
#include "platform/widgets/data_grid.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace {

// "### ##0.00"
QString Amount(const QVariant& value)
{
    if (value.isNull())
        return {};
    return FormatCurrency(value.userType() == qMetaTypeId<Currency>() ? value.value<Currency>()
                                                                       : Currency::parse(value.toString()).value_or(Currency()));
}

widgets::GridColumn AmountColumn(const char* field, const char* title, int width)
{
    widgets::GridColumn column{QLatin1String(field), QString::fromUtf8(title), width, Qt::AlignRight};
    column.format = Amount;
    return column;
}

} // namespace

TfSrUrlopowe::TfSrUrlopowe() : TListSideWindow("fSrUrlopowe", QStringLiteral("Średnie urlopowe"))
{
    resize(760, 380);
    qSU = NewSharedProcedure(this, QStringLiteral("qSU"), QStringLiteral("pl_SrednieUrlopowe;1"), 300);
    dsSU = new widgets::DataSource(qSU, this);

    auto* rates = new QGroupBox(this);
    auto* grid = new QGridLayout(rates);
    grid->addWidget(new QLabel(QStringLiteral("Stawka za dzień "), rates), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Stawka za godzinę"), rates), 0, 2);
    const struct {
        const char* caption;
        const char* day;
        const char* hour;
    } lines[] = {{" Średnia z aktualnego miesiąca", "St1D", "St1G"},
                 {" Średnia z 3 poprzednich miesięcy", "St3D", "St3G"},
                 {" Średnia z 3 poprz.miesięcy wg stawki z akt.mies.", "St3Dp", "St3Gp"}};
    int row = 1;
    for (const auto& line : lines) {
        grid->addWidget(new QLabel(QString::fromUtf8(line.caption), rates), row, 0);
        for (const char* field : {line.day, line.hour}) {
            auto* value = new widgets::BoundLabel(dsSU, QLatin1String(field), rates);
            value->setObjectName(QLatin1String(field));
            value->setDisplayFormat(QStringLiteral("### ##0.00"));
            value->setAlignment(Qt::AlignRight);
            grid->addWidget(value, row, field == line.day ? 1 : 2);
        }
        ++row;
    }
    body()->addWidget(rates);
    DBGrid1 = new widgets::DataGrid(dsSU, {
        widgets::GridColumn{"Rok", "Rok", 50}.right(),
        widgets::GridColumn{"Miesiac", "Miesiac", 55}.right(),
        widgets::GridColumn{"DniN", "Dni nom.", 60}.right(),
        widgets::GridColumn{"CzasNG", "Godz nom.", 75}.right(),
        widgets::GridColumn{"DniP", "Dni pracy", 64}.right(),
        widgets::GridColumn{"CzasPG", "Godz pracy", 75}.right(),
        AmountColumn("Kwota", "Kwota postawy", 100),
        AmountColumn("KwotaP", "Podstawa wg stawki z akt.mies.", 192),
        AmountColumn("Stawka", "Stawka", 70),
    }, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    body()->addWidget(DBGrid1, 1);
    auto* note = new QLabel(QStringLiteral("Uwaga: Kwota podstawy  miesiąca listy płac zawiera też pozycje niezatwierdzone"), this);
    note->setStyleSheet(QStringLiteral("color: #000080"));
    body()->addWidget(note);
}

void TfSrUrlopowe::CloseData() { qSU->close(); }

void TfSrUrlopowe::LoadData(const ListPerson& person)
{
    qSU->parameters().add(QStringLiteral("@JK")).setValue(CurrentJK);
    qSU->parameters().add(QStringLiteral("@UIDp")).setValue(person.UID_tblPracownicy);
    qSU->parameters().add(QStringLiteral("@Rok")).setValue(person.Rok);
    qSU->parameters().add(QStringLiteral("@Mies")).setValue(person.Miesiac);
    qSU->open();
}
