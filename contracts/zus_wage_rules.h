#pragma once
// The tab "Zasady przenoszenia wynagrodzeń" of the Rp-7 and ERP-7 windows: per
// calculation unit, which payroll components the server adds into which wage
// column of the certificate when it fills it. A rule is a row (JK, Typ = the
// column, Skladnik = the component's four-character symbol) of the window's
// rules table; a row whose Skladnik is one character (the column as a digit)
// holds in Napis the kind text of a column that has one. A component belongs
// to at most one column of a unit. Every value reaches the database bound.

#include <QtCore/QList>
#include <QtCore/QVariantMap>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
namespace data {
class DataSet;
}

struct WageRulesKind {
    QString table;            // kdsZusRp7
    QStringList columns;      // the combo's items; item i is wage column i + 2
    QList<int> kindColumns;   // the columns that carry a kind text
    int kindLength;           // characters of the kind text
};

class TZusWageRules : public QWidget {
    Q_OBJECT
public:
    TZusWageRules(WageRulesKind kind, QWidget* parent = nullptr);

    // Fills the component list once and shows the first column.
    void Start();

    int WageColumn() const { return m_wageColumn; }

private:
    // The combo's choice (`wTypClick`).
    void wTypClick();
    // Saves the ticks and the kind text of the shown column (`btnZapiszClick`).
    void btnZapiszClick();

    void openRules(const QString& condition, const QVariant& skladnik = {});
    void execute(const QString& sql, const QVariantMap& values);
    static QString symbolOf(const QString& itemText);

    const WageRulesKind m_kind;
    int m_wageColumn = 0;
    data::DataSet* m_rules;

    QComboBox* wTyp = nullptr;
    QPushButton* btnZapisz = nullptr;
    QWidget* panRodzaj = nullptr;
    QLineEdit* wRodzaj = nullptr;
    QListWidget* clbSkladniki = nullptr;
};
