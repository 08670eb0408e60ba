/*
 * Sets up the PDO editor as an access-table dialog, passing the PDO schema, the state's PDO file
 * member and two page entries.
 */
#include "gui/editors/TFSet_PDO_Access.h"

#include "core/editors/PDOAccess.h"
#include "core/shell/ShellState.h"

namespace cx::gui {

// Each page entry pairs a text key with a short tag, in page order.
TFSet_PDO_Access::TFSet_PDO_Access(cx::ShellState& state, const cx::LangTable& lang,
                                   Prompter& prompter, QWidget* parent)
    : AccessTableDialog(state, lang, prompter, cx::pdo_schema(), &cx::ShellState::File_PDO,
                        {{"TS_Receive_PDO", "sga"}, {"TS_Transmit_PDO", "sgb"}}, parent) {
    setObjectName(QStringLiteral("TFSet_PDO_Access"));
}

}  // namespace cx::gui
