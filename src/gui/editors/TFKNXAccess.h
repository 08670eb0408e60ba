#pragma once
#include "gui/editors/AccessTableDialog.h"

namespace cx::gui {
class EtsTransfer;

// The KNX access table editor: one grid of 512 rows kept in KNX_SetAccess.xml, and the import of
// group addresses from ETS.
class TFKNXAccess : public AccessTableDialog {
    Q_OBJECT
public:
    TFKNXAccess(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                QWidget* parent = nullptr);

    void Set_Lang();
    EtsTransfer* ets_transfer() const { return ets_; }

private:
    EtsTransfer* ets_ = nullptr;
};

}  // namespace cx::gui
