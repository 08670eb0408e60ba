#pragma once
// A private X server for tests that need real window-system input: Xvfb on a free display,
// started before the QApplication (which then uses the xcb platform) and stopped at exit.
// Input goes in as real X events through xdotool (XTest), the clipboard through xclip.
#include <QProcess>
#include <QStringList>
#include <QTest>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace cx::gui::test {

class XServer {
public:
    // Starts Xvfb on the first free display from :150 and points DISPLAY and QT_QPA_PLATFORM
    // at it. ok() is false when no server could be started.
    XServer() {
        for (int n = 150; n < 200; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            display_ = ":" + std::to_string(n);
            server_ = std::make_unique<QProcess>();
            server_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            server_->start(QStringLiteral("Xvfb"),
                           {QString::fromStdString(display_), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1600x1200x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            if (!server_->waitForStarted(5000)) break;
            for (int i = 0; i < 100 && !std::filesystem::exists(socket); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!std::filesystem::exists(socket)) break;
            setenv("DISPLAY", display_.c_str(), 1);
            setenv("QT_QPA_PLATFORM", "xcb", 1);
            ok_ = true;
            return;
        }
    }
    ~XServer() {
        if (clipboard_) {
            clipboard_->kill();
            clipboard_->waitForFinished(2000);
        }
        if (server_) {
            server_->terminate();
            if (!server_->waitForFinished(3000)) server_->kill();
        }
    }
    bool ok() const { return ok_; }

    // Runs xdotool with the arguments; true when it succeeded.
    static bool xdotool(const QStringList& args) {
        return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
    }
    // A real click of the left button at a global position.
    static bool click_at(QPoint global) {
        return xdotool({QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y()),
                        QStringLiteral("click"), QStringLiteral("1")});
    }
    // Real key strokes, in xdotool's names ("ctrl+v", "Escape").
    static bool keys(const QStringList& names) {
        QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")};
        return xdotool(args + names);
    }
    static bool type(const QString& text) {
        return xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
    }

    // Another program (xclip) owns the clipboard and offers `text`, as a spreadsheet would.
    bool offer_clipboard(const QByteArray& text) {
        if (clipboard_) {
            clipboard_->kill();
            clipboard_->waitForFinished(2000);
        }
        clipboard_ = std::make_unique<QProcess>();
        clipboard_->start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                   QStringLiteral("-quiet")});
        if (!clipboard_->waitForStarted(3000)) return false;
        clipboard_->write(text);
        clipboard_->closeWriteChannel();
        QTest::qWait(300);
        return true;
    }

private:
    std::string display_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> clipboard_;
    bool ok_ = false;
};

}  // namespace cx::gui::test
