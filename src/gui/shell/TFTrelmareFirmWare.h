#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/language/LangTable.h"
#include "core/shell/ShellState.h"
#include "core/shell/StartProgram.h"
#include "core/analysis/MemoryUse.h"
#include "core/shell/Workspace.h"
#include "core/update/Pinger.h"
#include "gui/shell/InternetAccess.h"
#include "gui/widgets/ScreenFit.h"

class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace cx::gui {

class Prompter;
class TFBootTCP;
class TFNew_Project;
class TFOpenConf;
class TFAbout;
class TFSoftOptions;
class UpdateTimer;
class TFParGen;
class TFKNXAccess;
class TFSet_SDO_Server_Access;
class TFSet_SDO_Client_Access;
class TFSet_PDO_Access;
class TFMemoryMap;
class AccessTableDialog;

// The main window: owns the shell state and the language table for the whole run, creates each
// dialog on its first use and keeps it for the rest of the run, dispatches the step buttons and
// writes the settings file when it closes.
class TFTrelmareFirmWare : public QWidget {
    Q_OBJECT
public:
    // The workspace folder holds MASTER, PROJECTS, LANGUAGE, the settings file, the updater and
    // its job; it is created with its parents when missing (a path converts to a portable
    // workspace without shipped languages). Every message box goes through prompter, which must
    // outlive the window. pinger is the update wizard's (null: the system's ICMP pinger).
    TFTrelmareFirmWare(Workspace workspace, Prompter& prompter, QWidget* parent = nullptr,
                       InternetAccess internet = {}, std::unique_ptr<Pinger> pinger = nullptr);
    ~TFTrelmareFirmWare() override;

    ShellState& state() { return state_; }
    const LangTable& Lang_Table() const { return lang_; }
    LangTable& Lang_Table() { return lang_; }
    Prompter& prompter() { return prompter_; }
    const ScreenFit& screen_fit() const { return fit_; }

    // The one click handler of every button of the window.
    void Btn_Click(QWidget* sender);
    void Create_New_Project();
    void Open_Project();
    void Set_Files();
    // The file the report goes to; an empty text cancels. Tests replace the file dialog.
    using ReportFileChooser = std::function<QString(const QString& suggested, const QString& filters)>;
    void set_report_file_chooser(ReportFileChooser chooser) { report_file_ = std::move(chooser); }

    // Writes the settings file; a failure is shown and false returned.
    bool Save_Setting();
    void Set_Lang();
    // Sets the texts of this window and of every dialog made so far from the current table; a
    // dialog made later takes the table's texts as it is made.
    void Change_Language();

    // Runs an external program in working_folder and waits for it (see cx::Start_Program).
    // Meanwhile the windows repaint and show the busy cursor; input to them is dropped, so nothing
    // clicked or typed during the wait takes effect afterwards.
    ProgramRun Start_Program(const std::filesystem::path& NomeSW, const std::vector<std::string>& Parameter,
                              const std::filesystem::path& working_folder = {},
                              std::chrono::milliseconds limit = Start_Program_Limit);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate(const Workspace& workspace);
    void create_controls();
    // The dialogs, each made on its first use.
    TFBootTCP& boot_wizard();
    TFNew_Project& new_project_dialog();
    TFOpenConf& open_dialog();
    TFAbout& about_box();
    TFSoftOptions& options_dialog();
    TFParGen& communication_editor();
    TFMemoryMap& memory_map();
    template <class Editor>
    Editor& access_editor(Editor*& editor);
    void show_active_configuration();
    void Update_Device();
    void Build_EDS_File();
    void show_memory_map();
    // Asks for a file (HTML or PDF) and saves the configuration report there.
    void make_report();
    // Opens the editor of a row at that row, modally; true when the editor closed.
    bool open_editor_at(cx::RowRef row);
    // The access-table editor of a table.
    AccessTableDialog* editor_of(cx::MemoryTable table);
    // The map opened from an editor: its tables as they stand, its own rows selected in it.
    void show_memory_map_from(AccessTableDialog& editor);
    QPushButton* step_button(const char* name, int left, int top);
    QLabel* grey_label(const char* name, QRect geometry, bool bold);

    ShellState state_;
    LangTable lang_;
    Prompter& prompter_;
    ScreenFit fit_{this};
    bool placed_ = false;

    // Dialogs, null until first used; the update wizard's pinger waits here for it.
    std::unique_ptr<Pinger> pinger_;
    TFBootTCP* FBootTCP = nullptr;
    TFNew_Project* FNew_Project = nullptr;
    TFOpenConf* FOpenConf = nullptr;
    TFParGen* FParGen = nullptr;
    TFKNXAccess* FKNXAccess = nullptr;
    TFSet_SDO_Server_Access* FSet_SDO_Server_Access = nullptr;
    TFSet_SDO_Client_Access* FSet_SDO_Client_Access = nullptr;
    TFSet_PDO_Access* FSet_PDO_Access = nullptr;
    TFAbout* FAbout = nullptr;
    TFSoftOptions* FSoftOptions = nullptr;
    TFMemoryMap* FMemoryMap = nullptr;

    // Links, the version service and the update timer with its LL_Update notice.
    std::unique_ptr<LinkOpener> own_links_;
    LinkOpener* links_ = nullptr;
    VersionService* versions_ = nullptr;
    UpdateTimer* update_timer_ = nullptr;

    QLabel* L_SW_Code = nullptr;
    QLabel* L_SW_Desc = nullptr;
    QToolButton* Btn_Info = nullptr;
    QToolButton* Btn_Opz = nullptr;
    QToolButton* Btn_Close = nullptr;
    QFrame* Shape2 = nullptr;
    QLabel* L_Name_Conf = nullptr;
    QLabel* L_Name_Conf_L2 = nullptr;
    QLabel* L_Begin = nullptr;
    QPushButton* Btn_New = nullptr;
    QPushButton* Btn_Open = nullptr;
    QPushButton* Btn_Prm_Gen = nullptr;
    QPushButton* Btn_KNX_Access = nullptr;
    QPushButton* Btn_SDO_Server_CANopen = nullptr;
    QPushButton* Btn_SDO_Client_CANopen = nullptr;
    QPushButton* Btn_PDO_CANopen = nullptr;
    QPushButton* Btn_CANopen_EDS = nullptr;
    QPushButton* Btn_CreateBin = nullptr;
    // Beside the steps: the exchange-memory map.
    QPushButton* Btn_Memory_Map = nullptr;
    QPushButton* Btn_Report = nullptr;
    ReportFileChooser report_file_;
    QLabel* L_Step[8] = {};
    QFrame* Shape1 = nullptr;
};

}  // namespace cx::gui
