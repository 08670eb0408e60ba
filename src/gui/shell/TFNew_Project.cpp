/*
 * A dialog that asks for a configuration name and passes it to create_configuration. OK and Enter
 * in the name field both run Btn_OKClick. A refusal is turned into a translated error and the
 * dialog stays open; only a success accepts it. Each showing starts with the name field empty and
 * focused.
 */
#include "gui/shell/TFNew_Project.h"

#include "core/shell/ShellTexts.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/language/LangTable.h"
#include "core/shell/Configurations.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

namespace cx::gui {

TFNew_Project::TFNew_Project(ShellState& state, const LangTable& lang, Prompter& prompter, QWidget* parent)
    : DialogFrame(parent), state_(state), lang_(lang), prompter_(prompter) {
    setObjectName(QStringLiteral("TFNew_Project"));
    set_fixed_client_size(331, 162);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 70, 299, 14);

    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(16, 94, 297, E_New_Proj->sizeHint().height());

    // The buttons belong to DialogFrame's bottom panel, so their positions are measured from that
    // panel's corner.
    Btn_OK = new QPushButton(bottom_panel());
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setGeometry(85, 6, 110, 28);
    Btn_Cancel = new QPushButton(bottom_panel());
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(203, 6, 110, 28);
    // Enter is handled by the name field alone; a default button would run OK a second time.
    for (QPushButton* b : {Btn_OK, Btn_Cancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the field is the only key route to OK, because neither button is a default button.
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);

    Set_Lang();
}

void TFNew_Project::Set_Lang() {
    setWindowTitle(qs(lang_.text(Text_New_Project_Caption)));
    L_SW_Desc()->setText(qs(lang_.text(Text_New_Project_Description)));
    Label1->setText(qs(lang_.text(Text_New_Project_Name)));
    Btn_OK->setText(qs(lang_.text(Text_New_Project_OK)));
    Btn_Cancel->setText(qs(lang_.text(Text_New_Project_Cancel)));
}

void TFNew_Project::showEvent(QShowEvent* event) {
    // The base showEvent runs first, and then the field is cleared and focused, so an earlier
    // showing's text never carries over.
    DialogFrame::showEvent(event);
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Btn_OKClick() {
    // An empty result means the folder was created. Otherwise the refusal value doubles as the
    // number of its text in the language table.
    if (const auto refusal = create_configuration(state_, ss(E_New_Proj->text()))) {
        // Only the error is shown; the typed name stays in the field so the user can correct it.
        prompter_.error(qs(lang_.text(static_cast<int>(*refusal))));
        return;
    }
    accept();
}

}  // namespace cx::gui
