/*
 * Builds the main window's fixed layout, prepares the workspace and language, then creates every
 * dialog up front, each sharing state_, lang_ and prompter_ with the window. Every button click
 * goes through Btn_Click, which turns any thrown std::exception into a message through the
 * prompter. The memory map and the four access-table editors call back into this window, through
 * editor_of, to open one another at a given row. The settings file is written when the options
 * dialog is accepted and again when the window closes.
 */
#include "gui/shell/TFTrelmareFirmWare.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <exception>

#include "core/language/OwnTexts.h"
#include "core/shell/ShellTexts.h"
#include "core/shell/Configurations.h"
#include "core/shell/Error.h"
#include "core/shell/Product.h"
#include "core/shell/Settings.h"
#include "core/shell/Startup.h"
#include "gui/shell/TFNew_Project.h"
#include "gui/editors/TFKNXAccess.h"
#include "gui/editors/TFParGen.h"
#include "gui/editors/TFSet_PDO_Access.h"
#include "gui/editors/TFSet_SDO_Client_Access.h"
#include "gui/editors/TFSet_SDO_Server_Access.h"
#include "gui/shell/TFOpenConf.h"
#include "gui/analysis/TFMemoryMap.h"
#include "core/analysis/MapTexts.h"
#include "core/report/ReportTexts.h"
#include "gui/report/ReportFiles.h"
#include <QFileDialog>
#include <QFileInfo>
#include "gui/shell/LinkOpener.h"
#include "gui/shell/PictureIcons.h"
#include "gui/shell/StepButton.h"
#include "gui/shell/TFAbout.h"
#include "gui/shell/TFSoftOptions.h"
#include "gui/shell/UpdateTimer.h"
#include "gui/update/TFBootTCP.h"
#include "gui/update/UpdateDevice.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/InputBlocker.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

namespace cx::gui {

namespace {

// With the picture buttons at 516, 574 and 632, each 50 wide, the last one ends at 682, inside
// this width.
constexpr int Client_Width = 694;
// Row k, with 0 for New and Open, has its top at First_Row_Top + k * Row_Pitch; Btn_CreateBin in
// row 7 is at 112 + 308 = 420.
constexpr int Row_Pitch = 44;
constexpr int First_Row_Top = 112;
constexpr int Line_Height = 14;          // one line of the 11-pixel font
constexpr int Code_Height = 40;          // the 32-pixel product code
constexpr int Label_Column_Width = 62;   // step labels end where the buttons begin

}  // namespace

// links_ points at the caller's opener when one is given, else at own_links_, which the window
// keeps for its lifetime. links_ and versions_ must exist before FormCreate hands them to the
// update timer. The dialogs come after FormCreate, so the language table is already loaded when
// each one reads its texts.
TFTrelmareFirmWare::TFTrelmareFirmWare(Workspace workspace, Prompter& prompter, QWidget* parent,
                                       InternetAccess internet, std::unique_ptr<Pinger> pinger)
    : QWidget(parent), state_(workspace.folder), prompter_(prompter) {
    state_.Shipped_Language_Folder = workspace.shipped_languages;
    setObjectName(QStringLiteral("TFTrelmareFirmWare"));
    if (!internet.links) own_links_ = std::make_unique<DesktopLinkOpener>();
    links_ = internet.links ? internet.links : own_links_.get();
    versions_ = new VersionService(this, internet.version_site, internet.version_timeout_ms);
    FormCreate(workspace);
    create_dialogs(std::move(pinger));
}

TFTrelmareFirmWare::~TFTrelmareFirmWare() = default;

// Controls come first because the later steps write into their labels. A workspace that cannot be
// created does not stop start-up: prepare_workspace still runs, and the error text is held and
// shown only after Load_Language, so the message appears in the loaded language.
void TFTrelmareFirmWare::FormCreate(const Workspace& workspace) {
    create_controls();

    // A per-user workspace may not exist yet, nor the data folder above it.
    std::string workspace_failure;
    try {
        create_workspace_folder(workspace);
    } catch (const Error& e) {
        workspace_failure = e.what();
    }
    prepare_workspace(state_);
    // The timer takes Enable_Internet and Enable_Update as state_ holds them at this point;
    // Btn_Click applies them again after the options dialog is accepted.
    update_timer_ = new UpdateTimer(this, lang_, *versions_, *links_);
    update_timer_->apply_options(state_.Enable_Internet, state_.Enable_Update);

    setWindowTitle(QString::fromUtf8(Main_Title));
    L_SW_Code->setText(QString::fromUtf8(Product_Code));
    L_SW_Desc->setText(QString::fromUtf8(Product_Desc));

    Load_Language(lang_, state_);
    if (!workspace_failure.empty())
        prompter_.error(qs(lang_.text(Text_Workspace_Not_Created)) + QString::fromUtf8(workspace_failure));

    // Once the configuration is decided, the two-line box shows its name or the prompt to begin
    // with step one.
    decide_active_configuration(state_);
    show_active_configuration();

    Set_Lang();
    Set_Files();
    state_.Row_Clipboard.clear();
}

QLabel* TFTrelmareFirmWare::grey_label(const char* name, QRect geometry, bool bold) {
    // Fixed sizes: measuring every text at start-up costs more than the whole window otherwise.
    auto* l = new QLabel(this);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(geometry);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 128, 128));
    l->setPalette(pal);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Every step button is 170 by 36. Its click passes the button itself to Btn_Click, which tells the
// buttons apart by pointer, so a new button needs its own branch there.
QPushButton* TFTrelmareFirmWare::step_button(const char* name, int left, int top) {
    auto* b = new StepButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, top, 170, 36);
    connect(b, &QPushButton::clicked, this, [this, b] { Btn_Click(b); });
    return b;
}

void TFTrelmareFirmWare::create_controls() {
    apply_frame_look(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    L_SW_Code = grey_label("L_SW_Code", QRect(16, 8, 190, Code_Height), false);
    QFont big = L_SW_Code->font();
    big.setPixelSize(32);
    L_SW_Code->setFont(big);
    L_SW_Desc = grey_label("L_SW_Desc", QRect(16, 42, 300, Line_Height), true);

    // Top-row icon buttons, 50 by 50 with a 32-pixel icon and 58 pixels apart; their clicks share
    // Btn_Click with the step buttons.
    const auto picture_button = [this](const char* name, int left, Picture picture) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 8, 50, 50);
        b->setAutoRaise(true);
        b->setIcon(picture_icon(picture, 32));
        b->setIconSize(QSize(32, 32));
        connect(b, &QToolButton::clicked, this, [this, b] { Btn_Click(b); });
        return b;
    };
    Btn_Info = picture_button("Btn_Info", 516, Picture::Information);
    Btn_Opz = picture_button("Btn_Opz", 574, Picture::Options);
    Btn_Close = picture_button("Btn_Close", 632, Picture::Close);

    // The silver box at (80, 70) frames the two lines that show_active_configuration fills.
    Shape2 = new QFrame(this);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setGeometry(80, 70, 348, 36);
    Shape2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape2->setLineWidth(1);
    QPalette silver = Shape2->palette();
    silver.setColor(QPalette::WindowText, QColor(192, 192, 192));
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    Shape2->setPalette(silver);
    // The box lines end inside the frame's right edge.
    L_Name_Conf = grey_label("L_Name_Conf", QRect(87, 75, 336, Line_Height), false);
    L_Name_Conf_L2 = grey_label("L_Name_Conf_L2", QRect(87, 88, 336, Line_Height), false);
    // L_Begin sits in the label column beside the box, roughly level with its middle.
    L_Begin = grey_label("L_Begin", QRect(16, 84, Label_Column_Width, Line_Height), true);

    Btn_New = step_button("Btn_New", 80, First_Row_Top);
    Btn_Open = step_button("Btn_Open", 258, First_Row_Top);
    // Steps 2 to 8, one row each.
    QPushButton** const steps[] = {&Btn_Prm_Gen,     &Btn_KNX_Access,  &Btn_SDO_Server_CANopen,
                                   &Btn_SDO_Client_CANopen, &Btn_PDO_CANopen, &Btn_CANopen_EDS,
                                   &Btn_CreateBin};
    const char* const step_names[] = {"Btn_Prm_Gen",     "Btn_KNX_Access",  "Btn_SDO_Server_CANopen",
                                      "Btn_SDO_Client_CANopen", "Btn_PDO_CANopen", "Btn_CANopen_EDS",
                                      "Btn_CreateBin"};
    // The two arrays pair by index and hold seven entries each, matching the loop count. Entry i
    // goes to row i + 1, so Btn_Prm_Gen lands at 156 and Btn_CreateBin at 112 + 7 * 44 = 420.
    for (int i = 0; i < 7; ++i) *steps[i] = step_button(step_names[i], 80, First_Row_Top + (i + 1) * Row_Pitch);
    // There are eight labels, one per row including the row of Btn_New. Each sits 16 pixels below
    // its row's top, so L_Step[7] is at 128 + 7 * 44 = 436, beside Btn_CreateBin.
    for (int i = 0; i < 8; ++i) {
        const QByteArray name = "L_Step_" + QByteArray::number(i + 1);
        L_Step[i] = grey_label(name.constData(),
                               QRect(16, First_Row_Top + 16 + i * Row_Pitch, Label_Column_Width, Line_Height), true);
    }
    // The web address label shares the row of the last step label, at the right side of the
    // window.
    make_web_address_label(this, L_Step[7]->y(), *links_);

    // In the free column beside the steps that fill the tables it shows.
    Btn_Memory_Map = step_button("Btn_Memory_Map", 258, Btn_PDO_CANopen->y());
    Btn_Report = step_button("Btn_Report", 258, Btn_CANopen_EDS->y());

    // Everything below is placed from the last step row. For a row top of 420, the separator
    // Shape1 is at 471 and the window is 572 high.
    const int bin_top = Btn_CreateBin->y();
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(10, bin_top + 51, 674, 1);
    Shape1->setPalette(silver);
    Shape1->setAutoFillBackground(true);

    setFixedSize(Client_Width, bin_top + 152);
}

// The update wizard reaches Start_Program through a callback and takes over the pinger. The four
// access-table editors each get a hook that opens the memory map from within them through
// show_memory_map_from.
void TFTrelmareFirmWare::create_dialogs(std::unique_ptr<Pinger> pinger) {
    // Order of creation; each dialog sets its texts from the table as it is created.
    FBootTCP = new TFBootTCP(state_, lang_, prompter_, this,
                             [this](const std::filesystem::path& program, const std::vector<std::string>& args,
                                    const std::filesystem::path& folder) {
                                 return Start_Program(program, args, folder);
                             },
                             std::move(pinger));
    FNew_Project = new TFNew_Project(state_, lang_, prompter_, this);
    FOpenConf = new TFOpenConf(state_, lang_, prompter_, this);
    FAbout = new TFAbout(state_, lang_, prompter_, this, *links_);
    FSoftOptions = new TFSoftOptions(state_, lang_, prompter_, this, *versions_, *links_,
                                     [this] { Change_Language(); });
    FParGen = new TFParGen(state_, lang_, prompter_, this);
    FKNXAccess = new TFKNXAccess(state_, lang_, prompter_, this);
    FSet_SDO_Server_Access = new TFSet_SDO_Server_Access(state_, lang_, prompter_, this);
    FSet_SDO_Client_Access = new TFSet_SDO_Client_Access(state_, lang_, prompter_, this);
    FSet_PDO_Access = new TFSet_PDO_Access(state_, lang_, prompter_, this);
    FMemoryMap = new TFMemoryMap(state_, lang_, prompter_, this);
    for (AccessTableDialog* editor : std::initializer_list<AccessTableDialog*>{
             FKNXAccess, FSet_SDO_Server_Access, FSet_SDO_Client_Access, FSet_PDO_Access})
        editor->set_memory_map([this](AccessTableDialog& e) { show_memory_map_from(e); });
}

// The step labels take consecutive text numbers starting at Text_Step_First, so the table must
// keep the eight step texts in order.
void TFTrelmareFirmWare::Set_Lang() {
    const auto t = [this](int n) { return qs(lang_.text(n)); };
    L_Begin->setText(t(cx::Text_Begin));
    for (int i = 0; i < 8; ++i) {
        L_Step[i]->setText(t(cx::Text_Step_First + i));
    }
    Btn_Info->setToolTip(t(cx::Text_Information));
    Btn_Opz->setToolTip(t(cx::Text_Options));
    Btn_Close->setToolTip(t(cx::Text_Close_Configurator));
    Btn_New->setText(t(cx::Text_New_Configuration));
    Btn_Open->setText(t(cx::Text_Open_Configuration));
    Btn_CreateBin->setText(t(cx::Text_Update_Device));
    Btn_Prm_Gen->setText(t(cx::Text_Set_Communication));
    Btn_KNX_Access->setText(t(cx::Text_KNX_Access));
    Btn_SDO_Server_CANopen->setText(t(cx::Text_Set_SDO_Server));
    Btn_SDO_Client_CANopen->setText(t(cx::Text_Set_SDO_Client));
    Btn_PDO_CANopen->setText(t(cx::Text_Set_PDO_Access));
    Btn_CANopen_EDS->setText(t(cx::Text_EDS_File));
    Btn_Memory_Map->setText(t(cx::Text_Map_Button));
    Btn_Report->setText(t(cx::Text_Report_Button));
}

// The options dialog calls this back when the language changes. It refreshes this window first,
// then each dialog in turn.
void TFTrelmareFirmWare::Change_Language() {
    Set_Lang();
    // The dialogs in this order: TFBootTCP, TFNew_Project, TFOpenConf, TFSoftOptions, TFParGen,
    // TFKNXAccess, TFSet_SDO_Server_Access, TFSet_SDO_Client_Access, TFSet_PDO_Access.
    FBootTCP->Set_Lang();
    FNew_Project->Set_Lang();
    FOpenConf->Set_Lang();
    FSoftOptions->Set_Lang();
    FParGen->Set_Lang();
    FKNXAccess->Set_Lang();
    FSet_SDO_Server_Access->Set_Lang();
    FSet_SDO_Client_Access->Set_Lang();
    FSet_PDO_Access->Set_Lang();
    FMemoryMap->Set_Lang();
}

void TFTrelmareFirmWare::Set_Files() { state_.Set_Files(); }

// Without an active configuration, the box shows two prompt lines from the table. With one, it
// shows a heading and the configuration's name.
void TFTrelmareFirmWare::show_active_configuration() {
    if (state_.has_active_configuration()) {
        L_Name_Conf->setText(qs(lang_.text(cx::Text_Opened_Configuration)));
        L_Name_Conf_L2->setText(qs(state_.Active_Conf_Name));
    } else {
        L_Name_Conf->setText(qs(lang_.text(cx::Text_No_Configuration_Opened)));
        L_Name_Conf_L2->setText(qs(lang_.text(cx::Text_Use_Step_One)));
    }
}

// Close, information, options, new and open always run. Every other button first needs an active
// configuration; without one the user gets Text_Project_Not_Valid and nothing runs. A sender that
// matches no branch does nothing.
void TFTrelmareFirmWare::Btn_Click(QWidget* sender) {
    try {
        if (sender == Btn_New) {
            Create_New_Project();
        } else if (sender == Btn_Open) {
            Open_Project();
        } else if (sender == Btn_Close) {
            close();
        } else if (sender == Btn_Info) {
            FAbout->exec();
        } else if (sender == Btn_Opz) {
            // Only an accepted options dialog writes the settings and re-applies the options to
            // the timer. The timer gets them even when writing failed, since Save_Setting only
            // reports that.
            if (FSoftOptions->exec() == QDialog::Accepted) {
                Save_Setting();
                update_timer_->apply_options(state_.Enable_Internet, state_.Enable_Update);
            }
        } else if (!state_.has_active_configuration()) {
            prompter_.error(qs(lang_.text(cx::Text_Project_Not_Valid)));
        } else if (sender == Btn_Prm_Gen) {
            FParGen->exec();
        } else if (sender == Btn_KNX_Access) {
            FKNXAccess->exec();
        } else if (sender == Btn_SDO_Server_CANopen) {
            FSet_SDO_Server_Access->exec();
        } else if (sender == Btn_SDO_Client_CANopen) {
            FSet_SDO_Client_Access->exec();
        } else if (sender == Btn_PDO_CANopen) {
            FSet_PDO_Access->exec();
        } else if (sender == Btn_CANopen_EDS) {
            Build_EDS_File();
        } else if (sender == Btn_CreateBin) {
            Update_Device();
        } else if (sender == Btn_Memory_Map) {
            show_memory_map();
        } else if (sender == Btn_Report) {
            make_report();
        }
    } catch (const std::exception& e) {
        // The one place where failures of the steps reach the user.
        prompter_.error(QString::fromUtf8(e.what()));
    }
}

// Only an accepted dialog refreshes the name shown in the box.
void TFTrelmareFirmWare::Create_New_Project() {
    if (FNew_Project->exec() == QDialog::Accepted) show_active_configuration();
}

// A cancelled dialog changes nothing. Otherwise the chosen name becomes active and is shown, and
// state_.Set_Files then runs for it.
void TFTrelmareFirmWare::Open_Project() {
    if (FOpenConf->exec() != QDialog::Accepted) return;
    activate_configuration(state_, FOpenConf->Name_Conf());
    show_active_configuration();
    Set_Files();
}

void TFTrelmareFirmWare::Update_Device() { cx::gui::Update_Device(state_, prompter_, *FBootTCP); }

// The save dialog for the EDS file is passed as a callback that opens in the folder Build_EDS_File
// gives it.
void TFTrelmareFirmWare::Build_EDS_File() {
    cx::gui::Build_EDS_File(state_, prompter_,
                            [this](const std::filesystem::path& folder) { return SaveEDS(this, folder); });
}

// From the main window, a click on any row opens that row's editor at the row.
void TFTrelmareFirmWare::show_memory_map() {
    FMemoryMap->show_map([this](cx::RowRef row) { return open_editor_at(row); });
}

// For a configuration named Plant, the dialog proposes Plant_report.html in its folder; the two
// filters are joined with Qt's ";;" separator. A chooser set through set_report_file_chooser
// replaces the dialog, and its answer is used as it is, without the extension rule. An empty
// answer cancels. Links in the saved report open through links_.
void TFTrelmareFirmWare::make_report() {
    const QString suggested = qpath(state_.Active_Conf_Folder / fspath(qs(state_.Active_Conf_Name + "_report.html")));
    const QString filters = qs(lang_.text(cx::Text_Report_HTML_Filter)) + QStringLiteral(";;") +
                            qs(lang_.text(cx::Text_Report_PDF_Filter));
    QString file;
    if (report_file_) {
        file = report_file_(suggested, filters);
    } else {
        QString selected;
        file = QFileDialog::getSaveFileName(this, qs(lang_.text(cx::Text_Report_Button)), suggested, filters, &selected);
        // The chosen kind gives the extension when the name has none.
        if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
            file += selected == qs(lang_.text(cx::Text_Report_PDF_Filter)) ? QStringLiteral(".pdf") : QStringLiteral(".html");
    }
    if (file.isEmpty()) return;
    save_report(state_, lang_, prompter_, file, [this](const QString& url) { links_->open(url); });
}

// The two sides of the SDO server, SDO client and PDO tables each share one editor. A value
// outside the listed cases yields null.
AccessTableDialog* TFTrelmareFirmWare::editor_of(cx::MemoryTable table) const {
    switch (table) {
        case cx::MemoryTable::KNX: return FKNXAccess;
        case cx::MemoryTable::SDO_Server_Read:
        case cx::MemoryTable::SDO_Server_Write: return FSet_SDO_Server_Access;
        case cx::MemoryTable::SDO_Client_Read:
        case cx::MemoryTable::SDO_Client_Write: return FSet_SDO_Client_Access;
        case cx::MemoryTable::Receive_PDO:
        case cx::MemoryTable::Transmit_PDO: return FSet_PDO_Access;
    }
    return nullptr;
}

// The editor runs modally on the row's page and row, and shows its map button again once it
// returns. The method always returns true.
bool TFTrelmareFirmWare::open_editor_at(cx::RowRef row) {
    AccessTableDialog* editor = editor_of(row.table);
    // The map stays open underneath: the editor offers no second one.
    editor->show_memory_map_button(false);
    editor->exec_at(cx::page_of(row.table), row.row);
    editor->show_memory_map_button(true);
    return true;
}

// The map gets the editor's document, so it shows that editor's tables as they stand. A row
// belonging to another editor opens that editor on top.
void TFTrelmareFirmWare::show_memory_map_from(AccessTableDialog& editor) {
    FMemoryMap->show_map(
        [this, &editor](cx::RowRef row) {
            if (editor_of(row.table) != &editor) return open_editor_at(row);
            // A row of this editor: the map closes onto it.
            editor.select_table_row(cx::page_of(row.table), row.row);
            return false;
        },
        &editor.document());
}

// Only cx::Error is caught here; any other exception passes to the caller, and from Btn_Click to
// that method's own handler.
bool TFTrelmareFirmWare::Save_Setting() {
    try {
        cx::Save_Setting(state_);
        return true;
    } catch (const Error& e) {
        prompter_.error(QString::fromUtf8(e.what()));
        return false;
    }
}

// The blocker lives until the call returns, dropping input while process_pending_events keeps the
// windows painting during the wait. limit bounds the wait as cx::Start_Program applies it.
ProgramRun TFTrelmareFirmWare::Start_Program(const std::filesystem::path& NomeSW,
                                              const std::vector<std::string>& Parameter,
                                              const std::filesystem::path& working_folder,
                                              std::chrono::milliseconds limit) {
    const InputBlocker blocker;
    return cx::Start_Program(NomeSW, Parameter, working_folder, process_pending_events, limit);
}

// A key that presses the focused button stops here; any other key gets the default handling.
void TFTrelmareFirmWare::keyPressEvent(QKeyEvent* event) {
    if (press_focused_button(event)) return;
    QWidget::keyPressEvent(event);
}

void TFTrelmareFirmWare::closeEvent(QCloseEvent* event) {
    // The window closes even when the settings cannot be written; the user has been told.
    Save_Setting();
    event->accept();
}

void TFTrelmareFirmWare::showEvent(QShowEvent* event) {
    // Placed once; afterwards the window stays where the user moved it.
    if (!placed_) {
        placed_ = true;
        fit_.fit_and_place();
    }
    QWidget::showEvent(event);
}

}  // namespace cx::gui
