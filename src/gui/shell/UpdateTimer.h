#pragma once
#include <QObject>

class QLabel;
class QTimer;
class QWidget;

namespace cx {
class LangTable;
}

namespace cx::gui {

class ClickableLabel;
class LinkOpener;
class VersionService;

// The main window's periodic version check: Timer_Update asks the version service a minute after
// it is enabled, then every two hours, and shows or hides the new-version link LL_Update when the
// answer arrives. The window goes on working while the check waits.
class UpdateTimer : public QObject {
    Q_OBJECT
public:
    // Creates the hidden link LL_Update in window; its clicks open the link through links.
    UpdateTimer(QWidget* window, const LangTable& lang, VersionService& versions, LinkOpener& links);

    QTimer* Timer_Update() const { return timer_; }
    QLabel* LL_Update() const { return link_; }

    // Runs the timer exactly when both options are set. Enabling a stopped timer starts a new
    // countdown with the current interval (once the answer of a running check has arrived); a
    // running one keeps its countdown.
    void apply_options(bool enable_internet, bool enable_update);

    // One tick: stops the timer and starts a check. Its answer shows or hides the link, then the
    // timer waits two hours if the options still allow it.
    void Timer_UpdateTimer();

    // A check has been sent and its answer has not arrived yet.
    bool checking() const { return checking_; }

private:
    void Check_Done(bool newer);

    const LangTable& lang_;
    VersionService& versions_;
    LinkOpener& links_;
    QTimer* timer_;
    QLabel* link_;
    bool enabled_ = false;
    bool checking_ = false;
};

// The maker's web address as a grey, bold label with a hand cursor at (565, top) of window; a
// click opens the maker's home page.
ClickableLabel* make_web_address_label(QWidget* window, int top, LinkOpener& links);

}  // namespace cx::gui
