/*
 * Packs a channel's selection as text plus a local file URL and runs it as a drag with copying as
 * the default action.
 */
#include "gui/DragText.h"

#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <string>

#include "control/DragOut.h"
#include "gui/Text.h"

namespace qv::gui {

QMimeData* ChannelDragData(int channel, bool quote) {
    std::string text, path;
    if (!SelectionDragFile(channel, quote, text, path)) return nullptr;
    auto* data = new QMimeData;
    data->setText(FromCp850(text));
    data->setUrls({QUrl::fromLocalFile(FromCp850(path))});
    return data;
}

void DragChannelText(QWidget* source, int channel, bool quote) {
    QMimeData* data = ChannelDragData(channel, quote);
    if (!data) return;
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    // The resulting action is ignored, so a move leaves the channel text as it is.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

}  // namespace qv::gui
