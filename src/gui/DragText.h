// Dragging text out of a channel window (session or monitor pane): the
// selection as text and as its temporary file (control/DragOut).
#pragma once

class QMimeData;
class QWidget;

namespace qv::gui {

// Null without a selection or when the file cannot be written.
QMimeData* ChannelDragData(int channel, bool quote);

// Runs the drag with `source` as its origin, so that the window refuses its
// own drop.
void DragChannelText(QWidget* source, int channel, bool quote);

}  // namespace qv::gui
