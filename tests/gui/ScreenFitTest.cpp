// Windows on a screen too small for them: a 1920 x 1080 screen at 200 % scaling offers 960 x 540.
#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "core/shell/Configurations.h"
#include "core/shell/Product.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/widgets/DialogFrame.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/ScreenFit.h"
#include "support/RecordingLinkOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using cx::gui::TFTrelmareFirmWare;

namespace {

// Returns the primary screen's available geometry in logical pixels; main sets up a 1920 x 1080
// offscreen screen with QT_SCALE_FACTOR 2, so this reads 960 x 540.
QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The whole frame, title bar included, lies on the screen.
void verify_on_screen(QWidget* window) {
    // Takes frameGeometry rather than geometry so that the title bar counts; the failure message
    // gives the window's object name and the frame's position and size.
    const QRect avail = available();
    QVERIFY2(avail.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5").arg(window->objectName())
                            .arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                            .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT
private slots:
    // Every later test depends on this size, so if the platform plugin ignored the screen file or
    // the scale factor, the failure shows up here first.
    void screen_is_small() { QCOMPARE(available().size(), QSize(960, 540)); }

    // Each row gives an available area, a frame size and the expected top-left corner of the
    // frame.
    void placement_and_size_data() {
        QTest::addColumn<QRect>("avail");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("topLeft");
        // (1000 - 600) / 2 = 200 and (800 - 400) / 2 = 200, so the frame is centred on both axes.
        QTest::newRow("fits: centred") << QRect(0, 0, 1000, 800) << QSize(600, 400) << QPoint(200, 200);
        // The width is still centred: (960 - 700) / 2 = 130. The 620-pixel frame is taller than
        // 510, so y goes to the area's top at 30 and the title bar stays reachable.
        QTest::newRow("taller: title bar at the top") << QRect(0, 30, 960, 510) << QSize(700, 620)
                                                      << QPoint(130, 30);
        // Both sides are larger than the area, so the frame is pinned to the area's top-left
        // corner.
        QTest::newRow("both larger") << QRect(50, 20, 400, 300) << QSize(700, 620) << QPoint(50, 20);
    }
    void placement_and_size() {
        QFETCH(QRect, avail);
        QFETCH(QSize, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(cx::gui::centred_on_screen(avail, frame), topLeft);
    }

    // The arguments are content size, largest client size and scroll-bar thickness; the result is
    // the client size the window should take.
    void scrolled_client_size() {
        const int bar = 15;
        // The content fits inside 400 x 300, so no bar is needed and the size stays as given.
        QCOMPARE(cx::gui::scrolled_client_size({300, 200}, {400, 300}, bar), QSize(300, 200));
        // Too tall: a vertical bar, which needs width too.
        QCOMPARE(cx::gui::scrolled_client_size({300, 500}, {400, 300}, bar), QSize(315, 300));
        // Too tall, and the vertical bar makes it too wide as well.
        QCOMPARE(cx::gui::scrolled_client_size({390, 500}, {400, 300}, bar), QSize(400, 300));
        // These are the main window's designed canvas size and a smaller limit; both sides are
        // over the limit, so the client takes the whole limit.
        QCOMPARE(cx::gui::scrolled_client_size({694, 572}, {384, 252}, bar), QSize(384, 252));
    }

    // The main window keeps its layout on a canvas that scrolls; every button can be reached.
    void main_window_scrolls() {
        cx::test::TempDir dir;
        cx::gui::test::ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        // Every service is local: the scripted prompter records messages, and the link opener
        // records links instead of opening them.
        TFTrelmareFirmWare w(dir.path(), prompter, nullptr, cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
        w.show();
        // Frame geometry is only final once the window manager has exposed the window, so the
        // position checks wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        verify_on_screen(&w);
        QWidget* canvas = w.screen_fit().canvas();
        QVERIFY(canvas);
        // The canvas keeps the designed 694 x 572 layout; the scroll area shrinks around it, not
        // the widgets.
        QCOMPARE(canvas->size(), QSize(694, 572));
        QScrollArea* area = w.screen_fit().scroll_area();
        // 572 pixels and the title bar are more than 540; the width fits with the scroll bar.
        QVERIFY(area->verticalScrollBar()->isVisible());
        // 694 plus the vertical bar still fits in 960, so there is no horizontal bar.
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(w.height() <= available().height());

        auto* update = w.findChild<QAbstractButton*>("Btn_CreateBin");
        QVERIFY(canvas->isAncestorOf(update));
        // The button keeps its designed place on the canvas. Its bottom edge at 456 lies below the
        // visible area, which is why it must scroll into view.
        QCOMPARE(update->geometry(), QRect(80, 420, 170, 36));
        // Scrolls the viewport until the button shows, then maps the button's rectangle into
        // viewport coordinates to prove it is fully inside.
        area->ensureWidgetVisible(update);
        QVERIFY(area->viewport()->rect().contains(
            QRect(update->mapTo(area->viewport(), QPoint(0, 0)), update->size())));
        QTest::mouseClick(update, Qt::LeftButton);
        // With no configuration loaded, clicking the button gives this error. That proves the
        // click reached the scrolled button.
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Error! Project not Valid")});
    }

    // Every dialog opened from the main window lies on the screen, scrolls when it must and
    // keeps its designed client area.
    void dialogs_fit_the_screen_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        // Only the communication dialog is taller than the screen, so only its row expects a
        // scrolling canvas.
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("about") << "Btn_Info" << "TFAbout" << false;
        QTest::newRow("options") << "Btn_Opz" << "TFSoftOptions" << false;
        QTest::newRow("new") << "Btn_New" << "TFNew_Project" << false;
        QTest::newRow("open (resizable)") << "Btn_Open" << "TFOpenConf" << false;
        QTest::newRow("communication: too tall") << "Btn_Prm_Gen" << "TFParGen" << true;
        QTest::newRow("KNX: too wide, resizable") << "Btn_KNX_Access" << "TFKNXAccess" << false;
        QTest::newRow("SDO server") << "Btn_SDO_Server_CANopen" << "TFSet_SDO_Server_Access" << false;
        QTest::newRow("SDO client") << "Btn_SDO_Client_CANopen" << "TFSet_SDO_Client_Access" << false;
        QTest::newRow("PDO") << "Btn_PDO_CANopen" << "TFSet_PDO_Access" << false;
    }
    void dialogs_fit_the_screen() {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QFETCH(bool, scrolls);
        cx::test::TempDir dir;
        cx::gui::test::ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        TFTrelmareFirmWare w(dir.path(), prompter, nullptr, cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
        // Dialogs opened by the configuration buttons need an active configuration; the check
        // expects the call to return an empty optional.
        QVERIFY(!cx::create_configuration(w.state(), "Hall").has_value());
        w.show();

        // Noted while the dialog is open, compared once it is closed again.
        QString seen;
        QRect frame;
        QSize designed, shown;
        bool scrolled = false, panel_on_canvas = false;
        int panel_top = -1;
        // A zero-delay timer runs inside the modal loop that the button click starts. It records
        // what it sees, then rejects the dialog so the click returns; without the reject the test
        // would block.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<cx::gui::DialogFrame*>(QApplication::activeModalWidget());
            // If the active modal widget is not a DialogFrame, seen stays empty and the name
            // comparison after the click fails.
            if (!d) return;
            seen = d->objectName();
            frame = d->frameGeometry();
            designed = d->client_size();
            shown = d->size();
            scrolled = d->screen_fit().canvas() != nullptr;
            // The panel can only be on the canvas when a canvas exists, so this stays false for
            // dialogs that do not scroll.
            panel_on_canvas = scrolled && d->screen_fit().canvas()->isAncestorOf(d->bottom_panel());
            panel_top = d->bottom_panel()->y();
            d->reject();
        });
        QTest::mouseClick(w.findChild<QAbstractButton*>(button), Qt::LeftButton);
        QCOMPARE(seen, dialog);
        QVERIFY2(available().contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x())
                                                            .arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(shown.height() <= available().height() && shown.width() <= available().width());
        QCOMPARE(scrolled, scrolls);
        if (scrolls) {
            // The layout stays: the canvas has the designed size, the button panel at its bottom.
            QVERIFY(designed.height() > shown.height() || designed.width() > shown.width());
            QVERIFY(panel_on_canvas);
            // The button panel sits at the bottom of the designed client area. For example, a
            // designed height H puts the panel's top at H minus Bottom_Height on the canvas.
            QCOMPARE(panel_top, designed.height() - cx::gui::DialogFrame::Bottom_Height);
        } else if (dialog != QLatin1String("TFOpenConf") && dialog != QLatin1String("TFKNXAccess")) {
            QCOMPARE(shown, designed);
        }
        // No message box may appear on the way: opening a dialog must not report an error.
        QVERIFY(prompter.shown.empty());
    }

    // A message box is titled with the program's name.
    void message_boxes_carry_the_programs_name() {
        cx::gui::MessageBoxPrompter prompter;
        QString title;
        // This box is a real QMessageBox, so the timer reads its title from inside the box's modal
        // loop and accepts it.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            box->accept();
        });
        // A fallback: if the box was not accepted, any modal widget still open after two seconds
        // is closed so that error() returns and the test ends.
        QTimer::singleShot(2000, [] {
            if (QWidget* open = QApplication::activeModalWidget()) open->close();
        });
        prompter.error(QStringLiteral("x"));
        QCOMPARE(title, QString::fromUtf8(cx::Program_Name));
    }
};

int main(int argc, char** argv) {
    // The screen description is written before QApplication exists because the offscreen plugin
    // and the scale factor are read when the application starts. The temporary folder lives until
    // main returns.
    QTemporaryDir scratch;
    const QString screens = scratch.filePath(QStringLiteral("screens.json"));
    QFile json(screens);
    if (!json.open(QIODevice::WriteOnly)) return 1;
    json.write(R"({"screens": [{"name": "fullhd", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    json.close();
    // The offscreen plugin reads the screen list from the file named after configfile=; the factor
    // 2 halves 1920 x 1080 to 960 x 540 logical pixels.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screens).toUtf8());
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScreenFitTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenFitTest.moc"
