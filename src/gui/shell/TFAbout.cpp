/*
 * The About box: a fixed-size dialog whose labels sit at absolute positions, with DialogFrame's
 * title and button panels hidden. The constructor builds the widgets and sizes the fixed caption
 * labels to their text. showEvent draws the logo on the first showing only and then calls
 * FormShow, which fills in the description, code, version, document code and workspace lines and
 * sizes each of them. Clicking the logo or the web address opens the home page through the
 * LinkOpener.
 */
#include "gui/shell/TFAbout.h"

#include "core/language/LangTable.h"
#include "core/language/OwnTexts.h"
#include "core/shell/MakerAddresses.h"
#include "core/shell/ShellState.h"
#include "core/shell/Product.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/LinkOpener.h"
#include "gui/widgets/Text.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace cx::gui {

namespace {

// The same document code is shown in every language.
constexpr const char* Document_Code = "MX4410";  // code of the user manual

// The program's logo, drawn rather than shipped as a file.
QPixmap logo_pixmap() {
    // The pixmap is 81 px square, the same size as I_Logo, so the scaled contents are shown at
    // their own size.
    QPixmap pixmap(81, 81);
    pixmap.fill(QColor(96, 96, 96));
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(248, 247, 237), 3));
    // The half-pixel offset makes the 3 px pen cover whole pixels: around 6.5 it spans 5 to 8.
    painter.drawRect(QRectF(6.5, 6.5, 68, 68));
    QFont font = frame_font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("N"));
    return pixmap;
}

// Creates a label with an object name at a fixed position; the parent owns it, so callers never
// delete it.
QLabel* fixed_label(QWidget* parent, const char* name, int left, int top, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromUtf8(name));
    label->move(left, top);
    return label;
}

}  // namespace

TFAbout::TFAbout(ShellState& state, const LangTable& lang, Prompter& /*prompter*/,
                 QWidget* parent, LinkOpener& links)
    : DialogFrame(parent), state_(state), lang_(lang), links_(links) {
    setObjectName(QStringLiteral("TFAbout"));
    setWindowTitle(QString::fromUtf8(Product_Code));
    // No title or button panel: the box holds only its identity lines.
    title_panel()->hide();
    bottom_panel()->hide();

    I_Logo = new ClickableLabel(this);
    I_Logo->setObjectName(QStringLiteral("I_Logo"));
    I_Logo->setGeometry(32, 24, 81, 81);
    I_Logo->setScaledContents(true);
    I_Logo->setCursor(Qt::PointingHandCursor);
    // The logo and the web address lead to the same slot.
    connect(I_Logo, &ClickableLabel::clicked, this, &TFAbout::open_home_page);

    QLabel* software = fixed_label(this, "L_Software", 128, 24);
    QFont bold = frame_font();
    bold.setPixelSize(13);
    bold.setBold(true);
    software->setFont(bold);
    software->setText(QStringLiteral("Software Trelmar "));

    L_Product_Desc = fixed_label(this, "L_Product_Desc", 128, 39);
    fixed_label(this, "L_Code_Caption", 128, 62, QStringLiteral("Software Code : "));
    L_Code = fixed_label(this, "L_Code", 240, 62);
    fixed_label(this, "L_Version_Caption", 128, 77, QStringLiteral("Version :"));
    L_Version = fixed_label(this, "L_Version", 240, 77);
    fixed_label(this, "L_Doc_Caption", 128, 93, QStringLiteral("Document Code :"));
    L_Doc_Code = fixed_label(this, "L_Doc_Code", 240, 93);
    // One line under the identity, beside the OK button; a long path is shortened in the middle
    // and shown whole in the tooltip.
    L_Workspace = fixed_label(this, "L_Workspace", 128, 109);

    auto* web = new ClickableLabel(this);
    web->setObjectName(QStringLiteral("L_Web"));
    web->setText(QString::fromUtf8(Maker_Web_Address));
    web->move(297, 131);
    web->setCursor(Qt::PointingHandCursor);
    connect(web, &ClickableLabel::clicked, this, &TFAbout::open_home_page);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Btn_OK"));
    // The OK button sits on the dialog itself, because the bottom panel is hidden.
    ok->setGeometry(32, 115, 81, 22);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // The identity lines and the logo are filled in, and every line sized, when the box is shown.
    for (QLabel* l : findChildren<QLabel*>())
        if (l != I_Logo && l != L_Workspace && l->parent() == this) fit_to_text(l);
    set_fixed_client_size(406, 148);
}

void TFAbout::showEvent(QShowEvent* event) {
    // The logo is drawn only while the label has no pixmap, so it is drawn once and then kept.
    if (I_Logo->pixmap().isNull()) I_Logo->setPixmap(logo_pixmap());
    // FormShow runs before the base showEvent, so the texts and sizes are in place when the box
    // appears.
    FormShow();
    DialogFrame::showEvent(event);
}

void TFAbout::FormShow() {
    L_Product_Desc->setText(QString::fromUtf8(Product_Desc));
    L_Product_Desc->adjustSize();
    L_Code->setText(QString::fromUtf8(Product_Code));
    L_Code->adjustSize();
    L_Version->setText(QString::fromUtf8(Program_Version));
    L_Version->adjustSize();
    L_Doc_Code->setText(QString::fromUtf8(Document_Code));
    L_Doc_Code->adjustSize();
    // The tooltip holds the bare folder, while the label holds the translated caption followed by
    // the folder.
    const QString folder = QString::fromStdString(state_.Program_Folder.string());
    const QString line = qs(lang_.text(Text_About_Workspace)) + folder;
    // The space runs from the label's left edge at 128 to 8 px before the 406 px client edge,
    // which gives 270 px. A longer line is cut in the middle with an ellipsis.
    constexpr int Workspace_Width = 406 - 128 - 8;
    L_Workspace->setText(L_Workspace->fontMetrics().elidedText(line, Qt::ElideMiddle, Workspace_Width));
    L_Workspace->setToolTip(folder);
    // The label gets the full 270 px width whatever its text, and the height of one line.
    L_Workspace->setGeometry(128, 109, Workspace_Width, L_Workspace->sizeHint().height());
    // The client size is set again after the labels were resized, so the box stays 406 by 148.
    set_fixed_client_size(406, 148);
}

void TFAbout::open_home_page() { links_.open(qs(home_page_link())); }

}  // namespace cx::gui
