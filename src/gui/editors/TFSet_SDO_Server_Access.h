#pragma once
#include "gui/editors/AccessTableDialog.h"

namespace cx::gui {

// The SDO server editor: pages "SDO in Read" and "SDO in Write", kept in SDO_Server_CANopen.xml.
class TFSet_SDO_Server_Access : public AccessTableDialog {
    Q_OBJECT
public:
    TFSet_SDO_Server_Access(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                            QWidget* parent = nullptr);
};

}  // namespace cx::gui
