#pragma once
#include <QString>

class QWidget;

namespace cx::gui {

// The only way the program shows a message box. Production uses MessageBoxPrompter; tests use
// a scripted prompter that records what was shown and answers confirmations.
class Prompter {
public:
    virtual ~Prompter() = default;
    // An error box with one OK button.
    virtual void error(const QString& text) = 0;
    // A question with Yes and No; true only for Yes.
    virtual bool confirm(const QString& text) = 0;
    // An information box with one OK button.
    virtual void inform(const QString& text) = 0;
    // An information box with one OK button and a longer text (a list, say) that the user can
    // unfold and scroll. Without a box of that kind the details follow the text.
    virtual void inform_details(const QString& text, const QString& details) {
        inform(details.isEmpty() ? text : text + QStringLiteral("\n\n") + details);
    }
};

class MessageBoxPrompter : public Prompter {
public:
    void error(const QString& text) override;
    bool confirm(const QString& text) override;
    void inform(const QString& text) override;
    void inform_details(const QString& text, const QString& details) override;
};

}  // namespace cx::gui
