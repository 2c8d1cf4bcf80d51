#pragma once
// The entry of a new payroll list's header: number (with the unit's list numbers, or
// its open lists, to choose from), name, accounting month and year, pay date, and the pay and transfer
// components the list is made with. The windows that create lists place it, prepare
// a new header, run the checks in their own order and post it.
//
//   entry->Prepare(QUuid::createUuid(), QDate::currentDate());
//   if (!entry->CheckNumber() || !entry->CheckMonth() || !entry->CheckYear()
//       || !entry->CheckPayComponent() || !entry->CheckPayDate())
//       return;                          // the failing edit has the focus
//   if (entry->FindList()) { ...; return; }   // "\r\nTaka list już jest !!!"
//   entry->Post();
//   try { fill the list on the server; } catch (...) { entry->Withdraw(); throw; }

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtWidgets/QWidget>
#include <functional>
#include <optional>

class QBoxLayout;
class QLabel;
class QPushButton;
class QUuid;
namespace data {
class DataSet;
}
namespace widgets {
class BoundEdit;
class DataSource;
class LookupCombo;
} // namespace widgets

// The Delete key in the box clears its choice.
void ClearChoiceOnDelete(widgets::LookupCombo* box);
// The box is never narrower than its longest item ("W010 - Umowa zlecenie"),
// however often its list is reopened.
void ShowLongestItemWhole(widgets::LookupCombo* box);

// The closing row of a window or page that creates a list: the notice shown while
// it works ("panCzekaj"), "&Utwórz" ("kTak") and "&Rezygnuje" ("kNie"). The clicks
// run through the error handler's guard.
struct ListCreationButtons {
    QLabel* panCzekaj;
    QPushButton* kTak;
    QPushButton* kNie;
};
ListCreationButtons AddListCreationButtons(QBoxLayout* layout, QWidget* parent, std::function<void()> create,
                                           std::function<void()> cancel);

// A list of the unit with the typed number, month and year.
struct ExistingList {
    QString UID;
    bool approved = false;
    QString name;
    QDateTime payDate;
};

// What the look-up beside the number ("xLista") offers.
enum class ListChoice {
    Numbers,   // the unit's list numbers with their names, for a list made anew
    OpenLists, // the unit's lists not yet approved, for work put on a list that exists
};

class TListHeaderEntry : public QWidget {
    Q_OBJECT
public:
    explicit TListHeaderEntry(QWidget* parent = nullptr, ListChoice choice = ListChoice::Numbers);

    // Opens the look-ups of the current unit and appends a new header: the key, the
    // unit, the month and year of `today` and the pay date.
    void Prepare(const QUuid& uid, const QDate& today, const QDate& payDate);
    QString NewListUID() const { return m_uid; }

    // Each check focuses its edit when it fails.
    bool CheckNumber();      // a whole number above 0
    bool CheckMonth();       // a whole number from 1 to 12
    bool CheckYear();        // a whole number of at least 1000
    bool CheckPayComponent(); // a pay component is chosen
    bool CheckPayDate();     // the pay date reads as a date

    // The list chosen in the look-up of open lists, else the unit's list with the
    // typed number, month and year, if there is one.
    std::optional<ExistingList> FindList();
    // Copies the name of the list number (kdsNumeryListPlac) into the header.
    void LookUpName();

    void Post();
    void Cancel();
    // Drops the new header and shows the stored list the work goes to instead.
    void ShowList(const QString& listUid);
    void Close();
    // Takes back a posted header that is still empty (no position was put on it)
    // and appends it again with the same values, so that the user can try again.
    void Withdraw();
    // For creators that choose their components themselves.
    void HideComponents();

    // Drops the header shown, leaving the look-ups open.
    void CloseHeader();

    // Whether a header is shown; whether it is being entered or changed; whether
    // it is a new one not yet posted.
    bool IsOpen() const;
    bool IsEditing() const;
    bool IsNew() const;
    void FocusNumber();

    QString TypedNumber() const;         // as typed, trimmed
    std::optional<int> Month() const;    // nothing when no whole number is typed
    std::optional<int> Year() const;
    void SetName(const QString& name);
    QDate PayDate() const;
    void SetPayDate(const QDateTime& payDate);

    QString PayComponent() const;       // empty when none is chosen
    QString TransferComponent() const;  // empty when none is chosen
    // Chooses the component of the symbol; an unknown or empty one chooses none.
    void SetPayComponent(const QString& symbol);
    void SetTransferComponent(const QString& symbol);

Q_SIGNALS:
    // The user left the number, the month or year, the pay date.
    void numberLeft();
    void periodLeft();
    void payDateLeft();

private:
    bool CheckWholeNumber(widgets::BoundEdit* edit, int lowest, int highest);
    std::optional<int> Number(widgets::BoundEdit* edit) const;
    void xListaChosen(const QVariant& key);
    void openListChosen(const QString& listUid);
    void forgetChosenList();

    ListChoice m_choice;
    QString m_chosenList; // the key of the open list chosen in the look-up

    QString m_uid;
    QLabel* m_sklCaption = nullptr;
    QLabel* m_sklPCaption = nullptr;

    data::DataSet* qWykaz = nullptr;
    data::DataSet* qListy1 = nullptr;
    data::DataSet* qSkl = nullptr;
    data::DataSet* qSklP = nullptr;
    widgets::DataSource* dsWykaz = nullptr;
    widgets::BoundEdit* wNumer = nullptr;
    widgets::LookupCombo* xLista = nullptr;
    widgets::BoundEdit* wNazwa = nullptr;
    widgets::BoundEdit* wMM = nullptr;
    widgets::BoundEdit* wRok = nullptr;
    widgets::BoundEdit* wData = nullptr;
    widgets::LookupCombo* wSkl = nullptr;
    widgets::LookupCombo* wSklP = nullptr;
};
