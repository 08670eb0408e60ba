#pragma once
#include <QPushButton>

namespace cx::gui {

// The flat step button of the main window: caption left-aligned, white face, a hover colour.
// Painted directly; a style sheet per button would cost start-up time.
class StepButton : public QPushButton {
    Q_OBJECT
public:
    explicit StepButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace cx::gui
