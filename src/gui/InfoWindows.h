// The control window's information dialogs: the program information, the
// text viewers, the TNC's command answers and the status messages.
#pragma once

class QWidget;

namespace qv {
struct InfoView;
}

namespace qv::gui {

// The program's name and version texts (modal).
void ShowProgramInfo(QWidget* parent);
// A file or a catalogue text in a viewer in the font StdFnt; a file that is
// not there gives a message box titled with its name.
void ShowInfoView(QWidget* parent, const InfoView& view);
// The command answers: opened once; another command refreshes the window and
// gives it the focus. It closes itself DlgTimeOut seconds after the last.
void ShowAnswerLog(QWidget* parent);
bool AnswerLogOpen();
// The newest status messages; one window at a time.
void ShowStatusLog(QWidget* parent);
bool StatusLogOpen();

}  // namespace qv::gui
