// The main window in the workspaces of an installed program: the per-user folder is created
// (or its failure reported), and the shipped language files are offered and used.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include <filesystem>

#include "core/shell/FileSave.h"
#include "core/shell/Settings.h"
#include "core/shell/ShellState.h"
#include "core/shell/Workspace.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "support/RecordingLinkOpener.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using cx::gui::TFTrelmareFirmWare;

// Each test builds the window from a Workspace over a temporary folder instead of from a plain
// path.
class WorkspaceTest : public QObject {
    Q_OBJECT
private slots:
    void per_user_workspace_is_created_with_its_parents() {
        cx::test::TempDir dir;
        // The folder lies two levels below the temporary one, and neither level exists yet, so the
        // window must create the parents too.
        cx::Workspace w(dir.path() / "data" / "cx4410");
        w.kind = cx::WorkspaceKind::PerUser;
        cx::gui::test::ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        {
            TFTrelmareFirmWare window(w, prompter, nullptr, cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
            QCOMPARE(window.state().Program_Folder, w.folder);
            window.close();
        }
        QVERIFY(prompter.shown.empty());
        // The three subfolders and the settings file are expected after a single start.
        for (const char* entry : {"MASTER", "PROJECTS", "LANGUAGE"}) QVERIFY(fs::is_directory(w.folder / entry));
        QVERIFY(fs::is_regular_file(w.folder / "Trelmar.xml"));
    }

    void workspace_that_cannot_be_created_is_reported() {
        cx::test::TempDir dir;
        // A regular file named data blocks the path, so the folder below it cannot be created.
        cx::save_file_atomically(dir.path() / "data", "a file where the folder should be");
        const cx::Workspace w(dir.path() / "data" / "cx4410");
        cx::gui::test::ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        TFTrelmareFirmWare window(w, prompter, nullptr, cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
        // Exactly one message is expected, starting with the fixed text and the folder's path.
        QCOMPARE(prompter.shown.size(), size_t(1));
        const QString shown = prompter.shown.front().text;
        QVERIFY2(shown.startsWith(QStringLiteral("The folder for configurations and settings cannot be created: ") +
                                  QString::fromStdString(w.folder.string())),
                 qPrintable(shown));
    }

    // A language shipped with the program is listed, shows its flag, and is applied at start.
    void shipped_languages_are_offered_and_used() {
        cx::test::TempDir dir;
        cx::Workspace w(dir.path() / "home" / "cx4410");
        w.kind = cx::WorkspaceKind::PerUser;
        w.shipped_languages = dir.path() / "share" / "languages";
        // The shipped folder sits outside the workspace, and the language file and its flag image
        // are copied into it from the fixtures.
        fs::create_directories(w.shipped_languages);
        for (const char* f : {"Deutsch.lng", "Deutsch.bmp"})
            fs::copy_file(fs::path(CX_FIXTURES_DIR) / "options" / f, w.shipped_languages / f);
        // The workspace folder is created first so that the remembered language can be saved into
        // it before the window starts.
        fs::create_directories(w.folder);
        cx::ShellState remembered(w.folder);
        remembered.Language_Name = "Deutsch";
        cx::Save_Setting(remembered);

        cx::gui::test::ScriptedPrompter prompter;
        cx::gui::test::RecordingLinkOpener links;
        TFTrelmareFirmWare window(w, prompter, nullptr, cx::gui::InternetAccess{&links, "http://127.0.0.1:9/"});
        QCOMPARE(window.state().Language_Name, std::string("Deutsch"));
        // The translated tooltip shows that the language was applied at start, not only stored.
        QCOMPARE(window.findChild<QWidget*>("Btn_Opz")->toolTip(), QStringLiteral("Optionen"));

        QString first;
        bool flag = false, second_hidden = false;
        // Runs inside the options dialog's modal loop; if no dialog opened, it returns and the
        // checks below fail on their initial values.
        QTimer::singleShot(0, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d) return;
            first = d->findChild<QLabel*>("L_L1")->text();
            flag = !d->findChild<QLabel*>("I_L1")->pixmap().isNull();
            // With only one language available, the second row is expected to be hidden.
            second_hidden = !d->findChild<QLabel*>("L_L2")->isVisible();
            d->close();
        });
        QTest::mouseClick(window.findChild<QAbstractButton*>("Btn_Opz"), Qt::LeftButton);
        QCOMPARE(first, QStringLiteral("Deutsch"));
        QVERIFY(flag);
        QVERIFY(second_hidden);
        QVERIFY(prompter.shown.empty());
    }
};

QTEST_MAIN(WorkspaceTest)
#include "WorkspaceTest.moc"
