/*
 * Tests Update_Device, which compiles the active configuration into bin/bank.bin and only then
 * opens the TCP update wizard. When compiling or writing fails, it shows one error naming the
 * failing file and never opens the wizard. Also tests Build_EDS_File, which writes an EDS file to
 * the path returned by a chooser callback, the SaveEDS file dialog itself, and both flows started
 * from the main window's buttons. The Configuration fixture gives a temporary "Plant"
 * configuration with a bin folder and the default table. when_open inspects and closes the wizard
 * from inside its modal loop.
 */
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "core/update/UpdateJob.h"
#include "gui/shell/TFTrelmareFirmWare.h"
#include "gui/update/TFBootTCP.h"
#include "gui/update/UpdateDevice.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using cx::gui::TFBootTCP;
using cx::gui::test::ScriptedPrompter;

namespace {

// The expected size of bank.bin as compiled from a configuration whose documents all use their
// defaults.
constexpr size_t Image_Size = 79872;

// A configuration folder with its bin folder and no documents (every default applies).
struct Configuration {
    cx::test::TempDir dir;
    cx::ShellState state{dir.path()};
    cx::LangTable lang;
    ScriptedPrompter prompter;

    // The configuration name and folder must be set before Set_Files, so the document paths it
    // builds, such as File_ParGen, point into the Plant folder.
    Configuration() {
        lang.Load_Default_Table();
        state.Active_Conf_Name = "Plant";
        state.Active_Conf_Folder = state.Projects_Folder / "Plant";
        fs::create_directories(state.Active_Conf_Folder / "bin");
        state.Set_Files();
    }
    fs::path image() const { return state.Active_Conf_Folder / "bin" / "bank.bin"; }
};

// Runs `inspect` on the wizard once it is open, then closes it.
void when_open(TFBootTCP* wizard, std::function<void()> inspect, bool* opened) {
    // With the wizard as context object, the timer is dropped if the wizard is gone first. It runs
    // inside the wizard's modal loop, records whether the wizard is visible, runs inspect only
    // then, and always rejects so the blocking call returns.
    QTimer::singleShot(0, wizard, [=] {
        *opened = wizard->isVisible();
        if (*opened && inspect) inspect();
        wizard->reject();
    });
}

}  // namespace

class UpdateDeviceTest : public QObject {
    Q_OBJECT

private slots:
    void compiles_writes_and_opens_the_wizard() {
        Configuration c;
        TFBootTCP wizard(c.state, c.lang, c.prompter, nullptr);
        bool opened = false;
        bool image_written_before = false;
        // Records whether bank.bin existed when the wizard appeared, which shows that the image is
        // written before the wizard opens.
        when_open(&wizard, [&] { image_written_before = fs::exists(c.image()); }, &opened);
        cx::gui::Update_Device(c.state, c.prompter, wizard);
        QVERIFY(opened);
        QVERIFY(image_written_before);
        QCOMPARE(fs::file_size(c.image()), Image_Size);
        QVERIFY(c.prompter.shown.empty());
    }

    void failure_is_shown_and_the_wizard_stays_closed_data() {
        QTest::addColumn<QString>("case_");
        // The first row writes a document whose tags do not match, so it cannot be read; the
        // second removes the folder the image goes into.
        QTest::newRow("unreadable document") << "ParGen";
        QTest::newRow("no bin folder") << "bin";
    }
    void failure_is_shown_and_the_wizard_stays_closed() {
        QFETCH(QString, case_);
        Configuration c;
        // An old image is written first, so the document case can show that a failed compile
        // leaves it untouched.
        cx::save_file_atomically(c.image(), "old image");
        fs::path named;
        if (case_ == "ParGen") {
            cx::save_file_atomically(c.state.File_ParGen, "<ParGen><KNX_ID_DEV>1.1.20</ParGen>");
            named = c.state.File_ParGen;
        } else {
            fs::remove_all(c.state.Active_Conf_Folder / "bin");
            named = c.image();
        }
        TFBootTCP wizard(c.state, c.lang, c.prompter, nullptr);
        // finished is never emitted, which shows the wizard was never opened and closed.
        QSignalSpy finished(&wizard, &QDialog::finished);
        cx::gui::Update_Device(c.state, c.prompter, wizard);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(c.prompter.shown.size(), size_t(1));
        QCOMPARE(c.prompter.shown.front().kind, ScriptedPrompter::Shown::Error);
        // The error names the failing file in the form path_text produces.
        QVERIFY2(c.prompter.last().contains(QString::fromStdString(cx::path_text(named))),
                 qPrintable(c.prompter.last()));
        if (case_ == "ParGen") QCOMPARE(cx::read_file(c.image()), std::string("old image"));
    }

    void eds_file_goes_where_the_user_chooses() {
        Configuration c;
        fs::path asked_in;
        const fs::path target = c.dir.path() / "gateway.eds";
        // The chooser is asked with the configuration folder and answers with the target path.
        cx::gui::Build_EDS_File(c.state, c.prompter, [&](const fs::path& folder) {
            asked_in = folder;
            return std::optional<fs::path>(target);
        });
        QCOMPARE(asked_in, c.state.Active_Conf_Folder);
        QVERIFY(c.prompter.shown.empty());
        QVERIFY(cx::read_file(target).find("[FileInfo]") != std::string::npos);
    }

    void eds_cancel_writes_nothing() {
        Configuration c;
        // An empty optional means the user cancelled: there is no message and no .eds file
        // anywhere under the temporary folder.
        cx::gui::Build_EDS_File(c.state, c.prompter, [](const fs::path&) { return std::optional<fs::path>(); });
        QVERIFY(c.prompter.shown.empty());
        for (const auto& e : fs::recursive_directory_iterator(c.dir.path()))
            QVERIFY2(e.path().extension() != ".eds", qPrintable(QString::fromStdString(e.path().string())));
    }

    void eds_failure_is_shown() {
        Configuration c;
        // The target's folder does not exist, so the write fails and the error names the target.
        const fs::path target = c.dir.path() / "missing" / "gateway.eds";
        cx::gui::Build_EDS_File(c.state, c.prompter, [&](const fs::path&) { return std::optional<fs::path>(target); });
        QCOMPARE(c.prompter.shown.size(), size_t(1));
        QVERIFY2(c.prompter.last().contains(QString::fromStdString(cx::path_text(target))),
                 qPrintable(c.prompter.last()));
    }

    void save_dialog_offers_eds_files_in_the_configuration_folder() {
        cx::test::TempDir dir;
        QWidget parent;
        std::optional<fs::path> chosen;
        QStringList filters;
        QString suffix;
        QString folder;
        // Finds the file dialog by its object name as a child of the parent, reads its settings,
        // selects a name without suffix and accepts.
        QTimer::singleShot(0, &parent, [&] {
            auto* d = parent.findChild<QFileDialog*>(QStringLiteral("SaveEDS"));
            if (!d) return;
            filters = d->nameFilters();
            suffix = d->defaultSuffix();
            folder = d->directory().absolutePath();
            d->selectFile(QStringLiteral("gateway"));
            static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as the Save button does
        });
        // SaveEDS blocks in the file dialog until the timer accepts it.
        chosen = cx::gui::SaveEDS(&parent, dir.path());
        QCOMPARE(filters, QStringList{"Electronic Data Sheet (*.eds)"});
        QCOMPARE(suffix, QStringLiteral("eds"));
        QCOMPARE(folder, QString::fromStdString(dir.path().string()));
        QVERIFY(chosen.has_value());
        // The default suffix is added to the selected name "gateway".
        QCOMPARE(*chosen, dir.path() / "gateway.eds");
    }

    // The whole road from the main window: compile, ping 127.0.0.1, Next, Execute a stand-in
    // updater placed beside the program.
    void update_device_from_the_main_window() {
        cx::test::TempDir dir;
        ScriptedPrompter prompter;
        cx::gui::TFTrelmareFirmWare window(dir.path(), prompter);
        cx::ShellState& state = window.state();
        state.Active_Conf_Name = "Plant";
        state.Active_Conf_Folder = state.Projects_Folder / "Plant";
        fs::create_directories(state.Active_Conf_Folder / "bin");
        window.Set_Files();
        state.Last_IP_Address = "127.0.0.1";
        const fs::path updater = dir.path() / "Ethernet_Update.exe";
        // The updater is a shell script that copies the job file written beside it to
        // job-seen.xml, so the test can read the job the program produced.
        cx::save_file_atomically(updater, "#!/bin/sh\ncp \"$(dirname \"$0\")/Ethernet_Update.xml\" "
                                          "\"$(dirname \"$0\")/job-seen.xml\"\n");
        // Adds the owner execute bit so the script can be started.
        fs::permissions(updater, fs::perms::owner_exec, fs::perm_options::add);

        QString ping_text, ping_reason;
        bool opened = false;
        // The wizard is made when the button first asks for it.
        QTimer::singleShot(0, &window, [&] {
            auto* wizard = qobject_cast<TFBootTCP*>(QApplication::activeModalWidget());
            opened = wizard != nullptr;
            if (!wizard) return;
            // Ping writes its result into LPing, and the tooltip carries the reason when the ping
            // fails.
            QTest::mouseClick(wizard->findChild<QPushButton*>("Btn_Ping"), Qt::LeftButton);
            ping_text = wizard->findChild<QLabel*>("LPing")->text();
            ping_reason = wizard->findChild<QLabel*>("LPing")->toolTip();
            QTest::mouseClick(wizard->findChild<QPushButton*>("Btn_Next"), Qt::LeftButton);
            // Next goes to the execute page, and Update starts the updater placed beside the
            // program; the wizard is then rejected so the click on the main window returns.
            QTest::mouseClick(wizard->findChild<QPushButton*>("Btn_Update"), Qt::LeftButton);
            wizard->reject();
        });
        QTest::mouseClick(window.findChild<QPushButton*>("Btn_CreateBin"), Qt::LeftButton);

        QVERIFY(opened);
        QCOMPARE(fs::file_size(state.Active_Conf_Folder / "bin" / "bank.bin"), Image_Size);
        // Where ICMP is not permitted, the ping reports an error, so the rest of the path is
        // skipped with the reason rather than failed.
        if (ping_text == QStringLiteral("Error!!! Check the Ip Address"))
            QSKIP(qPrintable("ICMP is not permitted here: " + ping_reason));
        QCOMPARE(ping_text, QStringLiteral("Device Found!"));
        QCOMPARE(prompter.texts(), QStringList{QStringLiteral("The updater finished.")});
        QCOMPARE(state.Last_IP_Address, std::string("127.0.0.1"));
        // The job file the updater received must equal job_description built from the same
        // address, flags and folders.
        QCOMPARE(cx::read_file(dir.path() / "job-seen.xml"),
                 cx::job_description({"127.0.0.1", true, true, true, true}, state.Master_Folder,
                                     state.Active_Conf_Folder));
    }

    void eds_file_from_the_main_window() {
        cx::test::TempDir dir;
        ScriptedPrompter prompter;
        cx::gui::TFTrelmareFirmWare window(dir.path(), prompter);
        cx::ShellState& state = window.state();
        state.Active_Conf_Name = "Plant";
        state.Active_Conf_Folder = state.Projects_Folder / "Plant";
        fs::create_directories(state.Active_Conf_Folder / "bin");
        window.Set_Files();
        QString folder;
        QTimer::singleShot(0, &window, [&] {
            // The file dialog is looked up as a child of the main window, so the button must open
            // it with the window as parent.
            auto* d = window.findChild<QFileDialog*>(QStringLiteral("SaveEDS"));
            if (!d) return;
            folder = d->directory().absolutePath();
            d->selectFile(QStringLiteral("node"));
            static_cast<QDialog*>(d)->accept();  // QFileDialog::accept, as the Save button does
        });
        QTest::mouseClick(window.findChild<QPushButton*>("Btn_CANopen_EDS"), Qt::LeftButton);
        QCOMPARE(folder, QString::fromStdString(state.Active_Conf_Folder.string()));
        QVERIFY2(prompter.shown.empty(), qPrintable(prompter.texts().join('\n')));
        // The selected name "node" gets the .eds suffix and is written to the configuration
        // folder.
        QVERIFY(fs::exists(state.Active_Conf_Folder / "node.eds"));
    }
};

QTEST_MAIN(UpdateDeviceTest)
#include "UpdateDeviceTest.moc"
