#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/DialogFrame.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace cx {
class LangTable;
struct ShellState;
}  // namespace cx

namespace cx::gui {

class ClickableLabel;
class LinkOpener;
class Prompter;
class VersionService;

// The software options: the language of the user interface (chosen from the language files,
// six per page) and the two internet options, with an immediate version check. The shell state
// changes only on OK; a language picked meanwhile is applied to every window at once.
class TFSoftOptions : public DialogFrame {
    Q_OBJECT
public:
    // change_language is the main window's Change_Language (every window takes the new texts);
    // without it only this dialog does.
    TFSoftOptions(ShellState& state, LangTable& lang, Prompter& prompter, QWidget* parent,
                  VersionService& versions, LinkOpener& links,
                  std::function<void()> change_language = {});

    void Set_Lang();
    // Rebuilds the language list and takes the options from the shell state; runs on every show.
    void FormShow();
    // A version check of this showing waits for its answer.
    bool checking() const { return check_showing_ == showing_; }

    const std::vector<std::string>& SL_Languages() const { return languages_; }
    int Show_Page() const { return show_page_; }
    const std::string& Language_In_Use() const { return language_in_use_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Create_Lang_List();
    void Update_Lang_Page(int page);
    void Btn_NextClick(bool forward);
    void LangClick(int slot);
    void Update_CheckBox();
    void Btn_Check_UpdateClick();
    void Btn_OKClick();
    QString text(int n) const;

    ShellState& state_;
    LangTable& lang_;
    Prompter& prompter_;
    VersionService& versions_;
    LinkOpener& links_;
    std::function<void()> change_language_;

    std::vector<std::string> languages_;
    int show_page_ = 1;
    // Counts the showings; an answer that arrives after the dialog was shown again is dropped.
    int showing_ = 0;
    int check_showing_ = -1;
    std::string language_in_use_;

    QTabWidget* PC_Options;
    QWidget* TS_Language;
    QWidget* TS_Con_Options;
    QLabel* L_Sel_Lang;
    QLabel* L_Page_Lang;
    std::array<ClickableLabel*, 6> I_L{};
    std::array<ClickableLabel*, 6> L_L{};
    QPushButton* Btn_Prev;
    QPushButton* Btn_Next;
    QCheckBox* CB_En_Con;
    QCheckBox* CB_Update;
    QPushButton* Btn_Check_Update;
    QLabel* LL_Check_Update;
    QPushButton* Btn_OK;
    QPushButton* Btn_Cancel;
};

}  // namespace cx::gui
