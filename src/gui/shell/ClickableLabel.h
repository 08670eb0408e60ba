#pragma once
#include <QLabel>

namespace cx::gui {

// A label (text or picture) that reacts to a left click, like the flags and names of the
// language slots and the maker's web address.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace cx::gui
