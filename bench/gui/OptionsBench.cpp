// The options dialog's showing (it rebuilds the language list and loads the flags of page 1)
// over a language folder of n files, and one version query answered by a loopback server.
#include <QApplication>
#include <QHostAddress>
#include <QImage>
#include <QEventLoop>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/language/LangTable.h"
#include "core/shell/ShellState.h"
#include "gui/shell/LinkOpener.h"
#include "gui/shell/TFSoftOptions.h"
#include "gui/shell/VersionService.h"
#include "gui/widgets/Prompter.h"

namespace {

namespace fs = std::filesystem;

// Ignores every link request, so nothing leaves the process while the dialog runs.
struct NoLinks : cx::gui::LinkOpener {
    void open(const QString&) override {}
};
// Answers every confirmation with no and drops errors and notices, so no message box waits for a
// click during the timing.
struct NoPrompts : cx::gui::Prompter {
    void error(const QString&) override {}
    bool confirm(const QString&) override { return false; }
    void inform(const QString&) override {}
};

struct TempFolder {
    fs::path path;
    // mkdtemp swaps the trailing XXXXXX for a unique name and makes the folder, editing the string
    // in place, which is why t is passed through data().
    TempFolder() {
        std::string t = (fs::temp_directory_path() / "cx4410-bench-XXXXXX").string();
        if (!::mkdtemp(t.data())) throw std::runtime_error("cannot create a temporary folder");
        path = t;
    }
    ~TempFolder() {
        // Removal errors go into ec and are dropped, so the destructor does not throw on a failed
        // removal.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// An 8 x 8 picture, enough for the loader to do its work.
void write_flag(const fs::path& file) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(QString::fromStdString(file.string()), "BMP");
}

void BM_OptionsShow(benchmark::State& st) {
    TempFolder dir;
    cx::ShellState state(dir.path);
    fs::create_directories(state.Language_Folder);
    // Each step writes a pair, LanguageN.lng with one entry and LanguageN.bmp as its flag, so
    // Arg(600) puts 1200 files in the folder.
    for (int i = 0; i < st.range(0); ++i) {
        const std::string name = "Language" + std::to_string(i);
        std::ofstream(state.Language_Folder / (name + ".lng")) << "STR0 = x\r\n";
        write_flag(state.Language_Folder / (name + ".bmp"));
    }
    cx::LangTable lang;
    lang.Load_Default_Table();
    NoPrompts prompter;
    NoLinks links;
    cx::gui::VersionService versions(nullptr, QStringLiteral("http://127.0.0.1:1/"), 1000);
    cx::gui::TFSoftOptions dialog(state, lang, prompter, nullptr, versions, links);
    for (auto _ : st) {
        dialog.show();
        dialog.hide();
    }
}
BENCHMARK(BM_OptionsShow)->Arg(6)->Arg(60)->Arg(600)->Unit(benchmark::kMillisecond);

void BM_VersionQueryLoopback(benchmark::State& st) {
    QTcpServer server;
    // Port 0 lets the system choose a free port, which serverPort() reads back for the service's
    // address.
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, [&server] {
        // One newConnection signal can stand for several queued connections, so every pending one
        // is taken in the loop.
        while (QTcpSocket* s = server.nextPendingConnection()) {
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                s->readAll();
                // The body "VER. 1.001" is 10 bytes, matching Content-Length; the socket then
                // closes, as the Connection header states.
                s->write("HTTP/1.0 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\nVER. 1.001");
                s->disconnectFromHost();
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    cx::gui::VersionService versions(nullptr, QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
    for (auto _ : st) {
        // From the request to the answer handled by the event loop.
        QEventLoop loop;
        bool newer = false;
        // The callback records the verdict and quits the loop, so exec() below returns once the
        // answer has been handled.
        versions.Check_Version(&loop, [&](bool n) {
            newer = n;
            loop.quit();
        });
        loop.exec();
        if (!newer) {
            st.SkipWithError("no newer version seen");
            return;
        }
    }
}
BENCHMARK(BM_VersionQueryLoopback)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // QApplication removes the Qt options it knows from argc and argv before benchmark::Initialize
    // parses what is left.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
