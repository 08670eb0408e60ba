#pragma once
#include "gui/widgets/DialogFrame.h"

#include <string>

#include "core/interchange/TableTransfer.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace cx {
class AccessDocument;
class LangTable;
}  // namespace cx

namespace cx::gui {

// What a CSV file gives for one table of a grid editor, before anything lands in the grid:
// replace or append, every error with its line and column, and the choice to take the good rows
// when there are errors. Import is offered only when something can be taken.
class CsvImportDialog : public DialogFrame {
    Q_OBJECT
public:
    // `document` holds the editor's tables as the grid shows them; `table` is the one to import.
    CsvImportDialog(const cx::LangTable& lang, const cx::AccessDocument& document, int table,
                    const QString& file_name, std::string bytes, QWidget* parent);

    cx::ImportMode mode() const;
    // The reading of the file for the mode chosen; after Import, its rows are what lands.
    const cx::TableImport& reading() const { return reading_; }

    QListWidget* LB_Errors() const { return errors_; }

protected:
    void layout_changed() override;

private:
    void read_file();
    void update_import_button();

    const cx::LangTable& lang_;
    const cx::AccessDocument& document_;
    int table_;
    QString file_name_;
    std::string bytes_;
    cx::TableImport reading_;

    QWidget* body_;
    QLabel* L_File;
    QRadioButton* RB_Replace;
    QRadioButton* RB_Append;
    QLabel* L_Summary;
    QListWidget* errors_;
    QCheckBox* CB_Keep_Good;
    QPushButton* Btn_Import;
    QPushButton* Btn_Cancel;
};

}  // namespace cx::gui
