/*
 * The KNX access editor is an AccessTableDialog over the KNX schema and the file named by
 * File_KNX_SetAccess. The EtsTransfer it creates takes the editor as its QObject parent.
 */
#include "gui/editors/TFKNXAccess.h"

#include "core/editors/KNXAccess.h"
#include "core/shell/ShellState.h"
#include "gui/editors/EtsTransfer.h"

namespace cx::gui {

TFKNXAccess::TFKNXAccess(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                         QWidget* parent)
    : AccessTableDialog(state, lang, prompter, cx::knx_access_schema(),
                        &cx::ShellState::File_KNX_SetAccess, {{"", "ACG_KNX_in_Write"}}, parent),
      ets_(new EtsTransfer(*this, state, lang, prompter)) {
    setObjectName(QStringLiteral("TFKNXAccess"));
}

void TFKNXAccess::Set_Lang() {
    // The import action's texts follow the language along with the editor's own texts.
    AccessTableDialog::Set_Lang();
    ets_->Set_Lang();
}

}  // namespace cx::gui
