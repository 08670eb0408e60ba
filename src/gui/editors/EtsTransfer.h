#pragma once
#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace cx {
struct ShellState;
class LangTable;
}  // namespace cx

namespace cx::gui {
class AccessTableDialog;
class EtsImportDialog;
class Prompter;

// "Import from ETS…" of the KNX editor: an entry of the grid's menu and a key. It asks for a
// group-address export, reads it, lets the user make the choices in EtsImportDialog and puts
// the rows it plans into the grid as one step of the editor's history, unsaved until OK; then
// it reports what was added, updated and left out, and why.
class EtsTransfer : public QObject {
    Q_OBJECT
public:
    // Asks for the file to import: parent, caption, folder to start in, filter. Empty: cancelled.
    using FileChooser =
        std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    // Shows the import dialog modally; returns its result (QDialog::Accepted to import).
    using DialogRunner = std::function<int(EtsImportDialog&)>;

    // `editor` shows the KNX table (table 0); the action joins its grid menu.
    EtsTransfer(AccessTableDialog& editor, cx::ShellState& state, const cx::LangTable& lang,
                Prompter& prompter);

    QAction* action() const { return action_; }
    // Texts from the language table.
    void Set_Lang();

    // Replace Qt's file dialog and the modal showing of the import dialog (tests).
    void set_file_chooser(FileChooser chooser) { choose_file_ = std::move(chooser); }
    void set_dialog_runner(DialogRunner runner) { run_dialog_ = std::move(runner); }

    // The folder the file dialog starts in: the last one a file was taken from, else the
    // configuration's folder.
    QString start_folder() const;

public slots:
    // Asks for a file, then import_file().
    void import_from_ets();
    // Reads `path` and, when it is an export, offers its import. False when the file was refused
    // or the user cancelled; the grid is then unchanged.
    bool import_file(const QString& path);

private:
    AccessTableDialog& editor_;
    cx::ShellState& state_;
    const cx::LangTable& lang_;
    Prompter& prompter_;
    QAction* action_ = nullptr;
    QString last_folder_;
    FileChooser choose_file_;
    DialogRunner run_dialog_;
};

}  // namespace cx::gui
