#pragma once
#include <QFrame>

#include "core/analysis/MemoryMap.h"

class QLabel;

namespace cx {
class LangTable;
}

namespace cx::gui {

// The tooltip of a byte: its position, every row on it (what the row stands for, which data
// byte or bits, which way the data goes), the findings on it and a hint. It follows the mouse
// until it is pinned; a pinned popup stays put and its rows are links that report the row.
class BytePopup : public QFrame {
    Q_OBJECT
public:
    BytePopup(const cx::LangTable& lang, QWidget* parent);

    // Fills the popup for a byte of `map` and places it beside `global` (kept on the screen).
    void show_byte(const cx::MemoryMap& map, int position, QPoint global, bool pinned);
    int position() const { return position_; }
    bool pinned() const { return pinned_; }
    void unpin();
    QLabel* label() const { return label_; }

    // The link text of a row ("row:<table>:<row>") and back; false for another text.
    static QString row_link(cx::RowRef row);
    static bool parse_row_link(const QString& link, cx::RowRef& row);

signals:
    void row_activated(cx::RowRef row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const cx::LangTable& lang_;
    QLabel* label_;
    int position_ = -1;
    bool pinned_ = false;
};

}  // namespace cx::gui
