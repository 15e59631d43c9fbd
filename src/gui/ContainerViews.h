// A details container with a split bar: two views over one model side by
// side, one selection and one vertical position, the container's font,
// background and icon size, and the split kept in a setting.
#pragma once
#include <QSplitter>
#include <QStyledItemDelegate>
#include <cstdint>
#include <string_view>

class QTreeView;

namespace qv::gui {

// Rows at least as high as the icon, so that both views stay level.
class RowHeight final : public QStyledItemDelegate {
  public:
    RowHeight(int minimum, QObject* parent) : QStyledItemDelegate(parent), minimum_(minimum) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    int minimum_;
};

// An icon size from the settings held to what a row can show (a stray
// 60000 would ask for a pixmap of gigabytes).
int ContainerIconSize(int fromSettings);

struct ContainerLook {
    std::string_view font;  // a font text; empty keeps the default
    int background = -2;    // colour index
    int iconSize = 12;
};

// Both views share the left one's model and selection; the left one's
// scroll bar is hidden and follows the right one's.
void JoinContainerViews(QTreeView* left, QTreeView* right, const ContainerLook& look);

// Columns from firstRight on are shown in the right view only.
void SplitContainerColumns(QTreeView* left, QTreeView* right, int columns, int firstRight);

// The split from the setting, or percent of the width when it is 0 (which
// the setting then takes); call once the splitter has its width.
void PlaceContainerSplit(QSplitter* split, int32_t& stored, int percent);

}  // namespace qv::gui
