/*
 * The find bar's widgets sit in one horizontal row. Typing, the buttons and Enter only emit
 * find_requested or go_to_row_requested; the owner does the search and answers with show_found or
 * show_row_range, which write to the red status label. rows_, set by set_row_count, bounds both
 * the field's validator and the check in go_to_row. Escape or the close button hides the bar and
 * emits closed.
 */
#include "gui/editors/FindBar.h"

#include "core/editors/GridTexts.h"
#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "gui/widgets/Text.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace cx::gui {

FindBar::FindBar(const cx::LangTable& lang, QWidget* parent)
    : QWidget(parent),
      lang_(lang),
      find_label_(new QLabel(this)),
      find_(new QLineEdit(this)),
      previous_(new QPushButton(this)),
      next_(new QPushButton(this)),
      status_(new QLabel(this)),
      row_label_(new QLabel(this)),
      row_(new QLineEdit(this)),
      close_(new QToolButton(this)) {
    setObjectName(QStringLiteral("Find_Bar"));
    find_->setObjectName(QStringLiteral("E_Find"));
    previous_->setObjectName(QStringLiteral("Btn_Find_Previous"));
    next_->setObjectName(QStringLiteral("Btn_Find_Next"));
    status_->setObjectName(QStringLiteral("L_Find_Status"));
    row_->setObjectName(QStringLiteral("E_Go_To_Row"));
    close_->setObjectName(QStringLiteral("Btn_Find_Close"));

    find_label_->setBuddy(find_);
    row_label_->setBuddy(row_);
    find_->setClearButtonEnabled(true);
    find_->setMinimumWidth(180);
    // The validator starts at 1..rows_ (1 by default) and is widened by set_row_count once the
    // grid's size is known.
    row_->setValidator(new QIntValidator(1, rows_, row_));
    row_->setMaximumWidth(60);
    // Not auto-default, so Enter in a field is handled by keyPressEvent and does not press a
    // button. TabFocus means a click on a button leaves the focus in the find field.
    for (QPushButton* b : {previous_, next_}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    close_->setText(QStringLiteral("\u00D7"));
    close_->setAutoRaise(true);
    // The status label only shows problems ("not found", row range), so it is drawn in dark red.
    QPalette red = status_->palette();
    red.setColor(QPalette::WindowText, QColor(180, 0, 0));
    status_->setPalette(red);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(6);
    row->addWidget(find_label_);
    row->addWidget(find_, 1);
    row->addWidget(previous_);
    row->addWidget(next_);
    row->addWidget(status_);
    row->addStretch(1);
    row->addWidget(row_label_);
    row->addWidget(row_);
    row->addWidget(close_);

    // textEdited fires only for the user's own edits, not for setText, so only real typing starts
    // a search from where the find began.
    connect(find_, &QLineEdit::textEdited, this, [this] { emit find_requested(true, true); });
    connect(previous_, &QPushButton::clicked, this, [this] { emit find_requested(false, false); });
    connect(next_, &QPushButton::clicked, this, [this] { emit find_requested(true, false); });
    // The close button does what Escape does: it hides the bar and emits closed.
    connect(close_, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    Set_Lang();
}

void FindBar::Set_Lang() {
    auto t = [this](int n) { return qs(lang_.text(n)); };
    find_label_->setText(t(cx::Text_Find));
    previous_->setText(t(cx::Text_Find_Previous));
    next_->setText(t(cx::Text_Find_Next));
    previous_->setToolTip(t(cx::Text_Find_Previous) + QStringLiteral(" (Shift+F3)"));
    next_->setToolTip(t(cx::Text_Find_Next) + QStringLiteral(" (F3)"));
    row_label_->setText(t(cx::Text_Go_To_Row));
    close_->setToolTip(t(cx::Text_Close_Bar) + QStringLiteral(" (Esc)"));
    // The status is cleared so that a message in the old language does not stay on screen.
    status_->clear();
}

void FindBar::open_find() {
    show();
    status_->clear();
    find_->setFocus(Qt::ShortcutFocusReason);
    // The old text is selected so that typing replaces it, while Enter alone searches for it
    // again.
    find_->selectAll();
}

void FindBar::open_go_to_row() {
    show();
    status_->clear();
    row_->setFocus(Qt::ShortcutFocusReason);
    row_->selectAll();
}

void FindBar::set_row_count(int rows) {
    rows_ = rows;
    // This keeps the validator and rows_ in step. Both go_to_row and the range message read rows_.
    static_cast<QIntValidator*>(const_cast<QValidator*>(row_->validator()))->setRange(1, rows);
}

QString FindBar::needle() const { return find_->text(); }

void FindBar::show_found(bool found) {
    // An empty text on a match clears any earlier "not found".
    status_->setText(found ? QString() : qs(lang_.text(cx::Text_Not_Found)));
}

void FindBar::show_row_range() {
    status_->setText(qs(cx::fill_in(lang_.text(cx::Text_Row_Range), {std::to_string(rows_)})));
}

void FindBar::go_to_row() {
    bool ok = false;
    // Spaces are trimmed before parsing, so " 12 " gives 12. Empty or non-numeric text fails toInt
    // and shows the range. With 512 rows, 0 or 600 also shows the range instead of emitting a
    // signal.
    const int row = row_->text().trimmed().toInt(&ok);
    if (!ok || row < 1 || row > rows_) {
        show_row_range();
        return;
    }
    status_->clear();
    emit go_to_row_requested(row);
}

void FindBar::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
        hide();
        emit closed();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter follows the focus: in the row field it jumps to the row; in the find field it asks
        // for the next match, or the previous one with Shift. Elsewhere the key goes on to the
        // base class.
        if (row_->hasFocus())
            go_to_row();
        else if (find_->hasFocus())
            emit find_requested(!(event->modifiers() & Qt::ShiftModifier), false);
        else {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

}  // namespace cx::gui
