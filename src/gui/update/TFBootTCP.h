#pragma once
#include "gui/widgets/DialogFrame.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/shell/StartProgram.h"
#include "core/update/PingRun.h"

class QCheckBox;
class QColor;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cx {
struct ShellState;
class LangTable;
}  // namespace cx

namespace cx::gui {

class Prompter;

// The Ethernet update wizard. Page 1: the gateway's address and a ping that must find it before
// Next is allowed; Next remembers the address. Page 2: what to write into the gateway; Execute
// writes the updater's job description, runs the updater in the program folder and reports how
// the run ended, then stays on page 2. While a ping or the updater runs, the windows take no
// input (it is dropped, not kept for later) and show that they are busy.
class TFBootTCP : public DialogFrame {
    Q_OBJECT
public:
    // Runs a program with arguments in a working folder and waits for its end (the main window's
    // Start_Program).
    using ProgramStarter = std::function<ProgramRun(
        const std::filesystem::path&, const std::vector<std::string>&, const std::filesystem::path&)>;

    // Without start_program the updater is run by cx::Start_Program, the windows repainting and
    // dropping input while it waits; without pinger the system's ICMP pinger is used, without
    // clock the real time with window events processed in every pause.
    TFBootTCP(ShellState& state, const LangTable& lang, Prompter& prompter, QWidget* parent,
              ProgramStarter start_program = {}, std::unique_ptr<Pinger> pinger = nullptr,
              std::unique_ptr<PingClock> clock = nullptr);
    ~TFBootTCP() override;

    void Set_Lang();

    // Ping: pings the address of the four fields and shows the outcome in LPing ("pinging" until
    // the run decides).
    void LbButton1Click();
    // Next: page 2 once the latest ping found the gateway, else text 72.
    void LbButton2Click();
    // Execute: job description, then the updater; L_Update_Status says that it runs, then how it
    // ended, and a message tells the outcome.
    void LbButton4Click();

    // The latest ping run found the gateway (cleared at every opening).
    bool Esegui_Ping() const { return esegui_ping_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string typed_address() const;
    void show_page(int page);
    void show_ping_state(int text, const QColor& colour, const QString& detail);

    ShellState& state_;
    const LangTable& lang_;
    Prompter& prompter_;
    ProgramStarter start_program_;
    std::unique_ptr<Pinger> pinger_;
    std::unique_ptr<PingClock> clock_;
    bool esegui_ping_ = false;
    bool pinging_ = false;
    bool updating_ = false;

    QLabel* L_IP_Address;
    std::array<QLineEdit*, 4> E_IP;
    std::array<QLabel*, 3> dots_;
    QLabel* L_Ping;
    QPushButton* Btn_Ping;
    QLabel* LPing;
    QPushButton* Btn_Cancel;
    QPushButton* Btn_Next;

    QLabel* L_Options;
    QCheckBox* CB_Firmware;
    QCheckBox* CB_Read_Firm;
    QCheckBox* CB_Conf;
    QCheckBox* CB_Read_Conf;
    QPushButton* Btn_Update;
    QLabel* L_Update_Status;
};

}  // namespace cx::gui
