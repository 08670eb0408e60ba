#pragma once
#include "gui/widgets/DialogFrame.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace cx {
struct ParGen;
struct ShellState;
class LangTable;
}  // namespace cx

namespace cx::gui {
class Prompter;

// The communication parameters editor: KNX, CANopen and Ethernet settings of the active
// configuration in three collapsible groups, validated on OK and stored in ParGen.xml.
class TFParGen : public DialogFrame {
    Q_OBJECT
public:
    TFParGen(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
             QWidget* parent = nullptr);

    // Every caption, label and hint from the language table.
    void Set_Lang();

    // Places the groups one below the other by their expanded state, then the buttons, and
    // sizes the client area to them.
    void Move_GroupBoxs();

    // A window whose top edge lies above the screen moves down to 0.
    void FormActivate();

    bool Is_Change() const { return is_change_; }
    bool GB_KNX_Visible() const { return visible_[Knx]; }
    bool GB_CANopen_Visible() const { return visible_[CANopen]; }
    bool GB_Modbus_TCP_Slave_Visible() const { return visible_[Ethernet]; }

public slots:
    void Btn_OKClick();
    void Btn_CancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum Group { Knx = 0, CANopen = 1, Ethernet = 2 };

    void build_knx_group();
    void build_canopen_group();
    void build_ethernet_group();
    void build_octet_row(int top, int first_left, const char* part, std::array<QLineEdit*, 4>& out);
    void add_group_buttons(Group g);
    void track_changes();

    void put_fields(const cx::ParGen& p);
    cx::ParGen fields() const;

    // Loads the document (or the defaults) into the fields.
    void FormShow();
    // Runs the validation; shows the first failure. True when every entry passed.
    bool Controllo_Dati();

    void Btn_GB_Collapse(Group g);
    void Btn_GB_Expande(Group g);
    void Collapse_Expand_Creation();

    QWidget* first_row_control(Group g) const;
    QLabel* first_row_label(Group g) const;

    cx::ShellState& state_;
    const cx::LangTable& lang_;
    Prompter& prompter_;

    bool is_change_ = false;
    std::array<bool, 3> visible_{true, true, true};

    std::array<QGroupBox*, 3> group_{};
    std::array<QToolButton*, 3> collapse_{};
    std::array<QToolButton*, 3> expand_{};

    QLabel* L_KNX_Type = nullptr;
    QComboBox* CB_KNX_Type = nullptr;
    QLabel* L_KNX_ID_Dev = nullptr;
    QLineEdit* E_ID_DEV_KNX = nullptr;

    QLabel* L_CANopen_ID_Dev = nullptr;
    QLineEdit* E_ID_CANopen = nullptr;
    QLabel* L_CANopen_Baud = nullptr;
    QComboBox* CB_Baud_CANopen = nullptr;
    QCheckBox* CB_Set_Ope_CANopen = nullptr;
    QCheckBox* CB_Net_Ope_CANopen = nullptr;
    QLineEdit* E_NO_Delay_CANopen = nullptr;
    QLabel* L_CANopen_TimeOut = nullptr;
    QLineEdit* E_SDO_TO_CANopen = nullptr;

    QLabel* L_Modbus_TCP_Slave_IP_Add = nullptr;
    QLabel* L_Modbus_TCP_Slave_SM_Add = nullptr;
    QCheckBox* CB_En_GAT_Modbus_TCP_Slave = nullptr;
    std::array<QLineEdit*, 4> ip_{};
    std::array<QLineEdit*, 4> sm_{};
    std::array<QLineEdit*, 4> gat_{};
    // IP1..IP4, SM1..SM4, GAT1..GAT4: the order in which "." moves the focus.
    std::array<QLineEdit*, 12> octets_{};

    QPushButton* Btn_OK = nullptr;
    QPushButton* Btn_Cancel = nullptr;
};

}  // namespace cx::gui
