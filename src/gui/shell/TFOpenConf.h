#pragma once
#include <string>
#include <vector>

#include "gui/widgets/DialogFrame.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace cx {
struct ShellState;
class LangTable;
}  // namespace cx

namespace cx::gui {

class Prompter;

// Lists the configurations below PROJECTS and lets the user choose one. Changes no shell state:
// after OK the main window takes Name_Conf().
class TFOpenConf : public DialogFrame {
    Q_OBJECT
public:
    TFOpenConf(ShellState& state, const LangTable& lang, Prompter& prompter, QWidget* parent);

    void Set_Lang();
    // The chosen configuration; empty after a showing that found no configuration.
    const std::string& Name_Conf() const { return Name_Conf_; }

protected:
    void showEvent(QShowEvent* event) override;
    void layout_changed() override;

private:
    void Load_Existing_Configuration();
    void ListBox1Click();

    ShellState& state_;
    const LangTable& lang_;
    std::vector<std::string> SL;
    std::string Name_Conf_;
    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

}  // namespace cx::gui
