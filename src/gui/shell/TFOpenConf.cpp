/*
 * A resizable dialog that lists the configuration folders below the projects folder and records
 * the chosen one in Name_Conf_. Each showing rereads the list and refills the widget with its
 * signals blocked. It then preselects the active configuration, or else the first row, and copies
 * that row's name; later row changes copy again through ListBox1Click. layout_changed places the
 * widgets from the dialog's current size.
 */
#include "gui/shell/TFOpenConf.h"
#include "core/shell/ShellTexts.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/language/LangTable.h"
#include "core/shell/Configurations.h"
#include "core/shell/ShellState.h"
#include "gui/widgets/Text.h"

namespace cx::gui {

TFOpenConf::TFOpenConf(ShellState& state, const LangTable& lang, Prompter& /*prompter*/, QWidget* parent)
    : DialogFrame(parent), state_(state), lang_(lang) {
    setObjectName(QStringLiteral("TFOpenConf"));
    setSizeGripEnabled(true);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);

    Btn_OK = new QPushButton(bottom_panel());
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Cancel = new QPushButton(bottom_panel());
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));

    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Every change of the current row, by mouse or keyboard, updates Name_Conf_.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this](int) { ListBox1Click(); });

    // The smallest size fits two 110 px buttons with their gap and margins across, and the list
    // top, panels and gap down: 260 by 180.
    setMinimumSize(2 * 110 + 8 + 32, 94 + 40 + 6 + 40);
    resize(377, 351);
    Set_Lang();
}

void TFOpenConf::Set_Lang() {
    setWindowTitle(qs(lang_.text(cx::Text_Open_Conf_Caption)));
    L_SW_Desc()->setText(qs(lang_.text(cx::Text_Open_Conf_Description)));
    Label1->setText(qs(lang_.text(cx::Text_Open_Conf_List)));
    Btn_OK->setText(qs(lang_.text(cx::Text_Open_Conf_OK)));
    Btn_Cancel->setText(qs(lang_.text(cx::Text_Open_Conf_Cancel)));
}

void TFOpenConf::layout_changed() {
    // The list fills the space down to 6 px above the button panel; the buttons keep their
    // distance from the right edge.
    Label1->setGeometry(16, 70, width() - 32, 14);
    // The list gets what remains below its top at 94 after the 40 px panel and a 6 px gap: at 351
    // px high it is 211 px high.
    ListBox1->setGeometry(16, 94, width() - 32, height() - 40 - 6 - 94);
    Btn_Cancel->setGeometry(width() - 16 - 110, 6, 110, 28);
    // OK sits one button and an 8 px gap left of Cancel: at 377 px wide, Cancel starts at 251 and
    // OK at 133.
    Btn_OK->setGeometry(width() - 16 - 110 - 8 - 110, 6, 110, 28);
}

void TFOpenConf::Load_Existing_Configuration() { SL = list_configurations(state_.Projects_Folder); }

void TFOpenConf::showEvent(QShowEvent* event) {
    Load_Existing_Configuration();
    {
        // The signals are blocked so that clearing and refilling do not run ListBox1Click for each
        // step; it is called once below.
        const QSignalBlocker quiet(ListBox1);
        ListBox1->clear();
        for (const std::string& name : SL) ListBox1->addItem(qs(name));
    }
    // A negative index means the active configuration is not among the listed names.
    const int found = preselected_configuration(SL, active_configuration_listed_name(state_));
    if (found >= 0) {
        ListBox1->setCurrentRow(found);
    } else if (!SL.empty()) {
        ListBox1->setCurrentRow(0);
    } else {
        // OK on an empty list must not activate a name from an earlier showing.
        Name_Conf_.clear();
    }
    // Copies the preselected row's name whether or not the row change sent a signal.
    ListBox1Click();
    DialogFrame::showEvent(event);
}

void TFOpenConf::ListBox1Click() {
    const int row = ListBox1->currentRow();
    // A row outside SL, such as -1 on an empty list, leaves Name_Conf_ as it is.
    if (row >= 0 && row < static_cast<int>(SL.size())) Name_Conf_ = SL[static_cast<size_t>(row)];
}

}  // namespace cx::gui
