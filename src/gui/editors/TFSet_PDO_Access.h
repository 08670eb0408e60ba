#pragma once
#include "gui/editors/AccessTableDialog.h"

namespace cx::gui {

// The PDO editor: pages "Receive PDO" and "Transmit PDO", kept in PDO_CANopen.xml.
class TFSet_PDO_Access : public AccessTableDialog {
    Q_OBJECT
public:
    TFSet_PDO_Access(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                     QWidget* parent = nullptr);
};

}  // namespace cx::gui
