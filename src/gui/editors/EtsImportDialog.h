#pragma once
#include "gui/widgets/DialogFrame.h"

#include "core/interchange/EtsExport.h"
#include "core/interchange/EtsImport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableView;

namespace cx {
class AccessTable;
class LangTable;
}  // namespace cx

namespace cx::gui {

// The choices of an import from ETS (the cells of every new row, the formats of DPT 9 and 14,
// group names, update, start position, a size for addresses without a type), a preview of the
// rows it adds or updates and the list of addresses it leaves out with their reasons. Every
// change of a choice plans the import again; Import is offered when the choices make valid rows
// and something would change.
class EtsImportDialog : public DialogFrame {
    Q_OBJECT
public:
    // `knx` is the KNX table as the grid shows it; `source_address` the configuration's KNX
    // device address, the preset of Source Add.
    EtsImportDialog(const cx::LangTable& lang, const QString& file_name, cx::EtsExport source,
                    const cx::AccessTable& knx, const std::string& source_address, QWidget* parent);
    ~EtsImportDialog() override;

    const cx::EtsImportChoices& choices() const { return choices_; }
    // The plan for the choices shown; after Import, what lands in the grid.
    const cx::EtsImportPlan& plan() const { return plan_; }

    QTableView* preview() const { return preview_; }
    QListWidget* LB_Skipped() const { return skipped_; }

protected:
    void layout_changed() override;

private:
    class PlanModel;
    void read_choices();
    void replan();

    const cx::LangTable& lang_;
    cx::EtsExport source_;
    const cx::AccessTable& knx_;
    cx::EtsImportChoices choices_;
    cx::EtsImportPlan plan_;

    QWidget* body_;
    QLabel* L_File;
    QCheckBox* CB_Enable;
    QLineEdit* E_Source;
    QComboBox* CB_APCI;
    QComboBox* CB_Priority;
    QComboBox* CB_Format;
    QComboBox* CB_Format_DPT9;
    QComboBox* CB_Format_DPT14;
    QCheckBox* CB_Extended;
    QCheckBox* CB_ReTest;
    QCheckBox* CB_On_Command;
    QCheckBox* CB_On_Change;
    QCheckBox* CB_On_Timer;
    QLineEdit* E_Poll_Time;
    QCheckBox* CB_Group_Names;
    QCheckBox* CB_Update;
    QCheckBox* CB_Start;
    QSpinBox* SB_Start;
    QCheckBox* CB_Size_Without_Dpt;
    QSpinBox* SB_Size;
    QComboBox* CB_Size_Unit;
    QLabel* L_Problem;
    QLabel* L_Summary;
    QTableView* preview_;
    PlanModel* model_;
    QListWidget* skipped_;
    QPushButton* Btn_Import;
    QPushButton* Btn_Cancel;
};

}  // namespace cx::gui
