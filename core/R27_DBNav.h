#pragma once
// The data navigator: the button bar at the bottom of a data window. It carries
// the built-in action of each button (append, post, edit, cancel, delete with a
// confirmation, close the window, four moves), lets the window veto, extend or
// replace a click through its events, follows the state of its data set and
// switches the window's edit panel and focus with it.
//
//   Nav0 = new TR27_DBNav(this);
//   Nav0->setObjectName("Nav0");
//   Nav0->SetDataSource(dsAlg);
//   Nav0->SetEditFocus(wUz);      // focused when editing starts
//   Nav0->SetEditPanel(panEdit);  // enabled only while editing
//   Nav0->OnBeforeClick = [this](TR27_DBNav*, TR27NavBtn b, bool& go) { ... };
//   if (IsReadOnlyAction("Xyz"))
//       Nav0->RemoveButtons(EditingButtons);

#include "core/Frame_DBNav.h"
#include "platform/widgets/data_source.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>

class TR27_DBNav;

// What the read-only access level takes off a navigator.
inline constexpr TR27NavButtons EditingButtons{navbADD, navbDELETE, navbEDIT};
// What a navigator that only moves through its rows shows.
inline constexpr TR27NavButtons BrowsingButtons{navbEXIT, navbFIRST, navbPREV, navbNEXT, navbLAST};

// Takes over the button actions of the navigators that name it.
class TR27_DBNavHandler : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    std::function<void(TR27_DBNav* sender, TR27NavBtn button, QWidget* form, data::DataSet* dataSet)> OnNavClick;
};

class TR27_DBNav : public QWidget {
    Q_OBJECT
public:
    explicit TR27_DBNav(QWidget* parent = nullptr);
    ~TR27_DBNav() override;

    // --- properties ---------------------------------------------------------------
    const QString& Text() const { return m_text; }
    void SetText(const QString& value);
    TR27NavButtons Buttons() const { return m_buttons; }
    void SetButtons(TR27NavButtons value);
    // Takes the buttons off the bar: left out of Buttons and hidden, not merely
    // disabled (the read-only access level removes add, edit and delete).
    void RemoveButtons(TR27NavButtons removed);
    // Moving through the rows and closing only: the editing buttons are taken off,
    // as the read-only access level takes them off.
    void BrowseOnly();
    widgets::DataSource* DataSource() const { return m_dataSource; }
    void SetDataSource(widgets::DataSource* value);
    const QStringList& ButtonLabels() const { return m_buttonLabels; }
    void SetButtonLabels(const QStringList& lines);

    bool ExitClose = true;          // Exit closes the owner form
    bool DoRefresh = true;          // reopen the data set, keeping the row, after Save and Delete
    // The control focused when edit mode starts.
    void SetEditFocus(QWidget* control) { m_editFocus = control; }
    // The control focused when browse mode returns (else the Exit button).
    void SetBrowseFocus(QWidget* control) { m_browseFocus = control; }
    // The panel enabled only in edit mode.
    void SetEditPanel(QWidget* panel) { m_editPanel = panel; }
    // The handler that takes over the button actions.
    void SetHandler(TR27_DBNavHandler* handler) { m_handler = handler; }

    // --- events -----------------------------------------------------------------------
    std::function<void(TR27_DBNav* sender, TR27NavBtn button, bool& continueClick)> OnBeforeClick;
    std::function<void(TR27_DBNav* sender, TR27NavBtn button)> OnClick;
    std::function<void(TR27_DBNav* sender, TR27NavBtn button)> OnAfterClick;
    std::function<void(TR27_DBNav* sender, bool inEdit)> OnChangeState;
    std::function<void(TR27_DBNav* sender, QString& msgText, bool idle)> OnSetMsgText;

    // --- what the window and tests reach ------------------------------------------------
    TFR_DBNav* Frame() const { return m_frame; }
    bool InEditMode() const { return m_inEdit; }
    // The form the navigator sits in: the module window hosted in an MDI frame,
    // or the top-level window; nullptr without a parent.
    QWidget* OwnerForm() const;
    // The click protocol of a frame button (what a click on it runs).
    void NavButtonClick(TR27NavBtn button);
    void GetRecordCountClick();

private:
    void DoDefaultAction(TR27NavBtn button);
    void DataSetAction(TR27NavBtn button, data::DataSet& dataSet);
    struct RowKey {
        QString fields;       // "A;B"
        QVariantList values;  // empty when the row has no known key
    };
    static RowKey currentRowKey(data::DataSet& ds);
    void RefreshDataSet(bool hard);
    void LinkDataChange();
    void LinkActiveChange();
    void UpdateRecInfo();
    void ShowDataSetState();
    void ChangeEditMode(bool inEdit);
    void FocusExitButton();
    void ApplyButtonLabels();
    data::DataSet* dataSet() const;

    TFR_DBNav* m_frame;
    QString m_text = QStringLiteral("OK");
    bool m_inEdit = false;
    TR27NavButtons m_buttons = TR27NavButtons::all();
    TR27NavButtons m_removed;
    QPointer<widgets::DataSource> m_dataSource;
    QList<QMetaObject::Connection> m_links;
    QStringList m_buttonLabels;
    QPointer<QWidget> m_editFocus;
    QPointer<QWidget> m_browseFocus;
    QPointer<QWidget> m_editPanel;
    QPointer<TR27_DBNavHandler> m_handler;
};
