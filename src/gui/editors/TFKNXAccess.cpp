#include "gui/editors/TFKNXAccess.h"

#include "core/editors/KNXAccess.h"
#include "core/shell/ShellState.h"

namespace cx::gui {

TFKNXAccess::TFKNXAccess(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                         QWidget* parent)
    : AccessTableDialog(state, lang, prompter, cx::knx_access_schema(),
                        &cx::ShellState::File_KNX_SetAccess, {{"", "ACG_KNX_in_Write"}}, parent) {
    setObjectName(QStringLiteral("TFKNXAccess"));
}

}  // namespace cx::gui
