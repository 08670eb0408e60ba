/*
 * Sets up the SDO server editor as an access-table dialog, passing the SDO server schema, the
 * state's SDO server file member and two page entries.
 */
#include "gui/editors/TFSet_SDO_Server_Access.h"

#include "core/editors/SDOServerAccess.h"
#include "core/shell/ShellState.h"

namespace cx::gui {

// The page entries use the same keys and tags as the SDO client editor; only the schema and file
// differ.
TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(cx::ShellState& state, const cx::LangTable& lang,
                                                 Prompter& prompter, QWidget* parent)
    : AccessTableDialog(state, lang, prompter, cx::sdo_server_schema(),
                        &cx::ShellState::File_SDO_Server,
                        {{"TS_SDO_Read", "sga"}, {"TS_SDO_Write", "sgb"}}, parent) {
    setObjectName(QStringLiteral("TFSet_SDO_Server_Access"));
}

}  // namespace cx::gui
