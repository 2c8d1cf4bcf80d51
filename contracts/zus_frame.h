#pragma once
// The frame of the ZUS certificate windows (Z-3, Rp-7, ERP-7): the person list
// with its filters and search on the first tab, the current person's
// certificates with their editing panel on the second, the fill button
// "Podstaw dane" that has the server fill the current certificate from the
// payroll and HR data, and the print button that asks the summaries window for
// the certificate's report. A window adds its editing panel, its own tabs (rows
// of the certificate, wage rules) and what differs through the kind and the
// virtual steps below.

#include "core/child_windows.h"
#include "core/R27_DBNav.h"
#include "platform/data/command.h"
#include "platform/widgets/grid_model.h"

#include <QtCore/QDate>
#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QVBoxLayout;
namespace widgets {
class DataGrid;
class RadioGroup;
} // namespace widgets
class TZusRowsTab;
struct PanelItem;

// What differs between the three certificate windows.
struct ZusWindowKind {
    const char* formName;          // "fZusZ3"
    QString caption;
    const char* actionName;        // asked for the access level
    quint8 listType;               // "@Typ" of the person list
    const char* table;             // kdtZusZ3
    const char* keyField;          // UID (GUID) or ID (integer)
    const char* dateField;         // the certificate's date, newest first
    const char* fillProcedure;     // "pl_ZusZ3n;1"
    int reportNumber;              // printed through the summaries window
    QString certificatesCaption;   // the certificate tab
    bool wheelToArrowKeys;
};

// The current certificate of an open window, as the summaries window and its
// templates read it.
struct ZusCertificateRef {
    QString personUID;
    QString osoba;
    QVariant key;   // `UID` text (Z-3, Rp-7) or `ID` integer (ERP-7)
    QDate date;     // `DataAbsOd` (Z-3) or `StanNa`
    QString typAbs; // Z-3 only
};

class TZusCertificateForm : public TChildForm {
    Q_OBJECT
public:
    explicit TZusCertificateForm(const ZusWindowKind& kind);
    ~TZusCertificateForm() override;

    void FormCreate() override;
    const ZusWindowKind& Kind() const { return m_kind; }

    // The current person and certificate; nothing when the list is empty, no
    // certificate of the current person is current, or one is being edited.
    std::optional<ZusCertificateRef> CurrentCertificate();

    // The current person (number, name, position) and the certificate's date,
    // above the tabs of the certificate's rows.
    QWidget* PersonAndDateHeader(QWidget* parent) const;

    // The key of the certificate current in the list (what its rows are linked by).
    QVariant CertificateKey() const;

    bool ReadOnlyAccess = false;
    bool CertificatesChanged = false;

protected:
    // The person list and the current person's certificates.
    data::DataSet* qWykaz = nullptr;
    data::DataSet* qZasw = nullptr;

    QTabWidget* PC = nullptr;
    QWidget* Ts0 = nullptr;
    QWidget* Ts1 = nullptr;
    data::Command qPodstaw;
    QWidget* panEdit = nullptr;     // enabled only while the certificate is edited
    QWidget* panPoints = nullptr;   // the scrolling part of panEdit
    TR27_DBNav* Nav1 = nullptr;

    // --- for the windows -----------------------------------------------------------------
    // Declares the certificate's fields in their order (the columns the window
    // relies on) and the grid's columns.
    void declareCertificates(const QString& select, const std::vector<std::pair<QString, data::FieldType>>& fields,
                             widgets::GridColumns gridColumns);
    // The place above the certificate grid for the window's options.
    QVBoxLayout* certificateOptions() const { return m_options; }
    // The fields of panEdit above its scrolling part.
    QVBoxLayout* editHead() const { return m_editHead; }
    // A tab of rows of the current certificate (wages, attachments).
    void addRowsTab(TZusRowsTab* tab, const QString& caption);
    // The certificate key of the current certificate (after a move past the end).
    QVariant currentKey();
    bool certificatesEditing() const;
    // Reopens the certificates of the current person and returns to the key.
    void reopenCertificates(const QVariant& key);
    bool certificatesOfCurrentPerson() const;
    QString currentPersonUID() const;
    // Settings "WinPrefs\<form name>", value names prefixed by the unit: "1_Wyn31".
    bool readFlag(const QString& name) const;
    void writeFlag(const QString& name, bool on) const;

    // --- what differs ------------------------------------------------------------------------
    // The certificate tab (and tabs that edit the same row) was shown.
    virtual void certificateTabShown();
    // The tabs that edit the certificate itself: the certificate tab, and in
    // ERP-7 also the base-excess tab. While a certificate is edited, only these
    // may be shown.
    virtual bool editsCertificate(QWidget* tab) const { return tab == Ts1; }
    // New certificate: the person is set by the frame.
    virtual void newCertificate(data::DataSet&) {}
    // The fill's own parameters ("@Wyn31" ...) after "@JK" and the key.
    virtual void setFillOptions(data::Command&) {}
    // "Podstaw dane" after the read-only check.
    virtual void fillCertificate();
    // Runs the fill on the key and returns to it.
    void runFill(const QVariant& key);

    widgets::DataSource* dsWykaz = nullptr;
    widgets::DataSource* dsZasw = nullptr;

private:
    void PCChange();
    void SearchPerson();
    void RefreshList();
    void kNaliczClick();
    void kDrukujClick();
    void StepPerson(bool forward);
    void buildPersonTab();
    void buildCertificateTab();
    void openWideEnoughForThePoints();
    void filterClicked(widgets::RadioGroup* group, qint16& stored);
    void switchTo(QWidget* tab);
    void applyRowsTab(TZusRowsTab* tab);
    std::optional<QString> findPerson(const QString& text);
    bool locatePerson(const QString& uid);

    const ZusWindowKind m_kind;
    qint16 m_kto1 = 0;
    qint16 m_kto2 = 1;
    qint16 m_kto3 = 0;
    qint16 m_kolejnosc = 1;
    QVBoxLayout* m_options = nullptr;
    QHBoxLayout* m_body = nullptr;
    QVBoxLayout* m_editHead = nullptr;
    std::vector<TZusRowsTab*> m_rowsTabs;

    data::DataSet* qPom = nullptr;
    widgets::RadioGroup* xCo = nullptr;
    widgets::RadioGroup* xCo1 = nullptr;
    widgets::RadioGroup* xCo2 = nullptr;
    widgets::RadioGroup* xKolejnosc = nullptr;
    QLineEdit* xSzukaj = nullptr;
    widgets::DataGrid* DBw = nullptr;
    TR27_DBNav* Nav0 = nullptr;
    QPushButton* kDrukuj = nullptr;
    QPushButton* kNalicz = nullptr;
    QWidget* panOs = nullptr;
    QPushButton* nbtnPrev = nullptr;
    QPushButton* nbtnNext = nullptr;
    widgets::DataGrid* DBp = nullptr;
    QScrollArea* scrollEdit = nullptr;
};

// A tab of rows that belong to the current certificate: the person and the
// certificate's date above a grid, an editing panel and a navigator; its rows
// are reopened for the current certificate each time the tab is shown.
class TZusRowsTab : public QWidget {
    Q_OBJECT
public:
    struct Rows {
        QString dataSetName;   // qWyn
        QString select;        // names the certificate by keyParameter
        QString keyParameter;  // UIDp / IDp
        QString table;         // kdtZusRp7_w
        QString rowKey;        // UID (given here) or ID (identity)
        QString linkField;     // the row's certificate: UID_kdtZusRp7
        QString navigatorName; // Nav2
        QString panelName;     // panEdit2
    };
    TZusRowsTab(TZusCertificateForm* form, const Rows& rows);

    void declareFields(const std::vector<std::pair<QString, data::FieldType>>& fields);
    // The editing panel of a row, described as items; editing starts in the
    // Focused one.
    void buildPanel(const std::vector<PanelItem>& items);
    void setGridColumns(widgets::GridColumns columns);
    void reopenFor(const QVariant& certificateKey);
    bool editing() const;
    // Read-only access: the navigator keeps only its moves.
    void takeOffEditingButtons();

    // Further defaults of a new row (after its key and certificate).
    std::function<void(data::DataSet&)> newRow;

private:
    // The window that adds the tab reads and declares its rows.
    friend class TZusWagesForm;

    data::DataSet* rows = nullptr;
    widgets::DataSource* source = nullptr;
    QWidget* panel = nullptr;
    TR27_DBNav* navigator = nullptr;
    widgets::DataGrid* grid = nullptr;
    QString m_keyParameter;
    QVBoxLayout* m_column = nullptr;
};

// Gives a new row a key of its own (braced upper-case GUID), so that the
// navigator finds the row again after posting it.
void GiveNewRowItsKey(data::DataSet& rows, const QString& keyField = QStringLiteral("UID"));
