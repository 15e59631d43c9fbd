// The user-list (609) and box-list (493) dialogs: the calls of the list,
// the fields of the selected entry, New, Save and Delete. The user list
// shows the station's photo a moment after the selection changed. Password
// data is never shown: its fields start empty and keep what is stored.
#pragma once
#include <QDialog>
#include <QTimer>
#include <map>

#include "control/ListEdit.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace qv::gui {

class UserPictureView;

class StationListDialog : public QDialog {
  public:
    StationListDialog(ListKind kind, const std::string& call, QWidget* parent = nullptr);
    ~StationListDialog() override;
    ListKind Kind() const { return kind_; }
    QListWidget* Calls() const { return calls_; }
    QLineEdit* CallField() const { return call_; }
    // The field of a tag (null for a tag the list has not).
    QLineEdit* Field(char tag) const;
    QCheckBox* ClearBox(char tag) const;
    QComboBox* BoxTypeField() const { return boxType_; }
    UserPictureView* Picture() const { return picture_; }
    int Index() const { return index_; }
    void New(const std::string& call = {});
    bool Save();
    bool Delete();

  private:
    void Reload(int select);
    void Load(int index);

    ListKind kind_;
    int index_ = -1;
    QListWidget* calls_;
    QLineEdit* call_;
    std::map<char, QLineEdit*> fields_;
    std::map<char, QCheckBox*> clear_;
    QComboBox* boxType_ = nullptr;
    QSpinBox* promptNumber_ = nullptr;
    UserPictureView* picture_ = nullptr;
    QTimer pictureDelay_;
};

// Opens the dialog for the call (preselected when listed, else a new entry
// for it) unless one of its kind is open; a missing list file is told
// instead. Null when nothing opened.
StationListDialog* ShowStationList(QWidget* parent, ListKind kind, const std::string& call);

// The user-list dialog when the call is in the user list, else the box-list
// dialog when it is there, else the message of LookUpCall.
void OpenListForCall(QWidget* parent, const std::string& call);

}  // namespace qv::gui
