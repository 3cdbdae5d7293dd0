// The list control's rows model, table view and browse scroll bar.
#include "platform/ui/qt/ListBox.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <cstdlib>

#include "platform/core/Picture.h"
#include "platform/ui/qt/Widgets.h"

namespace ui::qt {

namespace {
Qt::Alignment alignmentOf(const ListColumn& c) {
    Qt::Alignment a = Qt::AlignLeft;
    if (c.align == 'R') a = Qt::AlignRight;
    else if (c.align == 'C') a = Qt::AlignHCenter;
    else if (!c.picture.empty()) {
        // Numbers come right-aligned in their picture's width; they stay on the right.
        const core::Picture p(c.picture);
        if (p.valid() && (p.kind() == 'n' || p.kind() == 'e')) a = Qt::AlignRight;
    }
    return a | Qt::AlignVCenter;
}
}  // namespace

void Rows::show(const Control& list) {
    std::vector<Column> columns;
    for (const auto& c : list.columns()) columns.push_back({QString::fromStdString(c.header), alignmentOf(c)});
    std::vector<Row> rows;
    rows.reserve(list.rows().size());
    for (const auto& r : list.rows()) {
        Row row;
        for (const auto& cell : r.cells) row.cells << QString::fromStdString(cell).trimmed();
        row.fore = r.fore;
        row.back = r.back;
        rows.push_back(std::move(row));
    }
    if (columns.empty() && !rows.empty()) columns.push_back({QString(), Qt::AlignLeft | Qt::AlignVCenter});
    if (columns == columns_ && rows == rows_) return;
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    endResetModel();
}

int Rows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(rows_.size()); }
int Rows::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant Rows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& r = rows_[index.row()];
    switch (role) {
        case Qt::DisplayRole:
            return index.column() < r.cells.size() ? r.cells[index.column()] : QString();
        case Qt::TextAlignmentRole:
            return index.column() < static_cast<int>(columns_.size()) ? QVariant(columns_[index.column()].align)
                                                                       : QVariant();
        case Qt::ForegroundRole:
            return r.fore == NoColor ? QVariant() : QVariant(toColor(r.fore));
        case Qt::BackgroundRole:
            return r.back == NoColor ? QVariant() : QVariant(toColor(r.back));
        default:
            return {};
    }
}

QVariant Rows::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= static_cast<int>(columns_.size())) return {};
    if (role == Qt::DisplayRole) return columns_[section].header;
    if (role == Qt::TextAlignmentRole) return QVariant(columns_[section].align);
    return {};
}

ListBox::ListBox(QWidget* parent) : QWidget(parent) {
    rows_ = new Rows(this);
    view_ = new QTableView(this);
    view_->setModel(rows_);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    view_->setAlternatingRowColors(false);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setHighlightSections(false);
    view_->horizontalHeader()->setSectionsClickable(false);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    pager_ = new QScrollBar(Qt::Vertical, this);
    pager_->setFocusPolicy(Qt::NoFocus);
    pager_->setRange(0, 100);
    pager_->setPageStep(20);
    pager_->setValue(50);
    pager_->hide();
    connect(pager_, &QScrollBar::actionTriggered, this, [this](int action) {
        int key = 0;
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: key = DownKey; break;
            case QAbstractSlider::SliderSingleStepSub: key = UpKey; break;
            case QAbstractSlider::SliderPageStepAdd: key = PgDnKey; break;
            case QAbstractSlider::SliderPageStepSub: key = PgUpKey; break;
            case QAbstractSlider::SliderToMinimum: key = HomeKey; break;
            case QAbstractSlider::SliderToMaximum: key = EndKey; break;
            case QAbstractSlider::SliderMove:
                if (thumb_ >= 0) return;  // dragged: the list goes there when the thumb is let go
                break;
            default: break;
        }
        // The thumb stays where the model puts it (in the middle when a browse knows its page,
        // not its place in the table).
        pager_->setSliderPosition(thumb_ >= 0 ? thumb_ : 50);
        if (key && onScrollKey) onScrollKey(key);
    });
    connect(pager_, &QScrollBar::sliderReleased, this, [this] {
        if (thumb_ >= 0 && onThumb) onThumb(pager_->sliderPosition());
    });
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onHeader) onHeader(section + 1);
    });
}

void ListBox::show(const Control& list, const DialogUnits& u) {
    rows_->show(list);
    const bool paged = list.isPaged();
    if (paged != paged_) {
        paged_ = paged;
        view_->setVerticalScrollBarPolicy(paged ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
        pager_->setVisible(paged);
        arrange();
    }
    QHeaderView* header = view_->horizontalHeader();
    header->setVisible(
        std::any_of(list.columns().begin(), list.columns().end(), [](const ListColumn& c) { return !c.header.empty(); }));
    if (header->sectionsClickable() != list.hasSortHeaders()) header->setSectionsClickable(list.hasSortHeaders());
    const bool sorted = list.sortedBy() != 0;
    if (header->isSortIndicatorShown() != sorted) header->setSortIndicatorShown(sorted);
    if (sorted) {
        const int section = std::abs(list.sortedBy()) - 1;
        const Qt::SortOrder order = list.sortedBy() > 0 ? Qt::AscendingOrder : Qt::DescendingOrder;
        if (header->sortIndicatorSection() != section || header->sortIndicatorOrder() != order)
            header->setSortIndicator(section, order);
    }
    thumb_ = paged ? list.thumb() : -1;
    if (paged && !pager_->isSliderDown()) {
        const int at = thumb_ >= 0 ? thumb_ : 50;
        if (pager_->sliderPosition() != at) pager_->setSliderPosition(at);
    }
    std::vector<int> widths;
    for (const auto& c : list.columns()) widths.push_back(u.across(listColumnUnits(c)));
    if (widths != widths_) {
        widths_ = widths;
        for (int i = 0; i < static_cast<int>(widths.size()); ++i) view_->setColumnWidth(i, widths[i]);
    }
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 2);
    const int choice = list.choice();
    auto* selection = view_->selectionModel();
    if (choice >= 1 && choice <= rows_->rowCount()) {
        const QModelIndex at = rows_->index(choice - 1, 0);
        if (!selection->isRowSelected(choice - 1, {}) || selection->currentIndex().row() != choice - 1) {
            selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        view_->scrollTo(at);
    } else if (selection->hasSelection()) {
        selection->clearSelection();
    }
}

void ListBox::resizeEvent(QResizeEvent*) { arrange(); }

void ListBox::arrange() {
    const int bar = paged_ ? pager_->sizeHint().width() : 0;
    view_->setGeometry(0, 0, width() - bar, height());
    if (paged_) pager_->setGeometry(width() - bar, 0, bar, height());
}

}  // namespace ui::qt
