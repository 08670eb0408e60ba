/*
 * Previews and configures how the group addresses of an ETS export become rows of the KNX table.
 * The constructor builds inputs for the cells every new row shares and for how addresses turn into
 * rows, and connects each of them to replan. replan reads every widget into choices_, recomputes
 * plan_ with plan_ets_import, shows a problem if any, hands plan_ to PlanModel for the preview,
 * lists the skipped addresses and enables Import only when there is no problem and the plan adds
 * or changes a row. PlanModel keeps pointers into plan_, so set_plan has to follow each new plan_.
 */
#include "gui/editors/EtsImportDialog.h"

#include "core/editors/AccessTable.h"
#include "core/editors/KNXAccess.h"
#include "core/shell/FlagReading.h"
#include "core/interchange/CsvTexts.h"
#include "core/interchange/EtsTexts.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "gui/widgets/Text.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace cx::gui {

namespace {

// Client size of the dialog; the height is raised towards Roomy_Client_Height in the constructor
// when the screen allows it.
constexpr int Client_Width = 1000;
constexpr int Client_Height = 640;
// Taller where the screen has room, so that the preview shows more than a few rows.
constexpr int Roomy_Client_Height = 840;
// Height kept free below the screen's available height when sizing the dialog.
constexpr int Screen_Margin = 80;
// Fixed size of the Import and Cancel buttons, placed by layout_changed.
constexpr int Button_Width = 112;
constexpr int Button_Height = 28;
// The preview's Mnemonic, right after Dest/Group, wide enough for a group name with its prefix.
constexpr int Mnemonic_Section = 2;
// Section 2 is the Mnemonic because PlanModel shows the Added/Updated text in section 0,
// Destination_Address in section 1 and Mnemonic in section 2.
constexpr int Mnemonic_Width = 240;

// Fills a combo from any range of C strings, then selects the stored choice by its text.
QComboBox* list_combo(QWidget* parent, const char* name, const auto& items, const std::string& current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char* item : items) box->addItem(QString::fromUtf8(item));
    box->setCurrentText(qs(current));
    return box;
}

// Turns a check box into the Check_Set or Check_Clear string that choices_ keeps for flag cells;
// the constructor's check lambda reads them back by comparing with Check_Set.
const char* ticked(const QCheckBox* box) { return box->isChecked() ? Check_Set : Check_Clear; }

}  // namespace

// The rows of a plan: the table row, added or updated, then the grid's columns with what the
// import decides for each address (address, name and place in the exchange memory) first, so
// they are in sight without scrolling, and the cells every new row shares after them.
class EtsImportDialog::PlanModel : public QAbstractTableModel {
public:
    // Sections after the first: the five listed columns in that order, then every grid column from
    // 1 up to the Mnemonic column not already listed, in grid order; grid columns numbered above
    // the Mnemonic's appear only when they are among the five.
    PlanModel(const cx::LangTable& lang, const cx::TableSchema& schema, QObject* parent)
        : QAbstractTableModel(parent), lang_(lang), schema_(schema) {
        for (KNXColumn c : {KNXColumn::Destination_Address, KNXColumn::Mnemonic, KNXColumn::Position,
                            KNXColumn::Bit_Mode, KNXColumn::Length})
            columns_.push_back(col(c));
        for (int c = 1; c <= col(KNXColumn::Mnemonic); ++c)
            if (std::find(columns_.begin(), columns_.end(), c) == columns_.end()) columns_.push_back(c);
    }

    // Changed rows keep their table row and new rows are numbered up from first_new_row;
    // stable_sort then orders them by table row, keeping entries with equal numbers in the order
    // added. The stored cell pointers refer into `plan`.
    void set_plan(const cx::EtsImportPlan& plan) {
        beginResetModel();
        rows_.clear();
        for (const auto& [row, cells] : plan.changed_rows) rows_.push_back({row, false, &cells});
        int row = plan.first_new_row;
        for (const auto& cells : plan.new_rows) rows_.push_back({row++, true, &cells});
        std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.row < b.row; });
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    // One more than columns_, for the Added/Updated section 0.
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size()) + 1;
    }
    // Tooltips get the same text as the cell, so text wider than its column can be read on hover.
    // Cells are indexed from 0 while grid columns start at 1, hence the - 1.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
        const Row& r = rows_[static_cast<size_t>(index.row())];
        if (index.column() == 0)
            return qs(lang_.text(r.added ? cx::Text_Ets_Added : cx::Text_Ets_Updated));
        return qs((*r.cells)[static_cast<size_t>(grid_column(index.column()) - 1)]);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole) return {};
        // The vertical header shows the table row each preview row goes to, not its place in the
        // preview.
        if (orientation == Qt::Vertical) return rows_[static_cast<size_t>(section)].row;
        if (section == 0) return QString();
        return qs(lang_.text(schema_.columns[static_cast<size_t>(grid_column(section) - 1)].header_text));
    }

private:
    // Only for sections from 1 up; section s shows grid column columns_[s - 1].
    int grid_column(int section) const { return columns_[static_cast<size_t>(section - 1)]; }

    struct Row {
        int row;
        bool added;
        // Points into the plan given to set_plan, into changed_rows or new_rows.
        const std::vector<std::string>* cells;
    };
    const cx::LangTable& lang_;
    const cx::TableSchema& schema_;
    std::vector<int> columns_;   // grid column shown in each section after the first
    std::vector<Row> rows_;
};

EtsImportDialog::EtsImportDialog(const cx::LangTable& lang, const QString& file_name, cx::EtsExport source,
                                 const cx::AccessTable& knx, const std::string& source_address, QWidget* parent)
    : DialogFrame(parent), lang_(lang), source_(std::move(source)), knx_(knx) {
    setObjectName(QStringLiteral("EtsImportDialog"));
    setWindowTitle(qs(lang.text(cx::Text_Ets_Import_Caption)));
    L_SW_Desc()->setText(qs(lang.text(cx::Text_Ets_Import_Caption)));
    // Worked: an available height of 1000 gives 920, clamped to 840; 700 gives 620, raised to 640;
    // 800 gives 720. Without any screen the height stays 640.
    int height = Client_Height;
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        height = std::clamp(screen->availableGeometry().height() - Screen_Margin, Client_Height, Roomy_Client_Height);
    resize(Client_Width, height);
    setSizeGripEnabled(true);
    // Set before the source edit is built, since E_Source starts from choices_.source_address.
    choices_.source_address = source_address;
    const std::vector<cx::ColumnSchema>& columns = knx.schema().columns;
    // Labels come from the grid's own column headers; col() is 1-based, hence the - 1.
    auto header = [&](KNXColumn c) { return qs(lang.text(columns[static_cast<size_t>(col(c) - 1)].header_text)); };

    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(body_);
    L_File = new QLabel(body_);
    L_File->setObjectName(QStringLiteral("L_File"));
    L_File->setTextFormat(Qt::PlainText);
    L_File->setText(qs(cx::fill_in(lang.text(cx::Text_Ets_Import_File),
                                   {ss(QFileInfo(file_name).fileName()), cx::ets_format_name(source_.format),
                                    cx::encoding_name(source_.encoding), std::to_string(source_.addresses.size())})));
    layout->addWidget(L_File);

    // The cells of every new row, labelled like the grid's columns.
    auto* cells = new QGroupBox(qs(lang.text(cx::Text_Ets_Row_Cells)), body_);
    auto* grid = new QGridLayout(cells);
    // A flag box starts ticked only when its stored choice equals Check_Set.
    auto check = [&](const char* name, KNXColumn c, const std::string& preset) {
        auto* box = new QCheckBox(header(c), cells);
        box->setObjectName(QString::fromLatin1(name));
        box->setChecked(preset == Check_Set);
        return box;
    };
    CB_Enable = check("CB_Enable", KNXColumn::Enable, choices_.enable);
    E_Source = new QLineEdit(qs(choices_.source_address), cells);
    E_Source->setObjectName(QStringLiteral("E_Source"));
    CB_APCI = list_combo(cells, "CB_APCI", APCI_Items, choices_.apci);
    // Editable, so an APCI outside the list can be typed; read_choices takes whatever text it
    // holds.
    CB_APCI->setEditable(true);
    CB_Priority = list_combo(cells, "CB_Priority", Priority_Items, choices_.priority);
    CB_Format = list_combo(cells, "CB_Format", Format_Items, choices_.format);
    CB_Format_DPT9 = list_combo(cells, "CB_Format_DPT9", Format_Items, choices_.format_dpt9);
    CB_Format_DPT14 = list_combo(cells, "CB_Format_DPT14", Format_Items, choices_.format_dpt14);
    CB_Extended = check("CB_Extended", KNXColumn::Extended, choices_.extended);
    CB_ReTest = check("CB_ReTest", KNXColumn::ReTest, choices_.retest);
    CB_On_Command = check("CB_On_Command", KNXColumn::On_Command, choices_.on_command);
    CB_On_Change = check("CB_On_Change", KNXColumn::On_Change, choices_.on_change);
    CB_On_Timer = check("CB_On_Timer", KNXColumn::On_Timer, choices_.on_timer);
    E_Poll_Time = new QLineEdit(qs(choices_.poll_time), cells);
    E_Poll_Time->setObjectName(QStringLiteral("E_Poll_Time"));
    // Row counter for the cells group: three labelled rows and one row of flag boxes.
    int r = 0;
    // Places the label at `column` and the widget at `column + 1` of row r, so each labelled row
    // holds up to three pairs at columns 0, 2 and 4.
    auto labelled = [&](const QString& label, QWidget* w, int column) {
        grid->addWidget(new QLabel(label, cells), r, column);
        grid->addWidget(w, r, column + 1);
    };
    labelled(header(KNXColumn::Source_Address), E_Source, 0);
    labelled(header(KNXColumn::APCI), CB_APCI, 2);
    labelled(header(KNXColumn::Priority), CB_Priority, 4);
    ++r;
    labelled(header(KNXColumn::Format), CB_Format, 0);
    labelled(qs(lang.text(cx::Text_Ets_Format_Dpt9)), CB_Format_DPT9, 2);
    labelled(qs(lang.text(cx::Text_Ets_Format_Dpt14)), CB_Format_DPT14, 4);
    ++r;
    grid->addWidget(CB_Enable, r, 0);
    grid->addWidget(CB_Extended, r, 1);
    grid->addWidget(CB_ReTest, r, 2);
    grid->addWidget(CB_On_Command, r, 3);
    grid->addWidget(CB_On_Change, r, 4);
    grid->addWidget(CB_On_Timer, r, 5);
    ++r;
    labelled(header(KNXColumn::Poll_Time), E_Poll_Time, 0);
    layout->addWidget(cells);

    // How the addresses become rows.
    auto* how = new QWidget(body_);
    auto* row = new QGridLayout(how);
    row->setContentsMargins(0, 0, 0, 0);
    CB_Group_Names = new QCheckBox(qs(lang.text(cx::Text_Ets_Group_Names)), how);
    CB_Group_Names->setObjectName(QStringLiteral("CB_Group_Names"));
    CB_Update = new QCheckBox(qs(lang.text(cx::Text_Ets_Update)), how);
    CB_Update->setObjectName(QStringLiteral("CB_Update"));
    CB_Start = new QCheckBox(qs(lang.text(cx::Text_Ets_Start_Position)), how);
    CB_Start->setObjectName(QStringLiteral("CB_Start"));
    SB_Start = new QSpinBox(how);
    SB_Start->setObjectName(QStringLiteral("SB_Start"));
    // Stays disabled until CB_Start is ticked; read_choices switches it.
    SB_Start->setRange(0, KNX_Max_Num_Byte - 1);
    SB_Start->setSpecialValueText(QString());
    SB_Start->setEnabled(false);
    SB_Start->setToolTip(qs(lang.text(cx::Text_Ets_First_Free)));
    CB_Size_Without_Dpt = new QCheckBox(qs(lang.text(cx::Text_Ets_Size_Without_Dpt)), how);
    CB_Size_Without_Dpt->setObjectName(QStringLiteral("CB_Size_Without_Dpt"));
    SB_Size = new QSpinBox(how);
    SB_Size->setObjectName(QStringLiteral("SB_Size"));
    // The range 1 to 14 fits bytes, the unit selected first; read_choices lowers the maximum to 6
    // for bits.
    SB_Size->setRange(1, 14);
    SB_Size->setValue(1);
    SB_Size->setEnabled(false);
    CB_Size_Unit = new QComboBox(how);
    CB_Size_Unit->setObjectName(QStringLiteral("CB_Size_Unit"));
    CB_Size_Unit->addItem(qs(lang.text(cx::Text_Ets_Bits)));
    CB_Size_Unit->addItem(qs(lang.text(cx::Text_Ets_Bytes)));
    CB_Size_Unit->setCurrentIndex(1);
    CB_Size_Unit->setEnabled(false);
    row->addWidget(CB_Group_Names, 0, 0);
    row->addWidget(CB_Update, 0, 1);
    row->addWidget(CB_Start, 1, 0);
    row->addWidget(SB_Start, 1, 1);
    row->addWidget(CB_Size_Without_Dpt, 2, 0);
    row->addWidget(SB_Size, 2, 1);
    row->addWidget(CB_Size_Unit, 2, 2);
    // The stretch of the empty column 3 keeps the controls packed to the left.
    row->setColumnStretch(3, 1);
    layout->addWidget(how);

    L_Problem = new QLabel(body_);
    L_Problem->setObjectName(QStringLiteral("L_Problem"));
    L_Problem->setTextFormat(Qt::PlainText);
    L_Problem->setWordWrap(true);
    // The problem text is shown in a dark red.
    QPalette red = L_Problem->palette();
    red.setColor(QPalette::WindowText, QColor(176, 0, 0));
    L_Problem->setPalette(red);
    layout->addWidget(L_Problem);
    L_Summary = new QLabel(body_);
    L_Summary->setObjectName(QStringLiteral("L_Summary"));
    layout->addWidget(L_Summary);

    auto* split = new QSplitter(Qt::Vertical, body_);
    auto* rows_box = new QGroupBox(qs(lang.text(cx::Text_Ets_Rows)), split);
    auto* rows_layout = new QVBoxLayout(rows_box);
    preview_ = new QTableView(rows_box);
    preview_->setObjectName(QStringLiteral("TV_Preview"));
    model_ = new PlanModel(lang, knx.schema(), preview_);
    preview_->setModel(model_);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->setDefaultSectionSize(20);
    preview_->horizontalHeader()->setDefaultSectionSize(72);
    rows_layout->addWidget(preview_);
    auto* skipped_box = new QGroupBox(qs(lang.text(cx::Text_Ets_Not_Imported)), split);
    auto* skipped_layout = new QVBoxLayout(skipped_box);
    skipped_ = new QListWidget(skipped_box);
    skipped_->setObjectName(QStringLiteral("LB_Skipped"));
    skipped_layout->addWidget(skipped_);
    // The preview gets three parts of the splitter's height and the skipped list one.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);

    Btn_Import = new QPushButton(qs(lang.text(cx::Text_Import_Button)), bottom_panel());
    Btn_Import->setObjectName(QStringLiteral("Btn_Import"));
    // Default, so Enter presses Import when replan has left it enabled.
    Btn_Import->setDefault(true);
    Btn_Cancel = new QPushButton(qs(lang.text(cx::Text_Import_Cancel)), bottom_panel());
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    connect(Btn_Import, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Every input reruns replan; the ticks of CB_Start and CB_Size_Without_Dpt also enable their
    // dependent widgets there.
    for (QCheckBox* box : {CB_Enable, CB_Extended, CB_ReTest, CB_On_Command, CB_On_Change, CB_On_Timer,
                           CB_Group_Names, CB_Update, CB_Start, CB_Size_Without_Dpt})
        connect(box, &QCheckBox::toggled, this, &EtsImportDialog::replan);
    for (QLineEdit* edit : {E_Source, E_Poll_Time})
        connect(edit, &QLineEdit::textChanged, this, &EtsImportDialog::replan);
    for (QComboBox* box : {CB_APCI, CB_Priority, CB_Format, CB_Format_DPT9, CB_Format_DPT14, CB_Size_Unit})
        connect(box, &QComboBox::currentTextChanged, this, &EtsImportDialog::replan);
    for (QSpinBox* spin : {SB_Start, SB_Size})
        connect(spin, &QSpinBox::valueChanged, this, &EtsImportDialog::replan);
    // The first replan fills the preview and sets Import's state before the dialog is shown;
    // layout_changed then places the body and the buttons.
    replan();
    layout_changed();
}

EtsImportDialog::~EtsImportDialog() = default;

// Besides copying each widget into choices_, enables the start and size widgets to match their
// check boxes.
void EtsImportDialog::read_choices() {
    choices_.enable = ticked(CB_Enable);
    choices_.source_address = ss(E_Source->text());
    choices_.apci = ss(CB_APCI->currentText());
    choices_.priority = ss(CB_Priority->currentText());
    choices_.format = ss(CB_Format->currentText());
    choices_.format_dpt9 = ss(CB_Format_DPT9->currentText());
    choices_.format_dpt14 = ss(CB_Format_DPT14->currentText());
    choices_.extended = ticked(CB_Extended);
    choices_.retest = ticked(CB_ReTest);
    choices_.on_command = ticked(CB_On_Command);
    choices_.on_change = ticked(CB_On_Change);
    choices_.on_timer = ticked(CB_On_Timer);
    choices_.poll_time = ss(E_Poll_Time->text());
    choices_.group_names = CB_Group_Names->isChecked();
    choices_.update = CB_Update->isChecked();
    SB_Start->setEnabled(CB_Start->isChecked());
    // SB_Start's value counts only while CB_Start is ticked; otherwise the start stays unset.
    choices_.start_position = CB_Start->isChecked() ? std::optional<int>(SB_Start->value()) : std::nullopt;
    const bool size = CB_Size_Without_Dpt->isChecked();
    SB_Size->setEnabled(size);
    CB_Size_Unit->setEnabled(size);
    const bool bits = CB_Size_Unit->currentIndex() == 0;
    // When the unit is switched to bits with a value above 6, QSpinBox clamps the value to the new
    // maximum.
    SB_Size->setMaximum(bits ? 6 : 14);
    // Worked: 2 bytes give 16 bits, 5 bits give 5; with the box unticked the size is unset.
    choices_.bits_without_dpt = size ? std::optional<int>(SB_Size->value() * (bits ? 1 : 8)) : std::nullopt;
}

void EtsImportDialog::replan() {
    read_choices();
    // plan_ is replaced before model_->set_plan below repoints the preview rows into it.
    plan_ = cx::plan_ets_import(source_, knx_, choices_);
    std::optional<std::string> problem;
    // A rejected choice is reported first; only valid choices lead to the overwrite message with
    // the new row count, the first new row and the row overwritten.
    if (const auto wrong = cx::check_ets_choices(choices_, lang_))
        problem = cx::fill_in(lang_.text(cx::Text_Ets_Choices_Fail), {*wrong});
    else if (plan_.overwritten_row != 0)
        problem = cx::fill_in(lang_.text(cx::Text_Ets_Overwrites_Row),
                              {std::to_string(plan_.new_rows.size()), std::to_string(plan_.first_new_row),
                               std::to_string(plan_.overwritten_row)});
    // Hidden when there is no problem, so the label takes no room.
    L_Problem->setText(problem ? qs(*problem) : QString());
    L_Problem->setVisible(problem.has_value());
    model_->set_plan(plan_);
    // Set again after every plan, keeping the Mnemonic section 240 wide.
    preview_->horizontalHeader()->resizeSection(Mnemonic_Section, Mnemonic_Width);
    // The summary counts the entries added, updated and skipped.
    L_Summary->setText(qs(cx::fill_in(lang_.text(cx::Text_Ets_Summary),
                                      {std::to_string(plan_.count(cx::EtsImportEntry::Added)),
                                       std::to_string(plan_.count(cx::EtsImportEntry::Updated)),
                                       std::to_string(plan_.count(cx::EtsImportEntry::Skipped))})));
    skipped_->clear();
    // Each skipped address is listed with its file line, address, name and the reason from
    // describe.
    for (const cx::EtsImportEntry& e : plan_.entries) {
        if (e.outcome != cx::EtsImportEntry::Skipped) continue;
        skipped_->addItem(qs(cx::fill_in(lang_.text(cx::Text_Ets_Skipped_Line),
                                         {std::to_string(e.line), e.address, e.name, cx::describe(e.reason, lang_)})));
    }
    // A plan with only skipped entries leaves Import disabled, and so does any problem even when
    // rows would change.
    Btn_Import->setEnabled(!problem && (!plan_.new_rows.empty() || !plan_.changed_rows.empty()));
}

void EtsImportDialog::layout_changed() {
    // The body fills the space between the title strip and the bottom panel with 8 px side
    // margins; the buttons sit at x 8 and 128, centred vertically at (Bottom_Height - 28) / 2.
    body_->setGeometry(8, Title_Height, width() - 16, height() - Title_Height - Bottom_Height);
    const int y = (Bottom_Height - Button_Height) / 2;
    Btn_Import->setGeometry(8, y, Button_Width, Button_Height);
    Btn_Cancel->setGeometry(8 + Button_Width + 8, y, Button_Width, Button_Height);
}

}  // namespace cx::gui
