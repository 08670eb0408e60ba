// Windows on a screen too small for them, as at 200 % scaling on a 1920 x 1080 screen: the
// offscreen screen of 800 x 600 pixels at scale factor 2 offers 400 x 300.
#include <QAbstractButton>
#include <QApplication>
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

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The whole frame, title bar included, lies on the screen.
void verify_on_screen(QWidget* window) {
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
    void screenIsSmall() { QCOMPARE(available().size(), QSize(400, 300)); }

    void placementAndSize_data() {
        QTest::addColumn<QRect>("avail");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("fits: centred") << QRect(0, 0, 1000, 800) << QSize(600, 400) << QPoint(200, 200);
        QTest::newRow("taller: title bar at the top") << QRect(0, 30, 960, 510) << QSize(700, 620)
                                                      << QPoint(130, 30);
        QTest::newRow("both larger") << QRect(50, 20, 400, 300) << QSize(700, 620) << QPoint(50, 20);
    }
    void placementAndSize() {
        QFETCH(QRect, avail);
        QFETCH(QSize, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(cx::gui::centred_on_screen(avail, frame), topLeft);
    }

    void scrolledClientSize() {
        const int bar = 15;
        QCOMPARE(cx::gui::scrolled_client_size({300, 200}, {400, 300}, bar), QSize(300, 200));
        // Too tall: a vertical bar, which needs width too.
        QCOMPARE(cx::gui::scrolled_client_size({300, 500}, {400, 300}, bar), QSize(315, 300));
        // Too tall, and the vertical bar makes it too wide as well.
        QCOMPARE(cx::gui::scrolled_client_size({390, 500}, {400, 300}, bar), QSize(400, 300));
        QCOMPARE(cx::gui::scrolled_client_size({694, 572}, {384, 252}, bar), QSize(384, 252));
    }

    // The main window keeps its layout on a canvas that scrolls; every button can be reached.
    void mainWindowScrolls() {
        cx::test::TempDir dir;
        cx::gui::test::ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        TFTrelmareFirmWare w(dir.path(), prompter, nullptr, cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        verify_on_screen(&w);
        QWidget* canvas = w.screen_fit().canvas();
        QVERIFY(canvas);
        QCOMPARE(canvas->size(), QSize(694, 572));
        QScrollArea* area = w.screen_fit().scroll_area();
        QVERIFY(area->verticalScrollBar()->isVisible());
        QVERIFY(area->horizontalScrollBar()->isVisible());

        auto* update = w.findChild<QAbstractButton*>("Btn_CreateBin");
        QVERIFY(canvas->isAncestorOf(update));
        QCOMPARE(update->geometry(), QRect(80, 420, 170, 36));
        area->ensureWidgetVisible(update);
        QVERIFY(area->viewport()->rect().contains(
            QRect(update->mapTo(area->viewport(), QPoint(0, 0)), update->size())));
        QTest::mouseClick(update, Qt::LeftButton);
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Error! Project not Valid")});
    }

    // Every dialog opened from the main window lies on the screen, scrolls when it must and
    // keeps its designed client area.
    void dialogsFitTheScreen_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("about") << "Btn_Info" << "TFAbout" << true;
        QTest::newRow("options") << "Btn_Opz" << "TFSoftOptions" << true;
        QTest::newRow("new") << "Btn_New" << "TFNew_Project" << false;
        QTest::newRow("open (resizable)") << "Btn_Open" << "TFOpenConf" << false;
        QTest::newRow("communication") << "Btn_Prm_Gen" << "TFParGen" << true;
        QTest::newRow("KNX") << "Btn_KNX_Access" << "TFKNXAccess" << true;
        QTest::newRow("SDO server") << "Btn_SDO_Server_CANopen" << "TFSet_SDO_Server_Access" << true;
        QTest::newRow("SDO client") << "Btn_SDO_Client_CANopen" << "TFSet_SDO_Client_Access" << true;
        QTest::newRow("PDO") << "Btn_PDO_CANopen" << "TFSet_PDO_Access" << true;
    }
    void dialogsFitTheScreen() {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QFETCH(bool, scrolls);
        cx::test::TempDir dir;
        cx::gui::test::ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        TFTrelmareFirmWare w(dir.path(), prompter, nullptr, cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
        QVERIFY(!cx::Create_Configuration(w.state(), "Hall").has_value());
        w.show();

        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<cx::gui::DialogFrame*>(QApplication::activeModalWidget());
            if (!d) return;
            seen = d->objectName() == dialog;
            verify_on_screen(d);
            const QSize designed = d->client_size();
            QCOMPARE(bool(d->screen_fit().canvas()), scrolls);
            if (scrolls) {
                QVERIFY(designed.width() > d->width() || designed.height() > d->height());
                QVERIFY(d->screen_fit().canvas()->isAncestorOf(d->bottom_panel()));
                QCOMPARE(d->bottom_panel()->y(), designed.height() - cx::gui::DialogFrame::Bottom_Height);
            }
            d->reject();
        });
        QTest::mouseClick(w.findChild<QAbstractButton*>(button), Qt::LeftButton);
        QVERIFY(seen);
        QVERIFY(prompter.shown.empty());
    }

    // A message box is titled with the program's name.
    void messageBoxesCarryTheProgramsName() {
        cx::gui::MessageBoxPrompter prompter;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            box->accept();
        });
        prompter.error(QStringLiteral("x"));
        QCOMPARE(title, QString::fromUtf8(cx::Program_Name));
    }
};

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ScreenFitTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "ScreenFitTest.moc"
