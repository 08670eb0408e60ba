#pragma once
#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

#include "core/interchange/Csv.h"

class QAction;

namespace cx {
struct ShellState;
class LangTable;
struct TransferTable;
}  // namespace cx

namespace cx::gui {

class AccessTableDialog;
class CsvImportDialog;
class Prompter;

// Export to CSV… and Import from CSV… of a grid editor: two actions in the grid's menu and on
// keys that act on the table of the page shown.
//
// Export writes the table as the grid shows it (unsaved changes included) through the atomic
// save, so a failure leaves an old file as it was; it asks first, as OK does, when rows below an
// empty row would be left out. Import reads a file into CsvImportDialog; its
// rows land in the grid as one undoable step, unsaved until OK.
//
// The file dialogs and the import dialog's run can be replaced (tests answer them without a
// user).
class CsvTransfer : public QObject {
    Q_OBJECT
public:
    // Files larger than this are refused before they are read.
    static constexpr qint64 Max_File_Bytes = qint64(16) << 20;

    // The file the table goes to and the separator chosen with it; nothing when the user cancels.
    struct ExportTarget {
        QString file;
        cx::CsvSeparator separator = cx::CsvSeparator::Semicolon;
    };
    // Asked with the suggested file (folder and name).
    using ExportChooser = std::function<std::optional<ExportTarget>(const QString& suggested)>;
    // The file to import; empty when the user cancels. Asked with the folder to start in.
    using ImportChooser = std::function<QString(const QString& folder)>;
    // Shows the import dialog and returns its result (QDialog::Accepted when Import was pressed).
    using ImportRunner = std::function<int(CsvImportDialog&)>;

    CsvTransfer(AccessTableDialog& dialog, const cx::ShellState& state, const cx::LangTable& lang,
                Prompter& prompter);

    QAction* export_action() const { return export_; }
    QAction* import_action() const { return import_; }

    // The actions' texts and tooltips from the language table.
    void Set_Lang();

    // The table of the page shown to a file the user picks.
    void export_shown_table();
    // A file the user picks into the table of the page shown.
    void import_into_shown_table();

    void set_export_chooser(ExportChooser chooser) { choose_export_ = std::move(chooser); }
    void set_import_chooser(ImportChooser chooser) { choose_import_ = std::move(chooser); }
    void set_import_runner(ImportRunner runner) { run_import_ = std::move(runner); }

private:
    // The name the command line and file names use for a table of this editor.
    const cx::TransferTable* transfer_table(int table) const;
    // The last folder a CSV file was written to or read from, while the configuration is the
    // same; the configuration folder otherwise.
    std::filesystem::path start_folder() const;
    void remember_folder(const QString& file);
    void finish_editing();
    // True when the export would write every row that holds data: a table with rows below an empty
    // row has its empty rows removed (one step) when the user agrees; a row without its key is
    // named and refused.
    bool export_every_row(int table);

    std::optional<ExportTarget> ask_export_file(const QString& suggested);
    QString ask_import_file(const QString& folder);

    AccessTableDialog& dialog_;
    const cx::ShellState& state_;
    const cx::LangTable& lang_;
    Prompter& prompter_;
    QAction* export_ = nullptr;
    QAction* import_ = nullptr;
    ExportChooser choose_export_;
    ImportChooser choose_import_;
    ImportRunner run_import_;
    cx::CsvSeparator last_separator_ = cx::CsvSeparator::Semicolon;
    std::filesystem::path last_folder_;
    std::filesystem::path last_folder_conf_;   // the configuration last_folder_ was used with
};

}  // namespace cx::gui
