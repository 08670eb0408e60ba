/*
 * Shows, in a floating frame, what one byte of the memory map holds and what is found on it.
 * show_byte builds rich text from the map's uses and findings, sizes itself to that text and
 * places itself beside the pointer inside the screen. When the popup is pinned, row names become
 * "row:" links; parse_row_link reads an activated link back and the popup emits it as
 * row_activated. unpin and Escape hide the popup and clear the pinned state.
 */
#include "gui/analysis/BytePopup.h"

#include "core/analysis/MapPicture.h"
#include "core/analysis/MapText.h"
#include "core/analysis/MapTexts.h"
#include "core/language/LangTable.h"
#include "gui/widgets/Text.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace cx::gui {

namespace {

// Every text from the language table or the map passes through here, so characters such as < and &
// appear as text in the rich-text label.
QString html(const std::string& text) { return qs(text).toHtmlEscaped(); }

// A small block of three non-breaking spaces with the colour's CSS value as its background,
// followed by one more space.
QString swatch(cx::MapColour c) {
    return QStringLiteral("<span style=\"background-color:%1;\">&nbsp;&nbsp;&nbsp;</span>&nbsp;")
        .arg(qs(cx::css_colour(c)));
}

// Any side other than KNX gets the CANopen colour.
cx::MapColour side_colour(const cx::RowUsage& row) {
    return cx::side_of(row.row.table) == cx::Side::KNX ? cx::MapColour::KNX : cx::MapColour::CANopen;
}

}  // namespace

// The ToolTip flag makes the frame a separate top-level window that floats above the dialog.
BytePopup::BytePopup(const cx::LangTable& lang, QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), lang_(lang) {
    setObjectName(QStringLiteral("BytePopup"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    // Without auto fill, the pale Window colour set above would not be painted behind the label.
    setAutoFillBackground(true);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(6, 4, 6, 4);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("L_Byte"));
    label_->setTextFormat(Qt::RichText);
    // Links must be accessible for linkActivated to fire; text selection stays off.
    label_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    box->addWidget(label_);
    connect(label_, &QLabel::linkActivated, this, [this](const QString& link) {
        cx::RowRef row;
        // A link that does not parse is ignored.
        if (parse_row_link(link, row)) emit row_activated(row);
    });
}

QString BytePopup::row_link(cx::RowRef row) {
    // Table 2, row 15 gives "row:2:15".
    return QStringLiteral("row:%1:%2").arg(static_cast<int>(row.table)).arg(row.row);
}

bool BytePopup::parse_row_link(const QString& link, cx::RowRef& row) {
    const QStringList parts = link.split(QLatin1Char(':'));
    if (parts.size() != 3 || parts[0] != QLatin1String("row")) return false;
    bool ok_table = false, ok_row = false;
    const int table = parts[1].toInt(&ok_table), number = parts[2].toInt(&ok_row);
    // The table must be a valid MemoryTable index and the row at least 1. So "row:2:0" or
    // "row:x:5" return false and leave row unchanged.
    if (!ok_table || !ok_row || table < 0 || table >= cx::Memory_Table_Count || number < 1) return false;
    row = {static_cast<cx::MemoryTable>(table), number};
    return true;
}

void BytePopup::show_byte(const cx::MemoryMap& map, int position, QPoint global, bool pinned) {
    position_ = position;
    pinned_ = pinned;
    const auto t = [this](int n) { return html(lang_.text(n)); };
    QString text = QStringLiteral("<b>%1 %2</b>").arg(t(cx::Text_Map_Position_Title)).arg(position);
    const auto uses = map.uses(position);
    // A byte with no uses gets the free-byte text instead of row lines, and later gets no hint.
    if (uses.empty()) text += QStringLiteral("<br>") + t(cx::Text_Map_Free_Byte);
    for (const cx::ByteUse& u : uses) {
        const cx::RowUsage& row = map.rows()[static_cast<std::size_t>(u.row)];
        const QString name = html(cx::row_label(row, lang_));
        // Only a pinned popup carries links, because an unpinned one moves with the mouse.
        text += QStringLiteral("<br>") + swatch(side_colour(row)) +
                (pinned ? QStringLiteral("<a href=\"%1\">%2</a>").arg(row_link(row.row), name) : name) +
                QStringLiteral(", ") + html(cx::data_text(u.data_byte, 1, u.bits, lang_)) + QStringLiteral(", ") +
                html(cx::flow_text(cx::flow_of(row.row.table), lang_));
    }
    // The three finding kinds are tested in this fixed order, and each one present adds a bold
    // title and its explanation.
    for (cx::FindingKind kind : {cx::FindingKind::Conflict, cx::FindingKind::Unconnected, cx::FindingKind::Unreachable})
        if (map.finding(kind, position))
            text += QStringLiteral("<br><b>") + html(cx::finding_kind_text(kind, lang_)) + QStringLiteral(":</b> ") +
                    html(cx::finding_explanation(kind, lang_));
    if (!uses.empty())
        text += QStringLiteral("<br><i>") + t(pinned ? cx::Text_Map_Open_Hint : cx::Text_Map_Pin_Hint) +
                QStringLiteral("</i>");
    label_->setText(text);
    // A pinned popup gets a raised two-pixel frame, so it looks different from the one that
    // follows the mouse.
    setFrameStyle(QFrame::Box | (pinned ? QFrame::Raised : QFrame::Plain));
    setLineWidth(pinned ? 2 : 1);
    // adjustSize must run before the placement below, which reads the new width and height.
    adjustSize();

    // Beside the pointer, inside the screen.
    QPoint at = global + QPoint(14, 18);
    if (QScreen* s = QGuiApplication::screenAt(global)) {
        const QRect avail = s->availableGeometry();
        // A popup that would pass the right edge goes to the left of the pointer. With a right
        // edge of 1919, a pointer at x 1800 and a width of 200, 1814 + 200 is past the edge, so x
        // becomes 1800 - 200 - 6 = 1594.
        if (at.x() + width() > avail.right()) at.setX(global.x() - width() - 6);
        if (at.y() + height() > avail.bottom()) at.setY(global.y() - height() - 6);
        // Flipping can push the popup past the left or top edge, so those two edges are clamped
        // last.
        at.setX(std::max(at.x(), avail.left()));
        at.setY(std::max(at.y(), avail.top()));
    }
    move(at);
    show();
}

// Clearing pinned_ lets the next hover show the popup again.
void BytePopup::unpin() {
    pinned_ = false;
    hide();
}

void BytePopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        unpin();
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

}  // namespace cx::gui
