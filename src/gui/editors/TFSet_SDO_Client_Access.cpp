/*
 * Sets up the SDO client editor as an access-table dialog, passing the SDO client schema, the
 * state's SDO client file member and two page entries.
 */
#include "gui/editors/TFSet_SDO_Client_Access.h"

#include "core/editors/SDOClientAccess.h"
#include "core/shell/ShellState.h"

namespace cx::gui {

// The page entries use the same keys and tags as the SDO server editor; only the schema and file
// differ.
TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(cx::ShellState& state, const cx::LangTable& lang,
                                                 Prompter& prompter, QWidget* parent)
    : AccessTableDialog(state, lang, prompter, cx::sdo_client_schema(),
                        &cx::ShellState::File_SDO_Client,
                        {{"TS_SDO_Read", "sga"}, {"TS_SDO_Write", "sgb"}}, parent) {
    setObjectName(QStringLiteral("TFSet_SDO_Client_Access"));
}

}  // namespace cx::gui
