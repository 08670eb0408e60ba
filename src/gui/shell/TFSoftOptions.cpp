/*
 * The options dialog has two tabs: the language files, shown six per page with their flags, and
 * the two internet switches with a version check. Each showing runs FormShow, which rereads the
 * language files, goes back to page 1 and copies the switches from the shell state. These choices
 * stay in the dialog until Btn_OKClick writes them back. A language that is picked is loaded at
 * once into the shared LangTable, and the texts are renewed through change_language_ or Set_Lang.
 * A version check answers later, and the showing_ counter ties each answer to the showing that
 * started it.
 */
#include "gui/shell/TFSoftOptions.h"

#include "core/shell/ShellTexts.h"
#include "core/language/LangTable.h"
#include "core/language/OwnTexts.h"
#include "core/shell/LanguageList.h"
#include "core/shell/MakerAddresses.h"
#include "core/shell/ShellState.h"
#include "core/shell/Version.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/LinkOpener.h"
#include "gui/shell/VersionService.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <QBitmap>
#include <QCheckBox>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace cx::gui {

namespace {

// The client size of the dialog; the tab widget fills what the title and bottom panels leave.
constexpr int Client_Width = 509;
constexpr int Client_Height = 373;
// A flag wider or taller than this is shrunk to fit; a smaller flag keeps its own size.
constexpr int Flag_Size = 48;

// Slot positions on the language tab: pictures (left, top) and names (left, top).
constexpr std::array<QPoint, 6> Flag_Pos = {QPoint(24, 40),  QPoint(26, 94),  QPoint(24, 148),
                                            QPoint(254, 40), QPoint(254, 94), QPoint(254, 148)};
// Each name sits right of its flag and 16 px below the flag's top; slot k uses entry k of both
// arrays.
constexpr std::array<QPoint, 6> Name_Pos = {QPoint(80, 56),  QPoint(80, 110), QPoint(80, 164),
                                            QPoint(310, 56), QPoint(310, 110), QPoint(310, 164)};

// A flag as a transparent picture: the colour of the bottom-left pixel is see-through, and a
// picture larger than the slot is shrunk to it. A null pixmap when the file is no picture.
QPixmap flag_pixmap(const QString& file) {
    QImage image(file);
    if (image.isNull()) return {};
    // The aspect ratio is kept: a 96 by 64 flag becomes 48 by 32.
    if (image.width() > Flag_Size || image.height() > Flag_Size)
        image = image.scaled(Flag_Size, Flag_Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(image);
    // The colour comes from the scaled image, so it matches the pixmap being masked; every pixel
    // of exactly that colour becomes transparent.
    pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, image.height() - 1)));
    return pixmap;
}

}  // namespace

// language_in_use_ starts as the shell's language, and FormShow copies it again on every showing.
TFSoftOptions::TFSoftOptions(ShellState& state, LangTable& lang, Prompter& prompter,
                             QWidget* parent, VersionService& versions, LinkOpener& links,
                             std::function<void()> change_language)
    : DialogFrame(parent),
      state_(state),
      lang_(lang),
      prompter_(prompter),
      versions_(versions),
      links_(links),
      change_language_(std::move(change_language)),
      language_in_use_(state.Language_Name) {
    setObjectName(QStringLiteral("TFSoftOptions"));
    set_fixed_client_size(Client_Width, Client_Height);

    PC_Options = new QTabWidget(this);
    PC_Options->setObjectName(QStringLiteral("PC_Options"));
    // The tab widget spans the height between the title panel and the bottom panel.
    PC_Options->setGeometry(0, Title_Height, Client_Width, Client_Height - Title_Height - Bottom_Height);

    // The pages are created without a parent; addTab reparents them to the tab widget, which then
    // owns them.
    TS_Language = new QWidget();
    TS_Language->setObjectName(QStringLiteral("TS_Language"));
    TS_Con_Options = new QWidget();
    TS_Con_Options->setObjectName(QStringLiteral("TS_Con_Options"));
    PC_Options->addTab(TS_Language, QString());
    PC_Options->addTab(TS_Con_Options, QString());

    L_Sel_Lang = new QLabel(TS_Language);
    L_Sel_Lang->setObjectName(QStringLiteral("L_Sel_Lang"));
    L_Sel_Lang->move(12, 11);
    // Language names come from file names: shown as they are, never as markup.
    L_Sel_Lang->setTextFormat(Qt::PlainText);
    // The six slots are built once; Update_Lang_Page only fills, shows and hides them.
    for (int k = 0; k < 6; ++k) {
        auto* picture = new ClickableLabel(TS_Language);
        picture->setObjectName(QStringLiteral("I_L%1").arg(k + 1));
        picture->setGeometry(QRect(Flag_Pos[static_cast<size_t>(k)], QSize(Flag_Size, Flag_Size)));
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setCursor(Qt::PointingHandCursor);
        auto* name = new ClickableLabel(TS_Language);
        name->setObjectName(QStringLiteral("L_L%1").arg(k + 1));
        name->move(Name_Pos[static_cast<size_t>(k)]);
        name->setTextFormat(Qt::PlainText);
        name->setCursor(Qt::PointingHandCursor);
        // Slots are numbered from 1 for LangClick, and a slot's picture and name act the same.
        connect(picture, &ClickableLabel::clicked, this, [this, k] { LangClick(k + 1); });
        connect(name, &ClickableLabel::clicked, this, [this, k] { LangClick(k + 1); });
        I_L[static_cast<size_t>(k)] = picture;
        L_L[static_cast<size_t>(k)] = name;
    }
    Btn_Prev = new QPushButton(TS_Language);
    Btn_Prev->setObjectName(QStringLiteral("Btn_Prev"));
    Btn_Prev->setGeometry(12, 204, 110, 28);
    L_Page_Lang = new QLabel(TS_Language);
    L_Page_Lang->setObjectName(QStringLiteral("L_Page_Lang"));
    L_Page_Lang->move(220, 212);
    L_Page_Lang->setTextFormat(Qt::PlainText);
    Btn_Next = new QPushButton(TS_Language);
    Btn_Next->setObjectName(QStringLiteral("Btn_Next"));
    Btn_Next->setGeometry(379, 205, 110, 28);
    Btn_Next->setLayoutDirection(Qt::RightToLeft);  // picture on the right
    connect(Btn_Prev, &QPushButton::clicked, this, [this] { Btn_NextClick(false); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { Btn_NextClick(true); });

    CB_En_Con = new QCheckBox(TS_Con_Options);
    CB_En_Con->setObjectName(QStringLiteral("CB_En_Con"));
    CB_En_Con->move(12, 16);
    CB_Update = new QCheckBox(TS_Con_Options);
    CB_Update->setObjectName(QStringLiteral("CB_Update"));
    CB_Update->move(36, 47);
    // toggled also follows the dialog's own setChecked, so the rule holds however they change.
    connect(CB_En_Con, &QCheckBox::toggled, this, [this] { Update_CheckBox(); });
    connect(CB_Update, &QCheckBox::toggled, this, [this] { Update_CheckBox(); });
    Btn_Check_Update = new QPushButton(TS_Con_Options);
    Btn_Check_Update->setObjectName(QStringLiteral("Btn_Check_Update"));
    Btn_Check_Update->setGeometry(36, 78, 204, 28);
    connect(Btn_Check_Update, &QPushButton::clicked, this, [this] { Btn_Check_UpdateClick(); });
    LL_Check_Update = new QLabel(TS_Con_Options);
    LL_Check_Update->setObjectName(QStringLiteral("LL_Check_Update"));
    LL_Check_Update->move(40, 120);
    // Rich text lets a found update show a link, so every text put into this label is
    // HTML-escaped.
    LL_Check_Update->setTextFormat(Qt::RichText);
    LL_Check_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // Activated links go through links_ rather than Qt's own opener.
    LL_Check_Update->setOpenExternalLinks(false);
    // Hidden until a check starts; FormShow hides it again on every showing.
    LL_Check_Update->hide();
    connect(LL_Check_Update, &QLabel::linkActivated, this,
            [this](const QString& link) { links_.open(link); });

    Btn_OK = new QPushButton(bottom_panel());
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setGeometry(16, 6, 110, 28);
    Btn_Cancel = new QPushButton(bottom_panel());
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    Btn_Cancel->setGeometry(134, 6, 110, 28);
    connect(Btn_OK, &QPushButton::clicked, this, [this] { Btn_OKClick(); });
    connect(Btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Sets which controls are usable for the initial state of both boxes, before any showing.
    Update_CheckBox();
    Set_Lang();
}

// Every translated text of the dialog passes through here, so a reloaded LangTable shows at the
// next call.
QString TFSoftOptions::text(int n) const { return qs(lang_.text(n)); }

void TFSoftOptions::Set_Lang() {
    setWindowTitle(text(Text_Options_Caption));
    L_SW_Desc()->setText(text(Text_Options_Description));
    // Each label is resized after its text changes, because another language's text may be longer.
    fit_to_text(L_SW_Desc());
    PC_Options->setTabText(0, text(Text_Options_Language_Tab));
    PC_Options->setTabText(1, text(Text_Options_Connection_Tab));
    Btn_Prev->setText(text(Text_Options_Previous));
    Btn_Next->setText(text(Text_Options_Next));
    CB_En_Con->setText(text(Text_Options_Enable_Internet));
    fit_to_text(CB_En_Con);
    CB_Update->setText(text(Text_Options_Check_At_Start));
    fit_to_text(CB_Update);
    Btn_Check_Update->setText(text(Text_Options_Check_Update));
    Btn_OK->setText(text(Text_Options_OK));
    Btn_Cancel->setText(text(Text_Options_Cancel));
    // The two composed lines follow the page on display.
    Update_Lang_Page(show_page_);
}

void TFSoftOptions::showEvent(QShowEvent* event) {
    // The style's arrows are rendered on first use, so they wait for the first showing.
    if (Btn_Prev->icon().isNull()) {
        Btn_Prev->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
        Btn_Next->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    }
    // FormShow runs before the base showEvent, so the page and the switches are set when the
    // dialog appears.
    FormShow();
    DialogFrame::showEvent(event);
}

void TFSoftOptions::FormShow() {
    // A new showing number makes any earlier check's answer stale and makes checking() false.
    ++showing_;
    // A language that was picked in an earlier showing but not confirmed by OK is dropped here.
    language_in_use_ = state_.Language_Name;
    Create_Lang_List();
    LL_Check_Update->hide();
    PC_Options->setCurrentWidget(TS_Language);
    // setChecked emits toggled only on a real change, so the explicit Update_CheckBox call below
    // covers boxes that stay the same.
    CB_En_Con->setChecked(state_.Enable_Internet);
    CB_Update->setChecked(state_.Enable_Update);
    Update_CheckBox();
}

void TFSoftOptions::Create_Lang_List() {
    languages_ = list_language_files(state_.language_folders());
    // The list is reread, so language files added since the last showing appear, and the display
    // starts at page 1.
    show_page_ = 1;
    Update_Lang_Page(show_page_);
}

void TFSoftOptions::Update_Lang_Page(int page) {
    // language_page picks the entries of the requested page and reports the page number and page
    // count to display.
    const LanguagePage shown = language_page(languages_, state_.language_folders(), page);
    L_Sel_Lang->setText(text(Text_Options_Selected_Language) + qs(language_in_use_));
    fit_to_text(L_Sel_Lang);
    L_Page_Lang->setText(text(Text_Options_Page) + QString::number(shown.page) + text(Text_Options_Page_Of) +
                         QString::number(shown.page_count));
    fit_to_text(L_Page_Lang);
    Btn_Prev->setVisible(shown.prev_visible);
    Btn_Next->setVisible(shown.next_visible);
    for (size_t k = 0; k < I_L.size(); ++k) {
        // Slots past the page's entries are hidden: a last page with two languages shows slots 1
        // and 2 only.
        if (k >= shown.entries.size()) {
            I_L[k]->hide();
            L_L[k]->hide();
            continue;
        }
        const LanguageSlot& slot = shown.entries[k];
        L_L[k]->setText(qs(slot.language));
        fit_to_text(L_L[k]);
        L_L[k]->show();
        // A missing or unreadable flag leaves the picture hidden, while the name stays visible.
        const QPixmap flag = slot.flag.empty() ? QPixmap() : flag_pixmap(qpath(slot.flag));
        I_L[k]->setPixmap(flag);
        I_L[k]->setVisible(!flag.isNull());
    }
}

void TFSoftOptions::Btn_NextClick(bool forward) {
    // The page count comes from the number of language files; forward is true for Next and false
    // for Previous.
    show_page_ = step_language_page(show_page_, language_page_count(static_cast<int>(languages_.size())),
                                    forward);
    Update_Lang_Page(show_page_);
}

void TFSoftOptions::LangClick(int slot) {
    // language_index maps the page and slot to a position in languages_; a position outside the
    // list ends the click here.
    const int index = language_index(show_page_, slot);
    if (index < 0 || index >= static_cast<int>(languages_.size())) return;
    const std::string chosen = language_of_file(languages_[static_cast<size_t>(index)]);
    // The user confirms the change from the language in use to the chosen one; a refusal changes
    // nothing.
    if (!prompter_.confirm(text(Text_Options_Change_Language) + qs(language_in_use_) + text(Text_Options_Change_Language_To) + qs(chosen) + text(Text_Options_Change_Language_End)))
        return;
    language_in_use_ = chosen;
    // The shell's language changes only on OK; it is borrowed for the load.
    const std::string remembered = state_.Language_Name;
    state_.Language_Name = chosen;
    // The chosen name is set in the state for this call only and then restored, while the loaded
    // texts stay in lang_.
    Load_Language(lang_, state_);
    state_.Language_Name = remembered;
    if (change_language_)
        change_language_();
    else
        Set_Lang();
    // Redrawn so that the selected-language line shows the new name.
    Update_Lang_Page(show_page_);
}

void TFSoftOptions::Update_CheckBox() {
    // cx::Update_CheckBox decides from both box states which of the two controls are usable.
    const ConnectionControls c = cx::Update_CheckBox(CB_En_Con->isChecked(), CB_Update->isChecked());
    CB_Update->setEnabled(c.update_enabled);
    Btn_Check_Update->setEnabled(c.check_enabled);
}

void TFSoftOptions::Btn_Check_UpdateClick() {
    // One check at a time; the dialog keeps working while it waits.
    if (checking()) return;
    // Marks the check as belonging to this showing, so checking() stays true until its answer
    // arrives or the dialog is shown again.
    check_showing_ = showing_;
    LL_Check_Update->setText(text(Text_Checking_Version).toHtmlEscaped());
    LL_Check_Update->adjustSize();
    LL_Check_Update->show();
    // Captured by value, so the answer can be compared with the showing_ count at the time it
    // arrives.
    const int showing = showing_;
    versions_.Check_Version(this, [this, showing](bool newer) {
        // An answer from an earlier showing is dropped and leaves the label and check_showing_
        // unchanged; a check started at showing 3 that answers at showing 4 is ignored.
        if (showing != showing_) return;
        check_showing_ = -1;
        if (newer) {
            const QString link = qs(download_page_link());
            // Both the link and its caption are escaped, so neither can break the anchor markup.
            LL_Check_Update->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                                         .arg(link.toHtmlEscaped(), text(Text_Options_Update_Available).toHtmlEscaped()));
        } else {
            LL_Check_Update->setText(text(Text_Options_No_Update).toHtmlEscaped());
        }
        LL_Check_Update->adjustSize();
        LL_Check_Update->show();
    });
}

void TFSoftOptions::Btn_OKClick() {
    // Only here does the shell state change. Cancel leaves it as it was, though texts loaded by
    // LangClick stay in lang_.
    state_.Language_Name = language_in_use_;
    state_.Enable_Internet = CB_En_Con->isChecked();
    // Kept even while the box is disabled.
    state_.Enable_Update = CB_Update->isChecked();
    accept();
}

}  // namespace cx::gui
