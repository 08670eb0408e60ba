#pragma once
#include "gui/editors/AccessTableDialog.h"

namespace cx::gui {

// The KNX access table editor: one grid of 512 rows kept in KNX_SetAccess.xml.
class TFKNXAccess : public AccessTableDialog {
    Q_OBJECT
public:
    TFKNXAccess(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                QWidget* parent = nullptr);
};

}  // namespace cx::gui
