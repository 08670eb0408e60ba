/*
 * Adds "Import from ETS" to the KNX editor and carries out the import. import_from_ets asks for a
 * file through choose_file_, remembers its folder and passes it to import_file. import_file
 * refuses files over cx::Ets_Export_Max_Bytes, parses the export, presets Source Add. from the
 * stored communication parameters and shows EtsImportDialog through run_dialog_. An accepted plan
 * is written into table 0 as one edit_rows step, the first touched row is shown, and a report
 * lists the counts and every skipped address. Both hooks can be replaced, so the flow also runs
 * without real dialogs.
 */
#include "gui/editors/EtsTransfer.h"

#include "core/editors/KNXAccess.h"
#include "core/editors/ParGenDocument.h"
#include "core/interchange/EtsExport.h"
#include "core/interchange/EtsImport.h"
#include "core/interchange/EtsTexts.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "gui/editors/AccessTableDialog.h"
#include "gui/editors/AccessTableGrid.h"
#include "gui/editors/AccessTableModel.h"
#include "gui/editors/EtsImportDialog.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <system_error>

namespace cx::gui {

namespace {

// Skipped addresses listed in the report's text itself; the rest are in its details.
constexpr int Report_Lines = 12;

// Uses Qt's own dialog rather than the platform's and accepts only an existing file. It returns an
// empty string when the user cancels or nothing is selected, and callers read an empty string as a
// cancel.
QString ask_for_file(QWidget* parent, const QString& caption, const QString& folder, const QString& filter) {
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace

// Parented to the editor, so this object is destroyed with it. The two hooks start as the real
// file dialog and a modal exec of the import dialog.
EtsTransfer::EtsTransfer(AccessTableDialog& editor, cx::ShellState& state, const cx::LangTable& lang,
                         Prompter& prompter)
    : QObject(&editor),
      editor_(editor),
      state_(state),
      lang_(lang),
      prompter_(prompter),
      choose_file_(ask_for_file),
      run_dialog_([](EtsImportDialog& d) { return d.exec(); }) {
    // The action is added to the editor so that Ctrl+Shift+E works anywhere in its window, and to
    // the grid's menu after a separator. Its texts come from Set_Lang at the end of the
    // constructor.
    action_ = new QAction(&editor);
    action_->setObjectName(QStringLiteral("Act_Import_Ets"));
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    action_->setShortcutContext(Qt::WindowShortcut);
    connect(action_, &QAction::triggered, this, &EtsTransfer::import_from_ets);
    editor.addAction(action_);
    editor.grid_menu()->addSeparator();
    editor.grid_menu()->addAction(action_);
    Set_Lang();
}

void EtsTransfer::Set_Lang() {
    const QString text = qs(lang_.text(cx::Text_Ets_Import_Action));
    action_->setText(text);
    // The tooltip is built by with_key from the same text and the action.
    action_->setToolTip(with_key(text, action_));
}

QString EtsTransfer::start_folder() const {
    // The last folder is used only while it still exists as a directory; if it was deleted or
    // moved, the configuration's folder is used.
    if (!last_folder_.isEmpty() && QFileInfo(last_folder_).isDir()) return last_folder_;
    return qpath(state_.Active_Conf_Folder);
}

void EtsTransfer::import_from_ets() {
    // An open cell edit in the KNX grid is ended before the file dialog takes over.
    editor_.table_grid(0)->finish_editing();
    const QString path = choose_file_(&editor_, qs(lang_.text(cx::Text_Ets_Import_Caption)), start_folder(),
                                      qs(lang_.text(cx::Text_Ets_Filter)));
    if (path.isEmpty()) return;
    // The folder is remembered only when a file was chosen, so a cancel keeps the previous start
    // folder.
    last_folder_ = QFileInfo(path).absolutePath();
    import_file(path);
}

bool EtsTransfer::import_file(const QString& path) {
    // Edits are ended here too, because this slot can be called directly without import_from_ets.
    editor_.table_grid(0)->finish_editing();
    const std::filesystem::path file = fspath(path);
    const std::string shown = ss(QFileInfo(path).fileName());

    // A file far larger than any export is refused before it is read into memory.
    auto too_large = [&](std::uintmax_t size) {
        if (size <= cx::Ets_Export_Max_Bytes) return false;
        prompter_.error(qs(cx::fill_in(lang_.text(cx::Text_Ets_File_Too_Large),
                                       {shown, std::to_string(size), std::to_string(cx::Ets_Export_Max_Bytes)})));
        return true;
    };
    std::error_code ec;
    // If the size cannot be measured, ec is set and this check is skipped. read_file then decides,
    // and the length of what was read is checked again below.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && too_large(size)) return false;
    std::string bytes;
    try {
        bytes = cx::read_file(file);
    } catch (const cx::Error& e) {
        prompter_.error(qs(e.what()));
        return false;
    }
    if (too_large(bytes.size())) return false;   // it grew since it was measured

    cx::EtsReadResult read = cx::read_ets_export(bytes);
    bytes.clear();
    // read.result is dereferenced further down only after this check has ruled out a failure.
    if (read.failure) {
        prompter_.error(qs(cx::fill_in(lang_.text(cx::Text_Ets_Cannot_Import),
                                       {shown, cx::describe(*read.failure, lang_)})));
        return false;
    }

    // Source Add. of the new rows: the device's KNX address as the communication parameters hold
    // it (their defaults while the configuration has none stored).
    std::string device = cx::ParGen{}.KNX_ID_DEV;
    try {
        device = cx::load_pargen(state_.File_ParGen).KNX_ID_DEV;
    } catch (const cx::Error&) {
        // An unreadable ParGen.xml is reported by its own editor; the preset stays the default.
    }

    // A reference to the live KNX table: the dialog plans against it, and the same table is later
    // changed in place.
    cx::AccessTable& knx = editor_.document().table(0);
    EtsImportDialog dialog(lang_, path, std::move(*read.result), knx, device, &editor_);
    // A cancel returns false before anything is written, so the grid stays as it was.
    if (run_dialog_(dialog) != QDialog::Accepted) return false;
    const cx::EtsImportPlan plan = dialog.plan();
    // The dialog offers no Import for a plan that would write over rows after the table's end.
    if ((plan.new_rows.empty() && plan.changed_rows.empty()) || plan.overwritten_row != 0) return false;

    // One step of the history: the rows updated in place and the rows added after the last one.
    int first = plan.new_rows.empty() ? knx.row_count() : plan.first_new_row;
    int last = plan.new_rows.empty() ? 1 : plan.first_new_row + static_cast<int>(plan.new_rows.size()) - 1;
    for (const auto& [row, cells] : plan.changed_rows) {
        first = std::min(first, row);
        last = std::max(last, row);
    }
    // The plan is applied inside edit_rows over that range, so the whole import is a single step
    // of the editor's history.
    editor_.model(0)->edit_rows(first, last, [&plan](cx::AccessTable& table) { cx::apply_ets_import(plan, table); });
    // The view moves to the first added row, or to the lowest updated row when nothing was added.
    const int shown_row = plan.new_rows.empty() ? first : plan.first_new_row;
    editor_.show_cell(0, shown_row, cx::col(cx::KNXColumn::Destination_Address));

    // The report: the counts, then every address left out with its reason.
    const std::string counts = cx::fill_in(lang_.text(cx::Text_Ets_Summary),
                                           {std::to_string(plan.count(cx::EtsImportEntry::Added)),
                                            std::to_string(plan.count(cx::EtsImportEntry::Updated)),
                                            std::to_string(plan.count(cx::EtsImportEntry::Skipped))});
    QString text = qs(cx::fill_in(lang_.text(cx::Text_Ets_Report), {shown, counts}));
    QStringList skipped;
    // Skipped lines keep the plan's order. Each one gives the export's line number, the address,
    // its name and the reason in the current language.
    for (const cx::EtsImportEntry& e : plan.entries) {
        if (e.outcome != cx::EtsImportEntry::Skipped) continue;
        skipped << qs(cx::fill_in(lang_.text(cx::Text_Ets_Skipped_Line),
                                  {std::to_string(e.line), e.address, e.name, cx::describe(e.reason, lang_)}));
    }
    // When nothing was skipped, the report holds only the file name and the counts.
    if (skipped.isEmpty()) {
        prompter_.inform(text);
        return true;
    }
    // At most Report_Lines skipped lines go into the message text itself.
    text += QStringLiteral("\n\n") + qs(lang_.text(cx::Text_Ets_Report_Skipped)) + QLatin1Char('\n') +
            skipped.mid(0, Report_Lines).join(QLatin1Char('\n'));
    // Up to 12 skipped addresses fit in the text, so no details are needed.
    if (skipped.size() <= Report_Lines) {
        prompter_.inform(text);
        return true;
    }
    // For example, with 30 skipped addresses the text shows the first 12 and then a line saying 18
    // more; all 30 are in the details.
    text += QLatin1Char('\n') + qs(cx::fill_in(lang_.text(cx::Text_Ets_Report_More),
                                               {std::to_string(skipped.size() - Report_Lines)}));
    prompter_.inform_details(text, skipped.join(QLatin1Char('\n')));
    return true;
}

}  // namespace cx::gui
