// A list control: the rows the window model holds (for a browse, the one page it has read,
// never the whole table) in a table view with the columns' headers, widths, alignment and
// row colours. A browse's list has its own scroll bar whose arrows and page areas become
// the scroll keys the browse reads further pages on.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/qt/Layout.h"

class QScrollBar;
class QTableView;

namespace ui::qt {

class Rows : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Takes the control's columns and rows; the view is reset only when they changed.
    void show(const Control& list);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Column {
        QString header;
        Qt::Alignment align;
        bool operator==(const Column&) const = default;
    };
    struct Row {
        QStringList cells;
        Color fore = NoColor, back = NoColor;
        bool operator==(const Row&) const = default;
    };
    std::vector<Column> columns_;
    std::vector<Row> rows_;
};

class ListBox : public QWidget {
public:
    explicit ListBox(QWidget* parent);
    // Shows the list as the model holds it now, sized for dialog units `u`.
    void show(const Control& list, const DialogUnits& u);
    QTableView* view() const { return view_; }
    QScrollBar* pager() const { return pager_; }
    // A click on the browse's scroll bar, as the key it stands for (Down, PgDn, Home, ...).
    std::function<void(int key)> onScrollKey;
    // A click on a column's header (1-based), for a list whose headers sort it.
    std::function<void(int column)> onHeader;
    // The thumb let go at a place (0 top to 100 bottom), for a list whose browse places it.
    std::function<void(int at)> onThumb;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void arrange();

    Rows* rows_;
    QTableView* view_;
    QScrollBar* pager_;
    bool paged_ = false;
    int thumb_ = -1;  // where the model puts the thumb; -1: it rests in the middle
    std::vector<int> widths_;
};

}  // namespace ui::qt
