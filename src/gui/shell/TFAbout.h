#pragma once
#include "gui/widgets/DialogFrame.h"

namespace cx {
class LangTable;
struct ShellState;
}  // namespace cx

namespace cx::gui {

class ClickableLabel;
class LinkOpener;
class Prompter;

// The About box: the program's fixed identity, the same in every language, the way to the
// maker's home page (logo or web address), and the workspace folder in use.
class TFAbout : public DialogFrame {
    Q_OBJECT
public:
    TFAbout(ShellState& state, const LangTable& lang, Prompter& prompter, QWidget* parent,
            LinkOpener& links);

    // Sets the identity texts and the client size; runs on every show.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void open_home_page();

    const ShellState& state_;
    const LangTable& lang_;
    LinkOpener& links_;
    ClickableLabel* I_Logo;
    QLabel* L_Product_Desc;
    QLabel* L_Code;
    QLabel* L_Version;
    QLabel* L_Doc_Code;
    QLabel* L_Workspace;  // where the configurations and the settings file are kept
};

}  // namespace cx::gui
