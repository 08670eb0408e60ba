/*
 * Implements the two-page Ethernet update dialog: page 1 takes four octets and runs a ping, and
 * page 2 takes the update choices and runs the external updater. Ping and update both run
 * synchronously on the interface thread. An InputBlocker drops user input while the clock or the
 * program starter keeps the windows repainting, and the pinging_ and updating_ flags set by Busy
 * turn away re-entrant clicks. esegui_ping_ links the pages: only a ping that found the gateway
 * lets Next through, and showEvent clears it at every opening.
 */
#include "gui/update/TFBootTCP.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>

#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/ShellState.h"
#include "core/update/PingRun.h"
#include "core/update/UpdateJob.h"
#include "core/update/UpdaterReport.h"
#include "core/update/ValidIP.h"
#include "core/update/WizardTexts.h"
#include "gui/widgets/InputBlocker.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

namespace cx::gui {

namespace {

// Real time; every pause lets the windows repaint (the run drops their input meanwhile).
class WindowPingClock : public PingClock {
public:
    // The timer starts at construction, so now_ms counts from the clock's creation.
    WindowPingClock() { timer_.start(); }
    std::int64_t now_ms() override { return timer_.elapsed(); }
    void pause(std::chrono::milliseconds d) override {
        // Sleeps the whole interval, then handles what arrived meanwhile; with an InputBlocker
        // alive, the user input among it is dropped, so the window repaints without taking clicks.
        QThread::msleep(static_cast<unsigned long>(d.count()));
        process_pending_events();
    }

private:
    QElapsedTimer timer_;
};

// Sets a flag for as long as it lives, also when what it guards throws.
class Busy {
public:
    explicit Busy(bool& flag) : flag_(flag) { flag_ = true; }
    // Resets to false rather than to the earlier value; both click handlers test the flags before
    // creating a Busy, so one never nests on a set flag.
    ~Busy() { flag_ = false; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    bool& flag_;
};

// Auto-default and default are both off, so Enter presses only the focused button (through
// DialogFrame) and never fires Next or Execute on its own.
QPushButton* page_button(QWidget* parent, const char* name, int left, int top, int width) {
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, top, width, 28);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// Labels are only placed here; their size comes from fit_to_text or adjustSize once they have
// text.
QLabel* label(QWidget* parent, const char* name, int left, int top) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->move(left, top);
    return l;
}

QCheckBox* check_box(QWidget* parent, const char* name, int left, int top) {
    auto* c = new QCheckBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->move(left, top);
    return c;
}

}  // namespace

// A null pinger or clock is replaced by the system pinger or the real-time clock; injected ones
// are used as given.
TFBootTCP::TFBootTCP(ShellState& state, const LangTable& lang, Prompter& prompter, QWidget* parent,
                     ProgramStarter start_program, std::unique_ptr<Pinger> pinger,
                     std::unique_ptr<PingClock> clock)
    : DialogFrame(parent),
      state_(state),
      lang_(lang),
      prompter_(prompter),
      start_program_(std::move(start_program)),
      pinger_(pinger ? std::move(pinger) : make_system_pinger()),
      clock_(clock ? std::move(clock) : std::make_unique<WindowPingClock>()) {
    setObjectName(QStringLiteral("TFBootTCP"));
    set_fixed_client_size(350, 233);
    if (!start_program_) {
        // The default starter blocks input for the whole run and hands process_pending_events to
        // Start_Program, so the windows repaint while the updater runs.
        start_program_ = [](const std::filesystem::path& program, const std::vector<std::string>& args,
                            const std::filesystem::path& folder) {
            const InputBlocker blocker;
            return cx::Start_Program(program, args, folder, process_pending_events);
        };
    }

    // Page 1.
    L_IP_Address = label(this, "L_IP_Address", 16, 75);
    // Four fields 41 px wide, 56 px apart; the dots at x 83, 139 and 195 sit in the 15 px gaps
    // between them.
    const int field_left[4] = {35, 91, 147, 203};
    for (int i = 0; i < 4; ++i) {
        E_IP[i] = new QLineEdit(QStringLiteral("0"), this);
        E_IP[i]->setObjectName(QStringLiteral("E_IP%1").arg(i + 1));
        E_IP[i]->setGeometry(field_left[i], 97, 41, E_IP[i]->sizeHint().height());
        // The filter lets a typed dot move on to the next field (see eventFilter).
        E_IP[i]->installEventFilter(this);
    }
    const int dot_left[3] = {83, 139, 195};
    for (int i = 0; i < 3; ++i) {
        dots_[i] = new QLabel(QStringLiteral("."), this);
        dots_[i]->move(dot_left[i], 105);
        fit_to_text(dots_[i]);
    }
    L_Ping = label(this, "L_Ping", 16, 136);
    Btn_Ping = page_button(this, "Btn_Ping", 35, 155, 110);
    LPing = label(this, "LPing", 151, 163);
    Btn_Cancel = page_button(bottom_panel(), "Btn_Cancel", 16, 6, 110);
    Btn_Next = page_button(bottom_panel(), "Btn_Next", 134, 6, 110);

    // Page 2; its choices are made once here and then kept for the whole run.
    L_Options = label(this, "L_Options", 16, 75);
    CB_Firmware = check_box(this, "CB_Firmware", 36, 96);
    CB_Read_Firm = check_box(this, "CB_Read_Firm", 56, 119);
    CB_Conf = check_box(this, "CB_Conf", 36, 142);
    CB_Read_Conf = check_box(this, "CB_Read_Conf", 56, 165);
    // All four choices start checked.
    for (QCheckBox* c : {CB_Firmware, CB_Read_Firm, CB_Conf, CB_Read_Conf}) c->setChecked(true);
    // Execute spans the places of Cancel and Next in the bottom panel, so the two pages' buttons
    // must never be visible together.
    Btn_Update = page_button(bottom_panel(), "Btn_Update", 16, 6, 228);
    // Beside Execute, as the ping's outcome stands beside Ping.
    L_Update_Status = new QLabel(bottom_panel());
    L_Update_Status->setObjectName(QStringLiteral("L_Update_Status"));
    L_Update_Status->setGeometry(250, 0, 96, 40);
    L_Update_Status->setWordWrap(true);
    L_Update_Status->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(Btn_Ping, &QPushButton::clicked, this, &TFBootTCP::LbButton1Click);
    connect(Btn_Next, &QPushButton::clicked, this, &TFBootTCP::LbButton2Click);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBootTCP::LbButton4Click);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Both pages share one client area; show_page decides which set is visible.
    show_page(1);
    Set_Lang();
}

TFBootTCP::~TFBootTCP() = default;

void TFBootTCP::Set_Lang() {
    // Each text is looked up by number in the current language table, so a second call after a
    // language change re-labels every control.
    const auto t = [this](int n) { return qs(lang_.text(n)); };
    setWindowTitle(t(Text_Wizard_Title));
    L_SW_Desc()->setText(t(Text_Wizard_Title));
    fit_to_text(L_SW_Desc());
    L_Ping->setText(t(Text_Check_Connection));
    Btn_Ping->setText(t(Text_Ping));
    Btn_Cancel->setText(t(Text_Cancel));
    Btn_Next->setText(t(Text_Next));
    L_Options->setText(t(Text_Update_Options));
    CB_Firmware->setText(t(Text_Firmware));
    CB_Read_Firm->setText(t(Text_Read_Firmware));
    CB_Conf->setText(t(Text_Configuration));
    CB_Read_Conf->setText(t(Text_Read_Configuration));
    Btn_Update->setText(t(Text_Execute));
    // Only labels and check boxes are refitted to their text; buttons keep their fixed widths.
    for (QWidget* w : std::initializer_list<QWidget*>{L_Ping, L_Options, CB_Firmware, CB_Read_Firm,
                                                       CB_Conf, CB_Read_Conf})
        fit_to_text(w);
}

void TFBootTCP::show_page(int page) {
    // Cancel and Next belong to page 1 only, so page 2 offers Execute and the window's close
    // button.
    for (QWidget* w : std::initializer_list<QWidget*>{L_IP_Address, E_IP[0], E_IP[1], E_IP[2], E_IP[3],
                                                       dots_[0], dots_[1], dots_[2], L_Ping, Btn_Ping,
                                                       LPing, Btn_Cancel, Btn_Next})
        w->setVisible(page == 1);
    for (QWidget* w : std::initializer_list<QWidget*>{L_Options, CB_Firmware, CB_Read_Firm, CB_Conf,
                                                       CB_Read_Conf, Btn_Update, L_Update_Status})
        w->setVisible(page == 2);
}

// Every opening goes back to page 1, clears both outcome labels and clears esegui_ping_, so a ping
// from an earlier opening never unlocks Next. The fields are filled from Last_IP_Address only when
// it is valid; otherwise they keep what they held before.
void TFBootTCP::showEvent(QShowEvent* event) {
    show_page(1);
    LPing->clear();
    LPing->setToolTip(QString());
    L_Update_Status->clear();
    L_Update_Status->setToolTip(QString());
    std::array<std::string, 4> octets;
    if (!state_.Last_IP_Address.empty() && Valid_IP(state_.Last_IP_Address, octets))
        for (int i = 0; i < 4; ++i) E_IP[i]->setText(qs(octets[i]));
    // The address label gets its text at each opening rather than in Set_Lang, and is sized at
    // once.
    L_IP_Address->setText(qs(ip_address_label(lang_)));
    L_IP_Address->adjustSize();
    esegui_ping_ = false;
    DialogFrame::showEvent(event);
    E_IP[0]->setFocus();
}

// Joins the four field texts in order as they are typed now.
std::string TFBootTCP::typed_address() const {
    return join_ip({ss(E_IP[0]->text()), ss(E_IP[1]->text()), ss(E_IP[2]->text()), ss(E_IP[3]->text())});
}

// Only the text colour in the palette changes, so the label keeps the frame's background; the
// detail goes to the tooltip and is empty when there is none.
void TFBootTCP::show_ping_state(int text, const QColor& colour, const QString& detail) {
    LPing->setText(qs(lang_.text(text)));
    LPing->setToolTip(detail);
    QPalette pal = LPing->palette();
    pal.setColor(QPalette::WindowText, colour);
    LPing->setPalette(pal);
    LPing->adjustSize();
}

// Shows "pinging" in the normal text colour before the blocking run, then the run's text in green
// (0,128,0) if the gateway was found and red otherwise, with the run's error text as the tooltip.
void TFBootTCP::LbButton1Click() {
    // The run processes window events; input is dropped meanwhile, and a guard keeps a nested
    // run out all the same.
    if (pinging_ || updating_) return;
    // Cleared before the run, so a run that fails or throws leaves Next locked.
    esegui_ping_ = false;
    show_ping_state(Text_Pinging, palette().color(QPalette::WindowText), QString());
    PingRunResult r;
    {
        // Busy is declared before the InputBlocker, so the blocker ends first: its final sync
        // drops the queued clicks while pinging_ is still set.
        const Busy busy(pinging_);
        const InputBlocker blocker;
        r = ping_run(*pinger_, *clock_, typed_address());
    }

    esegui_ping_ = r.found();
    show_ping_state(r.text(), r.found() ? QColor(0, 128, 0) : QColor(255, 0, 0), qs(r.error));
}

void TFBootTCP::LbButton2Click() {
    // Only a ping from this opening that found the gateway lets the wizard continue.
    if (!esegui_ping_) {
        prompter_.error(qs(lang_.text(Text_Device_Not_In_Network)));
        return;
    }
    show_page(2);
    // Stored so that the next opening fills the fields with this address.
    state_.Last_IP_Address = typed_address();
}

void TFBootTCP::LbButton4Click() {
    // The job is built from the fields and check boxes as they stand when Execute is pressed.
    if (pinging_ || updating_) return;
    const UpdateJob job{typed_address(), CB_Firmware->isChecked(), CB_Read_Firm->isChecked(),
                        CB_Conf->isChecked(), CB_Read_Conf->isChecked()};
    L_Update_Status->clear();
    L_Update_Status->setToolTip(QString());
    // A failed write of the updater's parameters is shown in an error box, the updater is not
    // started and the status label stays empty.
    try {
        Compile_XML_Parameter(job, state_);
    } catch (const Error& e) {
        prompter_.error(QString::fromUtf8(e.what()));
        return;
    }
    L_Update_Status->setText(qs(lang_.text(Text_Status_Running)));
    ProgramRun run;
    {
        // There is no InputBlocker here: the default starter creates its own, and an injected
        // starter runs without one.
        const Busy busy(updating_);
        // The updater finds its job in the program folder, whatever folder this program started in.
        run = start_program_(updater_path(state_), {}, state_.Program_Folder);
    }

    // A failed update must not look like one that went well.
    const UpdaterReport report = updater_report(run, lang_);
    L_Update_Status->setText(qs(report.status));
    L_Update_Status->setToolTip(qs(report.message));
    // Finished and StillRunning both go to an information box; Failed and Not_Started go to an
    // error box.
    switch (report.kind) {
    case UpdaterReport::Kind::Finished:
    case UpdaterReport::Kind::StillRunning:
        prompter_.inform(qs(report.message));
        break;
    case UpdaterReport::Kind::Failed:
    case UpdaterReport::Kind::Not_Started:
        prompter_.error(qs(report.message));
        break;
    }
}

// A dot typed in one of the first three octet fields moves the focus to the next field and is
// swallowed; in the fourth field, or for any other key, the event passes on to the base filter.
bool TFBootTCP::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".")) {
        for (int i = 0; i < 3; ++i) {
            if (watched != E_IP[i]) continue;
            QLineEdit* next = E_IP[i + 1];
            if (next->isEnabled() && next->isVisible() && next->focusPolicy() != Qt::NoFocus)
                next->setFocus(Qt::TabFocusReason);
            // Returns true even when the next field cannot take the focus, so the dot is dropped
            // either way.
            return true;
        }
    }
    return DialogFrame::eventFilter(watched, event);
}

}  // namespace cx::gui
