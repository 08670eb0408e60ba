/*
 * Runs the main window's periodic version check. The constructor makes a timer set to the first
 * interval and a hidden rich-text link in the window, and apply_options starts or stops the timer.
 * Each tick stops the timer and asks the version service. Check_Done then shows or hides the link,
 * switches to the regular interval, and restarts the timer only if it is still enabled.
 * make_web_address_label adds the maker's clickable address to the same window.
 */
#include "gui/shell/UpdateTimer.h"

#include "core/shell/ShellTexts.h"
#include "core/language/LangTable.h"
#include "core/shell/MakerAddresses.h"
#include "core/shell/Version.h"
#include "gui/shell/ClickableLabel.h"
#include "gui/shell/LinkOpener.h"
#include "gui/shell/VersionService.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/Text.h"

#include <QLabel>
#include <QTimer>

namespace cx::gui {

UpdateTimer::UpdateTimer(QWidget* window, const LangTable& lang, VersionService& versions,
                         LinkOpener& links)
    : QObject(window), lang_(lang), versions_(versions), links_(links) {
    setObjectName(QStringLiteral("UpdateTimer"));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer_Update"));
    timer_->setInterval(First_Update_Interval_Ms);
    connect(timer_, &QTimer::timeout, this, &UpdateTimer::Timer_UpdateTimer);

    link_ = new QLabel(window);
    link_->setObjectName(QStringLiteral("LL_Update"));
    link_->setGeometry(208, 19, 294, 17);
    link_->setTextFormat(Qt::RichText);
    link_->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The label does not open links itself; linkActivated hands each one to links_.
    link_->setOpenExternalLinks(false);
    link_->hide();
    connect(link_, &QLabel::linkActivated, this, [this](const QString& link) { links_.open(link); });
}

void UpdateTimer::apply_options(bool enable_internet, bool enable_update) {
    enabled_ = update_timer_enabled(enable_internet, enable_update);
    // While a check runs, the timer stays stopped; Check_Done starts it when the answer arrives.
    if (!enabled_)
        timer_->stop();
    else if (!timer_->isActive() && !checking_)
        timer_->start();
}

void UpdateTimer::Timer_UpdateTimer() {
    // Stopped while the check runs, so a slow answer cannot stack ticks.
    timer_->stop();
    if (checking_) return;
    checking_ = true;
    versions_.Check_Version(this, [this](bool newer) { Check_Done(newer); });
}

void UpdateTimer::Check_Done(bool newer) {
    checking_ = false;
    if (newer) {
        // Both the address and the text are escaped, so neither can break the anchor markup.
        link_->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                           .arg(qs(download_page_link()).toHtmlEscaped(),
                                qs(lang_.text(Text_New_Version_Available)).toHtmlEscaped()));
        link_->show();
    } else {
        link_->hide();
    }
    // After the first answer, every later wait uses the regular interval.
    timer_->setInterval(Update_Interval_Ms);
    if (enabled_) timer_->start();
}

ClickableLabel* make_web_address_label(QWidget* window, int top, LinkOpener& links) {
    auto* label = new ClickableLabel(window);
    label->setObjectName(QStringLiteral("L_Web_Address"));
    label->setText(QString::fromUtf8(Maker_Web_Address));
    QFont bold = frame_font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("color: grey;"));
    label->move(565, top);
    label->adjustSize();
    label->setCursor(Qt::PointingHandCursor);
    QObject::connect(label, &ClickableLabel::clicked, label,
                     [&links] { links.open(qs(home_page_link())); });
    return label;
}

}  // namespace cx::gui
