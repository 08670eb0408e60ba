#pragma once
#include "gui/widgets/DialogFrame.h"

#include <functional>
#include <memory>

#include "core/analysis/MapText.h"
#include "core/analysis/MemoryMap.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace cx {
class AccessDocument;
class LangTable;
struct ShellState;
}  // namespace cx

namespace cx::gui {

class BytePopup;
class MemoryGridView;
class Prompter;

// The Memory Map window: every exchange-memory byte of the active configuration as a coloured
// cell with a tooltip of the rows on it, a legend, the findings and the data paths. A click on
// a row (in the pinned tooltip or in the lists) asks the owner to open that row's editor there;
// selecting a finding or a KNX row's path highlights its bytes. The picture can be saved as PNG
// and SVG. Everything it shows comes from core's map; the window holds no rule.
class TFMemoryMap : public DialogFrame {
    Q_OBJECT
public:
    // Opens the editor of a row at that row; true when the map stays open (it then reads the
    // documents again), false when the map is to close.
    using OpenRow = std::function<bool(cx::RowRef)>;
    // Asks for a file to save to; an empty text cancels.
    using ChooseFile = std::function<QString(const QString& caption, const QString& suggested,
                                             const QString& filter)>;

    TFMemoryMap(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                QWidget* parent = nullptr);
    ~TFMemoryMap() override;

    void Set_Lang();

    // Reads the active configuration's documents (`edited` standing for its own document) and
    // fills the window; false after an error box when a document cannot be read.
    bool load(const cx::AccessDocument* edited = nullptr);
    // load, then shows the window modally until it closes.
    void show_map(OpenRow open_row, const cx::AccessDocument* edited = nullptr);

    // What a click on a row does.
    void open_row(cx::RowRef row);
    // Saves the picture; errors are shown, false returned.
    bool save_png(const QString& file);
    bool save_svg(const QString& file);
    void set_file_chooser(ChooseFile chooser) { choose_file_ = std::move(chooser); }

    const cx::MemoryMap& map() const { return *map_; }
    MemoryGridView* grid() const { return grid_; }
    BytePopup* popup() const { return popup_; }
    QTreeWidget* findings_list() const { return findings_; }
    QTreeWidget* paths_list() const { return paths_; }

protected:
    void layout_changed() override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill_lists();
    // The rows of a finding or a path, under its entry in the list.
    void add_rows(QTreeWidgetItem* item);
    void on_hover(int position, QPoint global);
    void on_activate(int position, QPoint global);
    void on_current_item(QTreeWidgetItem* item);
    void on_item_clicked(QTreeWidgetItem* item);
    void Btn_Save_PNGClick();
    void Btn_Save_SVGClick();
    QString picture_title() const;
    QString suggested_file(const char* extension) const;
    std::string picture_svg() const;

    cx::ShellState& state_;
    const cx::LangTable& lang_;
    Prompter& prompter_;
    std::unique_ptr<cx::MemoryMap> map_;
    std::vector<cx::FindingRange> ranges_;   // the entries of the findings list
    const cx::AccessDocument* edited_ = nullptr;
    OpenRow open_row_;
    ChooseFile choose_file_;

    MemoryGridView* grid_ = nullptr;
    BytePopup* popup_ = nullptr;
    QLabel* legend_ = nullptr;
    QLabel* summary_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTreeWidget* findings_ = nullptr;
    QTreeWidget* paths_ = nullptr;
    QLabel* paths_hint_ = nullptr;
    QPushButton* Btn_Save_PNG = nullptr;
    QPushButton* Btn_Save_SVG = nullptr;
    QPushButton* Btn_Close = nullptr;
};

}  // namespace cx::gui
