#pragma once
#include "gui/editors/AccessTableDialog.h"

namespace cx::gui {

// The SDO client editor: pages "SDO Read" and "SDO Write", kept in SDO_Client_CANopen.xml.
class TFSet_SDO_Client_Access : public AccessTableDialog {
    Q_OBJECT
public:
    TFSet_SDO_Client_Access(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                            QWidget* parent = nullptr);
};

}  // namespace cx::gui
