#pragma once
#include <QDialog>
#include <QPointer>

#include <vector>

#include "gui/widgets/ScreenFit.h"

class QLabel;
class QWidget;

namespace cx::gui {

// Background colour and font shared by every window of the program.
QColor frame_background();
QFont frame_font();
// Applies the shared colour and font to a top-level window.
void apply_frame_look(QWidget* window);
// Enter or Return while a push button or tool button has the focus: the button is pressed and
// true returned. Windows call it from their key handling.
bool press_focused_button(QKeyEvent* event);

// The common frame of every dialog: a title panel 69 px high with the product code L_SW_Code in
// large grey characters and the description L_SW_Desc below it, a bottom panel 40 px high for
// the buttons, the shared background and font, centred on the screen when shown. Controls are
// placed in client coordinates of the dialog (the title panel occupies 0..68); buttons go into
// bottom_panel() at panel coordinates. A dialog larger than its screen scrolls (see ScreenFit).
class DialogFrame : public QDialog {
    Q_OBJECT
public:
    explicit DialogFrame(QWidget* parent = nullptr);

    static constexpr int Title_Height = 69;
    static constexpr int Bottom_Height = 40;

    QLabel* L_SW_Code() const { return code_; }
    QLabel* L_SW_Desc() const { return desc_; }
    QWidget* title_panel() const { return title_; }
    QWidget* bottom_panel() const { return bottom_; }

    // Fixes the client area (the dialog cannot be resized by the user).
    void set_fixed_client_size(int width, int height);
    // Opens the client area at width x height and lets the user resize it down to `minimum`; the
    // size the user leaves stays for the next showing.
    void set_resizable_client_size(int width, int height, QSize minimum);
    // The designed client area, also while the dialog scrolls on a small screen.
    QSize client_size() const { return fit_.client_size(); }
    const ScreenFit& screen_fit() const { return fit_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Enter or Return on a focused push button presses it (no button presses on its own when the
    // focus is elsewhere).
    void keyPressEvent(QKeyEvent* event) override;
    // Called after the panels followed a resize; dialogs that anchor controls override it.
    virtual void layout_changed() {}
    // Sizes `w` to its text: at once once the dialog has been shown, otherwise at its first
    // showing (with the texts it has then). A dialog never shown measures no text.
    void fit_to_text(QWidget* w);

private:
    void place_panels(QSize client);

    ScreenFit fit_{this};
    bool shown_once_ = false;
    std::vector<QPointer<QWidget>> unfitted_;
    QWidget* title_;
    QWidget* bottom_;
    QLabel* code_;
    QLabel* desc_;
};

}  // namespace cx::gui
