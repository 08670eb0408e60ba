/*
 * Carries a grid editor's table to and from CSV files through two window-wide actions. Export
 * commits open cell edits, checks through export_every_row that no data row would be left out,
 * asks for a file and separator, and writes through save_file_atomically. Import asks for a file,
 * bounds its size, lets CsvImportDialog read and judge it, refuses an append that would land on
 * non-empty rows, and hands the whole table to the grid model in one replace_rows call. The last
 * folder and separator persist between calls, and each file dialog and the import run can be
 * replaced by a set function.
 */
#include "gui/editors/CsvTransfer.h"

#include "core/editors/AccessTable.h"
#include "core/editors/TableEnd.h"
#include "core/interchange/CsvTexts.h"
#include "core/interchange/TableTransfer.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "gui/editors/AccessTableDialog.h"
#include "gui/editors/AccessTableGrid.h"
#include "gui/editors/AccessTableModel.h"
#include "gui/editors/CsvImportDialog.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>

#include <algorithm>
#include <iterator>

namespace cx::gui {

namespace {

// Parallel to Filter_Separators: the filter text at each index stands for the separator at the
// same index, which is how ask_export_file maps the chosen filter back to a separator.
constexpr int Filter_Texts[] = {cx::Text_Csv_Filter_Semicolon, cx::Text_Csv_Filter_Comma,
                                cx::Text_Csv_Filter_Tab};
constexpr cx::CsvSeparator Filter_Separators[] = {cx::CsvSeparator::Semicolon,
                                                  cx::CsvSeparator::Comma, cx::CsvSeparator::Tab};

}  // namespace

CsvTransfer::CsvTransfer(AccessTableDialog& dialog, const cx::ShellState& state,
                         const cx::LangTable& lang, Prompter& prompter)
    : QObject(&dialog), dialog_(dialog), state_(state), lang_(lang), prompter_(prompter) {
    setObjectName(QStringLiteral("CsvTransfer"));
    export_ = new QAction(&dialog);
    export_->setObjectName(QStringLiteral("Act_Export_Csv"));
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    export_->setShortcutContext(Qt::WindowShortcut);
    import_ = new QAction(&dialog);
    import_->setObjectName(QStringLiteral("Act_Import_Csv"));
    import_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    import_->setShortcutContext(Qt::WindowShortcut);
    connect(export_, &QAction::triggered, this, &CsvTransfer::export_shown_table);
    connect(import_, &QAction::triggered, this, &CsvTransfer::import_into_shown_table);
    // Added to the dialog so the shortcuts fire from any page, and to the grid menu so they can be
    // clicked.
    dialog.addActions({export_, import_});
    dialog.grid_menu()->addSeparator();
    dialog.grid_menu()->addActions({export_, import_});
    // Called last, once both actions exist, since it writes their texts and tooltips.
    Set_Lang();
}

void CsvTransfer::Set_Lang() {
    export_->setText(qs(lang_.text(cx::Text_Csv_Export_Action)));
    import_->setText(qs(lang_.text(cx::Text_Csv_Import_Action)));
    // The tooltip is built from the text just set, so it has to follow setText.
    export_->setToolTip(with_key(export_->text(), export_));
    import_->setToolTip(with_key(import_->text(), import_));
}

const cx::TransferTable* CsvTransfer::transfer_table(int table) const {
    // Matched by identity: the entry must refer to the very schema object this dialog's document
    // uses and carry the same table index; null when none matches, and export then does nothing.
    for (const cx::TransferTable& t : cx::transfer_tables())
        if (&t.document() == &dialog_.document().schema() && t.table == table) return &t;
    return nullptr;
}

std::filesystem::path CsvTransfer::start_folder() const {
    // The remembered folder counts only while the same configuration folder is active; after a
    // switch the new configuration's folder is offered.
    if (!last_folder_.empty() && last_folder_conf_ == state_.Active_Conf_Folder) return last_folder_;
    return state_.Active_Conf_Folder;
}

void CsvTransfer::remember_folder(const QString& file) {
    last_folder_ = fspath(QFileInfo(file).absolutePath());
    last_folder_conf_ = state_.Active_Conf_Folder;
}

void CsvTransfer::finish_editing() {
    // Commits the pending cell edit in every table's grid, so the document read afterwards holds
    // what the user typed.
    for (int t = 0; t < dialog_.table_count(); ++t) dialog_.table_grid(t)->finish_editing();
}

std::optional<CsvTransfer::ExportTarget> CsvTransfer::ask_export_file(const QString& suggested) {
    // A set chooser replaces the whole dialog, including the extension rule below.
    if (choose_export_) return choose_export_(suggested);
    QStringList filters;
    for (const int text : Filter_Texts) filters << qs(lang_.text(text));
    QFileDialog files(&dialog_, qs(lang_.text(cx::Text_Csv_Export_Caption)));
    files.setObjectName(QStringLiteral("ExportCsvFile"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.setFileMode(QFileDialog::AnyFile);
    files.setNameFilters(filters);
    // Preselects the filter of the separator used last, so the next export offers the same kind of
    // file.
    for (size_t i = 0; i < std::size(Filter_Separators); ++i)
        if (Filter_Separators[i] == last_separator_) files.selectNameFilter(filters[static_cast<qsizetype>(i)]);
    files.selectFile(suggested);
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return std::nullopt;
    ExportTarget target;
    target.file = files.selectedFiles().constFirst();
    const qsizetype chosen = filters.indexOf(files.selectedNameFilter());
    // A filter text not found in the list falls back to index 0, the semicolon.
    target.separator = Filter_Separators[chosen >= 0 ? static_cast<size_t>(chosen) : 0];
    // A name without an extension gets the one of the kind chosen.
    if (QFileInfo(target.file).suffix().isEmpty())
        target.file += target.separator == cx::CsvSeparator::Tab ? QStringLiteral(".txt") : QStringLiteral(".csv");
    return target;
}

QString CsvTransfer::ask_import_file(const QString& folder) {
    // A set chooser replaces the dialog; an empty answer means cancel.
    if (choose_import_) return choose_import_(folder);
    QFileDialog files(&dialog_, qs(lang_.text(cx::Text_Csv_Import_Caption)), folder);
    files.setObjectName(QStringLiteral("ImportCsvFile"));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptOpen);
    files.setFileMode(QFileDialog::ExistingFile);
    files.setNameFilters({qs(lang_.text(cx::Text_Csv_Filter_Open)), qs(lang_.text(cx::Text_Filter_All_Files))});
    if (files.exec() != QDialog::Accepted || files.selectedFiles().isEmpty()) return {};
    return files.selectedFiles().constFirst();
}

bool CsvTransfer::export_every_row(int table) {
    const cx::AccessTable& rows = dialog_.document().table(table);
    const cx::TableEndLoss loss = cx::table_end_loss(rows);
    const int key = rows.schema().key_column;
    // key_column is 1-based, hence key - 1 when the Key_Missing message takes that column's
    // header; After_Empty names the first row after the gap and how many rows follow it.
    switch (loss.kind) {
    case cx::TableEndLoss::None:
        return true;
    case cx::TableEndLoss::Key_Missing:
        dialog_.show_cell(table, loss.row, key);
        prompter_.error(qs(cx::fill_in(lang_.text(cx::Text_Csv_Export_Key_Missing),
                                       {std::to_string(loss.row),
                                        lang_.text(rows.schema().columns[static_cast<size_t>(key - 1)].header_text)})));
        return false;
    case cx::TableEndLoss::After_Empty:
        dialog_.show_cell(table, loss.row, key);
        if (!prompter_.confirm(qs(cx::fill_in(lang_.text(cx::Text_Csv_Export_After_Empty),
                                              {std::to_string(loss.row), std::to_string(loss.rows_after)}))))
            return false;
        // Export reads the table again afterwards, so it writes the compacted rows.
        dialog_.model(table)->replace_rows(1, cx::rows_without_gaps(rows));
        return true;
    }
    // Reached only for a kind outside the three cases above.
    return false;
}

void CsvTransfer::export_shown_table() {
    finish_editing();
    const int table = dialog_.shown_table();
    const cx::TransferTable* named = transfer_table(table);
    // A table without a transfer name, or a row check refused or declined, ends the export before
    // any file is asked for.
    if (!named || !export_every_row(table)) return;
    // A table named T is suggested as T.csv in the start folder.
    const std::filesystem::path suggested = start_folder() / (std::string(named->name) + ".csv");
    const std::optional<ExportTarget> target = ask_export_file(qpath(suggested));
    if (!target || target->file.isEmpty()) return;
    // Separator and folder are remembered before writing, so they stay even when the save throws.
    last_separator_ = target->separator;
    remember_folder(target->file);
    try {
        cx::save_file_atomically(fspath(target->file),
                                 cx::export_table_csv(dialog_.document().table(table), target->separator));
    } catch (const cx::Error& e) {
        prompter_.error(qs(e.what()));
    }
}

void CsvTransfer::import_into_shown_table() {
    finish_editing();
    const int table = dialog_.shown_table();
    const QString file = ask_import_file(qpath(start_folder()));
    // An empty name means the user cancelled; the folder is not remembered then.
    if (file.isEmpty()) return;
    remember_folder(file);

    // A file far larger than any table is refused before it is read into memory, and again if it
    // grew since it was measured.
    const std::filesystem::path path = fspath(file);
    // Worked: Max_File_Bytes is 16 << 20, so the message shows 16 (>> 20 divides by 1048576); a
    // file of exactly that size passes, one byte more is refused.
    auto too_large = [&](std::uintmax_t size) {
        if (size <= static_cast<std::uintmax_t>(Max_File_Bytes)) return false;
        prompter_.error(qs(cx::fill_in(lang_.text(cx::Text_Csv_File_Too_Large),
                                       {cx::path_text(path), std::to_string(Max_File_Bytes >> 20)})));
        return true;
    };
    std::error_code ec;
    // When the size cannot be measured (ec set) the first check is skipped and only the check
    // after reading applies.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && too_large(size)) return;
    std::string bytes;
    try {
        bytes = cx::read_file(path);
    } catch (const cx::Error& e) {
        prompter_.error(qs(e.what()));
        return;
    }
    if (too_large(bytes.size())) return;

    // The bytes are moved into the dialog, which reads them for the mode chosen there.
    CsvImportDialog import(lang_, dialog_.document(), table, file, std::move(bytes), &dialog_);
    // A set runner returns the result without showing the dialog.
    const int result = run_import_ ? run_import_(import) : import.exec();
    if (result != QDialog::Accepted) return;
    const cx::TableImport& reading = import.reading();
    // The dialog offers Import only for a file without errors or when the good rows are taken.
    if (reading.refused) return;

    const cx::AccessTable& current = dialog_.document().table(table);
    const int count = static_cast<int>(reading.rows.size());
    if (import.mode() == cx::ImportMode::Append) {
        // Rows the user left below an empty row are no part of the table yet, but they are
        // data: appended rows never write over them.
        for (int r = reading.first_row; r < reading.first_row + count && r <= current.row_count(); ++r) {
            if (current.row_is_empty(r)) continue;
            prompter_.error(qs(cx::fill_in(lang_.text(cx::Text_Csv_Append_Overwrites),
                                           {std::to_string(count), std::to_string(reading.first_row),
                                            std::to_string(r)})));
            dialog_.show_cell(table, r, current.schema().key_column);
            return;
        }
    }
    // The import is applied to a copy; the model then gets all its rows from row 1 in a single
    // replace_rows.
    cx::AccessTable imported = current;
    cx::apply_table_import(reading, imported, import.mode());
    dialog_.model(table)->replace_rows(1, imported.rows(1, imported.row_count()));
    // The cursor goes to the first imported row, capped at the old row count: first_row 7 with 6
    // old rows shows row 6.
    dialog_.show_cell(table, std::min(reading.first_row, current.row_count()), 1);
}

}  // namespace cx::gui
