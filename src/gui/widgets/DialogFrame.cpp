/*
 * Builds the frame every dialog shares: title and bottom panels, the common palette and font,
 * Enter handling for focused buttons, and deferred sizing of text widgets. The panels follow the
 * client size through place_panels, which is called from set_fixed_client_size and from
 * resizeEvent, the latter only while the ScreenFit has no canvas. fit_to_text queues widgets until
 * the first showing, where showEvent sizes them once, and sizes them at once after that.
 */
#include "gui/widgets/DialogFrame.h"

#include "core/shell/Product.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QResizeEvent>

namespace cx::gui {

QColor frame_background() { return QColor(248, 247, 237); }

QFont frame_font() {
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(11);
    return f;
}

void apply_frame_look(QWidget* window) {
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, frame_background());
    window->setPalette(pal);
    window->setAutoFillBackground(true);
    window->setFont(frame_font());
}

bool press_focused_button(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // Any modifier other than the keypad flag disqualifies the key, so Ctrl+Enter or Shift+Enter
    // goes on to QDialog.
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    QWidget* focus = QApplication::focusWidget();
    auto* button = qobject_cast<QAbstractButton*>(focus);
    // Only push and tool buttons are pressed; check boxes and radio buttons, which are also
    // QAbstractButtons, get the default handling.
    if (!button || !(qobject_cast<QPushButton*>(button) || qobject_cast<QToolButton*>(button)))
        return false;
    if (!button->isEnabled() || !button->isVisible()) return false;
    event->accept();
    button->click();
    return true;
}

DialogFrame::DialogFrame(QWidget* parent) : QDialog(parent) {
    setModal(true);
    // The customize hint keeps only the title and close buttons; set_resizable_client_size adds
    // maximise later.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    apply_frame_look(this);

    title_ = new QWidget(this);
    title_->setObjectName(QStringLiteral("Panel_Title"));
    // Sized from the dialog's size at construction; place_panels corrects it once a client size is
    // set.
    title_->setGeometry(0, 0, width(), Title_Height);

    code_ = new QLabel(QString::fromUtf8(Product_Code), title_);
    code_->setObjectName(QStringLiteral("L_SW_Code"));
    QFont big = frame_font();
    big.setPixelSize(32);
    code_->setFont(big);
    // A fixed box and a palette colour: measuring the large text or giving every dialog a style
    // sheet costs more at start-up than building the rest of the frame.
    QPalette grey = code_->palette();
    grey.setColor(QPalette::WindowText, QColor(128, 128, 128));
    code_->setPalette(grey);
    code_->setGeometry(16, 8, 190, 40);

    desc_ = new QLabel(title_);
    desc_->setObjectName(QStringLiteral("L_SW_Desc"));
    QFont bold = frame_font();
    bold.setBold(true);
    desc_->setFont(bold);
    desc_->setPalette(grey);
    desc_->move(16, 42);

    bottom_ = new QWidget(this);
    bottom_->setObjectName(QStringLiteral("Panel_Bottom"));
    bottom_->setGeometry(0, height() - Bottom_Height, width(), Bottom_Height);
}

void DialogFrame::set_fixed_client_size(int width, int height) {
    fit_.set_client_size(QSize(width, height));
    // When a canvas exists, the panels follow the designed client size rather than the window
    // size.
    if (fit_.canvas()) place_panels(fit_.client_size());
}

void DialogFrame::place_panels(QSize client) {
    title_->setGeometry(0, 0, client.width(), Title_Height);
    bottom_->setGeometry(0, client.height() - Bottom_Height, client.width(), Bottom_Height);
    desc_->adjustSize();
}

void DialogFrame::set_resizable_client_size(int width, int height, QSize minimum) {
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(minimum);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(width, height);
    setSizeGripEnabled(true);
}

void DialogFrame::keyPressEvent(QKeyEvent* event) {
    if (press_focused_button(event)) return;
    QDialog::keyPressEvent(event);
}

void DialogFrame::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // While the dialog scrolls, the panels keep their places on the canvas.
    if (!fit_.canvas()) place_panels(size());
    layout_changed();
}

void DialogFrame::fit_to_text(QWidget* w) {
    // Once the dialog has been shown, or is visible now, the text is measured at once.
    if (shown_once_ || isVisible()) {
        w->adjustSize();
        return;
    }
    // A widget already queued is not added twice; QPointer lets one deleted before the first
    // showing be skipped.
    for (const QPointer<QWidget>& u : unfitted_)
        if (u == w) return;
    unfitted_.emplace_back(w);
}

void DialogFrame::showEvent(QShowEvent* event) {
    if (!shown_once_) {
        // The queue is emptied only at the first showing; later fit_to_text calls never reach it.
        shown_once_ = true;
        for (const QPointer<QWidget>& w : unfitted_)
            if (w) w->adjustSize();
        unfitted_.clear();
    }
    // The description is refitted at every showing, because a dialog can change its text between
    // showings.
    desc_->adjustSize();
    fit_.fit_and_place();
    QDialog::showEvent(event);
}

}  // namespace cx::gui
