/*
 * Previews a CSV import into one table of the document before the user confirms it. The bytes are
 * parsed by read_table_csv when the dialog is built, and again whenever the Replace/Append choice
 * changes, because the result depends on the mode. Each parse refreshes the file line, the error
 * list, the summary and the keep-good check box. Import is enabled when the reading is ok, or when
 * the user chose to keep the good rows and that choice is allowed.
 */
#include "gui/editors/CsvImportDialog.h"

#include "core/editors/AccessTable.h"
#include "core/interchange/CsvTexts.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "gui/widgets/Text.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace cx::gui {

namespace {

// Fixed pixel sizes of the dialog's client area and of the two buttons.
constexpr int Client_Width = 640;
constexpr int Client_Height = 420;
constexpr int Button_Width = 112;
constexpr int Button_Height = 28;

// Maps the detected separator to its language text id. The return after the switch covers values
// outside the three enumerators.
int separator_text(cx::CsvSeparator s) {
    switch (s) {
        case cx::CsvSeparator::Comma: return cx::Text_Csv_Separator_Comma;
        case cx::CsvSeparator::Semicolon: return cx::Text_Csv_Separator_Semicolon;
        case cx::CsvSeparator::Tab: return cx::Text_Csv_Separator_Tab;
    }
    return cx::Text_Csv_Separator_Comma;
}

}  // namespace

CsvImportDialog::CsvImportDialog(const cx::LangTable& lang, const cx::AccessDocument& document,
                                 int table, const QString& file_name, std::string bytes, QWidget* parent)
    : DialogFrame(parent),
      lang_(lang),
      document_(document),
      table_(table),
      file_name_(file_name),
      bytes_(std::move(bytes)) {
    setObjectName(QStringLiteral("CsvImportDialog"));
    setWindowTitle(qs(lang.text(cx::Text_Csv_Import_Caption)));
    L_SW_Desc()->setText(qs(lang.text(cx::Text_Csv_Import_Caption)));
    resize(Client_Width, Client_Height);
    setSizeGripEnabled(true);

    body_ = new QWidget(this);
    auto* layout = new QVBoxLayout(body_);
    L_File = new QLabel(body_);
    L_File->setObjectName(QStringLiteral("L_File"));
    L_File->setTextFormat(Qt::PlainText);
    RB_Replace = new QRadioButton(qs(lang.text(cx::Text_Csv_Import_Replace)), body_);
    RB_Replace->setObjectName(QStringLiteral("RB_Replace"));
    RB_Replace->setChecked(true);
    RB_Append = new QRadioButton(qs(lang.text(cx::Text_Csv_Import_Append)), body_);
    RB_Append->setObjectName(QStringLiteral("RB_Append"));
    L_Summary = new QLabel(body_);
    L_Summary->setObjectName(QStringLiteral("L_Summary"));
    L_Summary->setTextFormat(Qt::PlainText);
    errors_ = new QListWidget(body_);
    errors_->setObjectName(QStringLiteral("LB_Errors"));
    CB_Keep_Good = new QCheckBox(body_);
    CB_Keep_Good->setObjectName(QStringLiteral("CB_Keep_Good"));
    layout->addWidget(L_File);
    layout->addWidget(RB_Replace);
    layout->addWidget(RB_Append);
    layout->addWidget(L_Summary);
    layout->addWidget(errors_, 1);
    layout->addWidget(CB_Keep_Good);

    Btn_Import = new QPushButton(qs(lang.text(cx::Text_Import_Button)), bottom_panel());
    Btn_Import->setObjectName(QStringLiteral("Btn_Import"));
    Btn_Import->setDefault(true);
    Btn_Cancel = new QPushButton(qs(lang.text(cx::Text_Import_Cancel)), bottom_panel());
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    connect(Btn_Import, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // toggled fires both when Replace is checked and when it is unchecked, so this one connection
    // re-reads the file on every change of mode.
    connect(RB_Replace, &QRadioButton::toggled, this, [this] { read_file(); });
    // Ticking keep-good only re-evaluates the Import button; the file is not parsed again.
    connect(CB_Keep_Good, &QCheckBox::toggled, this, [this] { update_import_button(); });
    read_file();
    layout_changed();
}

cx::ImportMode CsvImportDialog::mode() const {
    return RB_Append->isChecked() ? cx::ImportMode::Append : cx::ImportMode::Replace;
}

void CsvImportDialog::read_file() {
    // Every call parses the same stored bytes from scratch with the current mode.
    reading_ = cx::read_table_csv(bytes_, document_, table_, mode(), lang_);
    // The placeholders are the file name without its directory, the count of lines read, the
    // separator's text and the encoding's name.
    L_File->setText(qs(cx::fill_in(lang_.text(cx::Text_Csv_Import_File),
                                   {ss(QFileInfo(file_name_).fileName()), std::to_string(reading_.lines_read),
                                    lang_.text(separator_text(reading_.separator)),
                                    cx::encoding_name(reading_.encoding)})));
    errors_->clear();
    for (const cx::ImportError& e : reading_.errors) {
        const std::string line = std::to_string(e.line);
        // The line-and-column form is used only when the error names a column.
        errors_->addItem(qs(e.column.empty()
                                ? cx::fill_in(lang_.text(cx::Text_Csv_Error_Line), {line, e.message})
                                : cx::fill_in(lang_.text(cx::Text_Csv_Error_Line_Column), {line, e.column, e.message})));
    }
    errors_->setVisible(!reading_.errors.empty());
    const std::string good = std::to_string(reading_.rows.size());
    // With no errors the summary states the count of good rows; otherwise it states the count of
    // errors.
    L_Summary->setText(qs(reading_.errors.empty()
                              ? cx::fill_in(lang_.text(cx::Text_Csv_Import_No_Errors), {good})
                              : cx::fill_in(lang_.text(cx::Text_Csv_Import_Errors),
                                            {std::to_string(reading_.errors.size())})));
    CB_Keep_Good->setText(qs(cx::fill_in(lang_.text(cx::Text_Csv_Import_Keep_Good), {good})));
    CB_Keep_Good->setVisible(!reading_.errors.empty());
    // Keep-good is unavailable when the reading was refused or yielded no rows. Unticking it then
    // stops a stale tick from enabling Import after a mode switch.
    CB_Keep_Good->setEnabled(!reading_.refused && !reading_.rows.empty());
    if (!CB_Keep_Good->isEnabled()) CB_Keep_Good->setChecked(false);
    update_import_button();
}

void CsvImportDialog::update_import_button() {
    // Both isChecked and isEnabled are tested, so a ticked but disabled box never enables Import.
    Btn_Import->setEnabled(reading_.ok() || (CB_Keep_Good->isChecked() && CB_Keep_Good->isEnabled()));
}

void CsvImportDialog::layout_changed() {
    // The body fills the space between the title bar and the bottom panel, with 8 px margins on
    // each side.
    body_->setGeometry(8, Title_Height, width() - 16, height() - Title_Height - Bottom_Height);
    // Buttons are centred vertically in the bottom panel; Cancel starts 8 px after Import, at x =
    // 128.
    const int y = (Bottom_Height - Button_Height) / 2;
    Btn_Import->setGeometry(8, y, Button_Width, Button_Height);
    Btn_Cancel->setGeometry(8 + Button_Width + 8, y, Button_Width, Button_Height);
}

}  // namespace cx::gui
