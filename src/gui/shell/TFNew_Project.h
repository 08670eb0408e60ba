#pragma once
#include "gui/widgets/DialogFrame.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace cx {
struct ShellState;
class LangTable;
}  // namespace cx

namespace cx::gui {

class Prompter;

// Creates a new, empty configuration below PROJECTS and makes it the active one. Accepted only
// after the folder was created; refusals are shown and the dialog stays open with the typed name.
class TFNew_Project : public DialogFrame {
    Q_OBJECT
public:
    TFNew_Project(ShellState& state, const LangTable& lang, Prompter& prompter, QWidget* parent);

    void Set_Lang();
    void Btn_OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ShellState& state_;
    const LangTable& lang_;
    Prompter& prompter_;
    QLabel* Label1;
    QLineEdit* E_New_Proj;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

}  // namespace cx::gui
