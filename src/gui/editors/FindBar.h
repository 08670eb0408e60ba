#pragma once
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace cx {
class LangTable;
}

namespace cx::gui {

// The bar under a grid that finds text in its cells and goes to a row. Enter in the find field
// asks for the next match, Shift+Enter for the previous one; typing asks for a match from where
// the find began. Enter in the row field asks to go to that row. Escape closes the bar (and only
// the bar).
class FindBar : public QWidget {
    Q_OBJECT
public:
    FindBar(const cx::LangTable& lang, QWidget* parent);

    void Set_Lang();
    // Shows the bar with the focus in the find field (its text selected) or the row field.
    void open_find();
    void open_go_to_row();
    // Rows the row field accepts: 1..rows.
    void set_row_count(int rows);

    QString needle() const;
    // Shows that the last find matched or not.
    void show_found(bool found);
    // Shows the rows the row field accepts, after a row outside them was asked for.
    void show_row_range();

    QLineEdit* find_field() const { return find_; }
    QLineEdit* row_field() const { return row_; }

signals:
    // A match after (forward) or before the current cell; `typing`: the text changed, so a match
    // from the cell where the find began, that cell included.
    void find_requested(bool forward, bool typing);
    void go_to_row_requested(int row);
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void go_to_row();

    const cx::LangTable& lang_;
    QLabel* find_label_;
    QLineEdit* find_;
    QPushButton* previous_;
    QPushButton* next_;
    QLabel* status_;
    QLabel* row_label_;
    QLineEdit* row_;
    QToolButton* close_;
    int rows_ = 1;
};

}  // namespace cx::gui
