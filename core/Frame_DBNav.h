#pragma once
// The visible part of the data navigator: one row of ten buttons over a status
// line (message area and record position) with a one-item pop-up menu. It knows
// nothing of data sets: the navigator drives it and hears its clicks through
// two callbacks.

#include <QtWidgets/QFrame>
#include <array>
#include <functional>
#include <initializer_list>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

enum TR27NavBtn {
    navbADD,
    navbUPDATE,
    navbEDIT,
    navbCANCEL,
    navbDELETE,
    navbEXIT,
    navbFIRST,
    navbPREV,
    navbNEXT,
    navbLAST,
};
inline constexpr int NavButtonCount = 10;

// A set of navigator buttons in 16 bits: bit n stands for the button of ordinal n.
class TR27NavButtons {
public:
    constexpr TR27NavButtons() = default;
    constexpr explicit TR27NavButtons(quint16 bits) : m_bits(bits & 0x3FF) {}
    constexpr TR27NavButtons(std::initializer_list<TR27NavBtn> buttons)
    {
        for (TR27NavBtn b : buttons)
            m_bits |= quint16(1u << b);
    }
    static constexpr TR27NavButtons all() { return TR27NavButtons(quint16(1023)); }

    constexpr bool contains(TR27NavBtn button) const { return m_bits & (1u << button); }
    constexpr quint16 bits() const { return m_bits; }
    constexpr TR27NavButtons operator-(TR27NavButtons other) const { return TR27NavButtons(quint16(m_bits & ~other.m_bits)); }
    constexpr TR27NavButtons operator+(TR27NavButtons other) const { return TR27NavButtons(quint16(m_bits | other.m_bits)); }
    constexpr bool operator==(const TR27NavButtons&) const = default;

private:
    quint16 m_bits = 0;
};

class TFR_DBNav : public QFrame {
    Q_OBJECT
public:
    static constexpr int PreferredHeight = 45;
    using ClickCallback = std::function<void(TFR_DBNav* sender, TR27NavBtn button)>;
    using RecordCountCallback = std::function<void()>;

    explicit TFR_DBNav(QWidget* parent = nullptr);

    void SetEditMode(bool inEdit);
    void SetButtonMask(TR27NavButtons mask);
    // Buttons taken off the bar: hidden in every mode (and never enabled).
    void SetRemoved(TR27NavButtons removed);
    void SetEmpty(bool empty);
    void SetMsg(const QString& text);
    void SetRecInfo(const QString& text);

    ClickCallback OnButtonClick;
    RecordCountCallback OnRecordCount;

    bool EditMode() const { return m_editMode; }
    QPushButton* Button(TR27NavBtn button) const { return m_buttons[std::size_t(button)]; }
    QLabel* MsgPan() const { return m_msgPan; }
    QLabel* RecInfo() const { return m_recInfo; }
    QAction* GetRecordCountItem() const { return m_getRecordCount; }
    QWidget* BtnPan() const { return m_btnPan; }
    QMenu* PopupMenu1() const { return m_popup; }

    // The click of a button, status text included (what its OnClick runs).
    void ButtonClick(TR27NavBtn button);
    static QColor BrowseColour();
    static QColor EditColour();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStatusLine();
    void buildButtons();
    void BtnPanResize();
    bool ButtonKeyDown(QKeyEvent* event);

    std::array<QPushButton*, NavButtonCount> m_buttons{};
    QWidget* m_btnPan = nullptr;
    QWidget* m_statusPan = nullptr;
    QLabel* m_msgPan = nullptr;
    QLabel* m_recInfo = nullptr;
    QMenu* m_popup = nullptr;
    QAction* m_getRecordCount = nullptr;
    bool m_editMode = false;
    TR27NavButtons m_removed;
    TR27NavButtons m_mask = TR27NavButtons::all();
    bool m_empty = false;
};
