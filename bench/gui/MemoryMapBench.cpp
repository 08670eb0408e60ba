// The Memory Map window on a configuration with every table at capacity: reading the documents,
// filling the lists and the first paint of the window; then a hover over a busy byte until its
// tooltip is laid out and painted. Offscreen platform; files in a temporary folder.
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "core/language/LangTable.h"
#include "core/shell/ShellState.h"
#include "gui/analysis/BytePopup.h"
#include "gui/analysis/MemoryGridView.h"
#include "gui/analysis/TFMemoryMap.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include "../../tests/core/builders/ConfigWriter.h"

namespace {

class CountingPrompter : public cx::gui::Prompter {
public:
    void error(const QString&) override { ++shown; }
    bool confirm(const QString&) override { ++shown; return false; }
    void inform(const QString&) override { ++shown; }
    int shown = 0;
};

// The editors' capacities: 512 KNX rows, 500 + 500 SDO server, 256 + 256 SDO client, 30 + 30 PDO.
struct Workspace {
    QTemporaryDir dir;
    cx::ShellState state{cx::gui::fspath(dir.path())};
    cx::LangTable lang;
    CountingPrompter prompter;

    Workspace() {
        lang.Load_Default_Table();
        state.Active_Conf_Name = "Full";
        state.Active_Conf_Folder = cx::gui::fspath(dir.path());
        state.Set_Files();
        cx::test::write_full_configuration(state.Active_Conf_Folder, 500, 30, 512);
    }
};

void BM_OpenAndPaintMemoryMap(benchmark::State& st) {
    Workspace ws;
    cx::gui::TFMemoryMap window(ws.state, ws.lang, ws.prompter);
    for (auto _ : st) {
        window.load();
        window.show();
        window.repaint();   // the first paint, with the grid picture made anew
        QCoreApplication::processEvents();
        st.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        st.ResumeTiming();
    }
    if (ws.prompter.shown) st.SkipWithError("the documents were not read");
}
BENCHMARK(BM_OpenAndPaintMemoryMap)->Unit(benchmark::kMillisecond);

// From the mouse arriving on a byte to its tooltip painted.
void BM_HoverTooltip(benchmark::State& st) {
    Workspace ws;
    cx::gui::TFMemoryMap window(ws.state, ws.lang, ws.prompter);
    window.load();
    window.show();
    QCoreApplication::processEvents();
    cx::gui::MemoryGridView* grid = window.grid();
    int i = 0;
    for (auto _ : st) {
        // Busy bytes of the KNX and SDO range, one after another.
        const QPoint at = grid->cell_rect(100 + (i++ % 50)).center();
        QMouseEvent move(QEvent::MouseMove, at, grid->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &move);
        window.popup()->repaint();
    }
    if (!window.popup()->isVisible()) st.SkipWithError("no tooltip");
}
BENCHMARK(BM_HoverTooltip)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
