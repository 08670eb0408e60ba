/*
 * A dialog that shows the exchange memory use of the active configuration: the grid and its legend
 * on the left, and a summary and two lists on the right, one of finding ranges and one of data
 * paths. load reads the map and hands it to the grid, and fill_lists rebuilds the lists from it;
 * add_rows fills in an entry's rows only when the entry is unfolded. Hovering over and clicking
 * the grid drive the byte popup, and selecting a list item highlights positions on the grid.
 * Opening a row calls the OpenRow callback, then either reloads the map or closes the dialog. The
 * map can be saved as SVG, or as a PNG rendered from that SVG.
 */
#include "gui/analysis/TFMemoryMap.h"

#include "core/analysis/MapPicture.h"
#include "core/analysis/MapText.h"
#include "core/analysis/MapTexts.h"
#include "core/analysis/MemoryUseReader.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/FileSave.h"
#include "core/shell/ShellState.h"
#include "gui/analysis/BytePopup.h"
#include "gui/analysis/MemoryGridView.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <QBuffer>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cx::gui {

namespace {

// Pixel sizes of the fixed parts of the layout; the grid takes whatever space remains.
constexpr int Side_Width = 340;
constexpr int Margin = 8;
constexpr int Legend_Height = 40;
constexpr int Button_Width = 112;
constexpr int Button_Height = 28;

// What an item of the lists stands for.
enum Role {
    // Stored on column 0 of every tree item.
    Role_Row_Index = Qt::UserRole,  // index into the map's rows, -1 for none
    // Set on top-level items only; it indexes ranges_ or the map's paths, depending on the list.
    Role_Entry,                     // index of a finding range or a data path
};

QIcon swatch_icon(cx::MapColour c) {
    QPixmap p(12, 12);
    const cx::Rgb rgb = cx::rgb_of(c);
    p.fill(QColor(rgb.r, rgb.g, rgb.b));
    return QIcon(p);
}

// Unconnected bytes use the free colour. The final return covers only values outside the three
// kinds.
cx::MapColour finding_colour(cx::FindingKind kind) {
    switch (kind) {
        case cx::FindingKind::Conflict: return cx::MapColour::Conflict;
        case cx::FindingKind::Unconnected: return cx::MapColour::Free;
        case cx::FindingKind::Unreachable: return cx::MapColour::Unreachable;
    }
    return cx::MapColour::Free;
}

// One entry per part, in order, repeats included.
std::vector<int> positions_of(const cx::RowUsage& row) {
    std::vector<int> out;
    for (const cx::BytePart& p : row.parts) out.push_back(p.position);
    return out;
}

}  // namespace

TFMemoryMap::TFMemoryMap(cx::ShellState& state, const cx::LangTable& lang, Prompter& prompter,
                         QWidget* parent)
    : DialogFrame(parent), state_(state), lang_(lang), prompter_(prompter),
      map_(std::make_unique<cx::MemoryMap>()) {
    setObjectName(QStringLiteral("TFMemoryMap"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    grid_ = new MemoryGridView(this);
    grid_->setObjectName(QStringLiteral("Memory_Grid"));
    // The grid starts on an empty map, so map_ is never null, even before load.
    grid_->set_map(map_.get());
    // The popup is a child of the dialog.
    popup_ = new BytePopup(lang_, this);
    legend_ = new QLabel(this);
    legend_->setObjectName(QStringLiteral("L_Legend"));
    legend_->setTextFormat(Qt::RichText);
    legend_->setWordWrap(true);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("L_Summary"));
    summary_->setWordWrap(true);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("PC_Map"));
    findings_ = new QTreeWidget(tabs_);
    findings_->setObjectName(QStringLiteral("TV_Findings"));
    auto* paths_page = new QWidget(tabs_);
    auto* paths_box = new QVBoxLayout(paths_page);
    paths_box->setContentsMargins(0, 4, 0, 0);
    paths_hint_ = new QLabel(paths_page);
    paths_hint_->setWordWrap(true);
    paths_hint_->setContentsMargins(4, 0, 4, 0);
    paths_box->addWidget(paths_hint_);
    paths_ = new QTreeWidget(paths_page);
    paths_->setObjectName(QStringLiteral("TV_Paths"));
    paths_box->addWidget(paths_, 1);
    // Both lists share the same look and the same handlers; the handlers tell the lists apart by
    // treeWidget() or by item data.
    for (QTreeWidget* t : {findings_, paths_}) {
        t->setHeaderHidden(true);
        t->setRootIsDecorated(true);
        // Long row names scroll sideways rather than being cut.
        t->setTextElideMode(Qt::ElideNone);
        t->header()->setStretchLastSection(false);
        // Sized to the rows shown (the unfolded ones), which are few.
        t->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
        t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        connect(t, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* item) { on_current_item(item); });
        connect(t, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { on_item_clicked(item); });
        connect(t, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { on_item_clicked(item); });
        // Unfolding an entry, by a click or by its indicator, creates its rows.
        connect(t, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) { add_rows(item); });
    }
    tabs_->addTab(findings_, QString());
    tabs_->addTab(paths_page, QString());
    // Switching tabs re-applies the highlight of the shown list's current item, so the grid
    // matches the visible list.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int) {
        const QTreeWidget* t = tabs_->currentIndex() == 0 ? findings_ : paths_;
        on_current_item(t->currentItem());
    });

    const auto button = [this](const char* name) {
        auto* b = new QPushButton(bottom_panel());
        b->setObjectName(QString::fromLatin1(name));
        // Without auto default, Enter in the dialog does not press one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    Btn_Save_PNG = button("Btn_Save_PNG");
    Btn_Save_SVG = button("Btn_Save_SVG");
    Btn_Close = button("Btn_Close");
    connect(Btn_Save_PNG, &QPushButton::clicked, this, [this] { Btn_Save_PNGClick(); });
    connect(Btn_Save_SVG, &QPushButton::clicked, this, [this] { Btn_Save_SVGClick(); });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);

    connect(grid_, &MemoryGridView::hovered, this, [this](int p, QPoint g) { on_hover(p, g); });
    connect(grid_, &MemoryGridView::activated, this, [this](int p, QPoint g) { on_activate(p, g); });
    // A row link in a pinned popup opens the row the same way a list row does.
    connect(popup_, &BytePopup::row_activated, this, [this](cx::RowRef r) { open_row(r); });

    // File choice goes through choose_file_. By default it asks with the system save dialog, which
    // returns an empty name when cancelled.
    choose_file_ = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };

    setMinimumSize(900, 600);
    // Cells of 10 pixels where the screen has room, so they are easy to hit.
    const QSize grid = MemoryGridView::size_for_pitch(10);
    // The width covers the grid, the side panel and three margins; the height covers the title,
    // the grid, the legend, the bottom panel and the margins.
    QSize size(grid.width() + Side_Width + 3 * Margin,
               Title_Height + Margin + grid.height() + Legend_Height + Margin + Bottom_Height);
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(s->availableGeometry().size() - QSize(40, 80)).expandedTo(minimumSize());
    resize(size);
    // Sets all texts and fills the lists, here for the empty map.
    Set_Lang();
}

TFMemoryMap::~TFMemoryMap() = default;

// Besides the fixed texts, this rebuilds the lists, whose entries are also taken from the language
// table.
void TFMemoryMap::Set_Lang() {
    const auto t = [this](int n) { return qs(lang_.text(n)); };
    setWindowTitle(t(cx::Text_Map_Title));
    L_SW_Desc()->setText(t(cx::Text_Map_Title));
    Btn_Save_PNG->setText(t(cx::Text_Map_Save_PNG));
    Btn_Save_SVG->setText(t(cx::Text_Map_Save_SVG));
    Btn_Close->setText(t(cx::Text_Map_Close));
    paths_hint_->setText(t(cx::Text_Map_Paths_Hint));
    QString legend;
    // Each colour of Map_Legend gets a colour block and its name, followed by a heavy line for the
    // reachable limit.
    for (cx::MapColour c : cx::Map_Legend)
        legend += QStringLiteral("<span style=\"background-color:%1;\">&nbsp;&nbsp;&nbsp;&nbsp;</span>&nbsp;%2"
                                 "&nbsp;&nbsp;&nbsp; ")
                      .arg(qs(cx::css_colour(c)), t(cx::legend_text(c)).toHtmlEscaped());
    legend += QStringLiteral("<b>&#9473;&#9473;</b>&nbsp;") + t(cx::Text_Map_Legend_Limit).toHtmlEscaped();
    legend_->setText(legend);
    fill_lists();
}

void TFMemoryMap::layout_changed() {
    const int top = Title_Height + Margin;
    const int bottom = height() - Bottom_Height - Margin;
    const int grid_width = width() - Side_Width - 3 * Margin;
    // The grid gets the left area above the legend, and the legend goes under the part the grid
    // actually uses, starting past its 40-pixel label column.
    grid_->setGeometry(Margin, top, grid_width, bottom - top - Legend_Height);
    // The legend right under the cells, however large they came out.
    legend_->setGeometry(Margin + 40, top + grid_->used_size().height() + 4, grid_->used_size().width() - 40,
                         Legend_Height);
    // The side panel sits at the right margin, with a summary 36 pixels high and the tabs below
    // it.
    const int side_left = width() - Side_Width - Margin;
    summary_->setGeometry(side_left, top, Side_Width, 36);
    tabs_->setGeometry(side_left, top + 40, Side_Width, bottom - top - 40);

    const int y = (Bottom_Height - Button_Height) / 2;
    // The two save buttons are 20 pixels wider than Close and sit on the left; Close sits at the
    // right edge.
    Btn_Save_PNG->setGeometry(Margin, y, Button_Width + 20, Button_Height);
    Btn_Save_SVG->setGeometry(Margin + Button_Width + 28, y, Button_Width + 20, Button_Height);
    Btn_Close->setGeometry(width() - Margin - Button_Width, y, Button_Width, Button_Height);
}

bool TFMemoryMap::load(const cx::AccessDocument* edited) {
    edited_ = edited;
    try {
        // The map is read before anything changes, so a failure leaves the old map and lists in
        // place.
        auto map = std::make_unique<cx::MemoryMap>(cx::read_memory_use(state_.Active_Conf_Folder, edited));
        // The popup is released before the switch, because it describes a byte of the old map.
        popup_->unpin();
        // The grid gets the new map before map_ takes it, because assigning map_ frees the old map
        // the grid was still pointing to.
        grid_->set_map(map.get());
        map_ = std::move(map);
    } catch (const cx::Error& e) {
        // The reason follows the fixed message on a new line, and the dialog keeps its previous
        // contents.
        prompter_.error(qs(lang_.text(cx::Text_Map_Cannot_Show)) + QStringLiteral("\n") + qs(e.what()));
        return false;
    }
    // The title now names the configuration that was loaded.
    L_SW_Desc()->setText(picture_title());
    fill_lists();
    return true;
}

// Runs the dialog modally; when load fails, the dialog is not shown.
void TFMemoryMap::show_map(OpenRow open_row, const cx::AccessDocument* edited) {
    open_row_ = std::move(open_row);
    if (!load(edited)) return;
    exec();
    // The callback and the document are dropped once the dialog closes, so open_row does nothing
    // between runs.
    open_row_ = nullptr;
    edited_ = nullptr;
}

QString TFMemoryMap::picture_title() const {
    QString title = qs(lang_.text(cx::Text_Map_Title));
    // With no configuration name, the title is the plain text.
    if (!state_.Active_Conf_Name.empty()) title += QStringLiteral(" - ") + qs(state_.Active_Conf_Name);
    return title;
}

void TFMemoryMap::fill_lists() {
    // Returns while the lists do not exist yet.
    if (!findings_) return;
    const cx::MemoryMap& map = *map_;
    const auto t = [this](int n) { return qs(lang_.text(n)); };
    // Any highlight refers to entries that are about to be replaced.
    grid_->clear_highlight();

    // A full configuration has hundreds of findings with several rows each: the rows of an
    // entry are made when it is unfolded (add_rows), and the entries apart from the list and
    // handed over in one go, since an item in a list tells the list of every text set on it.
    ranges_ = cx::finding_ranges(map);
    int counts[3] = {0, 0, 0};
    QList<QTreeWidgetItem*> findings;
    findings.reserve(static_cast<qsizetype>(ranges_.size()));
    for (std::size_t i = 0; i < ranges_.size(); ++i) {
        const cx::FindingRange& f = ranges_[i];
        // counts is indexed by the kind's value; the summary reads slots 0, 1 and 2 as conflict,
        // unconnected and unreachable.
        ++counts[static_cast<int>(f.kind)];
        auto* item = new QTreeWidgetItem;
        item->setText(0, qs(cx::finding_kind_text(f.kind, lang_) + " " + cx::at_positions_text(f.first, f.last, lang_)));
        item->setToolTip(0, qs(cx::finding_explanation(f.kind, lang_)));
        item->setIcon(0, swatch_icon(finding_colour(f.kind)));
        // A row role of -1 marks a finding, which on_current_item highlights by its range.
        item->setData(0, Role_Row_Index, -1);
        item->setData(0, Role_Entry, static_cast<int>(i));
        // The indicator shows before any child exists, so the entry can be unfolded, which runs
        // add_rows.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        findings.push_back(item);
    }
    QList<QTreeWidgetItem*> paths;
    for (std::size_t i = 0; i < map.paths().size(); ++i) {
        const cx::DataPath& p = map.paths()[i];
        auto* item = new QTreeWidgetItem;
        const QString label = qs(cx::row_label(map.rows()[static_cast<std::size_t>(p.knx_row)], lang_) + "\n" +
                                 cx::at_positions_text(p.positions, lang_));
        item->setText(0, label);
        item->setToolTip(0, label);
        item->setIcon(0, swatch_icon(cx::MapColour::Path));
        // A path item carries its KNX row, so selecting it highlights the whole path.
        item->setData(0, Role_Row_Index, p.knx_row);
        item->setData(0, Role_Entry, static_cast<int>(i));
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        paths.push_back(item);
    }
    for (auto [list, items] : {std::pair{findings_, &findings}, std::pair{paths_, &paths}}) {
        // Updates stay off while clearing and adding, so each list repaints only once.
        list->setUpdatesEnabled(false);
        list->clear();
        list->addTopLevelItems(*items);
        list->setUpdatesEnabled(true);
    }

    const int path_count = static_cast<int>(map.paths().size());
    // Two lines with two labelled counts each; the unconnected and paths counts share the
    // positions of their lines.
    summary_->setText(QStringLiteral("%1: %2    %3: %4\n%5: %6    %7: %8")
                          .arg(t(cx::Text_Map_Conflict)).arg(counts[0])
                          .arg(t(cx::Text_Map_Unconnected)).arg(counts[1])
                          .arg(t(cx::Text_Map_Unreachable)).arg(counts[2])
                          .arg(t(cx::Text_Map_Paths)).arg(path_count));
    // The findings tab counts ranges, not single bytes.
    tabs_->setTabText(0, QStringLiteral("%1 (%2)").arg(t(cx::Text_Map_Findings)).arg(ranges_.size()));
    tabs_->setTabText(1, QStringLiteral("%1 (%2)").arg(t(cx::Text_Map_Paths)).arg(path_count));
}

void TFMemoryMap::add_rows(QTreeWidgetItem* item) {
    // Only top-level entries get rows, and only once: existing children mean the rows were already
    // made.
    if (!item || item->parent() || item->childCount() > 0) return;
    const cx::MemoryMap& map = *map_;
    const std::size_t entry = static_cast<std::size_t>(item->data(0, Role_Entry).toInt());
    const QString open_hint = QStringLiteral("\n") + qs(lang_.text(cx::Text_Map_Open_Hint));
    QList<QTreeWidgetItem*> rows;
    auto add = [&](int row, const QString& text) {
        auto* child = new QTreeWidgetItem;
        child->setText(0, text);
        // The tooltip adds the hint that the row can be opened.
        child->setToolTip(0, text + open_hint);
        child->setData(0, Role_Row_Index, row);
        rows.push_back(child);
    };
    if (item->treeWidget() == findings_) {
        // An index beyond the current ranges adds nothing.
        if (entry >= ranges_.size()) return;
        for (int r : ranges_[entry].rows) add(r, qs(cx::row_label(map.rows()[static_cast<std::size_t>(r)], lang_)));
    } else {
        if (entry >= map.paths().size()) return;
        // Each CANopen member gets one arrow if its flow is Puts and the other arrow if not, then
        // its label, with its positions on a second line.
        for (const cx::PathMember& m : map.paths()[entry].canopen) {
            const cx::RowUsage& c = map.rows()[static_cast<std::size_t>(m.row)];
            // The arrow shows the way of the data: into the KNX row, or out of it.
            add(m.row, QString(cx::flow_of(c.row.table) == cx::Flow::Puts ? QChar(0x2190) : QChar(0x2192)) +
                           QStringLiteral(" ") + qs(cx::row_label(c, lang_) + "\n" +
                                                    cx::at_positions_text(m.positions, lang_)));
        }
    }
    // All rows are added in one call.
    item->addChildren(rows);
}

void TFMemoryMap::on_hover(int position, QPoint global) {
    // A pinned popup stays as it is until it is unpinned.
    if (popup_->pinned()) return;
    if (position < 0) {
        popup_->hide();
        return;
    }
    popup_->show_byte(*map_, position, global, false);
}

void TFMemoryMap::on_activate(int position, QPoint global) {
    // Clicking a free byte releases a pinned popup instead of pinning an empty one.
    if (map_->uses(position).empty()) {
        popup_->unpin();
        return;
    }
    popup_->show_byte(*map_, position, global, true);
}

void TFMemoryMap::on_current_item(QTreeWidgetItem* item) {
    if (!item) {
        grid_->clear_highlight();
        return;
    }
    const cx::MemoryMap& map = *map_;
    const int row = item->data(0, Role_Row_Index).toInt();
    // A row of -1 marks a finding entry.
    if (row < 0) {
        // A finding: its positions.
        const std::size_t entry = static_cast<std::size_t>(item->data(0, Role_Entry).toInt());
        if (entry >= ranges_.size()) return;
        std::vector<int> positions;
        // A range of 100..103 gives positions 100, 101, 102 and 103, all lit and framed.
        for (int p = ranges_[entry].first; p <= ranges_[entry].last; ++p) positions.push_back(p);
        grid_->set_highlight(positions, positions);
        return;
    }
    const cx::RowUsage& usage = map.rows()[static_cast<std::size_t>(row)];
    // Only KNX rows are looked up for a path. A CANopen row, or a KNX row without a path, shows
    // just its own bytes.
    const cx::DataPath* path = cx::side_of(usage.row.table) == cx::Side::KNX ? map.path_of(row) : nullptr;
    if (!path) {
        const std::vector<int> own = positions_of(usage);
        grid_->set_highlight(own, own);
        return;
    }
    // A KNX row's path: its own bytes framed, the bytes of every CANopen row it meets lit.
    std::vector<int> lit = positions_of(usage);
    for (const cx::PathMember& m : path->canopen) {
        const std::vector<int> more = positions_of(map.rows()[static_cast<std::size_t>(m.row)]);
        lit.insert(lit.end(), more.begin(), more.end());
    }
    // Lit positions can repeat when rows share bytes; set_highlight only marks each of them.
    grid_->set_highlight(lit, positions_of(usage));
}

void TFMemoryMap::on_item_clicked(QTreeWidgetItem* item) {
    if (!item) return;
    const int row = item->data(0, Role_Row_Index).toInt();
    // A click on a finding or a path unfolds its rows; a click on a row opens the row's editor.
    if (!item->parent()) {
        // setExpanded emits itemExpanded, which creates the rows through add_rows.
        item->setExpanded(true);
        return;
    }
    // A child item with a row opens that row.
    if (row >= 0) open_row(map_->rows()[static_cast<std::size_t>(row)].row);
}

void TFMemoryMap::open_row(cx::RowRef row) {
    // The popup is released first, because the row's editor takes over.
    popup_->unpin();
    if (!open_row_) return;
    // A true result reloads the map with the same edited document, so the change shows; a false
    // result closes the dialog.
    if (open_row_(row))
        load(edited_);
    else
        accept();
}

// The SVG of the map with the current title, used by both save buttons.
std::string TFMemoryMap::picture_svg() const { return cx::map_svg(*map_, lang_, cx::gui::ss(picture_title())); }

QString TFMemoryMap::suggested_file(const char* extension) const {
    // A configuration named "Plant" gives Plant_memory_map.png in the active configuration folder;
    // without a name, the file is memory_map.png.
    const std::string name = (state_.Active_Conf_Name.empty() ? std::string("memory_map")
                                                              : state_.Active_Conf_Name + "_memory_map") +
                             extension;
    return qpath(state_.Active_Conf_Folder / fspath(qs(name)));
}

bool TFMemoryMap::save_svg(const QString& file) {
    try {
        // An XML declaration is put in front of the SVG text before it is saved.
        cx::save_file_atomically(fspath(file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + picture_svg());
        return true;
    } catch (const cx::Error& e) {
        prompter_.error(qs(e.what()));
        return false;
    }
}

bool TFMemoryMap::save_png(const QString& file) {
    const QByteArray svg = QByteArray::fromStdString(picture_svg());
    QSvgRenderer renderer(svg);
    // Twice the picture's size, so that it prints sharp.
    QImage image(renderer.defaultSize() * 2, QImage::Format_RGB32);
    // White fills the background, since RGB32 has no transparency.
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // The painter ends with this block, before the image is encoded.
        renderer.render(&p);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG is encoded in memory, so the file is written by the same save_file_atomically call
    // that the SVG uses.
    image.save(&buffer, "PNG");
    try {
        // A cx::Error from saving is shown to the user and gives false.
        cx::save_file_atomically(fspath(file), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        return true;
    } catch (const cx::Error& e) {
        prompter_.error(qs(e.what()));
        return false;
    }
}

void TFMemoryMap::Btn_Save_PNGClick() {
    const QString file = choose_file_(qs(lang_.text(cx::Text_Map_Save_PNG)), suggested_file(".png"),
                                      qs(lang_.text(cx::Text_Map_PNG_Filter)));
    // An empty name means the dialog was cancelled, and nothing is saved.
    if (!file.isEmpty()) save_png(file);
}

void TFMemoryMap::Btn_Save_SVGClick() {
    const QString file = choose_file_(qs(lang_.text(cx::Text_Map_Save_SVG)), suggested_file(".svg"),
                                      qs(lang_.text(cx::Text_Map_SVG_Filter)));
    // Same as for PNG: an empty name saves nothing.
    if (!file.isEmpty()) save_svg(file);
}

void TFMemoryMap::hideEvent(QHideEvent* event) {
    // The popup is released whenever the dialog hides, so it starts unpinned the next time.
    popup_->unpin();
    DialogFrame::hideEvent(event);
}

void TFMemoryMap::keyPressEvent(QKeyEvent* event) {
    // Escape first lets go of a pinned tooltip, then closes the window.
    if (event->key() == Qt::Key_Escape && popup_->isVisible()) {
        popup_->unpin();
        event->accept();
        return;
    }
    // Other keys, and Escape while no popup is shown, go to DialogFrame.
    DialogFrame::keyPressEvent(event);
}

}  // namespace cx::gui
