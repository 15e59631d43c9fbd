/*
 * Makes two tree views act as one details list with a movable split. The left view must already
 * have its model when it is joined, as the right one takes over model and selection from it. Row
 * heights come from one shared minimum, and the columns and the split are set by separate calls.
 */
#include "gui/ContainerViews.h"

#include <QScrollBar>
#include <QTreeView>
#include <algorithm>

#include "gui/Palette.h"

namespace qv::gui {

QSize RowHeight::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize s = QStyledItemDelegate::sizeHint(option, index);
    s.setHeight(std::max(s.height(), minimum_));
    return s;
}

namespace {
constexpr int kMinIcon = 8, kMaxIcon = 64;
}

int ContainerIconSize(int fromSettings) {
    return std::clamp(fromSettings, kMinIcon, kMaxIcon);
}

void JoinContainerViews(QTreeView* left, QTreeView* right, const ContainerLook& look) {
    const int iconSize = ContainerIconSize(look.iconSize);
    QPalette background = left->palette();
    background.setColor(QPalette::Base, PmColour(look.background));
    for (QTreeView* v : {left, right}) {
        v->setIconSize(QSize(iconSize, iconSize));
        v->setItemDelegate(new RowHeight(iconSize + 2, v));
        v->setPalette(background);
        if (!look.font.empty()) v->setFont(PmFont(look.font));
    }
    right->setModel(left->model());
    right->setSelectionModel(left->selectionModel());
    left->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The two connections do not chase each other: setValue() emits valueChanged only when the
    // value really changes.
    QObject::connect(left->verticalScrollBar(), &QScrollBar::valueChanged,
                     right->verticalScrollBar(), &QScrollBar::setValue);
    QObject::connect(right->verticalScrollBar(), &QScrollBar::valueChanged,
                     left->verticalScrollBar(), &QScrollBar::setValue);
}

void SplitContainerColumns(QTreeView* left, QTreeView* right, int columns, int firstRight) {
    for (int col = 0; col < columns; ++col) {
        left->setColumnHidden(col, col >= firstRight);
        right->setColumnHidden(col, col < firstRight);
    }
}

void PlaceContainerSplit(QSplitter* split, int32_t& stored, int percent) {
    const int width = split->width();
    // With a width of 600, a handle of 5 and 40 percent, stored becomes 240 and the sizes 240 and
    // 355. Room is at least 2, so the clamp's bounds stay in order even before the splitter has a
    // width.
    if (stored <= 0) stored = width * percent / 100;
    const int room = std::max(2, width - split->handleWidth());
    const int left = std::clamp<int>(stored, 1, room - 1);
    split->setSizes({left, room - left});
}

}  // namespace qv::gui
