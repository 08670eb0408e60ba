#include "gui/editors/AccessTableDialog.h"

#include "core/analysis/MapTexts.h"
#include "core/language/LangTable.h"
#include "core/shell/Error.h"
#include "core/shell/ShellState.h"
#include "gui/editors/AccessTableModel.h"
#include "gui/editors/CheckDelegate.h"
#include "gui/editors/ComboDelegate.h"
#include "gui/editors/ListDelegate.h"
#include "gui/widgets/Prompter.h"
#include "gui/widgets/Text.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QLabel>
#include <QVBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>

namespace cx::gui {

namespace {

constexpr int Title_Height = DialogFrame::Title_Height;
constexpr int Panel_Height = DialogFrame::Bottom_Height;
constexpr int Row_Height = 20;
constexpr int Number_Column_Width = 40;
constexpr int Min_Column_Width = 40;
constexpr int Button_Width = 112;
constexpr int Button_Height = 28;
constexpr int Button_Pitch = 120;

QStringList to_qt(const std::vector<std::string>& items) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& s : items) out << qs(s);
    return out;
}

}  // namespace

// The grid of one table. It exposes the view's editor hand-over so that a button can take the
// text of an open cell editor before it acts on the table.
class AccessTableDialog::Grid : public QTableView {
public:
    using QTableView::QTableView;

    void finish_editing() {
        if (state() != QAbstractItemView::EditingState) return;
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

struct AccessTableDialog::Page {
    QWidget* page = nullptr;
    Grid* grid = nullptr;
    AccessTableModel* model = nullptr;
    bool columns_fitted = false;
};

AccessTableDialog::AccessTableDialog(cx::ShellState& state, const cx::LangTable& lang,
                                     Prompter& prompter, const cx::DocumentSchema& schema,
                                     std::filesystem::path cx::ShellState::*document_path,
                                     std::vector<PageNames> names, QWidget* parent)
    : DialogFrame(parent),
      state_(state),
      lang_(lang),
      prompter_(prompter),
      document_(schema),
      document_path_(document_path) {
    title_panel()->setObjectName(QStringLiteral("P_Title"));
    bottom_panel()->setObjectName(QStringLiteral("P_Button"));

    const cx::EditorTexts& texts = schema.texts;
    set_fixed_client_size(texts.client_width, texts.client_height);
    const QRect middle(0, Title_Height, texts.client_width,
                       texts.client_height - Title_Height - Panel_Height);

    const int tables = document_.table_count();
    if (tables > 1) {
        pages_ = new QTabWidget(this);
        pages_->setObjectName(QStringLiteral("PageControl1"));
        pages_->setGeometry(middle);
    }
    for (int t = 0; t < tables; ++t) {
        const PageNames n = t < static_cast<int>(names.size()) ? names[t] : PageNames{"", ""};
        auto page = std::make_unique<Page>();
        QWidget* host = this;
        if (pages_) {
            page->page = new QWidget(pages_);
            page->page->setObjectName(QString::fromLatin1(n.page));
            pages_->addTab(page->page, QString());
            host = page->page;
        }
        auto* grid = new Grid(host);
        grid->setObjectName(QString::fromLatin1(n.grid));
        page->grid = grid;
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setSelectionBehavior(QAbstractItemView::SelectItems);
        grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed |
                              QAbstractItemView::SelectedClicked);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // The row header is hidden before the model comes: a visible one measures the text of
        // hundreds of row numbers when the model is attached. The column header is measured
        // once, when the grid is laid out for its first showing.
        grid->verticalHeader()->setVisible(false);
        grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        grid->verticalHeader()->setDefaultSectionSize(Row_Height);
        grid->horizontalHeader()->setHighlightSections(false);
        grid->setWordWrap(false);
        page->model = new AccessTableModel(document_.table(t), lang_, grid);
        grid->horizontalHeader()->setVisible(false);
        grid->setModel(page->model);
        grid->horizontalHeader()->setVisible(true);

        const cx::TableSchema& ts = document_.table(t).schema();
        for (int c = 1; c < ts.column_count(); ++c) {
            const cx::ColumnSchema& column = ts.columns[c - 1];
            QAbstractItemDelegate* delegate = nullptr;
            switch (column.kind) {
            case cx::CellKind::Text: break;  // the view's own line editor keeps the text as typed
            case cx::CellKind::List: delegate = new ListDelegate(to_qt(column.items), grid); break;
            case cx::CellKind::Combo: delegate = new ComboDelegate(to_qt(column.items), grid); break;
            case cx::CellKind::Check: delegate = new CheckDelegate(grid); break;
            }
            if (delegate) grid->setItemDelegateForColumn(c, delegate);
        }
        connect(grid, &QTableView::pressed, this, [this, t](const QModelIndex& index) {
            if (index.column() == 0) select_whole_row(t, index.row());
        });
        if (pages_) {
            auto* fill = new QVBoxLayout(page->page);
            fill->setContentsMargins(0, 0, 0, 0);
            fill->addWidget(grid);
        } else {
            grid->setGeometry(middle);
        }
        grids_.push_back(std::move(page));
    }
    if (pages_) {
        connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
            if (index >= 0 && index < static_cast<int>(grids_.size())) fit_columns(index);
        });
        pages_->setCurrentIndex(0);
    }

    Btn_OK = add_button("Btn_OK");
    Btn_Cancel = add_button("Btn_Cancel");
    Btn_DelRow = add_button("Btn_DelRow");
    Btn_InsRow = add_button("Btn_InsRow");
    connect(Btn_OK, &QPushButton::clicked, this, &AccessTableDialog::Btn_OKClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &AccessTableDialog::Btn_CancelClick);
    connect(Btn_DelRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_InsRowClick);
    if (texts.copy_row != 0) {
        Btn_CopyRow = add_button("Btn_CopyRow");
        Btn_PasteRow = add_button("Btn_PasteRow");
        connect(Btn_CopyRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_CopyRowClick);
        connect(Btn_PasteRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_PasteRowClick);
    }

    // Last in the row: the exchange-memory map of the configuration with this editor's tables
    // as they stand.
    Btn_Memory_Map = add_button("Btn_Memory_Map");
    Btn_Memory_Map->setVisible(false);
    connect(Btn_Memory_Map, &QPushButton::clicked, this, &AccessTableDialog::Btn_Memory_MapClick);

    Set_Lang();
}

void AccessTableDialog::set_memory_map(std::function<void(AccessTableDialog&)> show_map) {
    show_map_ = std::move(show_map);
    Btn_Memory_Map->setVisible(static_cast<bool>(show_map_));
}

void AccessTableDialog::show_memory_map_button(bool shown) {
    Btn_Memory_Map->setVisible(shown && show_map_);
}

void AccessTableDialog::Btn_Memory_MapClick() {
    finish_editing();
    if (show_map_) show_map_(*this);
}

int AccessTableDialog::exec_at(int table, int row) {
    start_at_ = std::pair{table, row};
    const int result = exec();
    start_at_.reset();
    return result;
}

void AccessTableDialog::go_to_row(int table, int row) {
    if (table < 0 || table >= table_count() || row < 1 || row > document_.table(table).row_count()) return;
    if (pages_) pages_->setCurrentIndex(table);
    // The row becomes the current one, so the row buttons act on it.
    grid(table)->selectionModel()->setCurrentIndex(model(table)->index(row - 1, 1), QItemSelectionModel::NoUpdate);
    select_whole_row(table, row - 1);
    grid(table)->scrollTo(model(table)->index(row - 1, 0), QAbstractItemView::PositionAtCenter);
    grid(table)->setFocus();
}

AccessTableDialog::~AccessTableDialog() {
    // The views and models read the tables until they are gone, so they go before document_;
    // the page control goes whole and silent, or removing a page would report a page change.
    if (pages_) {
        pages_->disconnect(this);
        delete pages_;
    } else {
        for (auto& p : grids_) delete p->grid;
    }
    grids_.clear();
}

QPushButton* AccessTableDialog::add_button(const char* name) {
    auto* b = new QPushButton(bottom_panel());
    b->setObjectName(QString::fromLatin1(name));
    const int i = static_cast<int>(buttons_.size());
    b->setGeometry(8 + i * Button_Pitch, (Panel_Height - Button_Height) / 2, Button_Width,
                   Button_Height);
    // Enter in the grid must not press OK behind the user's back.
    b->setAutoDefault(false);
    b->setDefault(false);
    buttons_.push_back(b);
    return b;
}

QTableView* AccessTableDialog::grid(int table) const { return grids_.at(table)->grid; }

AccessTableModel* AccessTableDialog::model(int table) const { return grids_.at(table)->model; }

int AccessTableDialog::shown_table() const { return pages_ ? pages_->currentIndex() : 0; }

int AccessTableDialog::current_row() const {
    const QModelIndex current = grid(shown_table())->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

void AccessTableDialog::Set_Lang() {
    auto t = [this](int n) { return qs(lang_.text(n)); };
    const cx::EditorTexts& texts = document_.schema().texts;
    setWindowTitle(t(texts.caption));
    L_SW_Desc()->setText(t(texts.description));
    fit_to_text(L_SW_Desc());
    Btn_OK->setText(t(texts.ok));
    Btn_Cancel->setText(t(texts.cancel));
    Btn_DelRow->setText(t(texts.delete_row));
    Btn_InsRow->setText(t(texts.insert_row));
    Btn_Memory_Map->setText(t(cx::Text_Map_Button));
    if (Btn_CopyRow) Btn_CopyRow->setText(t(texts.copy_row));
    if (Btn_PasteRow) Btn_PasteRow->setText(t(texts.paste_row));
    for (int i = 0; i < table_count(); ++i) {
        if (pages_) pages_->setTabText(i, t(document_.table(i).schema().page_text));
        grids_[i]->model->texts_changed();
    }
}

void AccessTableDialog::fit_columns(int table) {
    Page& p = *grids_[table];
    if (p.columns_fitted || !p.grid->isVisible()) return;
    const cx::TableSchema& ts = document_.table(table).schema();
    QHeaderView* header = p.grid->horizontalHeader();
    int free_width = p.grid->viewport()->width() - Number_Column_Width;
    int shared = 0;
    for (const cx::ColumnSchema& c : ts.columns) {
        if (c.width > 0)
            free_width -= c.width;
        else
            ++shared;
    }
    const int each = shared > 0 ? std::max(Min_Column_Width, free_width / shared) : 0;
    header->resizeSection(0, Number_Column_Width);
    for (int c = 1; c < ts.column_count(); ++c) {
        const int w = ts.columns[c - 1].width;
        header->resizeSection(c, w > 0 ? w : each);
    }
    p.columns_fitted = true;
}

void AccessTableDialog::showEvent(QShowEvent* event) {
    // A window system's show (the program restored from the task bar) must not reload the
    // document over the user's entries.
    if (!event->spontaneous()) FormShow();
    DialogFrame::showEvent(event);
    fit_columns(shown_table());
    if (start_at_ && !event->spontaneous()) go_to_row(start_at_->first, start_at_->second);
}

void AccessTableDialog::FormShow() {
    finish_editing();
    for (auto& p : grids_) p->model->begin_table_change();
    std::string failure;
    try {
        document_.load(state_.*document_path_);
    } catch (const cx::Error& e) {
        // The user repairs the table from what could be read; OK then replaces the file.
        failure = e.what();
    }
    for (auto& p : grids_) p->model->end_table_change();

    if (pages_) pages_->setCurrentIndex(0);
    for (auto& p : grids_) {
        p->grid->setCurrentIndex(p->model->index(0, 1));
        p->grid->scrollToTop();
    }
    copied_ = false;
    if (!failure.empty()) prompter_.error(qs(failure));
}

void AccessTableDialog::finish_editing() {
    for (auto& p : grids_) p->grid->finish_editing();
}

void AccessTableDialog::select_whole_row(int table, int model_row) {
    const Page& p = *grids_[table];
    const QItemSelection row(p.model->index(model_row, 0),
                             p.model->index(model_row, p.model->columnCount() - 1));
    p.grid->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
}

bool AccessTableDialog::Controllo_dati() {
    if (const auto failure = document_.Controllo_dati(lang_)) {
        prompter_.error(qs(*failure));
        return false;
    }
    return true;
}

void AccessTableDialog::Btn_OKClick() {
    finish_editing();
    if (!Controllo_dati()) return;
    try {
        document_.save(state_.*document_path_);
    } catch (const cx::Error& e) {
        prompter_.error(qs(e.what()));
        return;
    }
    accept();
}

void AccessTableDialog::Btn_CancelClick() {
    finish_editing();
    reject();
}

void AccessTableDialog::Btn_DelRowClick() {
    finish_editing();
    const int t = shown_table();
    const int row = current_row();
    const QString question = qs(lang_.text(document_.schema().texts.delete_question)) +
                             QString::number(row);
    if (!prompter_.confirm(question)) return;
    cx::AccessTable& table = document_.table(t);
    table.delete_row(row);
    grids_[t]->model->rows_changed(row, table.row_count());
}

void AccessTableDialog::Btn_InsRowClick() {
    finish_editing();
    const int t = shown_table();
    const int row = current_row();
    cx::AccessTable& table = document_.table(t);
    table.insert_row(row);
    grids_[t]->model->rows_changed(row, table.row_count());
}

void AccessTableDialog::Btn_CopyRowClick() {
    finish_editing();
    document_.table(shown_table()).copy_row(current_row(), state_.Row_Clipboard);
    copied_ = true;
}

void AccessTableDialog::Btn_PasteRowClick() {
    finish_editing();
    const int t = shown_table();
    const int row = current_row();
    cx::AccessTable& table = document_.table(t);
    const cx::PasteStep step = table.paste_step(row, state_.Row_Clipboard, copied_);
    switch (step.kind) {
    case cx::PasteStep::Refused:
        prompter_.error(qs(lang_.text(step.text)));
        return;
    case cx::PasteStep::Ask:
        if (!prompter_.confirm(qs(lang_.text(step.text)))) return;
        break;
    case cx::PasteStep::Paste:
        break;
    }
    if (table.paste_row(row, state_.Row_Clipboard)) grids_[t]->model->rows_changed(row, row);
}

}  // namespace cx::gui
