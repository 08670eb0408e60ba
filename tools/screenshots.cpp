// Renders the main window and each editor, with a sample configuration open, into PNG files:
//   cx4410-screenshots SAMPLE_DIR OUT_DIR
// SAMPLE_DIR holds configuration folders; the first one (by name) is opened. Runs offscreen on a
// screen large enough for every window, in a temporary workspace that is removed afterwards.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "gui/shell/LinkOpener.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/ScreenFit.h"

namespace fs = std::filesystem;

namespace {

// Nothing may leave the machine or wait for a user.
class SilentLinks : public cx::gui::LinkOpener {
public:
    // Opening a link does nothing, so no click during the run reaches a browser or the network.
    void open(const QString&) override {}
};
class SilentPrompter : public cx::gui::Prompter {
public:
    void error(const QString& text) override { std::fprintf(stderr, "message: %s\n", qPrintable(text)); }
    // Every question is declined at once, so no dialog waits for an answer; errors still appear on
    // standard error.
    bool confirm(const QString&) override { return false; }
    void inform(const QString&) override {}
};

// Writes the window's image as PNG and prints the path on success; returns false, with a message,
// when the file cannot be written.
bool save(QWidget* window, const fs::path& file) {
    // A window that scrolls on a small screen is shown whole from its canvas.
    QWidget* shown = window;
    // A DialogFrame whose screen fit has a canvas is grabbed from that canvas instead of from its
    // frame.
    if (auto* d = qobject_cast<cx::gui::DialogFrame*>(window); d && d->screen_fit().canvas())
        shown = d->screen_fit().canvas();
    if (!shown->grab().save(QString::fromStdString(file.string()), "PNG")) {
        std::fprintf(stderr, "cx4410-screenshots: cannot write %s\n", file.c_str());
        return false;
    }
    std::printf("%s\n", file.c_str());
    return true;
}

struct Shot {
    const char* button;
    const char* file;
};
// Each entry pairs the object name of a button in the main window with the file that the dialog it
// opens is saved to.
constexpr Shot Editors[] = {
    {"Btn_Prm_Gen", "communication-parameters.png"},
    {"Btn_KNX_Access", "knx-access.png"},
    {"Btn_SDO_Server_CANopen", "sdo-server.png"},
    {"Btn_SDO_Client_CANopen", "sdo-client.png"},
    {"Btn_PDO_CANopen", "pdo-access.png"},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cx4410-screenshots SAMPLE_DIR OUT_DIR\n");
        return 2;
    }
    const fs::path sample = argv[1], out = argv[2];
    std::vector<fs::path> configurations;
    for (const auto& e : fs::directory_iterator(sample))
        if (e.is_directory()) configurations.push_back(e.path());
    if (configurations.empty()) {
        std::fprintf(stderr, "cx4410-screenshots: no configuration folder in %s\n", argv[1]);
        return 2;
    }
    // Sorting by full path makes the front entry the first folder name in order, so with folders
    // "b" and "a", "a" is opened.
    std::sort(configurations.begin(), configurations.end());

    // A large offscreen screen, so that no window needs to scroll.
    QTemporaryDir scratch;
    const QString screens = scratch.filePath(QStringLiteral("screens.json"));
    QFile json(screens);
    if (!json.open(QIODevice::WriteOnly)) return 1;
    json.write(R"({"screens": [{"name": "shot", "x": 0, "y": 0, "width": 1920, "height": 1200,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    json.close();
    // Must be set before QApplication is built, since the platform plugin reads it then; 1920 by
    // 1200 at dpr 1 keeps device pixels equal to logical ones.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toUtf8());
    QApplication app(argc, argv);

    // The workspace lives inside the scratch folder, so it is removed together with it when main
    // returns.
    const fs::path workspace = scratch.filePath(QStringLiteral("workspace")).toStdString();
    fs::create_directories(workspace / "PROJECTS");
    const std::string name = configurations.front().filename().string();
    fs::copy(configurations.front(), workspace / "PROJECTS" / name, fs::copy_options::recursive);
    // Records the copied folder as the active configuration before the window is built.
    cx::ShellState remembered(workspace);
    remembered.Active_Conf_Name = name;
    cx::Save_Setting(remembered);

    fs::create_directories(out);
    SilentLinks links;
    SilentPrompter prompter;
    cx::gui::TFTrelmareFirmWare window(cx::Workspace(workspace), prompter, nullptr,
                                       cx::gui::InternetAccess{&links, QStringLiteral("http://127.0.0.1:9/")});
    window.show();
    // Lets pending layout and paint events run so the grab shows a finished window.
    QApplication::processEvents();
    bool ok = save(&window, out / "main-window.png");

    for (const Shot& shot : Editors) {
        bool seen = false;
        // The click opens a modal dialog whose event loop runs this zero-delay timer; it grabs the
        // dialog and rejects it so click() returns. With no modal dialog active, seen stays false.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            seen = true;
            QApplication::processEvents();
            // save is called first so every image is still written after an earlier failure.
            ok = save(dialog, out / shot.file) && ok;
            dialog->reject();
        });
        window.findChild<QAbstractButton*>(QString::fromLatin1(shot.button))->click();
        if (!seen) {
            std::fprintf(stderr, "cx4410-screenshots: %s opened no dialog\n", shot.button);
            ok = false;
        }
    }
    window.hide();
    // Exits with 1 when any image failed or any button opened no dialog, apart from 2 for usage
    // errors.
    return ok ? 0 : 1;
}
