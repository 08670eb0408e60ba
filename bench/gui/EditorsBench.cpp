// The KNX access editor with a full 512-row document: showing it (reset, load, first paint) and
// pressing OK on it (check every row, write the document). Also the creation of the five editor
// dialogs that the main window builds at start-up. Offscreen platform; files in a temporary folder.
#include <QApplication>
#include <QDialog>
#include <QClipboard>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <benchmark/benchmark.h>

#include <string>

#include "core/editors/CellBlock.h"
#include "core/editors/KNXAccess.h"
#include "core/editors/TableFind.h"
#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "gui/editors/AccessTableModel.h"
#include "gui/editors/EtsImportDialog.h"
#include "gui/editors/EtsTransfer.h"
#include "gui/editors/TFKNXAccess.h"
#include "gui/editors/TFParGen.h"
#include "gui/editors/TFSet_PDO_Access.h"
#include "gui/editors/TFSet_SDO_Client_Access.h"
#include "gui/editors/TFSet_SDO_Server_Access.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

namespace {

// Answers No and counts what would have been shown, so a failing check is noticed.
class CountingPrompter : public cx::gui::Prompter {
public:
    void error(const QString&) override { ++shown; }
    bool confirm(const QString&) override { ++shown; return false; }
    void inform(const QString&) override { ++shown; }
    int shown = 0;
};

// Every row enabled and valid, every column filled.
std::string full_knx_document() {
    std::string doc = "<BACnet_to_KNX><KNX_in_Read/><KNX_in_Write>";
    for (int r = 0; r < cx::KNX_Rows; ++r) {
        const std::string n = std::to_string(r);
        doc += "<row Enable=\"Y\" Source_Address=\"" + std::to_string(r / 256) + ".1." +
               std::to_string(r % 256) + "\" Destination_Address=\"" + std::to_string(r / 256 + 1) +
               "/" + n + "\" APCI=\"Write\" Priority=\"Low\" Format=\"Swap16\" Extended=\"N\" "
               "ReTest=\"Y\" On_Command=\"N\" On_Change=\"Y\" On_Timer=\"Y\" Poll_Time=\"1000\" "
               "Position=\"" + std::to_string(r * 2) + "\" Bit_Mode=\"No\" Length=\"2\" "
               "Mnemonic=\"Object " + n + "\"/>";
    }
    return doc + "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.000-->";
}

struct Workspace {
    QTemporaryDir dir;
    cx::ShellState state{cx::gui::fspath(dir.path())};
    cx::LangTable lang;
    CountingPrompter prompter;

    Workspace() {
        lang.Load_Default_Table();
        state.Active_Conf_Folder = cx::gui::fspath(dir.path());
        state.Set_Files();
        cx::save_file_atomically(state.File_KNX_SetAccess, full_knx_document());
    }
};

void BM_ShowKNXAccessFull(benchmark::State& st) {
    Workspace ws;
    cx::gui::TFKNXAccess dialog(ws.state, ws.lang, ws.prompter, nullptr);
    for (auto _ : st) {
        dialog.show();
        QCoreApplication::processEvents();   // the first paint
        st.PauseTiming();
        dialog.hide();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    if (ws.prompter.shown) st.SkipWithError("the document was not accepted");
}
BENCHMARK(BM_ShowKNXAccessFull)->Unit(benchmark::kMillisecond);

void BM_OKKNXAccessFull(benchmark::State& st) {
    Workspace ws;
    cx::gui::TFKNXAccess dialog(ws.state, ws.lang, ws.prompter, nullptr);
    for (auto _ : st) {
        st.PauseTiming();
        dialog.show();
        QCoreApplication::processEvents();
        st.ResumeTiming();
        dialog.Btn_OKClick();   // check 512 rows, write the document, close
        st.PauseTiming();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    if (ws.prompter.shown || dialog.isVisible()) st.SkipWithError("OK did not store and close");
}
BENCHMARK(BM_OKKNXAccessFull)->Unit(benchmark::kMillisecond);

// Find over the 512 rows: a text found only in the last row, searched from the first.
void BM_FindKNXAccessFull(benchmark::State& st) {
    Workspace ws;
    cx::gui::TFKNXAccess dialog(ws.state, ws.lang, ws.prompter, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    const cx::AccessTable& t = dialog.document().table(0);
    for (auto _ : st) {
        auto hit = cx::find_in_table(t, "object 511", {1, 1}, cx::FindDirection::Forward, false);
        benchmark::DoNotOptimize(hit);
    }
}
BENCHMARK(BM_FindKNXAccessFull)->Unit(benchmark::kMicrosecond);

// Pasting a 512 x 16 block from the clipboard over the whole table (read, check, write, one
// undo step, repaint), then its undo.
void BM_PasteKNXAccessBlock(benchmark::State& st) {
    Workspace ws;
    cx::gui::TFKNXAccess dialog(ws.state, ws.lang, ws.prompter, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    const cx::AccessTable& t = dialog.document().table(0);
    cx::CellBlock block = cx::copy_block(t, 1, 1, cx::KNX_Rows, 16);
    for (auto& row : block.rows) row[15] += " pasted";
    QGuiApplication::clipboard()->setText(QString::fromStdString(cx::write_tab_separated(block)));
    QTableView* grid = dialog.grid(0);
    for (auto _ : st) {
        st.PauseTiming();
        dialog.history()->clear();
        grid->setCurrentIndex(grid->model()->index(0, 1));
        st.ResumeTiming();
        dialog.paste_cells();
        QCoreApplication::processEvents();
        st.PauseTiming();
        dialog.history()->undo();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    if (ws.prompter.shown) st.SkipWithError("the paste was refused");
}
BENCHMARK(BM_PasteKNXAccessBlock)->Unit(benchmark::kMillisecond);

// Undo of one cell edit and of an Insert Row on row 1 (512 rows moved back).
void BM_UndoKNXAccess(benchmark::State& st) {
    Workspace ws;
    cx::gui::TFKNXAccess dialog(ws.state, ws.lang, ws.prompter, nullptr);
    dialog.show();
    QCoreApplication::processEvents();
    QTableView* grid = dialog.grid(0);
    // The last row empty, so Insert Row pushes nothing out and asks nothing.
    dialog.document().table(0).set_rows(cx::KNX_Rows, {cx::AccessTable::Row(16)});
    for (auto _ : st) {
        st.PauseTiming();
        grid->setCurrentIndex(grid->model()->index(0, 16));
        grid->model()->setData(grid->model()->index(0, 16), QStringLiteral("edited"));
        dialog.Btn_InsRowClick();
        QCoreApplication::processEvents();
        st.ResumeTiming();
        dialog.history()->undo();   // the Insert Row
        dialog.history()->undo();   // the edit
        QCoreApplication::processEvents();
    }
    if (ws.prompter.shown) st.SkipWithError("Insert Row asked");
}
BENCHMARK(BM_UndoKNXAccess)->Unit(benchmark::kMillisecond);

void BM_CreateEditorDialogs(benchmark::State& st) {
    Workspace ws;
    for (auto _ : st) {
        QWidget owner;
        new cx::gui::TFParGen(ws.state, ws.lang, ws.prompter, &owner);
        new cx::gui::TFKNXAccess(ws.state, ws.lang, ws.prompter, &owner);
        new cx::gui::TFSet_SDO_Server_Access(ws.state, ws.lang, ws.prompter, &owner);
        new cx::gui::TFSet_SDO_Client_Access(ws.state, ws.lang, ws.prompter, &owner);
        new cx::gui::TFSet_PDO_Access(ws.state, ws.lang, ws.prompter, &owner);
        st.PauseTiming();
        // `owner` and the dialogs go at the end of the scope, outside the measurement.
        st.ResumeTiming();
    }
}
BENCHMARK(BM_CreateEditorDialogs)->Unit(benchmark::kMillisecond);

// Import from ETS of an export of 512 group addresses into an empty KNX table: from the file
// chosen to the import dialog painted with its preview of 512 rows (read, plan, dialog, paint).
std::string export_512() {
    const char* dpts[] = {"DPST-1-1", "DPST-9-1", "DPST-5-1", "DPST-3-7"};
    std::string out = "\"Group name\";\"Address\";\"Central\";\"Unfiltered\";\"Description\";"
                      "\"DatapointType\";\"Security\"\r\n";
    for (int n = 0; n < cx::KNX_Rows; ++n) {
        const std::string a = "1/" + std::to_string(n / 256) + "/" + std::to_string(n % 256);
        out += "\"Object " + a + "\";\"" + a + "\";\"\";\"\";\"\";\"" + dpts[n % 4] + "\";\"Auto\"\r\n";
    }
    return out;
}

void BM_OpenEtsImport512(benchmark::State& st) {
    QTemporaryDir dir;
    cx::ShellState state{cx::gui::fspath(dir.path())};
    state.Active_Conf_Folder = cx::gui::fspath(dir.path());
    state.Set_Files();
    cx::LangTable lang;
    lang.Load_Default_Table();
    CountingPrompter prompter;
    const std::filesystem::path file = state.Active_Conf_Folder / "export.csv";
    cx::save_file_atomically(file, export_512());
    cx::gui::TFKNXAccess editor(state, lang, prompter, nullptr);
    editor.show();
    QCoreApplication::processEvents();
    int rows = 0;
    editor.ets_transfer()->set_dialog_runner([&rows](cx::gui::EtsImportDialog& d) {
        d.show();
        QCoreApplication::processEvents();   // the first paint
        rows = d.preview()->model()->rowCount();
        return int(QDialog::Rejected);
    });
    for (auto _ : st) editor.ets_transfer()->import_file(cx::gui::qpath(file));
    if (rows != cx::KNX_Rows) st.SkipWithError("the preview does not hold 512 rows");
    if (prompter.shown) st.SkipWithError("the export was refused");
}
BENCHMARK(BM_OpenEtsImport512)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
