/*
 * A dialog for the communication parameters in three group boxes (KNX, CANopen and the Modbus TCP
 * slave's Ethernet addresses), all placed at fixed pixel positions. Each group can be collapsed.
 * visible_ records the state, and Move_GroupBoxs stacks the groups, places OK and Cancel and sizes
 * the window. Each showing started by the program reloads the fields from state_.File_ParGen and
 * clears is_change_. Any edit sets is_change_ again, so Cancel and Escape ask before dropping
 * changes. OK stores the fields only after cx::Controllo_Dati accepts them.
 */
#include "gui/editors/TFParGen.h"

#include "core/editors/ParGenTexts.h"
#include "core/editors/ParGenDocument.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/ShellState.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>

namespace cx::gui {

namespace {

constexpr int Group_Left = 8;
constexpr int Group_Width = 296;
constexpr int Group_First_Top = 70;
constexpr int Group_Gap = 6;
constexpr int Collapsed_Height = 26;
constexpr int Expanded_Margin = 15;
constexpr int Buttons_Gap = 13;
constexpr int Client_Width = 312;
constexpr int Client_Margin = 54;
constexpr int Field_Height = 21;

// The bottom edge of a widget in its parent's coordinates, the base for stacking the next item.
int bottom_of(const QWidget* w) { return w->y() + w->height(); }

QLineEdit* make_field(QWidget* parent, const char* name, int left, int top, int width) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setGeometry(left, top, width, Field_Height);
    return e;
}

QLabel* make_label(QWidget* parent, const char* name, int left, int top) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // Drawn 3 pixels below the top it is given, so the text lines up with a 21-pixel field placed
    // at the same top.
    l->move(left, top + 3);
    return l;
}

QComboBox* make_list(QWidget* parent, const char* name, int left, int top, int width,
                     const QStringList& items) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(false);
    c->addItems(items);
    c->setGeometry(left, top, width, Field_Height);
    return c;
}

QCheckBox* make_check(QWidget* parent, const char* name, int left, int top, int width) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    // Check boxes are 17 pixels tall, not Field_Height.
    c->setGeometry(left, top, width, 17);
    return c;
}

}  // namespace

TFParGen::TFParGen(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                   QWidget* parent)
    : DialogFrame(parent), state_(state), lang_(lang), prompter_(prompter) {
    setObjectName(QStringLiteral("TFParGen"));

    build_knx_group();
    build_canopen_group();
    build_ethernet_group();

    Btn_OK = new QPushButton(this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    // Both buttons lose their default role, so only a click (or Escape, through Cancel) closes the
    // dialog.
    for (QPushButton* b : {Btn_OK, Btn_Cancel}) {
        // Enter in a field must not press OK behind the user's back.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFParGen::Btn_CancelClick);

    // Runs after the three groups are built, because it connects every QLineEdit that findChildren
    // can find at this point.
    track_changes();
    // The groups start expanded and stacked before Set_Lang fits the labels to their texts.
    Collapse_Expand_Creation();
    Set_Lang();
}

void TFParGen::build_knx_group() {
    auto* gb = new QGroupBox(this);
    gb->setObjectName(QStringLiteral("GB_KNX"));
    group_[Knx] = gb;

    L_KNX_Type = make_label(gb, "L_KNX_Type", 12, 21);
    CB_KNX_Type = make_list(gb, "CB_KNX_Type", 84, 21, 191,
                            {QStringLiteral("KNX TP"), QStringLiteral("KNXnet/IP")});
    // Read-only: it shows the stored type but the user cannot change it.
    CB_KNX_Type->setEnabled(false);
    L_KNX_ID_Dev = make_label(gb, "L_KNX_ID_Dev", 12, 55);
    E_ID_DEV_KNX = make_field(gb, "E_ID_DEV_KNX", 84, 55, 191);
    add_group_buttons(Knx);
}

void TFParGen::build_canopen_group() {
    auto* gb = new QGroupBox(this);
    gb->setObjectName(QStringLiteral("GB_CANopen"));
    group_[CANopen] = gb;

    L_CANopen_ID_Dev = make_label(gb, "L_CANopen_ID_Dev", 12, 21);
    E_ID_CANopen = make_field(gb, "E_ID_CANopen", 84, 21, 191);
    L_CANopen_Baud = make_label(gb, "L_CANopen_Baud", 12, 55);
    CB_Baud_CANopen = make_list(gb, "CB_Baud_CANopen", 84, 55, 191,
                                {QStringLiteral("10K"), QStringLiteral("20K"), QStringLiteral("50K"),
                                 QStringLiteral("100K"), QStringLiteral("125K"),
                                 QStringLiteral("250K"), QStringLiteral("500K"),
                                 QStringLiteral("800K"), QStringLiteral("1000K")});
    CB_Set_Ope_CANopen = make_check(gb, "CB_Set_Ope_CANopen", 12, 92, 270);
    CB_Net_Ope_CANopen = make_check(gb, "CB_Net_Ope_CANopen", 12, 126, 224);
    E_NO_Delay_CANopen = make_field(gb, "E_NO_Delay_CANopen", 239, 124, 36);
    L_CANopen_TimeOut = make_label(gb, "L_CANopen_TimeOut", 12, 157);
    E_SDO_TO_CANopen = make_field(gb, "E_SDO_TO_CANopen", 197, 157, 78);
    add_group_buttons(CANopen);
}

void TFParGen::build_octet_row(int top, int first_left, const char* part,
                               std::array<QLineEdit*, 4>& out) {
    QGroupBox* gb = group_[Ethernet];
    for (int i = 0; i < 4; ++i) {
        // The names follow the pattern E_IP1_Modbus_TCP_Slave up to E_GAT4_Modbus_TCP_Slave.
        const QByteArray name = QByteArray("E_") + part + QByteArray::number(i + 1) +
                                "_Modbus_TCP_Slave";
        // The fields are 60 pixels wide every 66 pixels. For i = 1 from left 16, the field starts
        // at 82 and its dot sits at 77..80, inside the gap after the first field, which ends at
        // 76.
        out[i] = make_field(gb, name.constData(), first_left + 66 * i, top, 60);
        if (i > 0) {
            auto* dot = new QLabel(QStringLiteral("."), gb);
            dot->setGeometry(first_left + 66 * i - 5, top + 4, 4, 14);
        }
    }
}

void TFParGen::build_ethernet_group() {
    auto* gb = new QGroupBox(this);
    gb->setObjectName(QStringLiteral("GB_Modbus_TCP_Slave"));
    group_[Ethernet] = gb;

    L_Modbus_TCP_Slave_IP_Add = make_label(gb, "L_Modbus_TCP_Slave_IP_Add", 16, 21);
    build_octet_row(43, 16, "IP", ip_);
    L_Modbus_TCP_Slave_SM_Add = make_label(gb, "L_Modbus_TCP_Slave_SM_Add", 17, 76);
    build_octet_row(98, 17, "SM", sm_);
    CB_En_GAT_Modbus_TCP_Slave = make_check(gb, "CB_En_GAT_Modbus_TCP_Slave", 16, 134, 200);
    build_octet_row(154, 16, "GAT", gat_);

    // octets_ holds all twelve fields in typing order (IP, then mask, then gateway), so the "."
    // key in eventFilter can step from IP4 to SM1 and from SM4 to GAT1.
    for (int i = 0; i < 4; ++i) {
        octets_[i] = ip_[i];
        octets_[4 + i] = sm_[i];
        octets_[8 + i] = gat_[i];
    }
    for (QLineEdit* e : octets_) e->installEventFilter(this);
    add_group_buttons(Ethernet);
}

void TFParGen::add_group_buttons(Group g) {
    static const char* const names[3] = {"GB_KNX", "GB_CANopen", "GB_Modbus_TCP_Slave"};
    auto make = [&](const char* suffix, Qt::ArrowType arrow) {
        // Both buttons sit at the same place in the group's corner. Only one of them is visible at
        // a time, and neither takes focus.
        auto* b = new QToolButton(group_[g]);
        b->setObjectName(QStringLiteral("Btn_%1_%2").arg(QString::fromLatin1(names[g]),
                                                         QString::fromLatin1(suffix)));
        b->setGeometry(280, 10, 11, 11);
        b->setArrowType(arrow);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    collapse_[g] = make("Collapse", Qt::UpArrow);
    expand_[g] = make("Expande", Qt::DownArrow);
    connect(collapse_[g], &QToolButton::clicked, this, [this, g] { Btn_GB_Collapse(g); });
    connect(expand_[g], &QToolButton::clicked, this, [this, g] { Btn_GB_Expande(g); });
}

void TFParGen::track_changes() {
    // QLineEdit::textChanged also fires for setText, so loading the fields marks a change too.
    // FormShow clears the flag after loading.
    auto mark = [this] { is_change_ = true; };
    for (QLineEdit* e : findChildren<QLineEdit*>()) connect(e, &QLineEdit::textChanged, this, mark);
    for (QComboBox* c : {CB_KNX_Type, CB_Baud_CANopen})
        connect(c, &QComboBox::currentIndexChanged, this, mark);
    for (QCheckBox* c : {CB_Set_Ope_CANopen, CB_Net_Ope_CANopen, CB_En_GAT_Modbus_TCP_Slave})
        connect(c, &QCheckBox::toggled, this, mark);
}

void TFParGen::Set_Lang() {
    auto t = [this](int n) { return qs(lang_.text(n)); };
    setWindowTitle(t(Text_ParGen_Caption));
    L_SW_Desc()->setText(t(Text_ParGen_Description));
    fit_to_text(L_SW_Desc());

    group_[Knx]->setTitle(t(Text_ParGen_KNX_Group));
    L_KNX_Type->setText(t(Text_ParGen_KNX_Type));
    L_KNX_ID_Dev->setText(t(Text_ParGen_KNX_ID_Dev));

    group_[CANopen]->setTitle(t(Text_ParGen_CANopen_Group));
    L_CANopen_ID_Dev->setText(t(Text_ParGen_CANopen_ID_Dev));
    L_CANopen_Baud->setText(t(Text_ParGen_CANopen_Baud));
    CB_Set_Ope_CANopen->setText(t(Text_ParGen_Set_Operational));
    CB_Net_Ope_CANopen->setText(t(Text_ParGen_Network_Start));
    L_CANopen_TimeOut->setText(t(Text_ParGen_SDO_TimeOut_Label));

    group_[Ethernet]->setTitle(t(Text_ParGen_Ethernet_Group));
    L_Modbus_TCP_Slave_IP_Add->setText(t(Text_ParGen_IP_Address_Label));
    L_Modbus_TCP_Slave_SM_Add->setText(t(Text_ParGen_Subnet_Mask_Label));
    CB_En_GAT_Modbus_TCP_Slave->setText(t(Text_ParGen_Gateway_Label));

    for (int g = 0; g < 3; ++g) {
        collapse_[g]->setToolTip(t(Text_ParGen_Collapse));
        expand_[g]->setToolTip(t(Text_ParGen_Expand));
    }
    Btn_OK->setText(t(Text_ParGen_OK));
    Btn_Cancel->setText(t(Text_ParGen_Cancel));
    // Every label is refitted, because the new texts can be longer or shorter than the old ones.
    for (QLabel* l : findChildren<QLabel*>()) fit_to_text(l);
}

QLabel* TFParGen::first_row_label(Group g) const {
    switch (g) {
    case Knx: return L_KNX_Type;
    case CANopen: return L_CANopen_ID_Dev;
    case Ethernet: return L_Modbus_TCP_Slave_IP_Add;
    }
    return nullptr;
}

QWidget* TFParGen::first_row_control(Group g) const {
    switch (g) {
    case Knx: return CB_KNX_Type;
    case CANopen: return E_ID_CANopen;
    // The IP row's fields lie below the first row, so only the label needs hiding on collapse.
    case Ethernet: return nullptr;  // the "IP ADDRESS" row holds only its label
    }
    return nullptr;
}

void TFParGen::Collapse_Expand_Creation() {
    for (int g = 0; g < 3; ++g) {
        visible_[g] = true;
        collapse_[g]->setVisible(true);
        expand_[g]->setVisible(false);
    }
    Move_GroupBoxs();
}

void TFParGen::Btn_GB_Collapse(Group g) {
    // At 26 pixels, only the first row (top 21) would still show inside the group, so its label
    // and control are hidden by hand. The rows from top 43 on fall outside the group.
    // Move_GroupBoxs then sets the final geometry.
    group_[g]->resize(Group_Width, Collapsed_Height);
    first_row_label(g)->setVisible(false);
    if (QWidget* c = first_row_control(g)) c->setVisible(false);
    collapse_[g]->setVisible(false);
    expand_[g]->setVisible(true);
    visible_[g] = false;
    Move_GroupBoxs();
}

void TFParGen::Btn_GB_Expande(Group g) {
    first_row_label(g)->setVisible(true);
    if (QWidget* c = first_row_control(g)) c->setVisible(true);
    collapse_[g]->setVisible(true);
    expand_[g]->setVisible(false);
    visible_[g] = true;
    Move_GroupBoxs();
}

// Each group is stacked 6 pixels below the one above. Worked through with all three expanded: KNX
// ends at 55+21+15 = 91 tall, from top 70 to 161. CANopen starts at 167 and is 157+21+15 = 193
// tall, ending at 360. Ethernet starts at 366 and is 154+21+15 = 190 tall, ending at 556. The
// buttons then go to y 569 and the client area is 312 by 610. A collapsed group is 26 tall
// instead.
void TFParGen::Move_GroupBoxs() {
    const QWidget* last_row[3] = {E_ID_DEV_KNX, E_SDO_TO_CANopen, gat_[3]};
    int top = Group_First_Top;
    for (int g = 0; g < 3; ++g) {
        const int height =
            visible_[g] ? bottom_of(last_row[g]) + Expanded_Margin : Collapsed_Height;
        group_[g]->setGeometry(Group_Left, top, Group_Width, height);
        top = bottom_of(group_[g]) + Group_Gap;
    }
    const int ethernet_bottom = bottom_of(group_[Ethernet]);
    Btn_OK->setGeometry(71, ethernet_bottom + Buttons_Gap, 112, 28);
    Btn_Cancel->setGeometry(192, ethernet_bottom + Buttons_Gap, 112, 28);
    set_fixed_client_size(Client_Width, ethernet_bottom + Client_Margin);
    // Kept above the group boxes, so a group that ends near them can never cover the buttons.
    Btn_OK->raise();
    Btn_Cancel->raise();
}

bool TFParGen::eventFilter(QObject* watched, QEvent* event) {
    // The "." key in an octet field moves the focus to the next octet if that field can take
    // focus. In the last gateway field it is only swallowed.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QLatin1String(".")) {
            for (size_t i = 0; i < octets_.size(); ++i) {
                if (octets_[i] != watched) continue;
                if (i + 1 < octets_.size()) {
                    QLineEdit* next = octets_[i + 1];
                    if (next->isEnabled() && next->isVisibleTo(this) &&
                        next->focusPolicy() != Qt::NoFocus)
                        next->setFocus(Qt::TabFocusReason);
                }
                return true;  // the "." itself is never entered in an octet field
            }
        }
    }
    return DialogFrame::eventFilter(watched, event);
}

void TFParGen::keyPressEvent(QKeyEvent* event) {
    // Escape goes through Cancel so that unsaved changes are asked about.
    if (event->key() == Qt::Key_Escape) {
        Btn_CancelClick();
        return;
    }
    DialogFrame::keyPressEvent(event);
}

// showEvent reloads only for shows the program starts itself, then keeps the window's top on
// screen.
void TFParGen::showEvent(QShowEvent* event) {
    // A window system's show (the program restored from the task bar) must not reload the
    // document over the user's entries.
    if (!event->spontaneous()) FormShow();
    DialogFrame::showEvent(event);
    FormActivate();
}

bool TFParGen::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) FormActivate();
    return DialogFrame::event(event);
}

// Keeps the title bar reachable: a window placed above the screen's top edge is moved down to y 0.
void TFParGen::FormActivate() {
    if (pos().y() < 0) move(pos().x(), 0);
}

namespace {

void put_index(QComboBox* list, int index) {
    // A stored index outside the list shows no selection. fields() then reads back -1 for that
    // list.
    list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

}  // namespace

void TFParGen::put_fields(const cx::ParGen& p) {
    put_index(CB_KNX_Type, p.KNX_TYPE);
    E_ID_DEV_KNX->setText(qs(p.KNX_ID_DEV));
    const std::string* ip[4] = {&p.Modbus_TCP_Slave_IP1, &p.Modbus_TCP_Slave_IP2,
                                &p.Modbus_TCP_Slave_IP3, &p.Modbus_TCP_Slave_IP4};
    const std::string* sm[4] = {&p.Modbus_TCP_Slave_SM1, &p.Modbus_TCP_Slave_SM2,
                                &p.Modbus_TCP_Slave_SM3, &p.Modbus_TCP_Slave_SM4};
    const std::string* gat[4] = {&p.Modbus_TCP_Slave_GAT1, &p.Modbus_TCP_Slave_GAT2,
                                 &p.Modbus_TCP_Slave_GAT3, &p.Modbus_TCP_Slave_GAT4};
    for (int i = 0; i < 4; ++i) {
        ip_[i]->setText(qs(*ip[i]));
        sm_[i]->setText(qs(*sm[i]));
        gat_[i]->setText(qs(*gat[i]));
    }
    CB_En_GAT_Modbus_TCP_Slave->setChecked(p.Modbus_TCP_Slave_EN_GAT);
    E_ID_CANopen->setText(qs(p.CANopen_IDDev));
    put_index(CB_Baud_CANopen, p.CANopen_BAUDRATE);
    CB_Set_Ope_CANopen->setChecked(p.CANopen_Set_Operational);
    CB_Net_Ope_CANopen->setChecked(p.CANopen_Network_Start);
    E_NO_Delay_CANopen->setText(qs(p.CANopen_Delay));
    E_SDO_TO_CANopen->setText(qs(p.CANopen_SDO_TimeOut));
}

cx::ParGen TFParGen::fields() const {
    cx::ParGen p;
    p.KNX_TYPE = CB_KNX_Type->currentIndex();
    p.KNX_ID_DEV = ss(E_ID_DEV_KNX->text());
    std::string* ip[4] = {&p.Modbus_TCP_Slave_IP1, &p.Modbus_TCP_Slave_IP2,
                          &p.Modbus_TCP_Slave_IP3, &p.Modbus_TCP_Slave_IP4};
    std::string* sm[4] = {&p.Modbus_TCP_Slave_SM1, &p.Modbus_TCP_Slave_SM2,
                          &p.Modbus_TCP_Slave_SM3, &p.Modbus_TCP_Slave_SM4};
    std::string* gat[4] = {&p.Modbus_TCP_Slave_GAT1, &p.Modbus_TCP_Slave_GAT2,
                           &p.Modbus_TCP_Slave_GAT3, &p.Modbus_TCP_Slave_GAT4};
    for (int i = 0; i < 4; ++i) {
        *ip[i] = ss(ip_[i]->text());
        *sm[i] = ss(sm_[i]->text());
        *gat[i] = ss(gat_[i]->text());
    }
    p.Modbus_TCP_Slave_EN_GAT = CB_En_GAT_Modbus_TCP_Slave->isChecked();
    p.CANopen_IDDev = ss(E_ID_CANopen->text());
    p.CANopen_BAUDRATE = CB_Baud_CANopen->currentIndex();
    p.CANopen_Set_Operational = CB_Set_Ope_CANopen->isChecked();
    p.CANopen_Network_Start = CB_Net_Ope_CANopen->isChecked();
    p.CANopen_Delay = ss(E_NO_Delay_CANopen->text());
    p.CANopen_SDO_TimeOut = ss(E_SDO_TO_CANopen->text());
    return p;
}

void TFParGen::FormShow() {
    cx::ParGen p;  // the defaults, also after a document that cannot be read
    // The defaults stay in p when loading throws, and they fill the fields below.
    try {
        p = cx::load_pargen(state_.File_ParGen);
    } catch (const cx::Error& e) {
        // Without this the fields would keep the previous showing's entries, which OK would
        // then store into this configuration.
        prompter_.error(qs(e.what()));
    }
    put_fields(p);
    Move_GroupBoxs();
    // Cleared after put_fields, because filling the fields fires their change signals.
    is_change_ = false;
}

bool TFParGen::Controllo_Dati() {
    // A failure carries a message ready to show. The dialog stays open so the user can correct the
    // field.
    if (const auto failure = cx::Controllo_Dati(fields(), lang_)) {
        prompter_.error(qs(failure->message));
        return false;
    }
    return true;
}

void TFParGen::Btn_OKClick() {
    if (!Controllo_Dati()) return;
    // The fields are read again for saving. A failed save shows the error and leaves the dialog
    // open with the entries intact.
    try {
        cx::save_pargen(fields(), state_.File_ParGen);
    } catch (const cx::Error& e) {
        prompter_.error(qs(e.what()));
        return;
    }
    accept();
}

void TFParGen::Btn_CancelClick() {
    // With no changes, Cancel closes at once. With changes, the dialog closes only when the user
    // confirms leaving without saving.
    if (is_change_ && !prompter_.confirm(qs(lang_.text(Text_ParGen_Exit_Without_Saving)))) return;
    reject();
}

}  // namespace cx::gui
