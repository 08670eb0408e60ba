/*
 * Opens the About dialog from the main window in English and in German. It checks that the
 * dialog's texts, size and label positions stay the same in both languages, that the workspace
 * path is shown whole and fits, and that the logo and the web label each open the home page. The
 * language is saved into the settings before the window is built. The dialog is inspected from a
 * zero-delay timer, because the click on the info button returns only once the modal dialog
 * closes.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "gui/shell/TFAbout.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "support/RecordingLinkOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using cx::gui::TFTrelmareFirmWare;

class AboutTest : public QObject {
    Q_OBJECT
private slots:
    void fixed_texts_whatever_the_language_data();
    void fixed_texts_whatever_the_language();
};

void AboutTest::fixed_texts_whatever_the_language_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("options_hint");  // shows which language the main window speaks
    QTest::newRow("English") << "English" << "Options";
    QTest::newRow("Deutsch") << "Deutsch" << "Optionen";
}

void AboutTest::fixed_texts_whatever_the_language() {
    QFETCH(QString, language);
    QFETCH(QString, options_hint);

    cx::test::TempDir dir;
    cx::ShellState remembered(dir.path());
    // The German language file comes from the fixtures so that Deutsch has texts to load; saving
    // the settings makes the window start in the chosen language.
    fs::create_directories(remembered.Language_Folder);
    fs::copy_file(fs::path(CX_FIXTURES_DIR) / "options" / "Deutsch.lng",
                  remembered.Language_Folder / "Deutsch.lng");
    remembered.Language_Name = language.toStdString();
    cx::Save_Setting(remembered);

    cx::gui::test::ScriptedPrompter prompter;
    cx::gui::test::RecordingLinkOpener links;
    // Links go to the recording opener, so the test sees which addresses would open, without a
    // browser.
    TFTrelmareFirmWare w(dir.path(), prompter, nullptr, cx::gui::InternetAccess{&links, {}, 1000});
    // The Options button's tooltip proves the window really speaks the row's language before the
    // About texts are compared.
    QCOMPARE(w.findChild<QWidget*>("Btn_Opz")->toolTip(), options_hint);

    bool seen = false;
    const auto check = [&] {
        auto* about = qobject_cast<cx::gui::TFAbout*>(QApplication::activeModalWidget());
        // A failing QVERIFY returns from the lambda before seen is set, and the check after the
        // click then reports it.
        QVERIFY(about);
        seen = true;
        const auto text = [&](const char* name) { return about->findChild<QLabel*>(name)->text(); };
        QCOMPARE(about->size(), QSize(406, 148));
        QCOMPARE(text("L_Software"), QStringLiteral("Software Trelmar "));
        QCOMPARE(text("L_Product_Desc"), QStringLiteral("CANopen / KNX - Converter"));
        QCOMPARE(text("L_Code_Caption"), QStringLiteral("Software Code : "));
        QCOMPARE(text("L_Code"), QStringLiteral("CX4410"));
        QCOMPARE(text("L_Version_Caption"), QStringLiteral("Version :"));
        QCOMPARE(text("L_Version"), QStringLiteral("1.000"));
        QCOMPARE(text("L_Doc_Caption"), QStringLiteral("Document Code :"));
        QCOMPARE(text("L_Doc_Code"), QStringLiteral("MX4410"));
        QCOMPARE(about->findChild<QLabel*>("L_Web")->pos(), QPoint(297, 131));
        // The workspace in use, whole in the tooltip and on the line when it fits.
        const QString folder = QString::fromStdString(dir.path().string());
        auto* workspace = about->findChild<QLabel*>("L_Workspace");
        QCOMPARE(workspace->text(), QStringLiteral("Workspace : ") + folder);
        QCOMPARE(workspace->toolTip(), folder);
        QVERIFY(about->rect().contains(workspace->geometry()));
        QVERIFY(about->rect().contains(about->findChild<QLabel*>("L_Web")->geometry()));

        // Logo and web address both lead to the home page.
        QTest::mouseClick(about->findChild<QLabel*>("I_Logo"), Qt::LeftButton);
        QTest::mouseClick(about->findChild<QLabel*>("L_Web"), Qt::LeftButton);
        QTest::mouseClick(about->findChild<QAbstractButton*>("Btn_OK"), Qt::LeftButton);
        QVERIFY(!about->isVisible());
    };
    // Fires inside the modal loop that the click below starts, while the About dialog is the
    // active modal widget.
    QTimer::singleShot(0, [&] {
        check();
        // Closes whatever is still open, should a check have stopped early.
        if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
    });
    QTest::mouseClick(w.findChild<QAbstractButton*>("Btn_Info"), Qt::LeftButton);

    QVERIFY(seen);
    const QString home = QStringLiteral("http://www.norvane.example/HOME/default.asp?frompg=CX4410");
    // One entry per click, logo then web label, both with the same address.
    QCOMPARE(links.opened, (QStringList{home, home}));
    QVERIFY(prompter.shown.empty());
}

QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
