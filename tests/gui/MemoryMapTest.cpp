/*
 * Drives the exchange memory map window over a copy of a small analysis fixture and checks what it
 * shows and does. Each test builds a Map, which copies the fixture into a temporary PROJECTS/Plant
 * configuration, points the shell state at it and creates the window. open() then loads and shows
 * the window. The tests read the findings and paths trees, move and click the mouse over grid
 * cells to drive the byte popup, select items to light the grid, save pictures, and feed a broken
 * document to load(). Messages go through a ScriptedPrompter, whose recorded texts the tests
 * check.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "core/analysis/MemoryUse.h"
#include "core/language/LangTable.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "gui/analysis/BytePopup.h"
#include "gui/analysis/MemoryGridView.h"
#include "gui/analysis/TFMemoryMap.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDir.h"

#include <pugixml.hpp>

namespace fs = std::filesystem;
using cx::MemoryTable;
using cx::RowRef;
using cx::gui::TFMemoryMap;
using cx::gui::test::ScriptedPrompter;

namespace {

// Source of the fixture documents; Map copies them, so no test writes to this folder.
const fs::path Fixture = fs::path(CX_FIXTURES_DIR) / "analysis" / "small";

// The map of a copy of the small fixture, opened as the main window opens it, with every
// row the window asks to open recorded.
struct Map {
    cx::test::TempDir dir;
    // Declared after dir, so dir is constructed first and its path exists when the state is built
    // on it.
    cx::ShellState state{dir.path()};
    cx::LangTable lang;
    ScriptedPrompter prompter;
    // Created at the end of the constructor body, once the configuration is active and its files
    // are set, because the window is given this state.
    std::unique_ptr<TFMemoryMap> w;

    Map() {
        lang.Load_Default_Table();
        const fs::path conf = dir.path() / "PROJECTS" / "Plant";
        fs::create_directories(conf / "bin");
        // Only regular files are copied; any subfolder of the fixture is left out.
        for (const auto& f : fs::directory_iterator(Fixture))
            if (f.is_regular_file()) fs::copy_file(f.path(), conf / f.path().filename());
        state.Active_Conf_Name = "Plant";
        state.Active_Conf_Folder = conf;
        // Called once the active name and folder are in place; later tests write to state.File_PDO
        // and File_SDO_Server.
        state.Set_Files();
        w = std::make_unique<TFMemoryMap>(state, lang, prompter);
    }
    void open() {
        // The map is read before it is shown, and a failed read fails the test here.
        QVERIFY(w->load());
        w->show();
        // Waiting for exposure lets later mouse events reach a laid-out grid, whose cell_rect
        // positions the clicks depend on.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // What show_map would install.
        w->set_file_chooser([](const QString&, const QString&, const QString&) { return QString(); });
    }
    // Centre of the grid cell that shows a byte position, the point every mouse move and click
    // below aims at.
    QPoint cell(int position) { return w->grid()->cell_rect(position).center(); }
};

// Column 0 texts of the top-level items in display order; children are not included.
QStringList top_texts(QTreeWidget* t) {
    QStringList out;
    for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(0);
    return out;
}

}  // namespace

class MemoryMapTest : public QObject {
    Q_OBJECT
private slots:
    void lists_the_findings_and_paths() {
        Map m;
        m.open();
        // Expected order: conflicts, then unconnected, then unreachable, each by rising position;
        // a range such as 40-41 is one finding.
        QCOMPARE(top_texts(m.w->findings_list()),
                 (QStringList{"Conflict at position 30", "Conflict at position 51",
                              "Unconnected at position 12", "Unconnected at position 20",
                              "Unconnected at position 30", "Unconnected at positions 40-41",
                              "Unconnected at position 50", "Unconnected at position 51",
                              "Unreachable at position 3000"}));
        // Index 1 is the conflict at position 51, whose two rows both use that byte.
        QTreeWidgetItem* conflict = m.w->findings_list()->topLevelItem(1);
        QCOMPARE(conflict->childCount(), 0);   // the rows come when it unfolds
        conflict->setExpanded(true);
        QCOMPARE(conflict->childCount(), 2);
        QCOMPARE(conflict->child(0)->text(0), QStringLiteral("Receive PDO row 1 (0x201, Drive status)"));
        // The paths tree has one entry; unfolded, its second child names the next row in the path
        // and the bytes that row uses.
        QCOMPARE(m.w->paths_list()->topLevelItemCount(), 1);
        m.w->paths_list()->topLevelItem(0)->setExpanded(true);
        QCOMPARE(m.w->paths_list()->topLevelItem(0)->childCount(), 2);
        QCOMPARE(m.w->paths_list()->topLevelItem(0)->child(1)->text(0),
                 QString::fromUtf8("\u2192 Transmit PDO row 1 (0x181, Setpoint)\nat positions 10-11"));
        // The tab caption carries the count of top-level findings, nine here.
        QCOMPARE(m.w->findChild<QTabWidget*>("PC_Map")->tabText(0), QStringLiteral("Findings (9)"));
        QCOMPARE(m.w->L_SW_Desc()->text(), QStringLiteral("Exchange Memory Map - Plant"));
    }

    void hover_shows_every_row_of_the_byte_and_click_pins_it() {
        Map m;
        m.open();
        cx::gui::BytePopup* popup = m.w->popup();
        // Byte 51 holds the second conflict, so the unpinned popup lists both receive rows that
        // share it.
        QTest::mouseMove(m.w->grid(), m.cell(51));
        // QTRY_VERIFY polls while events run, since the popup need not show within the move event
        // itself.
        QTRY_VERIFY(popup->isVisible());
        QCOMPARE(popup->position(), 51);
        const QString text = popup->label()->text();
        QVERIFY2(text.contains("Receive PDO row 1 (0x201, Drive status)") && text.contains("Receive PDO row 2 (0x202, Valve)") &&
                     text.contains("Conflict"),
                 qPrintable(text));
        // While only hovering, the text carries no links; rows become links once the popup is
        // pinned.
        QVERIFY(!text.contains("<a href"));
        QVERIFY(!popup->pinned());

        // A click on another byte moves the popup there and pins it; the pinned text links
        // transmit row 1.
        QTest::mouseClick(m.w->grid(), Qt::LeftButton, {}, m.cell(10));
        QVERIFY(popup->pinned());
        QCOMPARE(popup->position(), 10);
        QVERIFY(popup->label()->text().contains(cx::gui::BytePopup::row_link({MemoryTable::Transmit_PDO, 1})));
        // Pinned, it stays on its byte while the mouse moves on.
        QTest::mouseMove(m.w->grid(), m.cell(30));
        QCOMPARE(popup->position(), 10);
        // Escape lets go of it first; the window stays.
        QTest::keyClick(m.w.get(), Qt::Key_Escape);
        QVERIFY(!popup->isVisible());
        QVERIFY(m.w->isVisible());
        // A free byte shows that no row uses it.
        QTest::mouseMove(m.w->grid(), m.cell(2000));
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(popup->label()->text().contains("No row uses this byte."));
    }

    void clicking_a_row_opens_its_editor_and_reads_again() {
        Map m;
        std::vector<RowRef> opened;
        // The editor that opens changes its document: the map reads it again when it is back.
        TFMemoryMap::OpenRow open = [&](RowRef row) {
            opened.push_back(row);
            // Emptying both PDO tables makes the map's second reading differ, which the after list
            // shows.
            cx::save_file_atomically(m.state.File_PDO, "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen>");
            return true;
        };
        QStringList after;
        // show_map runs its own loop until accept(), so the steps are queued to run inside it.
        QTimer::singleShot(0, m.w.get(), [&] {
            QTest::mouseClick(m.w->grid(), Qt::LeftButton, {}, m.cell(10));
            QVERIFY(m.w->popup()->pinned());
            emit m.w->popup()->label()->linkActivated(cx::gui::BytePopup::row_link({MemoryTable::Transmit_PDO, 1}));
            QVERIFY(!m.w->popup()->isVisible());
            // Captured right after the link, so it reflects the document as the editor left it.
            after = top_texts(m.w->findings_list());
            // A row in the list of a finding opens as well.
            QTreeWidget* list = m.w->findings_list();
            emit list->itemClicked(list->topLevelItem(0), 0);   // unfolds it
            emit list->itemClicked(list->topLevelItem(0)->child(1), 0);
            m.w->accept();
        });
        m.w->show_map(open);
        // Two openings: the link on byte 10, then child 1 of the first finding after the re-read.
        QCOMPARE(opened, (std::vector<RowRef>{{MemoryTable::Transmit_PDO, 1}, {MemoryTable::KNX, 5}}));
        QCOMPARE(after, (QStringList{"Conflict at position 30", "Unconnected at position 11",
                                     "Unconnected at position 20", "Unconnected at position 30",
                                     "Unconnected at positions 40-41"}));

        // An owner that wants the map closed (the row is in its own editor) gets it closed.
        bool closed_by_row = false;
        QTimer::singleShot(0, m.w.get(), [&] {
            QTreeWidget* list = m.w->findings_list();
            list->topLevelItem(0)->setExpanded(true);
            emit list->itemClicked(list->topLevelItem(0)->child(0), 0);
            closed_by_row = !m.w->isVisible();
            // Fallback close, so show_map returns even if the false answer left the window open.
            if (!closed_by_row) m.w->accept();
        });
        // An OpenRow that returns false asks the map to close.
        m.w->show_map([](RowRef) { return false; });
        QVERIFY(closed_by_row);
    }

    void selecting_a_knx_row_lights_its_path() {
        Map m;
        m.open();
        QTreeWidget* paths = m.w->paths_list();
        paths->setCurrentItem(paths->topLevelItem(0));
        // The highlight is a sequence, not a set: repeated positions stay, in the order the path
        // gives them.
        QCOMPARE(m.w->grid()->highlight(), (std::vector<int>{10, 11, 10, 10, 11, 12}));
        // Item 5 is the unconnected range 40-41, so only those two bytes light.
        m.w->findings_list()->setCurrentItem(m.w->findings_list()->topLevelItem(5));
        QCOMPARE(m.w->grid()->highlight(), (std::vector<int>{40, 41}));
    }

    void saves_the_picture_as_png_and_svg() {
        Map m;
        m.open();
        const fs::path png = m.dir.path() / "map.png", svg = m.dir.path() / "map.svg";
        QVERIFY(m.w->save_png(QString::fromStdString(png.string())));
        QVERIFY(m.w->save_svg(QString::fromStdString(svg.string())));
        QImage image(QString::fromStdString(png.string()));
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 1600);
        // The conflict's red is in the picture.
        bool red = false;
        // Every second pixel in both directions is tested for the exact colour; both loops stop at
        // the first match.
        for (int y = 0; y < image.height() && !red; y += 2)
            for (int x = 0; x < image.width() && !red; x += 2) red = image.pixel(x, y) == qRgb(0xD6, 0x28, 0x28);
        QVERIFY(red);
        const std::string text = cx::read_file(svg);
        // rfind from position 0 tests only for the prefix, so the SVG must open with an XML
        // declaration.
        QVERIFY(text.rfind("<?xml", 0) == 0);
        pugi::xml_document doc;
        QVERIFY(doc.load_string(text.c_str()));
        // The root's first text element carries the window title with the configuration name.
        QCOMPARE(QString(doc.document_element().child("text").text().get()), QStringLiteral("Exchange Memory Map - Plant"));

        // A file that cannot be written is reported, and nothing is left behind.
        QVERIFY(!m.w->save_svg(QString::fromStdString((m.dir.path() / "missing" / "map.svg").string())));
        // Exactly one message, and it names the folder that does not exist.
        QCOMPARE(m.prompter.shown.size(), std::size_t{1});
        QVERIFY(m.prompter.last().contains("missing"));
    }

    void an_unreadable_document_is_reported() {
        Map m;
        // A truncated SDO server document: its opening tags are never closed.
        cx::save_file_atomically(m.state.File_SDO_Server, "<SDO_Server_CANopen><SDO_Read>");
        QVERIFY(!m.w->load());
        QCOMPARE(m.prompter.shown.size(), std::size_t{1});
        QVERIFY(m.prompter.last().startsWith("The exchange memory cannot be shown:"));
        QVERIFY(m.prompter.last().contains("SDO_Server_CANopen.xml"));
    }
};

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(MemoryMapTest)
#include "MemoryMapTest.moc"
