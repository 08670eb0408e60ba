#pragma once
// Shared pieces of the editor dialog tests: a configuration in a temporary folder, and a user's
// hands on a grid (type into a cell, pick a list item, tick a box, click a row number).
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <pugixml.hpp>

#include "core/language/LangTable.h"
#include "core/language/TextFill.h"
#include "core/shell/ShellState.h"
#include "gui/widgets/Text.h"
#include "support/ScriptedPrompter.h"

namespace cx::gui::test {

// An active configuration in a fresh folder, the English table and a scripted prompter.
struct Workspace {
    QTemporaryDir dir;
    cx::ShellState state{fspath(dir.path())};
    cx::LangTable lang;
    ScriptedPrompter prompter;

    Workspace() {
        lang.Load_Default_Table();
        state.Active_Conf_Name = "Test";
        state.Active_Conf_Folder = fspath(dir.path());
        state.Set_Files();
    }
    QString text(int n) const { return qs(lang.text(n)); }
    // Text n with its %1, %2, ... filled in.
    QString text(int n, std::initializer_list<std::string_view> values) const {
        return qs(cx::fill_in(lang.text(n), values));
    }
};

inline void write_file(const std::filesystem::path& path, const QByteArray& bytes) {
    QFile f(qpath(path));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

inline QByteArray read_bytes(const std::filesystem::path& path) {
    QFile f(qpath(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// The rows of a section of a stored document, each as "attr=value|attr=value|...".
inline QStringList stored_rows(const std::filesystem::path& path, const char* section) {
    pugi::xml_document doc;
    const QByteArray bytes = read_bytes(path);
    if (!doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()))) return {"<unreadable>"};
    const pugi::xml_node sec = doc.first_child().child(section);
    if (!sec) return {"<no section>"};
    QStringList rows;
    for (const pugi::xml_node& row : sec.children()) {
        QStringList cells;
        for (const pugi::xml_attribute& a : row.attributes())
            cells << QString::fromUtf8(a.name()) + "=" + QString::fromUtf8(a.value());
        rows << cells.join('|');
    }
    return rows;
}

inline QModelIndex cell_index(QTableView* grid, int row, int column) {
    return grid->model()->index(row - 1, column);
}

inline QString cell(QTableView* grid, int row, int column) {
    return cell_index(grid, row, column).data(Qt::EditRole).toString();
}

inline bool ticked(QTableView* grid, int row, int column) {
    return cell_index(grid, row, column).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Opens the cell's editor as a double click would and returns it.
inline QWidget* open_editor(QTableView* grid, int row, int column) {
    const QModelIndex index = cell_index(grid, row, column);
    grid->scrollTo(index);
    grid->setCurrentIndex(index);
    grid->edit(index);
    return grid->indexWidget(index);
}

// Replaces the cell's text by typing and leaves the editor open.
inline void type_cell_unfinished(QTableView* grid, int row, int column, const QString& text) {
    QWidget* editor = open_editor(grid, row, column);
    QVERIFY2(editor, "the cell opens no editor");
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
}

// Replaces the cell's text by typing, then Enter.
inline void type_cell(QTableView* grid, int row, int column, const QString& text) {
    type_cell_unfinished(grid, row, column, text);
    QWidget* editor = grid->indexWidget(cell_index(grid, row, column));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();   // Enter commits and closes through a queued call
    QVERIFY(!grid->indexWidget(cell_index(grid, row, column)));
}

// Picks an item of a drop-down list cell by typing its text, then Enter.
inline void pick_item(QTableView* grid, int row, int column, const QString& item) {
    auto* combo = qobject_cast<QComboBox*>(open_editor(grid, row, column));
    QVERIFY2(combo, "the cell opens no list");
    QVERIFY2(!combo->isEditable(), "a drop-down list cell must not take free text");
    QTest::keyClicks(combo, item);
    QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QVERIFY(!grid->indexWidget(cell_index(grid, row, column)));
}

// A left click in the middle of a cell.
inline void click_cell(QTableView* grid, int row, int column) {
    const QModelIndex index = cell_index(grid, row, column);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

template <class T>
T* find(QWidget* dialog, const char* name) {
    T* w = dialog->findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no widget named %s", name);
    return w;
}

inline void click(QWidget* dialog, const char* button) {
    QTest::mouseClick(find<QWidget>(dialog, button), Qt::LeftButton);
}

// A click on the tab of a page of PageControl1.
inline void show_page(QWidget* dialog, int page) {
    QTabBar* tabs = find<QTabWidget>(dialog, "PageControl1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
}

inline int page_shown(QWidget* dialog) {
    return find<QTabWidget>(dialog, "PageControl1")->currentIndex();
}

}  // namespace cx::gui::test
